// The developer options as the overlay drives them (through the option list) acting on the save models.

#include <SDL.h>

#include <algorithm>

#include "devtools/SROptions.h"
#include "engine/core/PlayerLoop.h"
#include "framework/data/SessionData.h"
#include "framework/ui/widgets/ScreenSafeArea.h"
#include "sdk/attribution/Attribution.h"
#include "services/ads/AdSettings.h"
#include "tests/support/OffscreenWindow.h"
#include "engine/platform/SystemInfo.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/runtime/EventDispatcher.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/runtime/WebRequestHelper.h"
#include "framework/utilities/Debug.h"
#include "liveops/models/ModelEvents.h"
#include "tests/liveops/models/ModelsFixture.h"

namespace Gulmora::DevTools::Testing {
namespace {

using LiveOps::IDs;
using LiveOps::Data::Testing::EventLog;

// Drives the developer options the way the overlay does, by finding an option in the list and
// calling its setter, getter or press action, then checks the effect on the save models, the
// preferences and the services behind it. The fixture hands its save collection to the settings
// assets, where the options reach it, and keeps `saves` as a plain pointer for the checks. Because
// the options act on shared static state as well, the tests that change attribution or the safe
// area put it back themselves. The last test checks the list itself.
class OptionsTest : public LiveOps::Data::Testing::ModelsTest {
protected:
    void SetUp() override {
        ModelsTest::SetUp();
        // Progress starts at stage 0, so the stars counted after the Stage option is written come
        // from that write alone.
        m_Collection->player.data->stage = 0;
        // The pointer is taken before the move, since m_Collection no longer holds the collection
        // afterwards. From then on the settings assets own it and `saves` only borrows it.
        saves = m_Collection.get();
        Engine::SettingsAssets::Put("SaveDataCollection", std::move(m_Collection));
        Zandu::Debug::Reload();
    }
    void TearDown() override {
        Zandu::Debug::Reload();
        ModelsTest::TearDown();
    }
    /// The option named `name` of the panel's list.
    static const SROptions::Option& Find(const std::string& name) {
        // The result refers into the list that Options() returns, so that list must outlive this
        // call. An unknown name throws, which fails the test with the name in the message instead
        // of passing back a null.
        for (const auto& o : SROptions::Current().Options())
            if (o.name == name) return o;
        throw std::runtime_error("no option " + name);
    }
    LiveOps::Data::SaveDataCollection* saves = nullptr;
};

TEST_F(OptionsTest, NumberFieldsWriteTheModelsThroughTheirRules) {
    // `written` goes through the option's setter; `read` is what both the model and the option's
    // getter must then give.
    struct Case {
        const char* option;
        int written;
        int read;
        std::function<int(LiveOps::Data::SaveDataCollection&)> stored;
    };
    // Live is the row where the two numbers differ: 9 is written and the model keeps 5, so the
    // option goes through the model's limit and not straight into the field.
    const std::vector<Case> cases = {
        {"Live", 9, 5, [](auto& s) { return s.player.data->GetCurrency(IDs::Currency::c_Live); }},
        {"Coins", 1234, 1234, [](auto& s) { return s.player.data->GetCurrency(IDs::Currency::c_Coin); }},
        {"Stage", 12, 12, [](auto& s) { return s.player.data->stage; }},
        {"Magnet", 7, 7, [](auto& s) { return s.player.data->GetBooster(IDs::Booster::b_Magnet); }},
        {"Time", 3, 3, [](auto& s) { return s.player.data->GetPowerUp(IDs::PowerUp::p_Time); }},
        {"LiveInfDuration", 600, 600, [](auto& s) { return s.player.data->liveInfDuration; }},
        {"NoIAPDays", 4, 4, [](auto& s) { return s.player.data->noIAPDays; }},
        {"UserAttributionIdx", 1, 1, [](auto& s) { return s.player.data->curUserAttributionGroupIdx; }},
        {"PiggyBankMultiplier", 3, 3, [](auto& s) { return s.reward.PiggyBankMultiplier; }},
        {"CollectionMultiplier", 2, 2, [](auto& s) { return s.quest.CollectionMultiplier; }},
    };
    for (const Case& c : cases) {
        const SROptions::Option& option = Find(c.option);
        // The kind is asserted before the call, because setInt and getInt are only sure to be
        // filled in for an Int option; calling an empty std::function throws.
        ASSERT_EQ(option.kind, SROptions::Kind::Int) << c.option;
        option.setInt(c.written);
        EXPECT_EQ(c.stored(*saves), c.read) << c.option;
        EXPECT_EQ(option.getInt(), c.read) << c.option;
    }
    // The total is 3, not 12 * 3 = 36: jumping to stage 12 records a single stage result and does
    // not fill in the ones before it.
    EXPECT_EQ(saves->player.data->GetTotalStars(), 3) << "stage 12 recorded with 3 stars";
}

TEST_F(OptionsTest, EndWeeklyContestLeavesScore22EndingNowAndTellsTheScreens) {
    int raised = 0;
    const auto subscription = Zandu::EventDispatcher::Subscribe<LiveOps::Config::WeeklyContestChangedEvent>(
        [&](const LiveOps::Config::WeeklyContestChangedEvent&) { ++raised; });
    Find("EndWeeklyContest").press();
    EXPECT_EQ(saves->competition.data->weeklyContest.score, 22);
    EXPECT_EQ(saves->competition.data->weeklyContest.endAt, Zandu::TimeHelper::GetNowTimestamp(false));
    EXPECT_EQ(raised, 1);
}

TEST_F(OptionsTest, SwitchesAndFactorsKeepTheirPreferences) {
    // The switch has to change both places: the stored preference, which the next start reads, and
    // the value in memory, which takes effect at once.
    Find("EnableLog").setBool(true);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("EnabledLog"), 1);
    EXPECT_TRUE(Zandu::Debug::Enabled());
    Find("EnableLog").setBool(false);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("EnabledLog"), 1 - 1);

