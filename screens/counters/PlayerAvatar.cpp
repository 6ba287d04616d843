/*
 * Draws the player's saved picture and frame and opens the profile editor on a press. Start
 * subscribes to avatar changes, draws once through the same handler, then sets up the button, and
 * OnDestroy ends the subscription.
 */
#include "screens/counters/PlayerAvatar.h"

#include "engine/ui/Image.h"
#include "framework/ui/controls/JustButton.h"
#include "liveops/assets/AssetsCollection.h"
#include "liveops/models/ModelEvents.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/hub/LiveOpsUI.h"

namespace LiveOps::UI {

void PlayerAvatar::Start() {
    m_changed = Zandu::EventDispatcher::Subscribe<Config::AvatarChangedEvent>(
        [this](const Config::AvatarChangedEvent&) { OnAvatarChanged(); });
    OnAvatarChanged();
    Zandu::UI::JustButton* button = m_btnOpen.Get();
    if (button == nullptr) return;
    const LiveOpsUI* hub = LiveOpsUI::Instance();
    // Worked out once, at start; the listener below asks the hub again at press time, so a panel
    // that is not built yet is not pushed.
    button->SetEnable(static_cast<bool>(m_panelEditProfile) || (hub != nullptr && hub->Has(m_panelEditProfile)));
    button->onClick.Add([self = Engine::Ref<PlayerAvatar>(this)] {
        PlayerAvatar* avatar = self.Get();
        LiveOpsUI* hub = LiveOpsUI::Instance();
        if (avatar == nullptr || hub == nullptr || !hub->Built(avatar->m_panelEditProfile)) return;
        hub->PushPanelToTop(avatar->m_panelEditProfile, false);
    });
}

void PlayerAvatar::OnDestroy() { m_changed.Reset(); }

void PlayerAvatar::OnAvatarChanged() {
    const auto* saves = Data::SaveDataCollection::Instance();
    const Data::PlayerData* player = saves ? saves->player.data.get() : nullptr;
    const Config::AssetsCollection* assets = Config::AssetsCollection::Instance();
    // Without player data or assets both images keep what they show. Further down, an entry for
    // which At gives no sprite likewise leaves its image unchanged.
    if (player == nullptr || assets == nullptr) return;
    if (Engine::Image* image = m_imgAvatar.Get()) {
        if (auto sprite = Config::Avatar::At(assets->avatar.avatars, player->avatar)) image->SetSprite(sprite);
    }
    if (Engine::Image* frame = m_imgFrame.Get()) {
        if (auto sprite = Config::Avatar::At(assets->avatar.smallFrames, player->avatarFrame)) frame->SetSprite(sprite);
    }
}

} // namespace LiveOps::UI
