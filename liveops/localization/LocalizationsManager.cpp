/*
 * Stores the player's language under one preference and makes both text tables load from it. A
 * change is checked against the code list, written to the preference, then followed by the load of
 * `LocalizationNotif`, the load of `LocalizationCommon` and the shared event. The tables get no
 * code passed to them, so the preference must be written before they load.
 */
#include "liveops/localization/LocalizationsManager.h"

#include <algorithm>

#include "engine/platform/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "liveops/localization/LocalizationCommon.h"
#include "liveops/localization/LocalizationNotif.h"

namespace LiveOps {

namespace {
constexpr const char* kLanguagePref = "CurrentLanguage";
}

const std::vector<std::string>& LocalizationsManager::languages() {
    static const std::vector<std::string> codes = {"en", "vi", "es", "pt", "ru", "jp", "ko", "th", "de", "tr", "id", "fr", "it", "ar"};
    return codes;
}

Engine::Event<>& LocalizationsManager::OnLanguageChanged() {
    static Engine::Event<> event;
    return event;
}

bool LocalizationsManager::IsLanguage(const std::string& code) {
    const auto& codes = languages();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

std::string LocalizationsManager::CurrentLanguage() { return Engine::PlayerPrefs::GetString(kLanguagePref, DefaultLanguage); }

void LocalizationsManager::SetCurrentLanguage(const std::string& value) {
    if (value == CurrentLanguage() || !IsLanguage(value)) return;
    Engine::PlayerPrefs::SetString(kLanguagePref, value);
    Init(std::string());
}

void LocalizationsManager::Init(const std::string& pLang) {
    if (IsLanguage(pLang)) Engine::PlayerPrefs::SetString(kLanguagePref, pLang);
    LocalizationNotif::Init();
    LocalizationCommon::Init();
    // Both tables have been through their load here, so a handler may read either one; the own
    // event of `LocalizationNotif` comes earlier, before `LocalizationCommon` has begun to load.
    OnLanguageChanged().Invoke();
}

// `pLang` is taken by value so that the coroutine keeps its own copy; a reference could outlive
// the caller's string between steps.
Engine::IEnumerator LocalizationsManager::InitAsync(std::string pLang) {
    if (IsLanguage(pLang)) Engine::PlayerPrefs::SetString(kLanguagePref, pLang);
    co_yield LocalizationNotif::InitAsync();
    co_yield LocalizationCommon::InitAsync();
    OnLanguageChanged().Invoke();
}

// Only sets the field; texts already loaded stay until the next load.
void LocalizationsManager::SetFolder(const std::string& pFolder) {
    LocalizationCommon::Table().Folder = pFolder;
    LocalizationNotif::Table().Folder = pFolder;
}

void LocalizationsManager::UseAddressable(bool pValue) {
    LocalizationCommon::Table().Addressable = pValue;
    LocalizationNotif::Table().Addressable = pValue;
}

std::string LocalizationsManager::GetSystemLanguage() {
    if (Engine::PlayerPrefs::HasKey(kLanguagePref)) return Engine::PlayerPrefs::GetString(kLanguagePref, DefaultLanguage);
    // Each code returned here has to be in `languages()`, or `Init` would not store it.
    switch (Engine::Application::systemLanguage()) {
    case Engine::SystemLanguage::Arabic: return "ar";
    case Engine::SystemLanguage::French: return "fr";
    case Engine::SystemLanguage::German: return "de";
    case Engine::SystemLanguage::Indonesian: return "id";
    case Engine::SystemLanguage::Italian: return "it";
    case Engine::SystemLanguage::Japanese: return "jp";
    case Engine::SystemLanguage::Portuguese: return "pt";
    case Engine::SystemLanguage::Russian: return "ru";
    case Engine::SystemLanguage::Spanish: return "es";
    case Engine::SystemLanguage::Thai: return "th";
    default: return DefaultLanguage;
    }
}

} // namespace LiveOps
