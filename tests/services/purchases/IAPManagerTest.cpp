/*
 * Plays purchases through the manager against a local store whose answers are scripted, and checks
 * the player's balance, the callbacks and success or failure events, and the store's ledger on
 * disk. A test starts the store, queues an answer, calls Purchase and steps frames until the
 * result has come through. Restart begins a new run on the same saved data with empty event lists,
 * which shows what a grant or an unconfirmed purchase looks like after the game was closed. The
 * ledger's "unconfirmed" list is the link between runs: a purchase stays there until its grant is
 * saved, and is delivered again at the next start. The last test answers through the store's
 * dialog instead of the queue.
 */
#include "tests/services/purchases/PurchaseFixture.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <tuple>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/json/Json.h"
#include "engine/platform/FileReader.h"
#include "engine/ui/Button.h"
#include "sdk/store/StoreDialog.h"
#include "tests/support/OffscreenWindow.h"

namespace {

using namespace Gulmora::Test;
using Sdk::Store::Product;
using Sdk::Store::ProductType;
using Zandu::Service::GrantResult;

using IAPManagerTest = PurchaseFixture;

/// The store's ledger as written in the data folder.
Engine::Json Ledger() {
    // A ledger that is missing or does not parse reads as an empty object, so tests that need a
    // purchase to be waiting compare the size of "unconfirmed" with 1.
    auto text = Engine::FileReader::ReadText(Sdk::Store::StoreService::LedgerPath());
    return text ? Engine::ParseJson(*text).value_or(Engine::Json::object()) : Engine::Json::object();
}

TEST_F(IAPManagerTest, APurchaseIsGrantedOnceSavedThenConfirmedAndTellsItsCaller) {
    ASSERT_TRUE(StartStore());
    // The balance is compared relative to this reading, so the tests do not depend on the coins a
    // new player has.
    const int coins = Player().coin;
    std::vector<std::string> told;
    Store::QueueAnswer(Answer::Buy);
    // After the id come the success, failure and deferred callbacks, then the placement, which
    // returns as the first field of the success event.
    Manager().Purchase("coin_pack_1", [&](const Product& p) { told.push_back(p.definition.id); }, {}, {}, "shop_coins");
    Step(3);

    EXPECT_EQ(Player().coin, coins + 1000);
    EXPECT_EQ(told, std::vector<std::string>{"coin_pack_1"});
    EXPECT_EQ(succeeded, (std::vector<Succeeded>{{"shop_coins", "coin_pack_1"}}));
    // Confirmed to the store, and the grant is in the saved record.
    EXPECT_TRUE(Ledger()["unconfirmed"].empty());
    // Reads the stored text, not Player(): coins added only in memory would not pass. The search
    // expects compact JSON, with no space after the colon.
    const std::string saved = Engine::PlayerPrefs::GetString("PlayerData");
    EXPECT_NE(saved.find("\"coin\":" + std::to_string(coins + 1000)), std::string::npos) << saved;
    EXPECT_TRUE(errors.empty());
}

TEST_F(IAPManagerTest, ARefusedPurchaseFailsThroughItsCallbackAndGrantsNothing) {
    const std::vector<std::tuple<Answer, std::string>> cases = {{Answer::Cancel, "UserCancelled"}, {Answer::Decline, "PaymentDeclined"}};
    ASSERT_TRUE(StartStore());
    for (const auto& [answer, reason] : cases) {
        SCOPED_TRACE(reason);
        // Only the failure list is emptied between the rounds. The success list is left to
        // collect, so the check after the loop covers both answers.
        failed.clear();
        const int coins = Player().coin;
        int succeededCalls = 0;
        std::vector<std::string> failedCalls;
        Store::QueueAnswer(answer);
        Manager().Purchase("coin_pack_1", [&](const Product&) { ++succeededCalls; },
                           [&](const Product& p) { failedCalls.push_back(p.definition.id); });
        // The callbacks hold references to locals of this round, so they have to run before the
        // round ends.
        Step(3);
        EXPECT_EQ(Player().coin, coins);
        EXPECT_EQ(succeededCalls, 0);
        EXPECT_EQ(failedCalls, std::vector<std::string>{"coin_pack_1"});
        EXPECT_EQ(failed, (std::vector<Failed>{{"coin_pack_1", reason}}));
    }
    EXPECT_TRUE(succeeded.empty());
}

TEST_F(IAPManagerTest, AnUnknownProductFailsWithItsOwnId) {
    ASSERT_TRUE(StartStore());
    std::vector<std::string> failedCalls;
    // The product handed to the callback carries the requested id although the catalogue has no
    // such entry, so the caller can still tell which purchase failed.
    Manager().Purchase("no_such_pack", {}, [&](const Product& p) { failedCalls.push_back(p.definition.id); });
    Step(2);
    EXPECT_EQ(failedCalls, std::vector<std::string>{"no_such_pack"});
    EXPECT_EQ(failed, (std::vector<Failed>{{"no_such_pack", "ProductUnavailable"}}));
}

TEST_F(IAPManagerTest, TwoPurchasesInFlightEachGrantAndTellTheirOwnProduct) {
    ASSERT_TRUE(StartStore());
    const int coins = Player().coin;
    std::vector<std::string> first, second;
    // One answer for each purchase, and both purchases are made before the first step, so they
    // really overlap. Separate lists would show a callback that was given the other one's product.
    Store::QueueAnswer(Answer::Buy);
    Store::QueueAnswer(Answer::Buy);
    Manager().Purchase("coin_pack_1", [&](const Product& p) { first.push_back(p.definition.id); }, {}, {}, "pack");
    Manager().Purchase("removeads", [&](const Product& p) { second.push_back(p.definition.id); }, {}, {}, "noads");
    Step(4);

    EXPECT_EQ(first, std::vector<std::string>{"coin_pack_1"});
    EXPECT_EQ(second, std::vector<std::string>{"removeads"});
    EXPECT_EQ(succeeded, (std::vector<Succeeded>{{"pack", "coin_pack_1"}, {"noads", "removeads"}}));
    // Only the coin pack adds coins; the second product shows in noAds instead.
    EXPECT_EQ(Player().coin, coins + 1000);
    EXPECT_TRUE(Player().noAds);
}

TEST_F(IAPManagerTest, APurchasePaidLaterGrantsNothingUntilPaidThenItsOwnCallback) {
    ASSERT_TRUE(StartStore());
    const int coins = Player().coin;
    int deferred = 0, done = 0;
    Store::QueueAnswer(Answer::Defer);
    Manager().Purchase("coin_pack_1", [&](const Product&) { ++done; }, {}, [&](const Product&) { ++deferred; }, "pack");
    Step(3);
    EXPECT_EQ(deferred, 1);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Player().coin, coins);
    // A deferred purchase is neither a success nor a failure: its caller hears of it once, and the
    // manager remembers the product as deferred.
    EXPECT_TRUE(Manager().IsPurchasedProductDeferred("coin_pack_1"));

