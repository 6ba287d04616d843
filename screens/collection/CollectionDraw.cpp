/*
 * Copies the quest model's current milestone onto whichever widgets the caller passes: the bar and
 * its text take the collection progress, the icon and value take the milestone itself.
 */
#include "screens/collection/CollectionDraw.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/text/TextLabel.h"
#include "liveops/assets/AssetsCollection.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/rewards/RewardView.h"
#include "startup/ProgressBar.h"

namespace LiveOps::UI {

void DrawCurrentMilestone(ProgressBar* bar, Engine::TextLabel* barText, Engine::Image* rewardIcon,
                          Engine::TextLabel* rewardValue) {
    Data::SaveDataCollection* saves = Data::SaveDataCollection::Instance();
    if (saves == nullptr || !saves->quest.data) return;
    const auto [collected, needed] = saves->quest.GetCollectionProgress();
    if (bar) {
        // The range goes in before the count, so the bar already has this milestone's maximum.
        bar->SetMax(static_cast<float>(needed));
        bar->SetValue(static_cast<float>(collected));
    }
    if (barText) barText->SetText(std::to_string(collected) + "/" + std::to_string(needed));
    const auto milestone = saves->quest.GetCurCollectionMilestone();
    // Without a current milestone the icon and value keep what they last showed, though the bar
    // and text are already updated.
    if (!milestone) return;
    const Config::AssetsCollection* assets = Config::AssetsCollection::Instance();
    if (rewardIcon) rewardIcon->SetSprite(assets ? assets->GetRewardIcon(*milestone) : nullptr);
    if (rewardValue) rewardValue->SetText(RewardValueText(*milestone));
}

} // namespace LiveOps::UI
