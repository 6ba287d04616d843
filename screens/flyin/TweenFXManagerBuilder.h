#pragma once

namespace Engine {
class Transform;
}

namespace LiveOps::UI {

class TweenFXManager;

/// Builds the reward effect manager stretched over `parent` (the hub's object), drawn over the home screen:
/// the flying-item templates of every kind (coins, items, chest points, collection, the chest), the
/// way-point and float-up movers, the arrival bursts, the start marker in the middle, the dimmer and the
/// single-reward popup, all drawn in code. The targets (counters, chest buttons, play button, main tab) are
/// set by the scene's builder.
TweenFXManager* BuildTweenFXManager(Engine::Transform* parent);

} // namespace LiveOps::UI