    // The payment arrives in the same run, so the success callback and the placement "pack" given
    // to Purchase are still there to be used.
    Store::CompleteDeferredNow();
    Step(2);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Player().coin, coins + 1000);
    EXPECT_EQ(succeeded, (std::vector<Succeeded>{{"pack", "coin_pack_1"}}));
}

TEST_F(IAPManagerTest, APurchasePaidAfterARestartIsGrantedOnceWithoutPlacement) {
    ASSERT_TRUE(StartStore());
    const int coins = Player().coin;
    Store::QueueAnswer(Answer::Defer);
    int earlierCaller = 0;
    Manager().Purchase("coin_pack_1", [&](const Product&) { ++earlierCaller; }, {}, {}, "pack");
    Step(3);

    Restart();
    // Paid before the store is started, so the payment is already waiting when this run's store
    // comes up.
    Store::CompleteDeferredNow();
    // A purchase of this run is in flight when the earlier one is paid: each gets its own product.
    std::vector<std::string> thisRun;
    Store::QueueAnswer(Answer::Buy);
    ASSERT_TRUE(StartStore());
    Manager().Purchase("removeads", [&](const Product& p) { thisRun.push_back(p.definition.id); }, {}, {}, "noads");
    Step(4);
    EXPECT_EQ(Player().coin, coins + 1000);
    EXPECT_TRUE(Player().noAds);
    EXPECT_EQ(thisRun, std::vector<std::string>{"removeads"});
    // Callbacks and placements do not survive a restart: the earlier caller hears nothing, and the
    // event for its purchase has an empty placement.
    EXPECT_EQ(earlierCaller, 0);
    EXPECT_EQ((std::vector<Succeeded>{{"", "coin_pack_1"}, {"noads", "removeads"}}), succeeded);

    // Another run shows that the late purchase was confirmed: it is not delivered again, so
    // neither coins nor events are added.
    Restart();
    ASSERT_TRUE(StartStore());
    Step(3);
    EXPECT_EQ(Player().coin, coins + 1000);
    EXPECT_TRUE(succeeded.empty());
}

