/*
 * Draws the home screen button in a locked or an open state, chosen by comparing the player's
 * level with LEVEL_UNLOCK_TASK, and answers a press to match. Refresh works out tone and badge
 * from the save data; it runs from Start, from later enables, on DailyQuestUpdatedEvent while
 * enabled, and when the opened panel hides. Press makes the level test again rather than reading
 * the tone. The handlers hold an Engine::Ref and test it first, so one that outlives the button
 * does nothing.
 */
#include "screens/quests/DailyQuestButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIMaterial.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "liveops/config/Constants.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/collection/CollectionClock.h"
#include "screens/hub/LiveOpsUI.h"
#include "screens/toasts/MessagesManager.h"

namespace LiveOps::UI {

namespace {
// Without a save collection or player data the level counts as 1, which keeps the button locked.
int PlayerLevel() {
    const Data::SaveDataCollection* saves = Data::SaveDataCollection::Instance();
    return saves && saves->player.data ? saves->player.data->Level() : 1;
}
} // namespace

// The tone, the started flag, the watched panel and the subscription are left out, since they
// belong to one live instance.
DailyQuestButton::DailyQuestButton(const DailyQuestButton& other)
    : Cloneable(other), m_btnOpen(other.m_btnOpen), m_txtNotice(other.m_txtNotice), m_uiEffect(other.m_uiEffect) {}

void DailyQuestButton::OnRemap(const Engine::RefRemap& remap) {
    remap(m_btnOpen);
    remap(m_txtNotice);
    remap(m_uiEffect);
}

void DailyQuestButton::Start() {
    m_started = true;
    const Engine::Ref<DailyQuestButton> self(this);
    if (m_btnOpen) m_btnOpen->onClick.Add([self] {
            if (self) self->Press();
        });
    Refresh();
}

void DailyQuestButton::OnEnable() {
    const Engine::Ref<DailyQuestButton> self(this);
    m_updated = Zandu::EventDispatcher::Subscribe<Config::DailyQuestUpdatedEvent>([self](const Config::DailyQuestUpdatedEvent&) {
        if (self) self->Refresh();
    });
    // Before the first frame the scene is still being put together; Start draws it then.
    if (m_started) Refresh();
}

void DailyQuestButton::OnDisable() { m_updated.Reset(); }

void DailyQuestButton::SetGrey(bool grey) {
    m_greyed = grey;
    // Without a target for the tone, the images under the button's own object take it.
    Engine::GameObject* root = m_uiEffect ? m_uiEffect.Get() : gameObject();
    const std::shared_ptr<Engine::UIMaterial> material = grey ? Engine::UIMaterial::Greyscale() : nullptr;
    for (Engine::Image* image : root->GetComponentsInChildren<Engine::Image>(true)) image->material = material;
}

void DailyQuestButton::Refresh() {
    // The badge is the label's parent, so hiding it takes the count along with it.
    Engine::GameObject* badge = nullptr;
    if (Engine::TextLabel* notice = m_txtNotice.Get())
        if (Engine::Transform* parent = notice->transform()->parent()) badge = parent->gameObject();
    if (PlayerLevel() < Constants::LEVEL_UNLOCK_TASK) {
        SetGrey(true);
        if (badge) badge->SetActive(false);
        return;
    }
    SetGrey(false);
    const Data::SaveDataCollection* saves = Data::SaveDataCollection::Instance();
    const auto ready = saves && saves->quest.data ? saves->quest.GetDailyAvailableRewards() : std::nullopt;
    // No answer from the model: the badge stays as it was.
    if (!ready) return;
    // Two ready chests write "2" and show the badge; an empty list writes "0" and hides it.
    const int count = static_cast<int>(ready->size());
    if (m_txtNotice) m_txtNotice->SetText(std::to_string(count));
    if (badge) badge->SetActive(count > 0);
}

void DailyQuestButton::Press() {
    if (PlayerLevel() < Constants::LEVEL_UNLOCK_TASK) {
        if (MessagesManager* messages = MessagesManager::Instance())
            messages->ShowToast(FillNumber(kUnlockAt, Constants::LEVEL_UNLOCK_TASK));
        return;
    }
    LiveOpsUI* hub = LiveOpsUI::Instance();
    // With no hub the panel stays null, and the press ends at the test below.
    Zandu::UI::PanelController* panel = hub ? hub->ShowPanelWeeklyQuest() : nullptr;
    // The button redraws whenever that panel hides (listened to once per panel).
    if (panel == nullptr || m_watched.Get() == panel) return;
    m_watched = panel;
    const Engine::Ref<DailyQuestButton> self(this);
    panel->onDidHide.Add([self] {
        if (self) self->Refresh();
    });
}

} // namespace LiveOps::UI