    // The competitions' gate: the screens that need a connection open once the switch is on.
    Find("Online").setBool(true);
    EXPECT_TRUE(Zandu::WebRequestHelper::IsOnline());
    EXPECT_TRUE(Find("Online").getBool());
    Find("Online").setBool(false);
    EXPECT_FALSE(Zandu::WebRequestHelper::IsOnline());

    Find("SpeedUp").setFloat(4.0f);
    EXPECT_EQ(saves->quest.speedUp->Value(), 4.0f);
    EXPECT_EQ(Find("SpeedUp").getFloat(), 4.0f);

    Find("EnableNoAds").setBool(true);
    EXPECT_TRUE(saves->player.data->noAds);
    EXPECT_TRUE(Find("EnableNoAds").getBool());
}

TEST_F(OptionsTest, ButtonsCountADayAndTellTheContestScreens) {
    // Both pointers are followed below, so a missing session stops the test here instead of
    // crashing it.
    ASSERT_NE(saves->session, nullptr);
    ASSERT_NE(saves->session->data, nullptr);
    // The day count is read before the press, because the option adds to whatever the session
    // holds.
    const int days = saves->session->data->days;
    // The log counts events only while it exists, so it has to be created before the button is
    // pressed.
    EventLog<Zandu::Data::JObject::NewDayStartedEvent> newDays;
    Find("AddOneDay").press();
    EXPECT_EQ(saves->session->data->days, days + 1);
    EXPECT_EQ(newDays.count, 1);

    EventLog<LiveOps::Config::WeeklyContestChangedEvent> contest;
    Find("AddWeeklyContestScore").press();
    // At least one, not exactly one: the model may raise the same event itself when a contest is
    // running.
    EXPECT_GE(contest.count, 1) << "the option tells the screens even when the model has no running contest";
}

