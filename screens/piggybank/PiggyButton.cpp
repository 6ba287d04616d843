/*
 * Keeps a home screen button in step with the player's level and the piggy bank's record. Change
 * events and enabling both lead to Refresh, which writes the coin text and switches the button's
 * own object on or off. Because the object hides itself, the subscription lasts from Awake to
 * OnDestroy; dropped on disable, it could not bring the button back.
 */
#include "screens/piggybank/PiggyButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "liveops/config/Constants.h"
#include "liveops/models/ModelEvents.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/art/UIKit.h"
#include "screens/boosters/ItemArt.h"
#include "screens/hub/LiveOpsUI.h"
#include "screens/piggybank/PiggyArt.h"
#include "screens/piggybank/PopupPiggyBank.h"

namespace LiveOps::UI {

void PiggyButton::Awake() {
    // From waking, not from the first frame: the campaign page may hide the button before it ever runs one.
    m_changed = Zandu::EventDispatcher::Subscribe<Config::PiggyBankChangedEvent>(
        [this](const Config::PiggyBankChangedEvent&) { Refresh(); });
    if (Zandu::UI::JustButton* button = m_btnOpen.Get())
        m_pressToken = button->onClick.Add([] {
            if (LiveOpsUI* hub = LiveOpsUI::Instance()) hub->ShowPopupPiggyBank(false).Forget();
        });
}

void PiggyButton::OnEnable() { Refresh(); }

void PiggyButton::OnDestroy() {
    m_changed.Reset();
    // A token of -1 means Awake added no listener. The button reference is looked up again because
    // its object may already be gone.
    if (m_pressToken >= 0)
        if (Zandu::UI::JustButton* button = m_btnOpen.Get()) button->onClick.Remove(m_pressToken);
    m_pressToken = -1;
}

void PiggyButton::Refresh() {
    const Data::SaveDataCollection* save = Data::SaveDataCollection::Instance();
    const Data::PlayerData* player = save ? save->player.data.get() : nullptr;
    const Data::RewardData* reward = save ? save->reward.data.get() : nullptr;
    // A missing player or reward record hides the button, as does a level below the unlock or a
    // cool-down still above 0.
    const bool show = player && reward && player->Level() >= Constants::LEVEL_UNLOCK_PIGGY && reward->piggy.cooldown <= 0;
    if (m_txtValue) m_txtValue->SetText(PopupPiggyBank::ValueText(reward ? reward->piggy.value : 0));
    // Activating the object can run OnEnable and with it Refresh again, so a state that already
    // matches is left alone.
    if (gameObject()->activeSelf() != show) gameObject()->SetActive(show);
}

PiggyButton* BuildPiggyButton(Engine::Transform* parent, Engine::Vector2 anchor, Engine::Vector2 position) {
    namespace Palette = Quenza::Gulmora::UIKit::Palette;
    namespace UIKit = Quenza::Gulmora::UIKit;
    using Engine::Color;
    using Engine::Vector2;
    Zandu::UI::JustButton* press =
        Quenza::Gulmora::ItemArt::MakeButton("BtnPiggy", parent, Palette::Paper, anchor, position, Vector2(124, 124));
    press->scaleBounceEffect = true;
    Engine::Transform* t = press->transform();
    UIKit::MakeImage("Icon", t, PiggyArt::PiggySprite(), Color::white(), Vector2(0.5f, 0.5f), Vector2(0, 14), Vector2(100, 80));
    Engine::Image* plate = UIKit::MakeImage("ValuePlate", t, UIKit::PanelSprite(), Color(0.2f, 0.22f, 0.38f, 1.0f),
                                            Vector2(0.5f, 0.5f), Vector2(0, -38), Vector2(108, 34));
    Engine::TextLabel* value = UIKit::MakeLabel("Value", plate->transform(), "0", 22.0f, Vector2(0.5f, 0.5f), Vector2::zero(),
                                                Vector2(104, 30), Palette::Gold);
    // The button wakes with the fields set, so its subscription starts with the scene.
    press->gameObject()->SetActive(false);
    auto* button = press->gameObject()->AddComponent<PiggyButton>();
    button->m_btnOpen = press;
    button->m_txtValue = value;
    // OnEnable calls Refresh, which may switch the object off again at once: for a player below
    // the unlock level the caller gets back an inactive button.
    press->gameObject()->SetActive(true);
    return button;
}

} // namespace LiveOps::UI
