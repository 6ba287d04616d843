#include <memory>

#include "liveops/assets/IconLibrary.h"
#include "game/play/Edible.h"
#include "liveops/models/SaveDataCollection.h"
#include "tests/game/StageFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

/// The player's record as the hole reads it, swapped in for one test.
class PlayerSettingsTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        model = &LiveOps::Data::SaveDataCollection::Instance()->player;
        m_saved = model->data;
        model->data = std::make_shared<LiveOps::Data::PlayerData>();
    }
    void TearDown() override {
        model->data = m_saved;
        StageTest::TearDown();
    }
    /// Swallows the next edible still on the stage once the combo window has closed; false when none is left.
    bool SwallowOne() {
        Run(1.0f);
        for (auto& e : stage().allEdibles)
            if (e && !e->isEaten) {
                hole().CollectItem(e.Get());
                return true;
            }
        return false;
    }

    LiveOps::Data::PlayerModel* model = nullptr;

private:
    std::shared_ptr<LiveOps::Data::PlayerData> m_saved;
};

TEST_F(PlayerSettingsTest, TheHoleShowsTheSelectedSkinAndFollowsTheSoundAndHapticSwitchesAsTheyChange) {
    model->data->selectedSkin = 2;
    model->data->sfxOn = false;
    model->data->hapticOn = false;
    StageSession& s = NewSession(false);
    ASSERT_TRUE(LoadAndStart(s.MakeRequest(0)));
    ASSERT_EQ(hole().m_playerModel, model);
    ASSERT_TRUE(hole().m_sRendererSkin);
    EXPECT_EQ(hole().m_sRendererSkin->sprite(), LiveOps::IconLibrary::Get("skin3d_2"));
    EXPECT_NE(hole().m_sRendererSkin->sprite(), LiveOps::IconLibrary::Get("skin3d_0"));

    ASSERT_TRUE(SwallowOne());
    EXPECT_EQ(hole().sounds, 0);
    EXPECT_EQ(hole().haptics, 0);
    EXPECT_EQ(hole().hapticCooldown, 0.1f) << "the haptic gap restarts with haptics off too";

    // Switched on from a settings panel during the stage: the next swallow hears it.
    model->data->sfxOn = true;
    model->data->hapticOn = true;
    ASSERT_TRUE(SwallowOne());
    EXPECT_GE(hole().sounds, 1);
    EXPECT_GE(hole().haptics, 1);
}

TEST_F(PlayerSettingsTest, AHoleWithoutAPlayerRecordPlaysWithTheDefaultSkinAndSwitchesOn) {
    model->data.reset();
    StageSession& s = NewSession(false);
    ASSERT_TRUE(LoadAndStart(s.MakeRequest(0)));
    EXPECT_EQ(hole().SelectedSkin(), 0);
    EXPECT_EQ(hole().m_sRendererSkin->sprite(), LiveOps::IconLibrary::Get("skin3d_0"));
    ASSERT_TRUE(SwallowOne());
    EXPECT_GE(hole().sounds, 1);
    EXPECT_GE(hole().haptics, 1);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
} // namespace Quenza::Gulmora::Testing
