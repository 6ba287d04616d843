#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "liveops/localization/LocalizationTable.h"

namespace LiveOps {

/// The static face of a text table class: every operation goes to `TTable::Table()`, the table's one state.
/// The look-ups by `TTable::ID` are templates only because `TTable` is not complete where this is its base.
template <class TTable>
class LocalizationTableStatics {
public:
    /// The stored choice "CurrentLanguage", or "en".
    static std::string CurrentLanguage() { return TTable::Table().CurrentLanguage(); }
    /// Stores `value` and reloads this table alone, when it differs and is a listed code.
    static void SetCurrentLanguage(const std::string& value) { TTable::Table().SetCurrentLanguage(value); }
    /// Loads the current language now.
    static void Init() { TTable::Table().Init(); }
    /// The frame-stepped load of the current language.
    static Engine::IEnumerator InitAsync() { return TTable::Table().InitAsync(); }
    /// Position of the text key `pIdString`, or -1.
    static int32_t GetIndex(std::string_view pIdString) { return TTable::Table().GetIndex(pIdString); }
    /// The code at `index` of the language list; empty outside it.
    static std::string GetLanguage(int32_t index) { return TTable::Table().GetLanguage(index); }
    /// The position of the loaded language (0 = "en"); -1 before the first load.
    static int32_t CurLangIndex() { return TTable::Table().CurLangIndex; }
    /// Called after this table committed a newly loaded language.
    static Engine::Event<>& OnLanguageChanged() { return TTable::Table().OnLanguageChanged; }

    /// Text of key id `pId`; empty outside the loaded texts.
    static const std::string& Get(int32_t pId) { return TTable::Table().Get(pId); }
    /// Text of `pId`, formatted with `pArgs`.
    static const std::string& Get(int32_t pId, std::span<const std::string> pArgs) { return TTable::Table().Get(pId, pArgs); }
    /// Text of the text key `pIdString`.
    static const std::string& Get(std::string_view pIdString) { return TTable::Table().Get(pIdString); }
    /// Text of the text key `pIdString`, formatted.
    static const std::string& Get(std::string_view pIdString, std::span<const std::string> pArgs) {
        return TTable::Table().Get(pIdString, pArgs);
    }
    /// Text of the text key; `pIndex` receives its id (-1 when not listed).
    static const std::string& Get(std::string_view pIdString, int32_t& pIndex) { return TTable::Table().Get(pIdString, pIndex); }
    /// The same, formatted.
    static const std::string& Get(std::string_view pIdString, int32_t& pIndex, std::span<const std::string> pArgs) {
        return TTable::Table().Get(pIdString, pIndex, pArgs);
    }

    /// Text of `pId`.
    template <class TId, class T = TTable>
        requires std::same_as<TId, typename T::ID>
    static const std::string& Get(TId pId) {
        return TTable::Table().Get(static_cast<int32_t>(pId));
    }
    /// Text of `pId` with its placeholders filled from `pArgs`.
    template <class TId, class T = TTable>
        requires std::same_as<TId, typename T::ID>
    static const std::string& Get(TId pId, std::span<const std::string> pArgs) {
        return TTable::Table().Get(static_cast<int32_t>(pId), pArgs);
    }
    /// Text of the text key `pIdString`; `pId` receives its id (`NONE` when not listed).
    template <class TId, class T = TTable>
        requires std::same_as<TId, typename T::ID>
    static const std::string& Get(std::string_view pIdString, TId& pId) {
        int32_t index = -1;
        const std::string& text = TTable::Table().Get(pIdString, index);
        pId = static_cast<TId>(index);
        return text;
    }
    /// The same, formatted.
    template <class TId, class T = TTable>
        requires std::same_as<TId, typename T::ID>
    static const std::string& Get(std::string_view pIdString, TId& pId, std::span<const std::string> pArgs) {
        int32_t index = -1;
        const std::string& text = TTable::Table().Get(pIdString, index, pArgs);
        pId = static_cast<TId>(index);
        return text;
    }

    /// Binds the label of `pObj` to key id `pLocalizedKey`.
    static void RegisterDynamicText(Engine::GameObject* pObj, int32_t pLocalizedKey, TextArgs pArgs = nullptr) {
        TTable::Table().RegisterDynamicText(pObj, pLocalizedKey, std::move(pArgs));
    }
    /// Binds the label of `pObj` to a text key.
    static void RegisterDynamicText(Engine::GameObject* pObj, std::string_view pLocalizedKey, TextArgs pArgs = nullptr) {
        TTable::Table().RegisterDynamicText(pObj, pLocalizedKey, std::move(pArgs));
    }
    /// Removes the first binding of `pObj`.
    static void UnregisterDynamicText(Engine::GameObject* pObj) { TTable::Table().UnregisterDynamicText(pObj); }
};

} // namespace LiveOps
