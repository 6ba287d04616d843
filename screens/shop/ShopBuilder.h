#pragma once

namespace Engine {
class Transform;
}

namespace LiveOps::UI {

class PanelShop;
class SnapScrollPage;

/// Builds the home menu's shop page (tab `Shop`), ready for `AddMenuPage`: the free gift, ad removal, the
/// bundles and the coin packs.
SnapScrollPage* BuildPageShop(Engine::Transform* parent);
/// Builds the shop panel under `parent` (the hub's object), hidden, with its own coin counter and close
/// button: the shop over a stage, holding ad removal and the coin packs.
PanelShop* BuildPanelShop(Engine::Transform* parent);

} // namespace LiveOps::UI
