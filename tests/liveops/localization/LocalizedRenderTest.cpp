/*
 * Draws the localized texts with the engine's real text component and default font, to show a
 * translation that is missing, does not fit its box or needs a glyph the font lacks. One test
 * binds a single label to a long message, switches through the manager's languages and checks both
 * the string and the finished layout. The other uses no label: it reads the translation files from
 * the source tree and asks the font for a face for each character.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/PlayerLoop.h"
#include "engine/format/Utf16.h"
#include "engine/text/FontAsset.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/text/TextLabel.h"
#include "liveops/localization/LocalizationCommonText.h"
#include "liveops/localization/LocalizationsManager.h"
#include "tests/liveops/LiveOpsFixture.h"

// The localized texts drawn through the engine's text component, in every language.

namespace {

using namespace LiveOps;

class LocalizedRenderTest : public LiveOpsFixture {
protected:
    void SetUp() override {
        LiveOpsFixture::SetUp();
        Engine::PlayerLoop::Reset();
    }
    void TearDown() override {
        Engine::PlayerLoop::Reset();
        LiveOpsFixture::TearDown();
    }
};

TEST_F(LocalizedRenderTest, EveryLanguageDrawsThroughTheCanvasText) {
    Engine::RectTransform* rt = Engine::CreateUIObject("Message");
    rt->SetSizeDelta({600, 300});
    auto* label = rt->gameObject()->AddComponent<Engine::TextLabel>();
    label->settings.fontSize = 32;
    label->SetText("authored");
    auto* text = rt->gameObject()->AddComponent<LocalizationCommonText>();
    ASSERT_EQ(text->m_TxtPro.Get(), label);
    // The key is set before Init, so the label gets its text from the language loads and switches
    // below.
    text->Set(LocalizationCommon::Feedback_Popup_Msg);
    const std::shared_ptr<Engine::FontAsset> font = Engine::FontAsset::Default();

    LocalizationsManager::Init("en");
    for (const std::string& code : LocalizationsManager::languages()) {
        LocalizationsManager::SetCurrentLanguage(code);
        // The expected text comes from this same table, so a table left in another language would
        // agree with the label; the test stops here instead.
        ASSERT_EQ(LocalizationCommon::Table().m_LanguageTemp, code);
        const std::string expected = LocalizationCommon::Get(LocalizationCommon::Feedback_Popup_Msg);
        EXPECT_EQ(label->text(), expected) << code;
        label->settings.language = code;
        // No frame is run in this test, so the mesh is rebuilt by hand after the text and language
        // are in place; the counts and layout below read that result.
        label->ForceMeshUpdate();
        EXPECT_GT(label->renderedCharacterCount(), 10) << code;
        EXPECT_FALSE(label->layout().quads.empty()) << code;
        EXPECT_FALSE(label->layout().truncated) << code;
    }
    Engine::Object::DestroyImmediate(rt->gameObject());
}

TEST_F(LocalizedRenderTest, TheFontsHoldEveryCharacterOfEveryText) {
    const std::shared_ptr<Engine::FontAsset> font = Engine::FontAsset::Default();
    for (const char* table : {"LocalizationCommon", "LocalizationNotif"}) {
        for (const std::string& code : LocalizationsManager::languages()) {
            // For example, table "LocalizationNotif" with code "de" reads
            // "LocalizationNotif_de.txt".
            const std::string file = std::string(GULMORA_TEST_SOURCE_DIR) + "/content/localization/" + table + "_" + code + ".txt";
            std::ifstream in(file, std::ios::binary);
            std::stringstream content;
            content << in.rdbuf();
            const auto texts = LocalizationTable::GetJsonList(content.str());
            ASSERT_TRUE(texts) << file;
            for (const std::string& t : *texts) {
                const std::u16string units = Engine::Utf16::FromUtf8(t);
                for (std::size_t i = 0; i < units.size(); ++i) {
                    std::uint32_t cp = units[i];
                    // Joins a surrogate pair into one code point and steps over its second half:
                    // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A high half that
                    // ends the string is looked up as it is.
                    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < units.size()) cp = 0x10000 + ((cp - 0xD800) << 10) + (units[++i] - 0xDC00);
                    if (cp == ' ') continue;
                    EXPECT_GE(font->FaceFor(cp), 0) << file << ": U+" << std::hex << cp << " in \"" << t << "\"";
                }
            }
        }
    }
}

} // namespace
