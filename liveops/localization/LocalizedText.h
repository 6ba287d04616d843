#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "liveops/localization/LocalizationTable.h"
#include "liveops/localization/LocalizedLabels.h"
#include "liveops/localization/TextFormat.h"

namespace LiveOps {

/// Letter-case change of a localized label.
enum class CaseType : int32_t {
    None = 0,               ///< unchanged
    LowerCase = 1,          ///< everything lower case
    UpperCase = 2,          ///< everything upper case
    SentenceCase = 3,       ///< lower case, each sentence's first letter upper case
    CapitalizeEachWord = 4, ///< the first letter of each word upper case, the rest untouched
};

/// Applies `caseType` to `text`.
std::string ApplyCase(const std::string& text, CaseType caseType);

/// A label bound to a key of the text table `TTable` (`LocalizationCommon` or `LocalizationNotif`): it draws
/// the key's text when enabled and whenever the table loads another language, with the letter case and
/// arguments set here, and leaves the label alone in the languages listed in `m_IgnoredLangs`.
template <class TTable>
class LocalizedText : public Engine::MonoBehaviour {
public:
    /// The table's key ids.
    using ID = typename TTable::ID;

    // --- set per label -------------------------------------------------------------------------------
    /// The distance-field text label that receives the text, or none.
    Engine::Ref<Engine::Component> m_TxtPro;
    /// The plain UI text label that receives the text, or none.
    Engine::Ref<Engine::Component> m_Txt;
    /// Text key of the table, used when no key id is set.
    std::string m_LocalizedIDString;
    /// Letter-case change.
    CaseType m_CaseType = CaseType::None;
    /// Arguments of the text's placeholders; none or empty for none.
    TextArgs m_Args;
    /// Languages in which the label keeps its authored text.
    std::vector<std::string> m_IgnoredLangs;
    /// Key as enumeration value; `NONE` on creation.
    ID m_LocalizedEnumId = ID::NONE;
    /// Key id; -1 until the text key has been looked up.
    int32_t m_LocalizedID = -1;
    /// The table's `CurLangIndex` the label was last drawn for; -1 on creation.
    int32_t m_LanguageIndex = -1;

    /// The text key.
    const std::string& LocalizedIDString() const { return m_LocalizedIDString; }
    /// The key as enumeration value.
    ID LocalizedEnumId() const { return m_LocalizedEnumId; }

    /// Binds the label to key id `pId` (a key of the table) with `pArgs`, and redraws.
    void Set(int32_t pId, TextArgs pArgs = nullptr) {
        bool changed = pArgs != m_Args;
        if (pId != m_LocalizedID) {
            changed = true;
            m_LocalizedEnumId = static_cast<ID>(pId);
            m_LocalizedID = pId;
            const auto& keys = TTable::Table().idString;
            m_LocalizedIDString = pId >= 0 && static_cast<std::size_t>(pId) < keys.size() ? keys[static_cast<std::size_t>(pId)] : std::string();
        }
        m_Args = std::move(pArgs);
        if (changed) m_LanguageIndex = -1;
        Refresh();
    }
    /// Binds the label to the text key `pId` with `pArgs`, and redraws.
    void Set(const std::string& pId, TextArgs pArgs = nullptr) {
        bool changed = pArgs != m_Args;
        if (pId != m_LocalizedIDString) {
            changed = true;
            m_LocalizedIDString = pId;
            m_LocalizedEnumId = ID::NONE;
            m_LocalizedID = -1;
        }
        m_Args = std::move(pArgs);
        if (changed) m_LanguageIndex = -1;
        Refresh();
    }
    /// Replaces the arguments and redraws.
    void SetArgs(TextArgs pArgs) {
        if (pArgs != m_Args) m_LanguageIndex = -1;
        m_Args = std::move(pArgs);
        Refresh();
    }

    /// Draws the label for the loaded language, unless it is drawn already or the language is ignored.
    void Refresh() {
        LocalizationTable& table = TTable::Table();
        const int32_t language = table.CurLangIndex;
        if (language == m_LanguageIndex) return;
        if (!m_IgnoredLangs.empty() &&
            std::find(m_IgnoredLangs.begin(), m_IgnoredLangs.end(), table.CurrentLanguage()) != m_IgnoredLangs.end()) {
            return;
        }
        std::string text;
        if (m_LocalizedID >= 0) text = table.Get(m_LocalizedID);
        else if (!m_LocalizedIDString.empty()) text = table.Get(m_LocalizedIDString, m_LocalizedID);
        text = ApplyCase(text, m_CaseType);
        if (m_Args && !m_Args->empty()) {
            std::string formatted;
            if (TextFormat::AppendFormat(formatted, text, *m_Args)) text = std::move(formatted);
        }
        if (!text.empty()) {
            if (m_Txt) LocalizedLabels::SetText(m_Txt.Get(), text);
            if (m_TxtPro) LocalizedLabels::SetText(m_TxtPro.Get(), text);
        }
        m_LanguageIndex = language;
    }

    /// Takes the labels of the own scene object when neither label is set.
    void Init() {
        if (m_TxtPro || m_Txt) return;
        m_TxtPro = LocalizedLabels::DistanceFieldLabel(gameObject());
        m_Txt = LocalizedLabels::PlainLabel(gameObject());
    }

    /// The table's language-change callback: redraws.
    void OnLanguageChanged() { Refresh(); }

protected:
    LocalizedText() = default;
    /// A copy keeps the per-label values and draws afresh.
    LocalizedText(const LocalizedText& other)
        : Engine::MonoBehaviour(other), m_TxtPro(other.m_TxtPro), m_Txt(other.m_Txt), m_LocalizedIDString(other.m_LocalizedIDString),
          m_CaseType(other.m_CaseType), m_Args(other.m_Args), m_IgnoredLangs(other.m_IgnoredLangs),
          m_LocalizedEnumId(other.m_LocalizedEnumId), m_LocalizedID(other.m_LocalizedID) {}

    void Awake() override { Init(); }
    void OnEnable() override {
        if (TTable::Table().CurLangIndex >= 0) Refresh();
        m_CallbackToken = TTable::Table().OnLanguageChanged.Add([this] { OnLanguageChanged(); });
    }
    void OnDisable() override {
        TTable::Table().OnLanguageChanged.Remove(m_CallbackToken);
        m_CallbackToken = 0;
    }

private:
    int m_CallbackToken = 0;
};

} // namespace LiveOps
