/*
 * Shows how many online gifts can be collected and opens their popup on a press. The count comes
 * from the reward model through Refresh, which runs on enabling, on each reward change while
 * enabled and when the opened popup hides. The builder at the end assembles the widgets and wires
 * the component before it first wakes.
 */
#include "screens/onlinerewards/AdRewardButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "liveops/models/ModelEvents.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/art/UIKit.h"
#include "screens/boosters/ItemArt.h"
#include "screens/hub/LiveOpsUI.h"
#include "screens/onlinerewards/OnlineRewardsArt.h"

namespace LiveOps::UI {

void AdRewardButton::Start() {
    // The popup keeps the hide handler and may outlive this button, so the handlers hold a Ref and
    // do nothing once Get returns null.
    const Engine::Ref<AdRewardButton> self(this);
    if (Zandu::UI::JustButton* button = m_btnOpen.Get())
        button->onClick.Add([self] {
            AdRewardButton* me = self.Get();
            LiveOpsUI* hub = LiveOpsUI::Instance();
            if (me == nullptr || hub == nullptr || !hub->Built(me->m_popupAdRewards)) return;
            Zandu::UI::PanelController* popup = hub->PushPanelToTop(me->m_popupAdRewards, false);
            if (popup == nullptr) return;
            // Replaces the redraw of an earlier opening.
            popup->onDidHide.Remove(me->m_hideToken);
            me->m_hideToken = popup->onDidHide.Add([self] {
                if (AdRewardButton* button = self.Get()) button->Refresh();
            });
        });
}

void AdRewardButton::OnEnable() {
    // The subscription lasts only while the button is enabled, and changes made in between are
    // picked up by the Refresh that follows.
    m_changed = Zandu::EventDispatcher::Subscribe<Config::OnlineRewardChangedEvent>(
        [this](const Config::OnlineRewardChangedEvent&) { Refresh(); });
    Refresh();
}

void AdRewardButton::OnDisable() { m_changed.Reset(); }

void AdRewardButton::Refresh() {
    Data::RewardModel* model = m_rewardModel;
    // The model found here is not stored, so a save collection that appears later is used by the
    // next redraw. With neither model the count is 0, which hides the badge.
    if (model == nullptr)
        if (Data::SaveDataCollection* save = Data::SaveDataCollection::Instance()) model = &save->reward;
    const int count = model ? model->CountOnlineRws() : 0;
    if (Engine::GameObject* badge = m_notif.Get()) badge->SetActive(count > 0);
    if (m_txtRewardsRemain) m_txtRewardsRemain->SetText(std::to_string(count));
}

AdRewardButton* BuildAdRewardButton(Engine::Transform* parent, Engine::Vector2 anchor, Engine::Vector2 position) {
    namespace Palette = Quenza::Gulmora::UIKit::Palette;
    namespace UIKit = Quenza::Gulmora::UIKit;
    using Engine::Color;
    using Engine::Vector2;
    Zandu::UI::JustButton* press =
        Quenza::Gulmora::ItemArt::MakeButton("BtnAdReward", parent, Palette::Paper, anchor, position, Vector2(124, 124));
    Engine::Transform* t = press->transform();
    UIKit::MakeImage("Icon", t, OnlineRewardsArt::GiftSprite(), Color::white(), Vector2(0.5f, 0.5f), Vector2(0, 14),
                     Vector2(86, 86));
    UIKit::MakeLabel("Name", t, "Gifts", 22.0f, Vector2(0.5f, 0.5f), Vector2(0, -40), Vector2(110, 30), Palette::Ink);
    Engine::Image* badge = UIKit::MakeImage("Notice", t, UIKit::DiscSprite(), Palette::Red, Vector2(1.0f, 1.0f),
                                            Vector2(-14, -14), Vector2(38, 38));
    // The label is a child of the badge, so at 0 the number disappears with it.
    Engine::TextLabel* count = UIKit::MakeLabel("Count", badge->transform(), "0", 24.0f, Vector2(0.5f, 0.5f), Vector2::zero(),
                                                Vector2(34, 32));
    // The button wakes with its fields set, so its first redraw writes the count.
    press->gameObject()->SetActive(false);
    auto* button = press->gameObject()->AddComponent<AdRewardButton>();
    button->m_btnOpen = press;
    button->m_notif = badge->gameObject();
    button->m_txtRewardsRemain = count;
    press->gameObject()->SetActive(true);
    // The popup and model fields keep their defaults here. The null model makes Refresh use the
    // save collection's, while the popup has to be assigned on the returned button.
    return button;
}

} // namespace LiveOps::UI
