#pragma once

namespace Engine {
class Transform;
}
namespace Engine {
struct Vector2;
}

namespace LiveOps::UI {

class CurrencyView;
class LiveView;
class PlayerAvatar;

/// The home screen's counters, drawn in the shared look: a cream pill with the currency's icon at its left
/// end and the number in it. Each is made under `parent`, anchored at `anchor` and placed at `position`.
/// The coin counter: its button is the whole pill, its add icon a green plus at the right end.
CurrencyView* BuildCoinView(Engine::Transform* parent, Engine::Vector2 anchor, Engine::Vector2 position);
/// The lives counter: the heart (or the infinity sign while infinite lives run) with the number over it and
/// the time text ("Full", the refill countdown, the infinite time) in the pill.
LiveView* BuildLiveView(Engine::Transform* parent, Engine::Vector2 anchor, Engine::Vector2 position);
/// The avatar button: the picture in its small frame.
PlayerAvatar* BuildPlayerAvatar(Engine::Transform* parent, Engine::Vector2 anchor, Engine::Vector2 position);

} // namespace LiveOps::UI