TEST_F(OptionsTest, SystemAndIdFieldsReachAttributionSafeAreaAndClipboard) {
    const auto lowerOrDigit = [](const std::string& t) {
        return std::all_of(t.begin(), t.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
    };
    // Only the token's form is checked, 12 characters of lower-case letters and digits, so the
    // test does not depend on its value.
    const std::string app = Find("AdjustAppToken").getText();
    EXPECT_EQ(app.size(), 12u);
    EXPECT_TRUE(lowerOrDigit(app)) << app;
    EXPECT_EQ(Find("AdjustIapID").getText(), Zandu::Service::AttributionTokens::Get().purchaseEvent);

    // The attribution instance is static and may be left running by an earlier test, so it is
    // cleared before the empty token is checked, and again after the last use.
    Sdk::Attribution::Attribution::Reset();
    EXPECT_EQ(Find("AdjustToken").getText(), "") << "no running attribution instance: no token";
    Sdk::Attribution::Attribution::Start(app, "production");
    EXPECT_EQ(Find("AdjustToken").getText(), app);
    // Started as "production", so the sandbox switch reads false until the option turns it on.
    EXPECT_FALSE(Find("EnableAdjustSandBox").getBool());
    Find("EnableAdjustSandBox").setBool(true);
    EXPECT_TRUE(Sdk::Attribution::Attribution::sandbox());
    Sdk::Attribution::Attribution::Reset();

    // The offset is static and shared with other tests, so the old value is kept and set again
    // once the option has been checked.
    const float offset = Zandu::UI::ScreenSafeArea::bottomBannerOffset;
    Find("BottomOffset").setFloat(150.0f);
    EXPECT_EQ(Zandu::UI::ScreenSafeArea::bottomBannerOffset, 150.0f);
    EXPECT_EQ(Find("BottomOffset").getFloat(), 150.0f);
    Zandu::UI::ScreenSafeArea::SetBottomOffsetForBannerAd(offset, true);

    ::Gulmora::Test::OffscreenWindow window;
    // The clipboard needs SDL's video side and so a window. This part stands last, so where no
    // window can be opened the checks above have already run.
    if (!window.Open(64, 64, ::Gulmora::Test::OffscreenWindow::WhenUnavailable::Skip)) return;
    // The clipboard is emptied first, so a device id found there can only come from the button.
    SDL_SetClipboardText("");
    Find("CopyDeviceId").press();
    // SDL hands over a buffer that the caller must release with SDL_free. The text is copied into
    // a std::string for the comparison before that happens.
    char* copied = SDL_GetClipboardText();
    EXPECT_EQ(std::string(copied ? copied : ""), Engine::SystemInfo::deviceUniqueIdentifier());
    SDL_free(copied);
}

TEST_F(OptionsTest, AFailedProfileDeleteKeepsTheLocalProgressAndTheGameRunning) {
    // No game server is configured here: the delete answers false.
    Engine::PlayerPrefs::SetInt("Probe", 1);
    Find("DeleteProfileThenQuit").press();
    // Several frames pass so that an answer delivered through the player loop, and a quit that
    // follows it, would have shown by now.
    for (int i = 0; i < 10; ++i) Engine::PlayerLoop::Step(1.0f / 60.0f);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Probe"), 1);
    EXPECT_FALSE(Engine::PlayerLoop::quitRequested());
}

TEST_F(OptionsTest, TheListHoldsEveryOptionOnceUnderItsCategory) {
    std::map<std::string, std::string> category;
    for (const auto& o : SROptions::Current().Options()) {
        // emplace() reports false in `second` when the name is already in the map, which is how a
        // duplicate option is caught.
        EXPECT_TRUE(category.emplace(o.name, o.category).second) << o.name << " twice";
        // Each kind must carry the functions the overlay calls for it: a getter and a setter for
        // the editable ones, a getter alone for Text, and an action for Button. An empty
        // std::function converts to false.
        switch (o.kind) {
        case SROptions::Kind::Bool: EXPECT_TRUE(o.getBool && o.setBool) << o.name; break;
        case SROptions::Kind::Int: EXPECT_TRUE(o.getInt && o.setInt) << o.name; break;
        case SROptions::Kind::Float: EXPECT_TRUE(o.getFloat && o.setFloat) << o.name; break;
        case SROptions::Kind::Text: EXPECT_TRUE(o.getText) << o.name; break;
        case SROptions::Kind::Button: EXPECT_TRUE(o.press) << o.name; break;
        }
    }
    // For a missing name operator[] adds an empty category, so an option that is not in the list
    // fails the comparison here.
    EXPECT_EQ(category["CopyDeviceId"], "ID");
    EXPECT_EQ(category["ResetWeeklyQuests"], "Task Data");
    EXPECT_EQ(Find("DeleteProfileThenQuit").displayName, "Delete profile and quit");
    EXPECT_EQ(Find("Size").sortPriority, 1);
    EXPECT_EQ(Find("DeviceId").getText(), Engine::SystemInfo::deviceUniqueIdentifier());
}

} // namespace
} // namespace Gulmora::DevTools::Testing
