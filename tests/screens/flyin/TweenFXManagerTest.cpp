// The reward fly-ins: the counter rule, the queue, the one-off effects, and the reset when the manager is
// disabled mid-queue; real flights of the built manager, frames of 1/60 s.

#include "tests/screens/flyin/FlyInFixture.h"

#include "engine/ui/Animator.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "screens/flyin/PopupTweenReward.h"
#include "screens/flyin/TweenItemCollect.h"

namespace LiveOps::UI::Testing {
namespace {

using Config::RewardConfig;

TEST_F(FlyInTest, CoinsFlyInTenSharesAndTheLastIconLandsOnTheSavedValue) {
    struct Case {
        int shown, saved, icons;
        std::vector<int> counter; // what the counter reads at the end of each frame an icon lands
    };
    // Each icon brings the whole part of gain / icons and the last one makes up the rest. From 100
    // to 125 the gain is 25, so 25 / 10 = 2 a landing: nine landings reach 118 and the tenth adds
    // 7. Gains of 3 and 10 send one icon for each coin.
    const Case cases[] = {
        {100, 125, 10, {102, 104, 106, 108, 110, 112, 114, 116, 118, 125}},
        {0, 3, 3, {1, 2, 3}},
        {0, 10, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const Case& c : cases) {
        coins->shown = c.shown;
        // Has to follow the direct write above, or the jump to the row's starting number would
        // itself appear in `seen`.
        coins->Watch();
        player->coin = c.saved;
        const auto entity = fx->TweenCoin();
        ASSERT_NE(entity, nullptr);
        EXPECT_EQ(entity->config.count, c.icons);
        EXPECT_EQ(coins->pending, c.saved) << "pending while the icons fly";
        ASSERT_TRUE(RunUntil([this] { return Idle(); }, 10.0f));
        // The list matches only if each icon lands in a frame of its own, since two landings in
        // one frame would merge into one entry.
        EXPECT_EQ(coins->seen, c.counter);
        EXPECT_EQ(coins->pending, 0) << "the last arrival clears the pending value";
    }
}

TEST_F(FlyInTest, ASecondRequestInFlightQueuesOnlyTheFurtherGainAndDropsShowAtOnce) {
    coins->shown = 100;
    player->coin = 125;
    ASSERT_NE(fx->TweenCoin(), nullptr);
    Frames(2);
    EXPECT_EQ(fx->TweenCoin(), nullptr) << "already on its way";
    // The further gain is measured from the pending 125, not from the number shown: 130 - 125 = 5
    // icons. Measured from 100 it would be 30, which would send ten icons and count the first gain
    // twice. The repeated request above found 125 against 125 and so returned null.
    player->coin = 130;
    const auto more = fx->TweenCoin();
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->config.count, 5) << "only the 5 more fly";
    ASSERT_TRUE(RunUntil([this] { return Idle(); }, 10.0f));
    EXPECT_EQ(coins->shown, 130);

    player->coin = 40; // a purchase
    // No frame is stepped before the checks, so the lower number must be set within the call and
    // nothing may be left in the queue.
    EXPECT_EQ(fx->TweenCoin(), nullptr);
    EXPECT_EQ(coins->shown, 40) << "a drop shows at once";
    EXPECT_EQ(coins->pending, 0);
    EXPECT_FALSE(fx->Processing());

    coins->shown = 0;
    player->coin = 0;
    EXPECT_EQ(fx->TweenCoin(), nullptr) << "nothing to bring";
}

TEST_F(FlyInTest, InfiniteLivesCompareWholeMinutesAndLabelTheRoundedGain) {
    struct Case {
        int shown, saved;
        const char* label; // "" when nothing flies
        int pendingAfterRequest;
    };
    // A remainder of 45 s or 40 s lifts the gain to the next full minute, while one of 20 s does
    // not; the label then leaves out the seconds, so 80 s reads "1m". Whether anything flies is
    // decided earlier, from the two times and not from the gain: 60 and 89 both lie in minute 1.
    const Case cases[] = {
        {30, 75, "1m", 75},   // minute 0 to 1: 45 s rounded up
        {60, 89, "", 89},     // the same minute: nothing flies, the pending value stays
        {50, 150, "2m", 150}, // 100 s rounded up to 120 s
        {50, 130, "1m", 130}, // 80 s stays 80 s
    };
    for (const Case& c : cases) {
        lives->inf = c.shown;
        // Cleared by hand because the row without a flight leaves its 89 pending, and the next
        // request would be measured against it.
        lives->infPending = 0;
        player->liveInfDuration = c.saved;
        const auto entity = fx->TweenFullLiveDuration();
        // Checked before the branch: the request stores the pending time even when it returns no
        // flight.
        EXPECT_EQ(lives->infPending, c.pendingAfterRequest);
        if (std::string(c.label).empty()) {
            EXPECT_EQ(entity, nullptr);
            continue;
        }
        ASSERT_NE(entity, nullptr);
        EXPECT_EQ(entity->config.displayValue, c.label);
        ASSERT_TRUE(RunUntil([this] { return Idle(); }, 10.0f));
        // Rounding touches the label only. The first row flies as "1m", yet the counter ends on
        // 75, not on 60 or 90.
        EXPECT_EQ(lives->inf, c.saved) << "the arrival sets the whole saved time";
        EXPECT_EQ(lives->infPending, 0);
    }
}

TEST_F(FlyInTest, DisabledMidQueueTheManagerDropsItsFlightsAndTheCountersShowTheSavedValuesWhenEnabled) {
    // Coins, lives, chest points and the collection, all queued, then the manager goes off mid-flight.
    auto* bar = canvas->gameObject()->AddComponent<FakeCollectionBar>();
    bar->icon = coins->icon;
    fx->m_collectionItemProgressBar = bar;
    // `stage` is one below the level the player sees, so 11 means level 12.
    player->stage = 11; // the collection is open from level 12
    auto& collection = Data::SaveDataCollection::Instance()->quest.data->collection;
    // Item 7 is the whole pool and the current item, and 3 of it are held, so the progress the bar
    // refreshes to is 3.
    collection.itemsPool = {7};
    collection.itemIdx = 7;
    collection.items.emplace_back(7, 3);
    bar->saved = [] { return Data::SaveDataCollection::Instance()->quest.GetCollectionProgress().first; };

    coins->shown = 100;
    player->coin = 150;
    lives->shown = 2;
    player->live = 5;
    ASSERT_NE(fx->TweenCoin(), nullptr);
    ASSERT_NE(fx->TweenLive(), nullptr);
    ASSERT_NE(fx->TweenCollection(), nullptr);
    Frames(20);
    // Guards the premise: if the flights had already ended after these 20 frames, disabling the
    // manager would exercise nothing.
    ASSERT_TRUE(fx->Processing());
    // Pending coins stand for a flight that has left the queue but not landed, so the check holds
    // whether or not the first flight has been taken out.
    ASSERT_GT(fx->QueuedCount() + (coins->pending != 0 ? 1 : 0), 0u);

    fx->gameObject()->SetActive(false);
    EXPECT_FALSE(fx->Processing()) << "nothing waits for flights that will never land";
    // Both the drop and the refresh must happen inside the SetActive calls, as no frame is stepped
    // before the checks. The counters jump to the saved 150, 5 and 3, since the flights that would
    // have brought them there are gone.
    fx->gameObject()->SetActive(true);
    EXPECT_EQ(coins->shown, 150);
    EXPECT_EQ(lives->shown, 5);
    EXPECT_EQ(bar->shown, 3);
    EXPECT_EQ(coins->pending + lives->pending + bar->pending, 0);

    // The runner starts afresh: a later gain flies, and only that gain.
    player->coin = 160;
    const auto again = fx->TweenCoin();
    ASSERT_NE(again, nullptr);
    // The gain is now 160 - 150 = 10, one icon for each coin.
    EXPECT_EQ(again->config.count, 10);
    ASSERT_TRUE(RunUntil([this] { return Idle(); }, 10.0f));
    EXPECT_EQ(coins->shown, 160);
}

TEST_F(FlyInTest, TheCollectionFlightHoldsTheQueueUntilTheBarHasFilled) {
    auto* bar = canvas->gameObject()->AddComponent<FakeCollectionBar>();
    bar->icon = lives->icon;
    fx->m_collectionItemProgressBar = bar;
    player->stage = 11;
    auto& collection = Data::SaveDataCollection::Instance()->quest.data->collection;
    collection.itemsPool = {7};
    collection.itemIdx = 7;
    collection.items.emplace_back(7, 2);
    // Requested before the coins, so it comes first in the queue and the coin flight has to wait
    // behind it.
    ASSERT_NE(fx->TweenCollection(), nullptr);
    player->coin = 5;
    ASSERT_NE(fx->TweenCoin(), nullptr);
    // The fake raises `filling` in AddValue, so this stops at the moment the collected items
    // arrive.
    ASSERT_TRUE(RunUntil([bar] { return bar->filling; }, 10.0f));
    EXPECT_EQ(bar->shown, 2);
    // A full second with the bar still filling. `history` records every AddValue and SetValue, so
    // an empty one proves that no coin landed meanwhile.
    Frames(60);
    EXPECT_TRUE(coins->history.empty()) << "the coins wait for the bar";
    // The only thing that releases the queue here; the coin flight must then run to its end
    // without a new request.
    bar->filling = false;
    ASSERT_TRUE(RunUntil([this] { return Idle(); }, 10.0f));
    EXPECT_EQ(coins->shown, 5);
}

TEST_F(FlyInTest, ARewardListFliesEachKindOnceFromItsSourceAndFadesTheDimmer) {
    coins->shown = 0;
    player->coin = 70; // both coin rewards are saved already
    Engine::RectTransform* source = Quenza::Gulmora::UIKit::Node("Source", canvas, Engine::Vector2(0.5f, 0.5f),
                                                                 Engine::Vector2(0, -200), Engine::Vector2(10, 10));
    const std::vector<RewardConfig> rewards = {RewardConfig(IDs::RwType::r_Currency, IDs::c_Coin, 50),
                                               RewardConfig(IDs::RwType::r_NoAds, 0, 1),
                                               RewardConfig(IDs::RwType::r_Currency, IDs::c_Coin, 20)};
    // The coin flight carries saved minus shown, 70 - 0, rather than the amount of one reward. Two
    // flights for the 50 and the 20 would bring the same gain twice, and the no-ads reward adds no
    // flight.
    fx->TweenRewards(rewards, {source});
    EXPECT_EQ(fx->QueuedCount(), 1u) << "one coin flight for the whole gain";
    EXPECT_TRUE(fx->m_imgDarkBackground->gameObject()->activeSelf());
    ASSERT_TRUE(RunUntil([this] { return Idle(); }, 10.0f));
    EXPECT_EQ(coins->shown, 70);
    // Awaited apart from the queue because the dimmer may still be fading when the last coin has
    // landed; 3 s leaves room for its delay and the fade.
    ASSERT_TRUE(RunUntil([this] { return !fx->m_imgDarkBackground->gameObject()->activeSelf(); }, 3.0f))
        << "the dimmer fades out after 1 s";
}

TEST_F(FlyInTest, ABoosterFliesToThePlayButtonElseTheMainTabElseItsCountJumps) {
    Engine::RectTransform* play = Quenza::Gulmora::UIKit::Node("Play", canvas, Engine::Vector2(0.5f, 0.0f), Engine::Vector2(0, 120),
                                                               Engine::Vector2(200, 90));
    Engine::RectTransform* tab = Quenza::Gulmora::UIKit::Node("Tab", canvas, Engine::Vector2(0.5f, 0.0f), Engine::Vector2(0, 40),
                                                              Engine::Vector2(100, 80));
    fx->m_rectBtnPlay = play;
    fx->m_rectMainTab = tab;
    struct Case {
        bool playShown, tabShown;
        Engine::Transform* target;
    };
    const Case cases[] = {{true, true, play}, {false, true, tab}, {false, false, nullptr}};
    // Starts from what the default record holds and adds 2 for each row, so the checks compare
    // totals and need no fixed starting number.
    int saved = player->GetBooster(IDs::Booster::b_Magnet);
    for (const Case& c : cases) {
        play->gameObject()->SetActive(c.playShown);
        tab->gameObject()->SetActive(c.tabShown);
        player->AddBooster(IDs::Booster::b_Magnet, 2, "test");
        saved += 2;
        const auto entity = fx->TweenBooster(IDs::Booster::b_Magnet);
        if (c.target == nullptr) {
            EXPECT_EQ(entity, nullptr);
            // The jump happens inside TweenBooster, as no frame is stepped between the request and
            // this check.
            EXPECT_EQ(fx->CurrentBooster(IDs::Booster::b_Magnet), saved) << "nowhere to fly: the count jumps";
            continue;
        }
        ASSERT_NE(entity, nullptr);
        EXPECT_EQ(entity->config.moveTo.Get(), c.target);
        // Each flight ends before the next row changes which targets are shown, so a row cannot
        // disturb the flight of the one before.
        ASSERT_TRUE(RunUntil([this] { return Idle(); }, 10.0f));
        EXPECT_EQ(fx->CurrentBooster(IDs::Booster::b_Magnet), saved);
        EXPECT_EQ(fx->ProcessingBooster(IDs::Booster::b_Magnet), 0);
    }
}

TEST_F(FlyInTest, AnAnimatedTargetRestsWhileItsArrivalsPunchItAndPlaysAgainAfterTheLast) {
    // Three coins land 0.06 s apart and each punch of 0.4 s cuts the one before.
    auto* animator = coins->icon->gameObject()->AddComponent<Engine::Animator>();
    coins->shown = 0;
    player->coin = 3;
    ASSERT_NE(fx->TweenCoin(), nullptr);
    // Stops at the first of three landings, so the animator is looked at in the middle of a punch
    // with two more to come.
    ASSERT_TRUE(RunUntil([this] { return coins->shown == 1; }, 10.0f));
    EXPECT_FALSE(animator->enabled()) << "the punch alone poses the icon";
    ASSERT_TRUE(RunUntil([this] { return Idle(); }, 10.0f));
    // Forty frames are about 0.67 s, longer than one 0.4 s punch, because the last punch can still
    // be running when the queue is idle.
    Frames(40);
    // A punch that cuts another finds the animator already off. It must not take that as the state
    // to restore, or the icon would stay still after the last landing.
    EXPECT_TRUE(animator->enabled()) << "the last punch hands the icon back to its animator";
    EXPECT_EQ(coins->icon->transform()->localScale(), Engine::Vector3::one());

    animator->SetEnabled(false); // an animator that was off stays off
    player->coin = 4;
    ASSERT_NE(fx->TweenCoin(), nullptr);
    ASSERT_TRUE(RunUntil([this] { return Idle(); }, 10.0f));
    Frames(40);
    EXPECT_FALSE(animator->enabled());
}

TEST_F(FlyInTest, RewardClonesAddTheirValueOnArrivalOrFloatUpAndOnlyThenCallBack) {
    Engine::RectTransform* shown = Quenza::Gulmora::UIKit::Node("Shown", canvas, Engine::Vector2(0.5f, 0.5f), Engine::Vector2(0, 0),
                                                                Engine::Vector2(80, 80));
    coins->shown = 10;
    // The clone adds its own reward to the number shown and takes no notice of this: 10 + 50 = 60.
    coins->pending = 999; // whatever the counter waits for
    int done = 0;
    fx->CloneAndTweenRewardOnWayPoint(shown->gameObject(), shown, RewardConfig(IDs::RwType::r_Currency, IDs::c_Coin, 50),
                                      [&done] { ++done; });
    EXPECT_TRUE(fx->Processing());
    // Stops at the callback itself, so the check that follows proves the value was added before
    // the callback ran.
    ASSERT_TRUE(RunUntil([&done] { return done == 1; }, 10.0f));
    EXPECT_EQ(coins->shown, 60);

    fx->CloneAndTweenRewardOnWayPoint(shown->gameObject(), shown, RewardConfig(IDs::RwType::r_Skin, 3, 1), [&done] { ++done; });
    ASSERT_TRUE(RunUntil([&done] { return done == 2; }, 10.0f));
    EXPECT_EQ(coins->shown, 60) << "a skin changes no counter";
    EXPECT_FALSE(fx->Processing());

    // Hiding the counter takes away the only target for a lives reward.
    lives->gameObject()->SetActive(false);
    fx->CloneAndTweenRewardOnWayPoint(shown->gameObject(), shown, RewardConfig(IDs::RwType::r_Currency, IDs::c_Live, 1),
                                      [&done] { ++done; });
    // Two seconds, to give a stray callback time to show itself.
    Frames(120);
    EXPECT_EQ(done, 2) << "no target: nothing happens and no callback";
    EXPECT_FALSE(fx->Processing());
}

/// The single-reward popup's doubling: only a rewarded ad watched to the end grants the copy, once.
TEST_F(FlyInTest, TheRewardPopupDoublesOnlyForAnAdWatchedToTheEndAndOnce) {
    struct Case {
        const char* what;
        int presses;           // presses of the doubling button before the ad answers
        std::vector<bool> ads; // answers, in order (a second press after an answer asks again)
        int boostersAfter;
        const char* copyText;
    };
    // Each row starts with the 2 boosters already granted. A watched ad adds 2 more, so the total
    // is 4, also when the button was pressed twice; an ad closed early leaves it at 2.
    const Case cases[] = {
        {"watched", 1, {true}, 4, "x4"},
        {"closed early", 1, {false}, 2, "x2"},
        {"pressed twice while the ad runs", 2, {true}, 4, "x4"},
    };
    Engine::RectTransform* play = Quenza::Gulmora::UIKit::Node("Play", canvas, Engine::Vector2(0.5f, 0.0f), Engine::Vector2(0, 120),
                                                               Engine::Vector2(200, 90));
    fx->m_rectBtnPlay = play;
    for (const Case& c : cases) {
        PopupTweenReward* popup = fx->m_popupTweenReward.Get();
        std::vector<std::function<void(bool)>> pending;
        // Keeps the answer callback instead of calling it, so the test can press again while the
        // ad is still open. It refers to this row's `pending`, which is why it is set anew for
        // each row.
        popup->showRewardedAd = [&pending](const std::string& placement, std::function<void(bool)> done) {
            EXPECT_EQ(placement, PopupTweenReward::kAdPlacement);
            pending.push_back(std::move(done));
        };
        // Without this the boosters of earlier rows would add up and `boostersAfter` would hold
        // for the first row only.
        player->boosters.clear();
        player->AddBooster(IDs::Booster::b_Size, 2, "win"); // granted before the popup
        Engine::RectTransform* shown = Quenza::Gulmora::UIKit::Node("Reward", canvas, Engine::Vector2(0.5f, 0.5f),
                                                                    Engine::Vector2(0, 0), Engine::Vector2(90, 90));
        Quenza::Gulmora::UIKit::MakeLabel("Value", shown, "x2", 30.0f, Engine::Vector2(0.5f, 0.0f), Engine::Vector2(0, 10),
                                          Engine::Vector2(80, 40));
        bool completed = false;
        fx->ShowPopupTweenReward(RewardConfig(IDs::RwType::r_Booster, IDs::b_Size, 2), shown->gameObject(),
                                 [&completed] { completed = true; }, true);
        EXPECT_TRUE(fx->Processing()) << "the popup holds the hub's popups while it is up";
        // The doubling button is not there at once; the popup has to play its way to the offer
        // first.
        ASSERT_TRUE(RunUntil([popup] { return popup->m_btnX2Reward->gameObject()->activeInHierarchy(); }, 10.0f)) << c.what;
        for (int i = 0; i < c.presses; ++i) popup->BtnX2Reward_Pressed();
        ASSERT_EQ(pending.size(), 1u) << c.what << ": one press, one ad";
        EXPECT_FALSE(popup->m_btnX2Reward->IsInteractable()) << c.what;
        pending[0](c.ads[0]);
        // After a watched ad the popup finishes by itself. After a refused one it stays open, and
        // closing it by hand is what leads to the completion callback.
        if (!c.ads[0]) {
            Frames(10);
            EXPECT_FALSE(completed) << c.what << ": the offer stays";
            popup->BtnClose_Pressed();
        }
        ASSERT_TRUE(RunUntil([&completed] { return completed; }, 10.0f)) << c.what;
        EXPECT_EQ(player->GetBooster(IDs::Booster::b_Size), c.boostersAfter) << c.what;
        EXPECT_FALSE(fx->Processing()) << c.what;
        Engine::Object::Destroy(shown->gameObject());
        // One frame lets the destruction take effect before the next row creates its own reward
        // object.
        Frames(1);
    }
}

TEST_F(FlyInTest, TheDoublingTextIsTheDoubledValueWrittenPlainly) {
    Engine::RectTransform* play = Quenza::Gulmora::UIKit::Node("Play", canvas, Engine::Vector2(0.5f, 0.0f), Engine::Vector2(0, 120),
                                                               Engine::Vector2(200, 90));
    fx->m_rectBtnPlay = play;
    PopupTweenReward* popup = fx->m_popupTweenReward.Get();
    // Answers inside the call, so the press, the ad and the doubled copy all happen within
    // BtnX2Reward_Pressed and the copy can be checked with no frame between.
    popup->showRewardedAd = [](const std::string&, std::function<void(bool)> done) { done(true); };
    Engine::RectTransform* shown = Quenza::Gulmora::UIKit::Node("Reward", canvas, Engine::Vector2(0.5f, 0.5f), Engine::Vector2(0, 0),
                                                                Engine::Vector2(90, 90));
    Quenza::Gulmora::UIKit::MakeLabel("Value", shown, "", 30.0f, Engine::Vector2(0.5f, 0.0f), Engine::Vector2(0, 10),
                                      Engine::Vector2(80, 40));
    // The reward's value is 1, so its doubled copy must read 1 * 2, "x2". No completion callback
    // is given, which the popup has to accept.
    fx->ShowPopupTweenReward(RewardConfig(IDs::RwType::r_NoAds, 0, 1), shown->gameObject(), {}, true);
    ASSERT_TRUE(RunUntil([popup] { return popup->m_btnX2Reward->gameObject()->activeInHierarchy(); }, 10.0f));
    popup->BtnX2Reward_Pressed();
    ASSERT_NE(popup->Cloned(), nullptr);
    // `true` extends the search to inactive children, so the label is found even if it is hidden.
    EXPECT_EQ(popup->Cloned()->GetComponentInChildren<Engine::TextLabel>(true)->text(), "x2");
    EXPECT_TRUE(popup->DoubledReward());
}

TEST(CurveMoveTest, EachPathPassesWhereItsShapeSays) {
    using Engine::Vector3;
    struct Case {
        const char* what;
        TweenMoveType type;
        float x, y;
        Vector3 expect;
    };
    const Vector3 s(0, 0, 0), e(300, 0, 0);
    // The first curve value drives x and the second drives y. On the straight path x is 300 * 0.25
    // = 75, while y stays 0 whatever its curve says, because both ends have the same y. The jump
    // limits 1.5 to 1 and so stops at the end point, 300, instead of running on to 450.
    const Case cases[] = {
        {"straight, each axis by its curve", TweenMoveType::Liner, 0.25f, 0.75f, Vector3(75, 0, 0)},
        {"the jump's top: its distance above the midpoint halves to 150", TweenMoveType::Jump, 0.5f, 0.5f, Vector3(150, 150, 0)},
        {"the jump clamps its curve values", TweenMoveType::Jump, 1.5f, 1.5f, Vector3(300, 0, 0)},
    };
    for (const Case& c : cases) {
        const Vector3 p = CurveMove(c.type, s, e, c.x, c.y);
        EXPECT_NEAR(p.x, c.expect.x, 1e-3f) << c.what;
        EXPECT_NEAR(p.y, c.expect.y, 1e-3f) << c.what;
        EXPECT_EQ(p.z, 0.0f) << c.what;
    }
}

TEST_F(FlyInTest, TenIconsAppearApartPassTheirStatesAndReportEachArrivalInOrder) {
    TweenItemCollect* fly = fx->m_coinCollect.Get();
    // Works on a copy, so the settings replaced below leave the manager's own coin effect as it
    // was built.
    TweenItemCollect* effect = Engine::Object::Instantiate(fly, canvas);
    effect->m_settings = std::make_shared<TweenItemCollectSettings>(); // the defaults of a new settings asset
    Engine::RectTransform* to = Quenza::Gulmora::UIKit::Node("To", canvas, Engine::Vector2(0.5f, 1.0f), Engine::Vector2(0, -40),
                                                             Engine::Vector2(40, 40));
    std::vector<int> started, arrived;
    std::vector<TweenItemCollect::State> states;
    TweenItemCollect::MoveInfo info;
    info.moveFrom = canvas;
    info.moveTo = to;
    info.count = 10;
    info.onStarted = [&started](int i) { started.push_back(i); };
    info.onFinished = [&arrived](int i) { arrived.push_back(i); };
    effect->Play(info);
    // The state is sampled before each frame and repeats are skipped, so `states` lists the
    // changes only. The effect switches its object off when it ends, which stops the loop before
    // Hide can be recorded; Hide is therefore checked separately. The cap of 600 frames is 10 s.
    for (int i = 0; i < 600 && effect->gameObject()->activeSelf(); ++i) {
        if (states.empty() || states.back() != effect->CurState()) states.push_back(effect->CurState());
        Frames(1);
    }
    using S = TweenItemCollect::State;
    EXPECT_EQ(states, (std::vector<S>{S::None, S::Appear, S::Move, S::MoveOneHalf}));
    EXPECT_EQ(effect->CurState(), S::Hide);
    EXPECT_EQ(arrived, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // `arrived` has just been shown to run from 0 to 9, so this proves the starting order as well.
    EXPECT_EQ(started, arrived);
    // Ten icons have nine gaps between them, so the 0.1 counts nine times: 0.3 + 0.5 + 0.9 = 1.7
    // s.
    EXPECT_NEAR(effect->GetWarmUpDuration(), 0.3f + 0.5f + 0.1f * 9.0f, 1e-5f);
}

} // namespace
} // namespace LiveOps::UI::Testing