TEST_F(IAPManagerTest, AGrantTheStoreNeverHeardOfIsNotGivenAgainWhenDeliveredAgain) {
    ASSERT_TRUE(StartStore());
    const int coins = Player().coin;
    // Granted and saved, but the run ends before the store is told (the grant answers as unsaved).
    Manager().grant = [](const std::string& id) {
        // The real grant runs and its result is dropped. The manager sees NotSaved and does not
        // confirm, so the coins are given while the ledger still lists the purchase.
        Zandu::Service::GrantPurchase(id);
        return GrantResult::NotSaved;
    };
    Store::QueueAnswer(Answer::Buy);
    Manager().Purchase("coin_pack_1", {});
    Step(3);
    ASSERT_EQ(Ledger()["unconfirmed"].size(), 1u);

    Restart();
    ASSERT_TRUE(StartStore());
    Step(2);
    // One pack in total, not 2000 coins: the second delivery is recognised as already granted. It
    // is confirmed to the store without a success event.
    EXPECT_EQ(Player().coin, coins + 1000);
    EXPECT_TRUE(Ledger()["unconfirmed"].empty());
    EXPECT_TRUE(succeeded.empty());
}

// The store hears of a paid purchase only once its grant is on disk. A child buys and is killed while the
// grant's commit is on its way (held long enough for an early confirmation to reach the ledger): the
// purchase stays with the store, and the next start grants it once.
TEST_F(IAPManagerTest, AKillBeforeTheGrantIsCommittedLeavesThePurchaseWithTheStore) {
    const int coins = Player().coin;
    EndRun();
    // Closed before the fork so that parent and child do not share one open store of preferences;
    // each opens the path for itself.
    Engine::PlayerPrefs::Close();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child leaves through _exit, which skips the exit handlers and the fixture's TearDown
        // inherited from the parent. The codes name the step that failed: 3 for opening the
        // preferences, 4 for the start or the flush, 5 for a commit that never came.
        if (!Engine::PlayerPrefs::Open(m_prefs.string())) _exit(3);
        StartRun();
        // The flush writes out what the start has changed before the hook is set, so the hook
        // meets the purchase's commit and not an earlier one.
        if (!StartStore() || !Engine::PlayerPrefs::Flush()) _exit(4);
        Engine::PlayerPrefs::SetBeforeCommitHookForTests([] {
            usleep(300 * 1000);
            _exit(0);
        });
        Store::QueueAnswer(Answer::Buy);
        Manager().Purchase("coin_pack_1", {});
        // At least 600 ms of frames (120 times 5 ms), twice the 300 ms the hook holds the commit,
        // so the hook ends the process before the loop does.
        for (int i = 0; i < 120; ++i) {
            Step();
            usleep(5 * 1000);
        }
        _exit(5); // the grant was never committed
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Status 0 comes only from the hook, so it proves that the child died at the commit.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    ASSERT_TRUE(Engine::PlayerPrefs::Open(m_prefs.string()));
    StartRun();
    EXPECT_EQ(Player().coin, coins);
    ASSERT_EQ(Ledger()["unconfirmed"].size(), 1u) << Ledger().dump();
    ASSERT_TRUE(StartStore());
    Step(3);
    EXPECT_EQ(Player().coin, coins + 1000);
    EXPECT_TRUE(Ledger()["unconfirmed"].empty());
    Restart();
    ASSERT_TRUE(StartStore());
    Step(3);
    EXPECT_EQ(Player().coin, coins + 1000) << "granted once";
}

