#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace LiveOps {

/// Arguments of a bound label, shared so that a binding can tell "the same array" from an equal one.
using TextArgs = std::shared_ptr<const std::vector<std::string>>;

/// One text table in one language at a time: a JSON array of strings per language, the position being the
/// key id. `LocalizationCommon` and `LocalizationNotif` each keep one for the run. Every look-up clears,
/// fills and returns the table's one text buffer, valid until the next look-up on the same table.
/// Main thread only.
class LocalizationTable {
public:
    /// A scene object whose label follows the language.
    struct DynamicText {
        /// Key id; -1 for a text key that is not listed.
        int32_t key = -1;
        /// The scene object whose label is set.
        Engine::Ref<Engine::GameObject> obj;
        /// Arguments of the text's placeholders, or none.
        TextArgs args;
        /// The table's `CurLangIndex` the label was last drawn for; -1 on creation.
        int32_t curLangIndex = -1;
    };

    /// A table named `tableName` (the resource prefix) with the text keys `idStrings`.
    LocalizationTable(std::string tableName, std::vector<std::string> idStrings);

    // --- configuration ---------------------------------------------------------------------------------
    /// The table's name: "LocalizationCommon" or "LocalizationNotif".
    const std::string tableName;
    /// The text keys, index = key id.
    const std::vector<std::string> idString;
    /// Language code to resource name, in the language order ("en" -> "<table>_en", ...).
    const std::vector<std::pair<std::string, std::string>> LanguageFiles;
    /// "en".
    const std::string DefaultLanguage = "en";
    /// False: load from the built-in resources; true: through the asset loader by address.
    bool Addressable = false;
    /// Folder of the resources: "Localizations".
    std::string Folder = "Localizations";
    /// Called after this table committed a newly loaded language.
    Engine::Event<> OnLanguageChanged;

    // --- state -----------------------------------------------------------------------------------------
    /// The loaded texts, index = key id; empty before the first load.
    std::vector<std::string> m_Texts;
    /// Code of the loaded table; empty before the first load.
    std::string m_LanguageTemp;
    /// Position of the loaded code in `LanguageFiles` (0 = "en"); -1 before the first load.
    int32_t CurLangIndex = -1;
    /// Scene objects whose label follows the language.
    std::vector<DynamicText> m_DynamicTexts;

    // --- language --------------------------------------------------------------------------------------
    /// The stored choice "CurrentLanguage", or `DefaultLanguage` when none is stored.
    std::string CurrentLanguage() const;
    /// Stores `value` and reloads this table, when it differs from the current one and is a listed code.
    void SetCurrentLanguage(const std::string& value);
    /// Loads the current language now (waiting for the asset loader when `Addressable`).
    void Init();
    /// The frame-stepped form of `Init`.
    Engine::IEnumerator InitAsync();
    /// The code at `index` of `LanguageFiles`; empty outside 0 to 13.
    std::string GetLanguage(int32_t index) const;
    /// Whether `code` is a listed language.
    bool HasLanguage(std::string_view code) const;

    // --- keys and texts --------------------------------------------------------------------------------
    /// Position of the first text key equal to `pIdString` (exact), or -1.
    int32_t GetIndex(std::string_view pIdString) const;
    /// The texts of a resource: a JSON array of strings; absent (reason in `error`) for anything else.
    static std::optional<std::vector<std::string>> GetJsonList(std::string_view json, std::string* error = nullptr);
    /// Text of key id `pId`; empty outside the loaded texts.
    const std::string& Get(int32_t pId);
    /// Text of `pId` with its placeholders filled from `pArgs`.
    const std::string& Get(int32_t pId, std::span<const std::string> pArgs);
    /// Text of the text key `pIdString`; empty when it is not listed.
    const std::string& Get(std::string_view pIdString);
    /// Text of the text key `pIdString`, formatted.
    const std::string& Get(std::string_view pIdString, std::span<const std::string> pArgs);
    /// Text of the text key `pIdString`; `pIndex` receives its id (-1 when not listed).
    const std::string& Get(std::string_view pIdString, int32_t& pIndex);
    /// The same, formatted.
    const std::string& Get(std::string_view pIdString, int32_t& pIndex, std::span<const std::string> pArgs);

    // --- bound labels ----------------------------------------------------------------------------------
    /// Binds the label of `pObj` to key id `pLocalizedKey`, drawn now and after every language change.
    void RegisterDynamicText(Engine::GameObject* pObj, int32_t pLocalizedKey, TextArgs pArgs = nullptr);
    /// Binds the label of `pObj` to the text key `pLocalizedKey`.
    void RegisterDynamicText(Engine::GameObject* pObj, std::string_view pLocalizedKey, TextArgs pArgs = nullptr);
    /// Removes the first binding of `pObj`.
    void UnregisterDynamicText(Engine::GameObject* pObj);

    /// Forgets the loaded texts, bindings and callbacks, and the folder and loader switches (tests).
    void Reset();

private:
    /// The code to load: the stored choice when listed, else the loaded one, else `DefaultLanguage`.
    std::string ChooseCode() const;
    /// The resource path of `code`: `Folder` + "/" + resource name.
    std::string PathOf(const std::string& code) const;
    /// Reads a built-in text resource; absent when there is none at `path`.
    static std::optional<std::string> ReadBuiltIn(const std::string& path);
    /// Parses `text` and commits it as `code`; false (logged) when it is not a JSON array of strings.
    bool Commit(const std::string& code, const std::string& text);
    /// Refreshes one binding.
    void Refresh(DynamicText& entry);
    /// Formats into the buffer; a malformed format or missing argument is logged and the text kept as is.
    const std::string& Format(const std::string& text, std::span<const std::string> args);

    std::string m_StringBuilder;
};

} // namespace LiveOps
