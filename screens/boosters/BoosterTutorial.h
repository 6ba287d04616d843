#pragma once

#include <memory>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "screens/boosters/BoosterBtn.h"

namespace Engine {
class Canvas;
class GameObject;
class Image;
class RectTransform;
class TextLabel;
} // namespace Engine

namespace Quenza::Gulmora {

/// The one-time overlay of each booster: pauses the stage over a black panel, gives four of that booster
/// and lifts its button above the panel; the press on the button fires the booster and closes the overlay.
class BoosterTutorial : public Engine::MonoBehaviour {
public:
    /// What the tutorial gives of the booster it presents.
    static constexpr int kFreeBoosters = 4;

    LiveOps::Data::PlayerModel* m_playerModel = nullptr;   ///< the save model (none: the save collection's)
    Engine::Ref<Engine::GameObject> blackPanel;            ///< the dark cover
    Engine::Ref<Engine::TextLabel> tutorialText;           ///< what the booster does
    Engine::Ref<Engine::TextLabel> boosterNameText;        ///< the booster's name
    Engine::Ref<Engine::Image> boosterIcon;                ///< the booster's icon
    Engine::Ref<Engine::TextLabel> boosterCountText;       ///< "4"
    Engine::Ref<Engine::RectTransform> chatBox;            ///< the speech bubble, moved over the button
    Engine::Ref<BoosterBtn> sizeBooster, magnetBooster, navBooster, freezeBooster; ///< the HUD's four buttons
    std::shared_ptr<Sdk::Channels::ScriptableEventInt> triggerTutorial; ///< the stage flow names the booster
    Engine::Ref<Engine::Canvas> currentCanvas;             ///< the canvas lifting the button
    Engine::Ref<BoosterBtn> currentBooster;                ///< the button presented

    /// Shows the tutorial of booster `boosterId` (0 size, 1 magnet, 2 navigation, 3 freeze) unless the player
    /// has seen it.
    void OnTutorialTriggered(int boosterId);
    /// Closes the tutorial.
    void OnBoosterClicked();
    /// Whether the tutorial shows now.
    bool Showing() const { return currentBooster.Get() != nullptr && m_clickToken != 0; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Sdk::Channels::ScriptableEventInt> m_listened;
    int m_triggerToken = 0;
    int m_clickToken = 0;
};

} // namespace Quenza::Gulmora