TEST_F(IAPManagerTest, APurchaseTheSaveCannotTakeYetStaysWithTheStore) {
    ASSERT_TRUE(StartStore());
    Manager().grant = [](const std::string&) { return GrantResult::NoSave; };
    int told = 0;
    Store::QueueAnswer(Answer::Buy);
    // Success adds one and failure takes one away, so -1 stands for a single failure; a success as
    // well would bring it back to 0.
    Manager().Purchase("coin_pack_1", [&](const Product&) { ++told; }, [&](const Product&) { --told; });
    Step(3);
    EXPECT_EQ(told, -1);
    EXPECT_EQ(Ledger()["unconfirmed"].size(), 1u);
    EXPECT_FALSE(errors.empty());

    Restart();
    // NoSave gave nothing, unlike the NotSaved case above, so the redelivery in this run has to
    // add the full pack.
    const int coins = Player().coin;
    ASSERT_TRUE(StartStore());
    Step(2);
    EXPECT_EQ(Player().coin, coins + 1000);
    EXPECT_TRUE(Ledger()["unconfirmed"].empty());
}

TEST_F(IAPManagerTest, WithoutAStoreAPurchaseFailsAtOnceAndAFailedStartIsRetried) {
    std::vector<std::string> failedCalls;
    // The store was never started. The failure arrives inside the call itself, which is why no
    // frame is stepped before the checks.
    Manager().Purchase("coin_pack_1", {}, [&](const Product& p) { failedCalls.push_back(p.definition.id); });
    EXPECT_EQ(failedCalls, std::vector<std::string>{"coin_pack_1"});
    EXPECT_EQ(failed, (std::vector<Failed>{{"coin_pack_1", "PurchasingUnavailable"}}));

    StoreSettings().initFailure = "PurchasingUnavailable";
    EXPECT_FALSE(StartStore());
    EXPECT_FALSE(Manager().Initialized());
    Manager().Purchase("coin_pack_1", {}, [&](const Product& p) { failedCalls.push_back(p.definition.id); });
    EXPECT_EQ(failedCalls.size(), 2u);

    // The purchase that failed started the store again; it comes up this time.
    StoreSettings().initFailure.clear();
    Step(4);
    ASSERT_TRUE(Manager().StoreReady());
    const int coins = Player().coin;
    Store::QueueAnswer(Answer::Buy);
    Manager().Purchase("coin_pack_1", {});
    Step(3);
    EXPECT_EQ(Player().coin, coins + 1000);
}

TEST_F(IAPManagerTest, RestoreBringsBackTheReceiptOfAnOwnedProduct) {
    ASSERT_TRUE(StartStore());
    Store::QueueAnswer(Answer::Buy);
    Manager().Purchase("removeads", {});
    Step(3);
    Restart();
    ASSERT_TRUE(StartStore());
    // Left unset until the callback runs, so the comparison with true fails both for a refused
    // restore and for one that never answers.
    std::optional<bool> restored;
    Manager().Restore([&](bool ok, std::string) { restored = ok; });
    Step(2);
    EXPECT_EQ(restored, true);
    const Product* product = Manager().GetProduct("removeads");
    ASSERT_NE(product, nullptr);
    EXPECT_TRUE(product->hasReceipt);
    // Owned for good: buying it again is refused, nothing is granted twice.
    Manager().Purchase("removeads", {});
    Step(2);
    EXPECT_EQ(failed, (std::vector<Failed>{{"removeads", "DuplicateTransaction"}}));
    EXPECT_TRUE(succeeded.empty());
}

