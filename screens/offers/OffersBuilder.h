#pragma once

namespace Engine {
class Transform;
}

namespace LiveOps::UI {

class LiveOpsUI;
class PageCampaign;

/// The special offers: registers the beginner, double and skin pack popups as templates the hub loads on
/// demand (copied under `panelParent`), points the hub's three holders at them, and puts the beginner and
/// double pack buttons on the campaign page (shown by the page's feature rule, checked by their `Validate`).
void BuildSpecialOffers(LiveOpsUI& hub, Engine::Transform* panelParent, PageCampaign* campaign);

} // namespace LiveOps::UI
