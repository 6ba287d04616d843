/*
 * Checks how a purchase becomes an attribution event: a helper builds a store receipt, the tracker
 * digs the purchase token out of it, and a recording sink catches the sent events so their fields
 * can be compared. The service's own check of event tokens is tested apart, without the tracker.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/ScriptableObject.h"
#include "sdk/attribution/Attribution.h"
#include "services/ads/AdSettings.h"
#include "services/ads/AdjustTracker.h"

namespace {

// The store's receipt: each nested layer is a JSON text inside the outer one.
std::string Receipt(const std::string& token) {
    Engine::Json inner = {{"orderId", "GPA.1"}, {"purchaseToken", token}};
    Engine::Json payload = {{"json", inner.dump()}, {"signature", "sig"}};
    Engine::Json receipt = {{"Store", "GooglePlay"}, {"Payload", payload.dump()}};
    return receipt.dump();
}

TEST(AdjustTracker, PurchaseTokenReadsThreeNestedLayers) {
    EXPECT_EQ(AdjustTracker::PurchaseToken(Receipt("tok-1")), "tok-1");
    // Each input stops the reading at another depth: no text, no JSON, no payload, a payload that
    // is a number, an inner text that is an array, and a payload without the inner text. The
    // answer has to be empty, not an exception.
    for (const std::string& broken : {std::string(), std::string("not json"), std::string(R"({"Store":"x"})"),
                                     std::string(R"({"Payload":7})"), std::string(R"({"Payload":"{\"json\":\"[]\"}"})"),
                                     std::string(R"({"Payload":"{\"other\":1}"})")})
        EXPECT_EQ(AdjustTracker::PurchaseToken(broken), "") << broken;
}

TEST(AdjustTracker, PurchaseEventCarriesTheGameShareOfThePrice) {
    Sdk::Attribution::RecordingSink sink;
    AdjustTracker::TrackEventIAP({*Engine::Decimal::Parse("4.99"), "EUR", "gulmora.coins_1", Receipt("tok-2")});
    AdjustTracker::TrackEventIAP({*Engine::Decimal::Parse("1"), "USD", "gulmora.noads", R"({"Store":"x"})"});
    const auto events = sink.Events();
    ASSERT_EQ(events.size(), 2u);
    const auto& e = events[0];
    EXPECT_EQ(e.token(), Zandu::Service::AttributionTokens::Get().purchaseEvent);
    EXPECT_FALSE(e.token().empty());
    ASSERT_TRUE(e.revenue());
    // The share is the single-precision 0.65 widened, not the decimal 0.65.
    EXPECT_EQ(*e.revenue(), 4.99 * static_cast<double>(0.65f));
    // 0.65f widens to about 0.649999976, so the two products differ by roughly 1.2e-7, too little
    // for a loose tolerance to notice.
    EXPECT_NE(*e.revenue(), 4.99 * 0.65);
    EXPECT_EQ(e.currency(), "EUR");
    EXPECT_EQ(e.productId(), "gulmora.coins_1");
    EXPECT_EQ(e.purchaseToken(), "tok-2");
    EXPECT_EQ(e.callbackParameters(), (std::vector<Sdk::Attribution::Parameter>{{"tax_included", "TRUE"}, {"tax_amount", "0.65"}}));
    EXPECT_TRUE(e.partnerParameters().empty());
    // A receipt without its payload still tracks the purchase, with no token.
    EXPECT_EQ(events[1].purchaseToken(), "");
    EXPECT_EQ(events[1].productId(), "gulmora.noads");
}

TEST(AdjustTracker, MalformedTokenIsRefusedByTheService) {
    EXPECT_TRUE(Sdk::Attribution::Attribution::IsValidEventToken("k9e2ub"));
    // Each of these breaks the form of six lower-case letters or digits in its own way: empty, one
    // short, one long, upper case, a hyphen.
    for (const char* bad : {"", "k9e2u", "k9e2ubx", "K9E2UB", "k9-2ub"})
        EXPECT_FALSE(Sdk::Attribution::Attribution::IsValidEventToken(bad)) << bad;
}

} // namespace