TEST_F(IAPManagerTest, AReceiptCarriesThePurchaseTokenInItsNestedPayload) {
    ASSERT_TRUE(StartStore());
    std::string receipt;
    // The event is static and outlives this test, while the handler refers to a local. It is
    // removed before the first ASSERT, because a failing ASSERT returns at once and would leave
    // the handler behind.
    const int token =
        Zandu::Service::IAPManager::OnIAPSucceed.Add([&](const std::string&, const Product& p) { receipt = p.receipt; });
    Store::QueueAnswer(Answer::Buy);
    Manager().Purchase("coin_pack_1", {});
    Step(3);
    Zandu::Service::IAPManager::OnIAPSucceed.Remove(token);
    const auto outer = Engine::ParseJson(receipt);
    ASSERT_TRUE(outer && outer->contains("Payload")) << receipt;
    // Payload is a string that holds JSON, and its "json" field is again such a string, so the
    // receipt takes three parses to reach the token.
    const auto payload = Engine::ParseJson((*outer)["Payload"].get<std::string>());
    ASSERT_TRUE(payload && payload->contains("json"));
    const auto purchase = Engine::ParseJson((*payload)["json"].get<std::string>());
    ASSERT_TRUE(purchase);
    EXPECT_FALSE((*purchase)["purchaseToken"].get<std::string>().empty());
    EXPECT_EQ((*purchase)["productId"], "coin_pack_1");
}

TEST_F(IAPManagerTest, PricesComeFromTheCacheUntilTheStoreAnswersThenFromTheStore) {
    Engine::PlayerPrefs::SetString("m_cacheLocalizedPrices", R"({"coin_pack_1":"0,89 €"})");
    // The cached text is not used before Init: the manager has no price at all yet.
    EXPECT_EQ(Manager().GetProductLocalizedPrice("coin_pack_1"), std::nullopt);
    bool answered = false;
    Manager().Init(Catalogue(), [&](bool) { answered = true; }).Forget();
    // One frame is enough for the cache to be loaded but not for the store to answer, which is the
    // gap in which cached prices are shown.
    Step(1);
    ASSERT_FALSE(answered);
    EXPECT_EQ(Manager().GetProductLocalizedPrice("coin_pack_1"), "0,89 €");
    char first = 'x', last = 'x';
    // The cache holds only display texts, so the numeric price is zero until the store has
    // answered.
    EXPECT_TRUE(Manager().GetProductLocalizedPrice("coin_pack_1", first, last).IsZero());
    EXPECT_EQ(last, '\xAC'); // the last byte of "€"
    while (!answered) Step();
    EXPECT_EQ(Manager().GetProductLocalizedPrice("coin_pack_1"), "$0.99");
    Zandu::ZPlayerPrefContainer::SaveChanges();
    EXPECT_NE(Engine::PlayerPrefs::GetString("m_cacheLocalizedPrices").find("$0.99"), std::string::npos);
    EXPECT_EQ(Manager().GetProductLocalizedPrice("no_such_pack"), std::nullopt);
}

TEST_F(IAPManagerTest, PriceSymbolsAreTheTextsNonDigitEnds) {
    // An end of the text that is a digit gives a space: "$1.99" gives '$' and ' ', "2,49E" gives '
    // ' and 'E', and "300" gives two spaces. The price comes out as 2.49 although the text has a
    // comma, matching the separate price field.
    StoreSettings().products = {{"a", ProductType::Consumable, "A", "", "$1.99", "1.99", "USD"},
                                {"b", ProductType::Consumable, "B", "", "2,49E", "2.49", "EUR"},
                                {"c", ProductType::Consumable, "C", "", "300", "300", "JPY"}};
    bool ready = false;
    Manager().Init({{"a", ProductType::Consumable}, {"b", ProductType::Consumable}, {"c", ProductType::Consumable}},
                   [&](bool ok) { ready = ok; }).Forget();
    Step(4);
    ASSERT_TRUE(ready);
    const std::vector<std::tuple<std::string, char, char, std::string>> cases = {
        {"a", '$', ' ', "1.99"}, {"b", ' ', 'E', "2.49"}, {"c", ' ', ' ', "300"}};
    for (const auto& [id, wantFirst, wantLast, price] : cases) {
        // Starting from 'x' tells a symbol set to a space from one that was never written.
        char first = 'x', last = 'x';
        EXPECT_EQ(Manager().GetProductLocalizedPrice(id, first, last).ToString(), price) << id;
        EXPECT_EQ(first, wantFirst) << id;
        EXPECT_EQ(last, wantLast) << id;
    }
}

