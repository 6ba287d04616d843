/*
 * Keeps typed preference values in memory and writes them to the preference store on request. A
 * Create reads the stored value, or the default, and lists the wrapper in one shared list;
 * SetValue changes memory only, and SaveChanges later walks the list so that each wrapper writes
 * itself. The scalar wrappers here write only when marked as changed, the date-time one every
 * time.
 */
#include "framework/runtime/ZPlayerPref.h"

#include "engine/format/NumberFormat.h"

namespace Zandu {

namespace {

// A function-local static is built on first use, so a wrapper created during another source file's
// static initialisation still finds a ready list.
std::vector<std::shared_ptr<ZPlayerPref>>& List() {
    static std::vector<std::shared_ptr<ZPlayerPref>> wrappers;
    return wrappers;
}

}  // namespace

// --- container -----------------------------------------------------------------------------------------

void ZPlayerPrefContainer::Register(std::shared_ptr<ZPlayerPref> pChange) {
    auto& wrappers = List();
    for (auto& wrapper : wrappers) {
        if (wrapper->key == pChange->key) {
            // The new wrapper takes over the old one's position. Code still holding the old one
            // can go on setting it, but SaveChanges no longer reaches it.
            wrapper = std::move(pChange);
            return;
        }
    }
    wrappers.push_back(std::move(pChange));
}

void ZPlayerPrefContainer::SaveChanges() {
    const auto wrappers = List();  // a SaveChange may make new wrappers
    for (const auto& wrapper : wrappers) wrapper->SaveChange();
}

// An unchanged scalar is not written back by the next SaveChanges, while a date-time wrapper is.
void ZPlayerPrefContainer::DeleteAll() {
    for (const auto& wrapper : List()) wrapper->Delete();
}

const std::vector<std::shared_ptr<ZPlayerPref>>& ZPlayerPrefContainer::Wrappers() { return List(); }

void ZPlayerPrefContainer::Clear() { List().clear(); }

// --- Bool ----------------------------------------------------------------------------------------------

std::shared_ptr<ZPlayerPrefBool> ZPlayerPrefBool::Create(std::string pKey, bool pDefault) {
    auto wrapper = std::shared_ptr<ZPlayerPrefBool>(new ZPlayerPrefBool(std::move(pKey)));
    // Assigned directly, not through SetValue, so loading leaves the wrapper unmarked and a
    // default is not written to the store by itself.
    wrapper->m_value = Engine::PlayerPrefs::GetInt(wrapper->key, pDefault ? 1 : 0) == 1;
    return Registered(std::move(wrapper));
}

void ZPlayerPrefBool::SetValue(bool value) {
    if (value == m_value) return;
    m_value = value;
    changed = true;
    // Comes last, so a listener sees the new value and mark, and may itself call SaveChange.
    onUpdated.Invoke(value);
}

void ZPlayerPrefBool::SaveChange() {
    if (!changed) return;
    Engine::PlayerPrefs::SetInt(key, m_value ? 1 : 0);
    changed = false;
}

// --- Int -----------------------------------------------------------------------------------------------

std::shared_ptr<ZPlayerPrefInt> ZPlayerPrefInt::Create(std::string pKey, int pDefault) {
    auto wrapper = std::shared_ptr<ZPlayerPrefInt>(new ZPlayerPrefInt(std::move(pKey)));
    wrapper->m_value = Engine::PlayerPrefs::GetInt(wrapper->key, pDefault);
    return Registered(std::move(wrapper));
}

// Compares with the value in memory, not the stored one: going from 5 to 6 and back to 5 leaves
// the mark set, and 5 is written again.
void ZPlayerPrefInt::SetValue(int value) {
    if (value == m_value) return;
    m_value = value;
    changed = true;
}

void ZPlayerPrefInt::SaveChange() {
    if (!changed) return;
    Engine::PlayerPrefs::SetInt(key, m_value);
    changed = false;
}

// --- Float ---------------------------------------------------------------------------------------------

std::shared_ptr<ZPlayerPrefFloat> ZPlayerPrefFloat::Create(std::string pKey, float pDefault) {
    auto wrapper = std::shared_ptr<ZPlayerPrefFloat>(new ZPlayerPrefFloat(std::move(pKey)));
    wrapper->m_value = Engine::PlayerPrefs::GetFloat(wrapper->key, pDefault);
    return Registered(std::move(wrapper));
}

void ZPlayerPrefFloat::SetValue(float value) {
    // NaN never equals itself, so setting NaN marks the wrapper each time.
    if (value == m_value) return;
    m_value = value;
    changed = true;
}

void ZPlayerPrefFloat::SaveChange() {
    if (!changed) return;
    Engine::PlayerPrefs::SetFloat(key, m_value);
    changed = false;
}

std::string ZPlayerPrefFloat::ToString() const { return Engine::NumberFormat::ToString(m_value); }

// --- String --------------------------------------------------------------------------------------------

std::shared_ptr<ZPlayerPrefString> ZPlayerPrefString::Create(std::string pKey, std::string pDefault) {
    auto wrapper = std::shared_ptr<ZPlayerPrefString>(new ZPlayerPrefString(std::move(pKey)));
    wrapper->m_value = Engine::PlayerPrefs::GetString(wrapper->key, pDefault);
    return Registered(std::move(wrapper));
}

void ZPlayerPrefString::SetValue(std::string value) {
    if (value == m_value) return;
    m_value = std::move(value);
    changed = true;
}

void ZPlayerPrefString::SaveChange() {
    if (!changed) return;
    Engine::PlayerPrefs::SetString(key, m_value);
    changed = false;
}

// --- DateTime ------------------------------------------------------------------------------------------

std::shared_ptr<ZPlayerPrefDateTime> ZPlayerPrefDateTime::Create(std::string pKey, DateTime pDefault) {
    auto wrapper = std::shared_ptr<ZPlayerPrefDateTime>(new ZPlayerPrefDateTime(std::move(pKey)));
    wrapper->m_value = pDefault;
    // A text that does not parse leaves the default assigned above.
    if (auto parsed = DateTime::Parse(Engine::PlayerPrefs::GetString(wrapper->key, ""))) wrapper->m_value = *parsed;
    return Registered(std::move(wrapper));
}

void ZPlayerPrefDateTime::SetValue(DateTime value) {
    m_value = value;
    changed = true;
}

// Does not look at the mark, so even an untouched wrapper writes its value, the default included.
void ZPlayerPrefDateTime::SaveChange() {
    Engine::PlayerPrefs::SetString(key, m_value.ToString());
    changed = false;
}

}  // namespace Zandu
