#pragma once

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class TextLabel;
class Transform;
} // namespace Engine

namespace Quenza::Gulmora::Home {

class PlayButton;
class PlayerRenderer;

/// The home UI's counters, brought up to date with the player record each frame (coins and lives, as plain
/// labels until the meta-game counters exist), with its slime view and play button.
class HomeScreen : public Engine::MonoBehaviour {
public:
    Engine::Ref<Engine::TextLabel> coinsText;   ///< the coin count
    Engine::Ref<Engine::TextLabel> livesText;   ///< the lives count
    Engine::Ref<PlayButton> playButton;         ///< opens the start popup, in the look of the next level
    Engine::Ref<PlayerRenderer> slime;          ///< shows the home slime's projector

    /// Reads the player record into the counters.
    void Refresh();
    /// The button of the play button's look on show, or null.
    Engine::Button* PlayButtonShown() const;

protected:
    void LateUpdate() override { Refresh(); }
};

/// Builds the home UI under `canvas` (stretched over it, drawn below the panels): the backdrop, the title
/// "Gulmora", the coin and lives counters, the slime view and the play button, whose press runs `onPlay`.
/// Answers the screen; its object is the home UI root the home screen (`MenuUI::m_homeUI`) shows and hides.
/// The slime shows once a projector is current (`PlayerProjector::SetCurrent`, done by the home screen).
HomeScreen* BuildHomeScreen(Engine::Transform* canvas, std::function<void()> onPlay);

} // namespace Quenza::Gulmora::Home
