/*
 * Keeps the race's home button in step with the save data: grey and locked below the unlock level,
 * otherwise showing the race's state or a running clock. Enabling it subscribes to the race event,
 * draws once through `Refresh` and starts a coroutine that then rewrites only the clock text.
 * State, level and times are read afresh from the shared save collection on each use, so nothing
 * here caches a race. The builder assembles the button inactive, because its first enable already
 * needs the parts.
 */
#include "screens/winstreak/WinStreakRaceButton.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIMaterial.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/runtime/WebRequestHelper.h"
#include "liveops/config/ConfigEvents.h"
#include "liveops/models/ModelEvents.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/art/UIKit.h"
#include "screens/hub/LiveOpsUI.h"
#include "screens/toasts/MessagesManager.h"
#include "screens/winstreak/WinStreakArt.h"

namespace LiveOps::UI {

using StreakState = Data::WinStreakRaceData::State_;
namespace UIKit = Quenza::Gulmora::UIKit;
namespace Palette = UIKit::Palette;

namespace {

// Falls back to level 1 when the saves or the player data are absent, which leaves the button
// locked instead of failing.
int PlayerLevel() {
    const Data::SaveDataCollection* saves = Data::SaveDataCollection::Instance();
    return saves && saves->player.data ? saves->player.data->Level() : 1;
}

// The pointer leads into the live save data and is null while there is no competition data;
// callers fetch it again each time and test it.
const Data::WinStreakRaceData* Race() {
    const Data::SaveDataCollection* saves = Data::SaveDataCollection::Instance();
    return saves && saves->competition.data ? &saves->competition.data->winStreakRace : nullptr;
}

// A wait counts only between races and only above zero: Rewarded with 90 left is waiting, Rewarded
// with 0 is not and reads "Start".
bool Waiting(const Data::WinStreakRaceData& race) {
    return (race.State() == StreakState::None || race.State() == StreakState::Rewarded) && race.newRoundCountdown > 0;
}

} // namespace

void WinStreakRaceButton::Start() {
    if (Zandu::UI::JustButton* button = m_btnOpen.Get()) button->onClick.Add([this] { OnClick(); });
}

void WinStreakRaceButton::OnEnable() {
    m_raceChanged = Zandu::EventDispatcher::Subscribe<Config::WinStreakRaceEvent>([this](const Config::WinStreakRaceEvent&) { Refresh(); });
    // Below the unlock level the button also waits for the stage that opens it.
    if (PlayerLevel() < kUnlockLevel)
        m_levelChanged = Zandu::EventDispatcher::Subscribe<Config::LevelChangedEvent>([this](const Config::LevelChangedEvent&) {
            // Levels short of the unlock level change nothing on the button, so a step from 43 to
            // 44 is ignored and the step to 45 redraws it unlocked.
            if (PlayerLevel() == kUnlockLevel) Refresh();
        });
    Refresh();
    StartCoroutine(IECountdown());
}

// Both handlers capture `this`, so they are dropped while the button is off. The level
// subscription may be empty here, since `OnEnable` makes it only for a locked player.
void WinStreakRaceButton::OnDisable() {
    m_raceChanged.Reset();
    m_levelChanged.Reset();
}

// Redraws everything from the current save data: first the tone, then the flame, then the text.
// The tone and flame are done even without a label.
void WinStreakRaceButton::Refresh() {
    const int level = PlayerLevel();
    const Data::WinStreakRaceData* race = Race();
    const bool locked = level < kUnlockLevel;
    // The grey tone of a locked home button.
    for (const Engine::Ref<Engine::Graphic>& graphic : m_uiEffect)
        if (Engine::Graphic* g = graphic.Get()) {
            g->material = locked ? Engine::UIMaterial::Greyscale() : nullptr;
            // The material is written straight to the field, so the graphic has to be told to pick
            // it up.
            g->SetMaterialDirty();
        }
    // The tone greys colours, not pictures: the flame has a grey picture of its own.
    if (Engine::Image* icon = m_imgIcon.Get()) icon->SetSprite(locked ? WinStreakArt::GreyFlameSprite() : WinStreakArt::FlameSprite());
    Engine::TextLabel* text = m_txtDuration.Get();
    if (text == nullptr) return;
    // Missing race data gives the unlock text at any level, which also lets the branches below
    // dereference `race`.
    if (locked || race == nullptr) text->SetText(fmt::format("Unlock Lv {0}", kUnlockLevel));
    else if (race->State() == StreakState::Racing) text->SetText(Zandu::TimeHelper::FormatDHMs(race->Duration, 2));
    else if (race->State() == StreakState::Finished) text->SetText("Finished");
    else if (Waiting(*race)) text->SetText(Zandu::TimeHelper::FormatDHMs(race->newRoundCountdown, 2));
    else text->SetText("Start");
}

// The checks run from the player's own limit outwards: level, connection, then data. A locked
// player who is also offline therefore sees only the level toast.
void WinStreakRaceButton::OnClick() {
    MessagesManager* messages = MessagesManager::Instance();
    if (PlayerLevel() < kUnlockLevel) {
        if (messages) messages->ShowToast(fmt::format("Unlock at level {0}", kUnlockLevel));
        return;
    }
    if (!Zandu::WebRequestHelper::IsOnline()) {
        if (messages) messages->ShowToast("Require internet connection!");
        return;
    }
    LiveOpsUI* hub = LiveOpsUI::Instance();
    const Data::WinStreakRaceData* race = Race();
    if (hub == nullptr || race == nullptr) return;
    // None and Rewarded both lead to the join popup, even while the wait for the next race is
    // still counting down.
    if (race->State() == StreakState::Racing || race->State() == StreakState::Finished)
        hub->ShowPanelWinStreakRace("WinStreakRaceButton", false).Forget();
    else
        hub->ShowPopupWinStreakRaceStart(false).Forget();
}

// Loops for as long as the coroutine lives and looks up race and label again after each pause, so
// data that appears later is picked up.
Engine::IEnumerator WinStreakRaceButton::IECountdown() {
    for (;;) {
        const Data::WinStreakRaceData* race = Race();
        Engine::TextLabel* text = m_txtDuration.Get();
        float wait = 1.0f;
        if (race && text && PlayerLevel() >= kUnlockLevel) {
            // -1 means there is no clock to show: for "Finished", "Start" or the locked text the
            // label keeps what `Refresh` wrote.
            int shown = -1;
            if (race->State() == StreakState::Racing) shown = race->Duration;
            else if (Waiting(*race)) shown = race->newRoundCountdown;
            if (shown >= 0) {
                text->SetText(Zandu::TimeHelper::FormatDHMs(shown, 2));
                // Under an hour the text is renewed each second, from an hour up once a minute:
                // 3599 waits 1 second, 7200 waits 60.
                wait = shown < 3600 ? 1.0f : 60.0f;
            }
        }
        co_yield Engine::WaitForSeconds(wait);
    }
}

WinStreakRaceButton* BuildWinStreakRaceButton(Engine::Transform* parent, Engine::Vector2 anchor, Engine::Vector2 position) {
    const Engine::Vector2 centre(0.5f, 0.5f);
    Engine::Image* body = UIKit::MakeImage("WinStreakRaceButton", parent, UIKit::DiscSprite(), Palette::Orange, anchor, position,
                                           Engine::Vector2(104, 104));
    // Woken once its parts are set.
    body->gameObject()->SetActive(false);
    body->raycastTarget = true;
    auto* button = body->gameObject()->AddComponent<WinStreakRaceButton>();
    auto* open = body->gameObject()->AddComponent<Zandu::UI::JustButton>();
    open->targetGraphic = body;
    button->m_btnOpen = open;
    Engine::Image* flame = UIKit::MakeImage("Flame", body->transform(), WinStreakArt::FlameSprite(), Engine::Color::white(), centre,
                                            Engine::Vector2(0, 8), Engine::Vector2(72, 72));
    Engine::Image* pill = UIKit::MakePanel("Status", body->transform(), Palette::Ink, Engine::Vector2(0.5f, 0.0f), Engine::Vector2(0, 4),
                                           Engine::Vector2(132, 38));
    button->m_txtDuration = UIKit::MakeLabel("Text", pill->transform(), "", 22, centre, Engine::Vector2::zero(), Engine::Vector2(126, 34));
    // The status pill is left out of the toned graphics, so it keeps its colours while the button
    // is locked.
    button->m_uiEffect = {Engine::Ref<Engine::Graphic>(body), Engine::Ref<Engine::Graphic>(flame)};
    button->m_imgIcon = flame;
    body->gameObject()->SetActive(true);
    return button;
}

} // namespace LiveOps::UI
