/*
 * Checks the user name rule on its own, then the name popup and the profile editor that apply it,
 * and last the avatar view. The fixture puts the test's player record into the save collection, so
 * what the panels write can be read back through player(). Each panel is pushed on a bare root and
 * driven by clicks and typed text. Names typed in the editor are stored at once, while avatar and
 * frame choices wait for its save button. The picture checks compare sprites with the asset lists
 * by index.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "framework/ui/controls/JustToggle.h"
#include "framework/ui/panels/PanelRoot.h"
#include "liveops/assets/AssetsCollection.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/settings/AvatarSelection.h"
#include "screens/counters/AvatarView.h"
#include "screens/settings/PanelEditProfile.h"
#include "screens/settings/PopupEditUserName.h"
#include "screens/settings/UserNameRule.h"
#include "screens/toasts/MessagesManager.h"
#include "tests/screens/boosters/ItemScreenFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

using LiveOps::UI::PanelEditProfile;
using LiveOps::UI::PopupEditUserName;
using LiveOps::UI::UserNameRule;

TEST(UserNameRule, AcceptsATrimmedNameOfThreeToSixteenPlainCharacters) {
    struct Case {
        const char* text;
        const char* name; // null: refused
    };
    // Length is counted in characters after trimming, not in bytes: two characters in six bytes
    // are refused, three in five bytes accepted. The strings with \x01 and \xFF are split before
    // the b because a hex escape takes in every hex digit that follows, and b is one.
    const Case cases[] = {
        {"Bob", "Bob"},
        {"  Bob \t", "Bob"},                       // trimmed at both ends
        {" ab ", nullptr},                         // two letters once trimmed
        {"", nullptr},
        {"     ", nullptr},
        {"a b", "a b"},                            // inner spaces count
        {"abcdefghijklmnop", "abcdefghijklmnop"},  // sixteen
        {"abcdefghijklmnopq", nullptr},            // seventeen
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"}, // three characters in five bytes
        {"\xE6\x97\xA5\xE6\x9C\xAC", nullptr},     // two characters in six bytes
        {"Bo\nb", nullptr},                        // a line break inside
        {"Bo\x01" "b", nullptr},                   // a control character
        {"Bo\xFF" "b", nullptr},                   // not UTF-8
        {"<b>Al</b>", "<b>Al</b>"},                // markup is only text; the views never parse it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto name = UserNameRule::Accept(c.text);
        EXPECT_EQ(name.has_value(), c.name != nullptr);
        // A wrong acceptance or refusal is already reported above; the guard keeps a null name out
        // of the comparison.
        if (name && c.name) {
            EXPECT_EQ(*name, c.name);
        }
    }
}

// The least a panel root needs: it answers every panel request with null, so panels appear only
// when a test pushes them.
class Root : public Engine::Cloneable<Root, Zandu::UI::PanelRoot> {
protected:
    Zandu::UI::PanelController* OnReceivedPanelRequest(const std::string&, const std::any&) override { return nullptr; }
};

/// The name popup and the profile editor on a panel root, the toasts, and the save collection's player record
/// swapped for the test's.
class ProfileTest : public ItemScreenTest {
protected:
    void SetUp() override {
        ItemScreenTest::SetUp();
        auto* saves = LiveOps::Data::SaveDataCollection::Instance();
        // Kept before the swap and put back in TearDown(), because the collection is reached
        // through Instance() and is not owned by this fixture.
        m_saved = saves->player.data;
        // Both sides now share one record, so a panel's write is visible to the test without
        // copying.
        saves->player.data = model.data;
        Engine::RectTransform* rootRect = Engine::CreateUIObject("Root", canvasRect, {0.5f, 0.5f}, {0, 0}, {540, 960});
        root = rootRect->gameObject()->AddComponent<Root>();
        namePopup = LiveOps::UI::BuildPopupEditUserName(rootRect);
        editor = LiveOps::UI::BuildPanelEditProfile(rootRect);
        messages = LiveOps::UI::BuildMessagesManager(canvasRect);
        Frames(2);
    }
    void TearDown() override {
        // Restored before the base fixture is torn down, so that the collection does not go on
        // holding the test's record.
        LiveOps::Data::SaveDataCollection::Instance()->player.data = m_saved;
        ItemScreenTest::TearDown();
    }
    // Frames run after the push to let the panel finish showing before a test clicks on it.
    void Show(Zandu::UI::PanelController* panel) {
        root->PushPanel(panel, true);
        Frames(30);
    }
    std::vector<std::string> Toasts() const {
        std::vector<std::string> texts;
        for (auto* toast : messages->ActiveToasts()) texts.push_back(toast->label->text());
        return texts;
    }
    static const LiveOps::Config::AssetsCollection& Assets() { return *LiveOps::Config::AssetsCollection::Instance(); }
    /// The entries of a chooser that show now.
    template <class Entry>
    static std::vector<Entry*> Shown(const std::vector<Engine::Ref<Entry>>& entries) {
        std::vector<Entry*> shown;
        // Looks at the whole hierarchy: an entry that is active itself but sits under a hidden
        // chooser does not count as shown.
        for (const auto& e : entries)
            if (e && e->gameObject()->activeInHierarchy()) shown.push_back(e.Get());
        return shown;
    }
    void Choose(LiveOps::UI::AvatarSelection* entry) {
        Click(entry->transform());
        Frames(2);
    }

    Root* root = nullptr;
    PopupEditUserName* namePopup = nullptr;
    PanelEditProfile* editor = nullptr;
    LiveOps::UI::MessagesManager* messages = nullptr;

private:
    // The record the save collection held before the test.
    std::shared_ptr<LiveOps::Data::PlayerData> m_saved;
};

TEST_F(ProfileTest, TheNamePopupRefusesTwoLettersInSpacesAndStoresThreeTrimmedThenCloses) {
    player().userName = "";
    Show(namePopup);
    EXPECT_FALSE(namePopup->m_txtError->gameObject()->activeSelf());
    // Six characters typed, but only two are left after trimming, so the OK press below must
    // refuse them.
    namePopup->m_inputName->SetText("  ab  ");
    EXPECT_EQ(namePopup->m_userName, "ab");
    Click(namePopup->m_btnOk->transform());
    EXPECT_TRUE(namePopup->m_txtError->gameObject()->activeSelf());
    EXPECT_EQ(namePopup->m_txtError->text(), "Username must be 3+ characters");
    EXPECT_EQ(player().userName, "");
    // A refusal leaves the popup open for another try.
    EXPECT_TRUE(namePopup->Showed());

    // The error goes away as the text changes, before OK is pressed; the name itself is stored
    // only by the press.
    namePopup->m_inputName->SetText(" abc ");
    EXPECT_FALSE(namePopup->m_txtError->gameObject()->activeSelf()) << "an acceptable name hides the error";
    Click(namePopup->m_btnOk->transform());
    EXPECT_EQ(player().userName, "abc");
    EXPECT_FALSE(namePopup->Showed());
}

TEST_F(ProfileTest, TheEditorStoresAnAcceptableNameAsTypedAndKeepsThePreviousOneOtherwise) {
    player().userName = "Previous";
    Show(editor);
    EXPECT_EQ(editor->m_inputUserName->text(), "Previous");
    EXPECT_EQ(editor->m_txtUserNameError->text(), "UserName must be 3+ characters");
    // Two letters are refused while typing, so the record keeps the previous name and the error
    // shows.
    editor->m_inputUserName->SetText("Al");
    EXPECT_EQ(player().userName, "Previous");
    EXPECT_TRUE(editor->m_txtUserNameError->gameObject()->activeSelf());
    editor->m_inputUserName->SetText(" Ali ");
    EXPECT_EQ(player().userName, "Ali") << "stored at once, trimmed, without the save button";
    EXPECT_FALSE(editor->m_txtUserNameError->gameObject()->activeSelf());
    // What was typed shows as it stands, markup included.
    const auto* label = static_cast<const Engine::TextLabel*>(editor->m_inputUserName->textComponent.Get());
    // The field keeps the spaces the player typed although the record holds the trimmed name;
    // trimming does not rewrite the input.
    EXPECT_EQ(label->text(), " Ali ");
    // With rich text off, a name holding tags shows them as plain characters.
    EXPECT_FALSE(label->settings.richText);
}

TEST_F(ProfileTest, AFrameChosenBeforeSwitchingToTheAvatarsIsSavedWithTheAvatar) {
    // The test picks frame 2 and avatar 1, so each list needs at least three entries.
    ASSERT_GE(Assets().avatar.avatars.size(), 3u);
    ASSERT_GE(Assets().avatar.frameIcons.size(), 3u);
    player().avatar = 0;
    player().avatarFrame = 0;
    Show(editor);
    // The editor opens on the avatars, one entry for each avatar in the assets.
    ASSERT_EQ(Shown(editor->m_avatarSelections).size(), Assets().avatar.avatars.size());
    EXPECT_TRUE(Shown(editor->m_frameSelections).empty()) << "one chooser at a time";

    Click(editor->m_tabFrame->transform());
    EXPECT_TRUE(Shown(editor->m_avatarSelections).empty());
    EXPECT_FALSE(editor->m_tabAvatar->IsOn());
    // Chosen but not saved; switching the tab below must not lose it.
    Choose(editor->m_frameSelections[2].Get());
    EXPECT_TRUE(editor->m_changed);
    Click(editor->m_tabAvatar->transform());
    Choose(editor->m_avatarSelections[1].Get());
    // Counts the selected entries over the whole list, so an old selection left standing would
    // give 2.
    int chosen = 0;
    for (const auto& e : editor->m_avatarSelections) chosen += e->IsSelected() ? 1 : 0;
    EXPECT_EQ(chosen, 1) << "choosing one lets go of the others";

    // One press stores both choices, the frame from the hidden chooser included.
    Click(editor->m_btnSave->transform());
    EXPECT_EQ(player().avatar, 1);
    EXPECT_EQ(player().avatarFrame, 2);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Changes Saved!"});
    EXPECT_EQ(editor->m_imgAvatar->sprite(), Assets().avatar.avatars[1].Sprite());
    // The frame chooser and the big frames share an index: entry 2 of the chooser gives big frame
    // 2.
    EXPECT_EQ(editor->m_imgFrame->sprite(), Assets().avatar.bigFrames[2].Sprite());
    // The activated mark moves to the saved avatar and leaves entry 0, where the player started.
    EXPECT_TRUE(editor->m_avatarSelections[1]->m_imgActivated->gameObject()->activeSelf());
    EXPECT_FALSE(editor->m_avatarSelections[0]->m_imgActivated->gameObject()->activeSelf());
}

TEST_F(ProfileTest, ChoosingTheSavedValuesSavesNothingAndSaysNothing) {
    player().avatar = 2;
    player().avatarFrame = 1;
    Show(editor);
    // Moves away from the saved avatar 2 to 3 and then back. The changed flag compares the choice
    // with the record, so it ends false even after two clicks.
    Choose(editor->m_avatarSelections[3].Get());
    Choose(editor->m_avatarSelections[2].Get()); // back to the saved one
    EXPECT_FALSE(editor->m_changed);
    // With nothing changed, the press gives no toast and leaves the record as it was.
    Click(editor->m_btnSave->transform());
    EXPECT_TRUE(Toasts().empty());
    EXPECT_EQ(player().avatar, 2);
}

TEST_F(ProfileTest, SavedNumbersOutsideTheListsShowTheFirstPicture) {
    // One number lies past the end of its list and the other below zero; both must fall back to
    // index 0.
    player().avatar = 99;
    player().avatarFrame = -4;
    Show(editor);
    EXPECT_EQ(editor->m_imgAvatar->sprite(), Assets().avatar.avatars[0].Sprite());
    EXPECT_EQ(editor->m_imgFrame->sprite(), Assets().avatar.bigFrames[0].Sprite());
    EXPECT_TRUE(editor->m_avatarSelections[0]->IsSelected());
    // The fallback can be saved as the player's choice.
    Click(editor->m_btnSave->transform());
    // The record goes from 99 to 0, so saving replaces the bad number with the picture shown.
    EXPECT_EQ(player().avatar, 0);

    auto* view = Engine::CreateUIObject("View", canvasRect)->gameObject()->AddComponent<LiveOps::UI::AvatarView>();
    // The view's images are wired by hand here, as no builder makes this view.
    view->m_imgAvatar = Engine::CreateUIObject("A", canvasRect)->gameObject()->AddComponent<Engine::Image>();
    view->m_imgFrame = Engine::CreateUIObject("F", canvasRect)->gameObject()->AddComponent<Engine::Image>();
    view->m_small = false;
    view->Init(7, 3, 120);
    EXPECT_EQ(view->m_imgFrame->sprite(), Assets().avatar.bigFrames[3].Sprite());
    view->m_small = true;
    // Init() is called again after the switch to small, since the frame's sprite is picked there:
    // index 3 now comes from the small frames.
    view->Init(7, 3, 120);
    EXPECT_EQ(view->m_imgFrame->sprite(), Assets().avatar.smallFrames[3].Sprite()) << "the small frame of the same index";
    EXPECT_EQ(view->m_imgAvatar->sprite(), Assets().avatar.avatars[7].Sprite());
    EXPECT_EQ(view->Score(), 120);
    // The view falls back by itself as well: -1 and 50 both give index 0, the frame from the small
    // list because that setting still holds.
    view->Init(-1, 50, 0);
    EXPECT_EQ(view->m_imgAvatar->sprite(), Assets().avatar.avatars[0].Sprite());
    EXPECT_EQ(view->m_imgFrame->sprite(), Assets().avatar.smallFrames[0].Sprite());
}

} // namespace
} // namespace Quenza::Gulmora::Testing
