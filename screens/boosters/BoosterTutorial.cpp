/*
 * Runs a modal lesson that a channel starts and a press on the presented button ends. A trigger
 * passes range, record and usability checks, then the game pauses, texts and free stock are set
 * and the button gets a canvas sorted on its own. Closing undoes the pause, panel, click listener
 * and sorting, while the canvas and the raised stock remain. The click token doubles as the open
 * state, with zero meaning closed.
 */
#include "screens/boosters/BoosterTutorial.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "game/core/TimeManager.h"
#include "liveops/models/PlayerModel.h"

namespace Quenza::Gulmora {

namespace {

struct TutorialTexts {
    const char* tutorial;
    const char* name;
};

// Indexed by booster id, so the order must match the button array in OnTutorialTriggered: id 1
// picks magnet in both.
constexpr TutorialTexts kTexts[] = {
    {"It will make you bigger and stronger! Let's try it out!", "Size Booster"},
    {"It will attract all the items around you! Let's try it out!", "Magnet Booster"},
    {"It will show you the direction to the target items! Let's try it out!", "Navigation Booster"},
    {"It will extend the timer! Let's try it out!", "Time Shift Booster"},
};

void SetPause(bool value) {
    if (TimeManager* time = TimeManager::instance.Get()) time->pause = value;
}

} // namespace

void BoosterTutorial::Awake() {
    if (triggerTutorial) {
        // Keeps the channel that was subscribed to, so OnDestroy removes the token there even if
        // triggerTutorial is replaced later.
        m_listened = triggerTutorial;
        m_triggerToken = triggerTutorial->AddListener([this](const int& id) { OnTutorialTriggered(id); });
    }
}

void BoosterTutorial::OnDestroy() {
    if (m_listened) m_listened->RemoveListener(m_triggerToken);
    m_listened.reset();
    if (BoosterBtn* button = currentBooster.Get(); button && button->btn && m_clickToken != 0)
        button->btn->onClick.Remove(m_clickToken);
    m_clickToken = 0;
}

void BoosterTutorial::OnTutorialTriggered(int boosterId) {
    if (boosterId < 0 || boosterId > 3) return;
    auto& data = ButtonPlayerModel(m_playerModel).data;
    if (!data) return;
    auto& shown = data->boosterTutorialTriggered;
    if (std::find(shown.begin(), shown.end(), boosterId) != shown.end()) return;
    const Engine::Ref<BoosterBtn> buttons[] = {sizeBooster, magnetBooster, navBooster, freezeBooster};
    BoosterBtn* button = buttons[boosterId].Get();
    // A locked or missing button could never be pressed and would leave the stage paused under the panel:
    // the tutorial waits for a stage where the button can be used.
    if (!button || !button->btn || !button->itemData || button->Locked()) {
        Engine::Log::Warning("Booster tutorial " + std::to_string(boosterId) + " skipped: its button cannot be pressed");
        return;
    }
    // A tutorial still open is closed first, while currentBooster, currentCanvas and the token
    // still belong to it; once they are overwritten, its listener and raised sorting could not be
    // undone.
    if (Showing()) OnBoosterClicked();
    shown.push_back(boosterId);

    SetPause(true);
    if (blackPanel) blackPanel->SetActive(true);
    if (tutorialText) tutorialText->SetText(kTexts[boosterId].tutorial);
    if (boosterNameText) boosterNameText->SetText(kTexts[boosterId].name);

    Engine::GameObject* object = button->gameObject();
    Engine::Canvas* canvas = object->GetComponent<Engine::Canvas>();
    if (!canvas) canvas = object->AddComponent<Engine::Canvas>();
    currentCanvas = canvas;
    currentBooster = button;

    if (boosterIcon) boosterIcon->SetSprite(button->IconActive());
    if (boosterCountText) boosterCountText->SetText(std::to_string(kFreeBoosters));
    // Only x follows the button: a bubble at (100, 300, 0) and a button at x 250 give (250, 300,
    // 0).
    if (Engine::RectTransform* bubble = chatBox.Get()) {
        const Engine::Vector3 at = bubble->position();
        bubble->SetPosition({object->transform()->position().x, at.y, at.z});
    }
    // Adds to what is owned: a stock of 2 becomes 6, though the count label shows just the 4
    // given.
    if (auto stock = button->Count()) stock->SetValue(stock->Value() + kFreeBoosters);

    m_clickToken = button->btn->onClick.Add([this] { OnBoosterClicked(); });
    // The button now belongs to its own canvas, which needs its own raycaster to receive presses.
    if (!object->GetComponent<Engine::GraphicRaycaster>()) object->AddComponent<Engine::GraphicRaycaster>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = 100;
}

void BoosterTutorial::OnBoosterClicked() {
    if (blackPanel) blackPanel->SetActive(false);
    // The zero test lets a second close or a later OnDestroy skip a token already removed.
    if (BoosterBtn* button = currentBooster.Get(); button && button->btn && m_clickToken != 0)
        button->btn->onClick.Remove(m_clickToken);
    m_clickToken = 0;
    if (Engine::Canvas* canvas = currentCanvas.Get()) canvas->overrideSorting = false;
    SetPause(false);
}

} // namespace Quenza::Gulmora
