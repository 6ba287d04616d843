#include <algorithm>
#include <string>

#include "framework/data/SessionData.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/offers/PopupSpecialOffer.h"
#include "tests/app/FlowFixture.h"

namespace Gulmora::App::Testing {
namespace {

// A player at level 13 on the third session of the day meets the beginner and double offers at start-up;
// the autopilot closes each once its close button has come, then plays.
TEST_F(FlowTest, TheAutopilotPassesTheOffersShownAtStartAndPlays) {
    LiveOps::Data::SaveDataCollection::Instance()->session->data->SessionsDaily() = 3;
    player->interstitialAdCount = 1;
    Open(13);
    ASSERT_TRUE(RunUntil([this] { return dynamic_cast<const LiveOps::UI::PopupSpecialOffer*>(menu().TopPanel()) != nullptr; }, 10.0f))
        << "an offer shows by itself";
    ASSERT_TRUE(RunUntil([this] { return scene->session->manager->levelPlaying; }, 40.0f));
    EXPECT_GE(std::count(taps->tapped.begin(), taps->tapped.end(), std::string("home.popup")), 2) << "both offers passed";
    EXPECT_EQ(player->coin, 100) << "nothing bought";
}

} // namespace
} // namespace Gulmora::App::Testing
