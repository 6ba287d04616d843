#pragma once

#include <memory>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace Engine {
class Image;
}

namespace Quenza::Gulmora {

/// The win-streak tier box of the start popup: the tier's picture, a progress fill and two dashes that turn
/// green as the streak grows.
class BoxWinStreak : public Engine::MonoBehaviour {
public:
    std::shared_ptr<Engine::Sprite> winStreakTier0Sprite, winStreakTier1Sprite, winStreakTier2Sprite,
        winStreakTier3Sprite;                               ///< the pictures of tiers 0 to 3
    std::shared_ptr<Engine::Sprite> dashBlackSprite;        ///< a dash not reached
    std::shared_ptr<Engine::Sprite> dashGreenSprite;        ///< a dash reached
    Engine::Ref<Engine::Image> winStreakImage;              ///< the tier's picture
    Engine::Ref<Engine::Image> dash0, dash1;                ///< the dashes
    Engine::Ref<Engine::Image> progressFill;                ///< the progress (filled)

    /// Shows tier `winStreak` (0 to 3); any other value shows the box without a tier.
    void InitData(int winStreak);
};

} // namespace Quenza::Gulmora