TEST_F(IAPManagerTest, InitKeepsASceneEntryAndASecondInitDoesNothing) {
    // Placed before the start, so Init finds the product already listed and must keep this type
    // over the catalogue's.
    Manager().m_products["coin_pack_1"] = ProductType::NonConsumable;
    ASSERT_TRUE(StartStore());
    ASSERT_NE(Manager().GetProduct("coin_pack_1"), nullptr);
    EXPECT_EQ(Manager().GetProduct("coin_pack_1")->definition.type, ProductType::NonConsumable);
    int calls = 0;
    Manager().Init({{"extra", ProductType::Consumable}}, [&](bool) { ++calls; }).Forget();
    Step(4);
    // The second Init does not call its callback either, so a caller that waits for it hears
    // nothing.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Manager().GetProduct("extra"), nullptr);
}

// Each damaged ledger is kept aside under a name of its own: a second one never overwrites the first copy.
TEST_F(IAPManagerTest, AnUnreadableLedgerIsKeptAsideAndTheStoreStartsEmpty) {
    const std::filesystem::path folder = std::filesystem::path(Store::LedgerPath()).parent_path();
    const std::string prefix = std::filesystem::path(Store::LedgerPath()).filename().string() + ".corrupt-";
    // Reads the kept copies and deletes them, so the call before the loop clears leftovers and the
    // last one sees only this test's. A multiset would also show two copies with the same text.
    auto asides = [&] {
        std::multiset<std::string> texts;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().rfind(prefix, 0) == 0) {
                texts.insert(Engine::FileReader::ReadText(entry.path()).value_or("?"));
                std::filesystem::remove(entry.path());
            }
        return texts;
    };
    asides();
    for (const char* damaged : {"{\"owned\": [tru", "{\"unconfirmed\": 7"}) {
        // The damage is done before the start, and truncation replaces the valid ledger left by
        // the previous round.
        std::ofstream(Store::LedgerPath(), std::ios::trunc) << damaged;
        ASSERT_TRUE(StartStore());
        Store::QueueAnswer(Answer::Buy);
        Manager().Purchase("coin_pack_1", {});
        Step(3);
        EXPECT_EQ(succeeded.size(), 1u) << damaged << " " << (failed.empty() ? "" : failed.front().reason);
        Restart();
    }
    EXPECT_FALSE(errors.empty());
    EXPECT_EQ(asides(), (std::multiset<std::string>{"{\"owned\": [tru", "{\"unconfirmed\": 7"}));
}

/// In a window the store asks the player on its dialog; its buttons answer.
class IAPManagerWindowTest : public PurchaseFixture {
protected:
    // The window opens after the fixture is ready; where no window can be had, the test is
    // skipped.
    void SetUp() override {
        PurchaseFixture::SetUp();
        m_window.Open(540, 960, OffscreenWindow::WhenUnavailable::Skip);
    }
    // Undone in reverse: the store and the loop's objects go while the window is still open, and
    // the base fixture comes last.
    void TearDown() override {
        Store::Shutdown();
        Engine::PlayerLoop::Reset();
        m_window.Close();
        PurchaseFixture::TearDown();
    }
    OffscreenWindow m_window;
};

TEST_F(IAPManagerWindowTest, TheDialogsBuyButtonCompletesThePurchase) {
    ASSERT_TRUE(StartStore());
    const int coins = Player().coin;
    int told = 0;
    // No answer is queued here, so the purchase waits on the dialog and no coins move until a
    // button is pressed.
    Manager().Purchase("coin_pack_1", [&](const Product&) { ++told; });
    Step(2);
    ASSERT_TRUE(Store::DialogOpen());
    EXPECT_EQ(Player().coin, coins);
    // The button is found by its object's name, "Buy", so renaming that object breaks the test.
    // Its click event is invoked directly, without pointer input.
    Engine::GameObject* root = Sdk::Store::StoreDialog::Root();
    Engine::Button* buy = nullptr;
    for (Engine::Button* button : root->GetComponentsInChildren<Engine::Button>())
        if (button->gameObject()->name() == "Buy") buy = button;
    ASSERT_NE(buy, nullptr);
    buy->onClick.Invoke();
    Step(2);
    EXPECT_FALSE(Store::DialogOpen());
    EXPECT_EQ(told, 1);
    EXPECT_EQ(Player().coin, coins + 1000);
}

} // namespace
