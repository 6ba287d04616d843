/*
 * Checks when the home screen shows its banner, by raising level and ad-removal events over a
 * simulated ad network and asking the provider whether a banner is displayed. SetUp points the
 * shared configuration at a remote record owned by the fixture and sets the banner's level to 5;
 * TearDown puts both back. A case opens the screen at a level, edits the player record where
 * needed, then raises the matching event before it looks.
 */
#include <memory>

#include "engine/platform/Application.h"
#include "engine/ui/RectTransform.h"
#include "framework/runtime/EventDispatcher.h"
#include "framework/ui/widgets/ScreenSafeArea.h"
#include "screens/home/MenuUI.h"
#include "liveops/config/DataConfigCollection.h"
#include "liveops/config/RemoteConfigCollection.h"
#include "liveops/models/ModelEvents.h"
#include "tests/services/ads/AdsFixture.h"

namespace Quenza::Gulmora::Home {
namespace {

/// The home screen's banner rule over the simulated ad network.
class MenuUIBannerTest : public ::Gulmora::Test::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        Engine::Application::SetDataPath(std::string(GULMORA_TEST_SOURCE_DIR) + "/content");
        config = LiveOps::Config::DataConfigCollection::Instance();
        ASSERT_NE(config, nullptr);
        m_remote = config->remote;
        m_fromLevel = config->levelShowBanner;
        // The shared collection now points into this fixture, so TearDown must restore it before
        // the fixture is destroyed.
        config->remote = &remote;
        config->levelShowBanner = 5;
        Facade(Zandu::Service::AdPlatform::Admob);
    }
    void TearDown() override {
        // The offset is static and would otherwise carry over into the next test.
        Zandu::UI::ScreenSafeArea::SetBottomOffsetForBannerAd(0.0f, true);
        config->remote = m_remote;
        config->levelShowBanner = m_fromLevel;
        AdsTest::TearDown();
    }
    /// The home screen at the player's `level`, its first frame run, the banner loaded.
    void Open(int level) {
        player->data->stage = level - 1;
        Engine::RectTransform* rt = Engine::CreateUIObject("MenuUI");
        // Kept inactive until m_homeUI is set, so the screen does not become active half wired.
        rt->gameObject()->SetActive(false);
        auto* menu = rt->gameObject()->AddComponent<MenuUI>();
        menu->m_homeUI = Engine::CreateUIObject("Home", rt)->gameObject();
        rt->gameObject()->SetActive(true);
        Run(1.0f);
    }
    /// Whether the home screen has the banner displayed.
    static bool Shown() { return Zandu::Service::AdsProvider::Instance().IsBannerDisplayed(); }
    static void LevelChanged() { Zandu::EventDispatcher::Raise(LiveOps::Config::LevelChangedEvent{}); }

    LiveOps::Config::DataConfigCollection* config = nullptr;
    LiveOps::Config::RemoteConfigCollection remote;

private:
    LiveOps::Config::RemoteConfigCollection* m_remote = nullptr;
    int m_fromLevel = 0;
};

TEST_F(MenuUIBannerTest, TheBannerShowsFromItsLevelWhenAllowedAndAdRemovalHidesItForGood) {
    Open(4);
    LevelChanged();
    EXPECT_FALSE(Shown()) << "below the banner's level";
    // Stage 4 is level 5, equal to levelShowBanner: the limit is inclusive.
    player->data->stage = 4;
    LevelChanged();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Zandu::UI::ScreenSafeArea::bottomBannerOffset, LiveOps::UI::LiveOpsUI::kBannerOffset);

    player->data->noAds = true;
    Zandu::EventDispatcher::Raise(LiveOps::Config::NoAdChangedEvent{});
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Zandu::UI::ScreenSafeArea::bottomBannerOffset, 0.0f) << "no gap stays where the banner was";
    // Level 6 is past the limit of 5, so noAds alone keeps the banner hidden here.
    player->data->stage = 5;
    LevelChanged();
    EXPECT_FALSE(Shown()) << "a later level change does not bring it back";
}

TEST_F(MenuUIBannerTest, ARemoteSwitchOfZeroKeepsTheBannerOff) {
    remote.banner_enable = 0;
    // Level 10 is past the limit of 5, so the remote switch alone decides.
    Open(10);
    LevelChanged();
    EXPECT_FALSE(Shown());
}

} // namespace
} // namespace Quenza::Gulmora::Home
