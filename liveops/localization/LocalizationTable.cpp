/*
 * Holds the texts of one language at a time and keeps bound labels in step with them. The stored
 * preference gives a language code, the code gives a file path, and Commit swaps in the file's
 * JSON array, redraws the labels and then tells the listeners. Init does this at once, InitAsync
 * across frames; until one has succeeded, look-ups by key give empty texts. A key id is the shared
 * position in idString and m_Texts. Results come back in one shared buffer, so a returned
 * reference holds its text only until the next look-up.
 */
#include "liveops/localization/LocalizationTable.h"

#include <algorithm>

#include "engine/assets/Addressables.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/json/JsonUtility.h"
#include "engine/log/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "liveops/localization/LocalizedLabels.h"
#include "liveops/localization/TextFormat.h"

namespace LiveOps {

namespace {

constexpr const char* kLanguagePref = "CurrentLanguage";
constexpr const char* kShippedFolder = "Localizations";
// The order here is the language index used by GetLanguage and CurLangIndex.
constexpr const char* kLanguageCodes[] = {"en", "vi", "es", "pt", "ru", "jp", "ko", "th", "de", "tr", "id", "fr", "it", "ar"};

std::vector<std::pair<std::string, std::string>> FilesOf(const std::string& tableName) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const char* code : kLanguageCodes) files.emplace_back(code, tableName + "_" + code);
    return files;
}

} // namespace

// LanguageFiles is built from the member tableName because the parameter has been moved from by
// then. This needs tableName to be declared first in the class, as members are initialised in
// declaration order.
LocalizationTable::LocalizationTable(std::string pTableName, std::vector<std::string> idStrings)
    : tableName(std::move(pTableName)), idString(std::move(idStrings)), LanguageFiles(FilesOf(tableName)) {}

// --- language ------------------------------------------------------------------------------------------

std::string LocalizationTable::CurrentLanguage() const {
    return Engine::PlayerPrefs::GetString(kLanguagePref, DefaultLanguage);
}

void LocalizationTable::SetCurrentLanguage(const std::string& value) {
    // One preference serves all tables, but only this one reloads here; another table takes up the
    // new code at its own next Init or InitAsync.
    if (value == CurrentLanguage() || !HasLanguage(value)) return;
    Engine::PlayerPrefs::SetString(kLanguagePref, value);
    Init();
}

bool LocalizationTable::HasLanguage(std::string_view code) const {
    return std::any_of(LanguageFiles.begin(), LanguageFiles.end(), [code](const auto& file) { return file.first == code; });
}

std::string LocalizationTable::GetLanguage(int32_t index) const {
    // With the 14 built-in codes, 0 gives "en", 13 gives "ar" and 14 an empty string.
    if (index < 0 || static_cast<std::size_t>(index) >= LanguageFiles.size()) return {};
    return LanguageFiles[static_cast<std::size_t>(index)].first;
}

std::string LocalizationTable::ChooseCode() const {
    const std::string current = CurrentLanguage();
    // An unlisted preference falls back to the language already loaded, and to the default only
    // when nothing is loaded yet. With "vi" loaded and "xx" stored, the table stays on "vi".
    if (HasLanguage(current)) return current;
    if (m_LanguageTemp.empty()) return DefaultLanguage;
    return m_LanguageTemp;
}

std::string LocalizationTable::PathOf(const std::string& code) const {
    std::string name;
    for (const auto& [fileCode, file] : LanguageFiles) {
        if (fileCode == code) name = file;
    }
    // For example, "vi" in the folder "Localizations" gives "Localizations/LocalizationCommon_vi";
    // the file extension is left to the callers.
    return Folder.empty() ? name : Folder + "/" + name;
}

std::optional<std::string> LocalizationTable::ReadBuiltIn(const std::string& path) {
    if (Engine::TextAsset* asset = Engine::Resources::Load<Engine::TextAsset>(path)) return asset->text();
    // The shipped tables of the folder "Localizations" live in content/localization.
    const std::string prefix = std::string(kShippedFolder) + "/";
    // rfind from position 0 matches only at the start of the path.
    // "Localizations/LocalizationCommon_vi" becomes "localization/LocalizationCommon_vi.txt".
    if (path.rfind(prefix, 0) == 0) return Engine::TextAsset::ReadContentFile("localization/" + path.substr(prefix.size()) + ".txt");
    return std::nullopt;
}

