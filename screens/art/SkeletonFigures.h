#pragma once

#include <memory>
#include <string>

namespace Engine {
class Sprite;
}

#include "sdk/skeletal/SkeletonAnimation.h"

namespace Quenza::Gulmora::Art {

// The skeletal figures the screens show, made once per process from painted shapes in the screens' palette.
// Show one with a `Sdk::Skeletal::SkeletonGraphic`:
//
//     auto* figure = node->gameObject()->AddComponent<Sdk::Skeletal::SkeletonGraphic>();
//     figure->Initialize(Art::LoadingSlime());
//     figure->animationState().SetAnimation(0, "start", false);

/// The loading screen's slime popping out of its hole: "start" (0.8 s, out of the hole), "idle" (1.2 s loop,
/// bounce and blink), "end" (0.5 s, back in). Skins "default" (purple), "mint" and "sky". 240 x 240 units.
std::shared_ptr<const Sdk::Skeletal::SkeletonData> LoadingSlime();

/// The win logo: a "WELL DONE!" badge on a ribbon with a burst behind: "appear" (1.0 s, bounce in), "idle"
/// (2.0 s loop, turning burst, twinkling stars). 460 x 300 units.
std::shared_ptr<const Sdk::Skeletal::SkeletonData> WellDoneBadge();

/// A gold star with sparkles for figures replayed when shown again: "Apear" (0.6 s pop) and "idle" (1.5 s
/// loop, float and twinkle). 200 x 200 units.
std::shared_ptr<const Sdk::Skeletal::SkeletonData> SparkleStar();

/// A reward chest that the player taps open: "idle" (1.6 s loop, a bob and a rattling lid, a soft glow) and
/// "open" (1.0 s: a shake, the lid springs up and away, light and sparkles burst out), whose event "open" comes
/// when the lid is off (0.5 s). Skins "default" (wood with gold bands), "star" (purple with gold), "gold" and
/// "silver". 300 x 300 units.
std::shared_ptr<const Sdk::Skeletal::SkeletonData> RewardChest();

/// The reward chest closed, as one picture in the look of `skin` (the chest buttons' icons).
std::shared_ptr<Engine::Sprite> RewardChestSprite(const std::string& skin);

/// The time of the reward chest's "open" event, seconds from the start of "open".
inline constexpr float kRewardChestOpenEvent = 0.5f;

} // namespace Quenza::Gulmora::Art
