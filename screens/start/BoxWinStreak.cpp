/*
 * Maps a win streak to a row of a small table and applies that row's picture, fill and dash
 * colours to whichever images are set.
 */
#include "screens/start/BoxWinStreak.h"

#include "engine/ui/Image.h"

namespace Quenza::Gulmora {

void BoxWinStreak::InitData(int winStreak) {
    struct Tier {
        const std::shared_ptr<Engine::Sprite>* picture;
        float fill;
        bool dash0Green, dash1Green;
    };
    const Tier tiers[] = {
        {&winStreakTier0Sprite, 0.0f, false, false},
        {&winStreakTier1Sprite, 0.32f, false, false},
        {&winStreakTier2Sprite, 0.68f, true, false},
        {&winStreakTier3Sprite, 1.0f, true, true},
    };
    const bool tiered = winStreak >= 0 && winStreak <= 3;
    // Outside 0 to 3 the fill is 0, both dashes are black and the picture keeps its last sprite,
    // since there is none to set.
    const Tier tier = tiered ? tiers[winStreak] : Tier{nullptr, 0.0f, false, false};
    if (tier.picture && winStreakImage) winStreakImage->SetSprite(*tier.picture);
    if (progressFill) progressFill->SetFillAmount(tier.fill);
    if (dash0) dash0->SetSprite(tier.dash0Green ? dashGreenSprite : dashBlackSprite);
    if (dash1) dash1->SetSprite(tier.dash1Green ? dashGreenSprite : dashBlackSprite);
}

} // namespace Quenza::Gulmora