bool LocalizationTable::Commit(const std::string& code, const std::string& text) {
    std::string error;
    // Parsing comes before any member changes, so a malformed file leaves texts, code and labels
    // as they were.
    std::optional<std::vector<std::string>> texts = GetJsonList(text, &error);
    if (!texts) {
        Engine::Log::Error(tableName + ": the texts of '" + Engine::Log::Escape(code) + "' are not a JSON array of strings: " + error);
        return false;
    }
    // Texts, code and index are all replaced before the labels are visited, because Refresh reads
    // the new texts and compares against the new index.
    m_Texts = std::move(*texts);
    m_LanguageTemp = code;
    CurLangIndex = -1;
    for (std::size_t i = 0; i < LanguageFiles.size(); ++i) {
        if (LanguageFiles[i].first == code) CurLangIndex = static_cast<int32_t>(i);
    }
    // Labels whose object is gone are dropped on the way. Erasing moves the next entry into place
    // i, so i advances only after a refresh.
    for (std::size_t i = 0; i < m_DynamicTexts.size();) {
        if (!m_DynamicTexts[i].obj) {
            m_DynamicTexts.erase(m_DynamicTexts.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        Refresh(m_DynamicTexts[i]);
        ++i;
    }
    // Listeners run last and therefore find the new texts and redrawn labels.
    OnLanguageChanged.Invoke();
    return true;
}

void LocalizationTable::Init() {
    const std::string code = ChooseCode();
    // A repeated call costs nothing once the language is loaded. After a failed load
    // m_LanguageTemp still holds the old code, so the next call tries again.
    if (code == m_LanguageTemp) return;
    const std::string path = PathOf(code);
    if (!Addressable) {
        std::optional<std::string> text = ReadBuiltIn(path);
        if (!text) {
            Engine::Log::Error(tableName + ": no text resource '" + Engine::Log::Escape(path) + "'; the texts stay as they are");
            return;
        }
        Commit(code, *text);
        return;
    }
    auto handle = Engine::Addressables::LoadAssetAsync<Engine::TextAsset>(path + ".txt");
    // Blocks until the load ends; InitAsync is the variant that does not.
    Engine::TextAsset* asset = handle.WaitForCompletion();
    std::optional<std::string> text;
    // The text is copied out before the handle is released, so nothing below depends on the asset.
    if (handle.Status() == Engine::AsyncOperationStatus::Succeeded && asset) text = asset->text();
    Engine::Addressables::Release(handle);
    // A failed load keeps the previous texts under the previous code: the new language is not marked loaded.
    if (!text) {
        Engine::Log::Error(tableName + ": the texts '" + Engine::Log::Escape(path) + ".txt' did not load; the texts stay as they are");
        return;
    }
    Commit(code, *text);
}

Engine::IEnumerator LocalizationTable::InitAsync() {
    const std::string code = ChooseCode();
    if (code == m_LanguageTemp) co_return;
    const std::string path = PathOf(code);
    // A built-in table is read without yielding, so this path finishes in one step.
    if (!Addressable) {
        std::optional<std::string> text = ReadBuiltIn(path);
        if (!text) {
            Engine::Log::Error(tableName + ": no text resource '" + Engine::Log::Escape(path) + "'; the texts stay as they are");
            co_return;
        }
        Commit(code, *text);
        co_return;
    }
    auto handle = Engine::Addressables::LoadAssetAsync<Engine::TextAsset>(path + ".txt");
    // Suspends until the load ends; code and path were chosen before the wait and are used
    // unchanged after it.
    co_yield handle;
    std::optional<std::string> text;
    if (handle.Status() == Engine::AsyncOperationStatus::Succeeded && handle.Result()) text = handle.Result()->text();
    Engine::Addressables::Release(handle);
    if (!text) {
        Engine::Log::Error(tableName + ": the texts '" + Engine::Log::Escape(path) + ".txt' did not load; the texts stay as they are");
        co_return;
    }
    Commit(code, *text);
}

// --- keys and texts ------------------------------------------------------------------------------------

int32_t LocalizationTable::GetIndex(std::string_view pIdString) const {
    // Linear and case-sensitive; the first of two equal strings would win.
    for (std::size_t i = 0; i < idString.size(); ++i) {
        if (idString[i] == pIdString) return static_cast<int32_t>(i);
    }
    return -1;
}

std::optional<std::vector<std::string>> LocalizationTable::GetJsonList(std::string_view json, std::string* error) {
    // Read as one array, never spliced into a wrapper object's text: `[], "array": ["x"]` is no list.
    return Engine::JsonUtility::FromJsonArray<std::string>(json, error);
}

const std::string& LocalizationTable::Get(int32_t pId) {
    m_StringBuilder.clear();
    // A language file with fewer texts than there are keys gives an empty text for the ids past
    // its end.
    if (pId >= 0 && static_cast<std::size_t>(pId) < m_Texts.size()) m_StringBuilder += m_Texts[static_cast<std::size_t>(pId)];
    return m_StringBuilder;
}

const std::string& LocalizationTable::Format(const std::string& text, std::span<const std::string> args) {
    // The argument text must not be a reference returned by Get, since that is this very buffer
    // and would be emptied here.
    m_StringBuilder.clear();
    if (!TextFormat::AppendFormat(m_StringBuilder, text, args)) {
        Engine::Log::Error(tableName + ": cannot fill the text " + Engine::Log::Quote(text) + " with " + std::to_string(args.size()) +
                           " argument(s)");
        // Drops whatever was appended before the failure and shows the unfilled text instead.
        m_StringBuilder = text;
    }
    return m_StringBuilder;
}

const std::string& LocalizationTable::Get(int32_t pId, std::span<const std::string> pArgs) {
    if (pId < 0 || static_cast<std::size_t>(pId) >= m_Texts.size()) {
        m_StringBuilder.clear();
        return m_StringBuilder;
    }
    return Format(m_Texts[static_cast<std::size_t>(pId)], pArgs);
}

const std::string& LocalizationTable::Get(std::string_view pIdString) { return Get(GetIndex(pIdString)); }

const std::string& LocalizationTable::Get(std::string_view pIdString, std::span<const std::string> pArgs) {
    return Get(GetIndex(pIdString), pArgs);
}

const std::string& LocalizationTable::Get(std::string_view pIdString, int32_t& pIndex) {
    // The caller can keep the index and use the integer overload next time, which skips the
    // search; it is -1 for an unknown key.
    pIndex = GetIndex(pIdString);
    return Get(pIndex);
}

const std::string& LocalizationTable::Get(std::string_view pIdString, int32_t& pIndex, std::span<const std::string> pArgs) {
    pIndex = GetIndex(pIdString);
    return Get(pIndex, pArgs);
}

// --- bound labels --------------------------------------------------------------------------------------

void LocalizationTable::Refresh(DynamicText& entry) {
    // curLangIndex records the language the label was last drawn in. While the table's own index
    // is -1, an entry marked -1 is left alone until Commit loads a language.
    if (entry.curLangIndex == CurLangIndex) return;
    // Copied out of the shared buffer, so a look-up made while the label is being set cannot alter
    // it.
    const std::string text = entry.args ? Get(entry.key, *entry.args) : Get(entry.key);
    LocalizedLabels::SetText(entry.obj.Get(), text);
    entry.curLangIndex = CurLangIndex;
}

void LocalizationTable::RegisterDynamicText(Engine::GameObject* pObj, int32_t pLocalizedKey, TextArgs pArgs) {
    if (pObj == nullptr) return;
    for (DynamicText& entry : m_DynamicTexts) {
        // An object has at most one entry: registering it again updates that entry.
        if (entry.obj.Get() != pObj) continue;
        if (entry.key != pLocalizedKey || entry.args != pArgs) {
            entry.key = pLocalizedKey;
            entry.args = std::move(pArgs);
            // Forces a redraw although the language is unchanged, as the key or arguments are new.
            entry.curLangIndex = -1;
        }
        Refresh(entry);
        return;
    }
    DynamicText entry;
    entry.key = pLocalizedKey;
    entry.obj = Engine::Ref<Engine::GameObject>(pObj);
    entry.args = std::move(pArgs);
    Refresh(entry);
    m_DynamicTexts.push_back(std::move(entry));
}

void LocalizationTable::RegisterDynamicText(Engine::GameObject* pObj, std::string_view pLocalizedKey, TextArgs pArgs) {
    RegisterDynamicText(pObj, GetIndex(pLocalizedKey), std::move(pArgs));
}

void LocalizationTable::UnregisterDynamicText(Engine::GameObject* pObj) {
    // Registration keeps one entry per object, so removing the first match is enough.
    auto it = std::find_if(m_DynamicTexts.begin(), m_DynamicTexts.end(), [pObj](const DynamicText& e) { return e.obj.Get() == pObj; });
    if (it != m_DynamicTexts.end()) m_DynamicTexts.erase(it);
}

void LocalizationTable::Reset() {
    m_Texts.clear();
    // Without a loaded code the next Init reads the file again. The stored language preference is
    // not touched.
    m_LanguageTemp.clear();
    CurLangIndex = -1;
    m_DynamicTexts.clear();
    OnLanguageChanged.Clear();
    Addressable = false;
    Folder = kShippedFolder;
    m_StringBuilder.clear();
}

} // namespace LiveOps
