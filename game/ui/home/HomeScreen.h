#pragma once

#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class Sprite;
class TextLabel;
class Transform;
} // namespace Engine

namespace Quenza::Gulmora::Home {

/// The home UI's counters and play button, brought up to date with the player record each frame: coins,
/// lives and the level on the play button.
class HomeScreen : public Engine::MonoBehaviour {
public:
    Engine::Ref<Engine::TextLabel> coinsText;   ///< the coin count
    Engine::Ref<Engine::TextLabel> livesText;   ///< the lives count
    Engine::Ref<Engine::TextLabel> playText;    ///< "Level N" on the play button
    Engine::Ref<Engine::Button> playButton;     ///< opens the start popup
    Engine::Ref<Engine::RectTransform> slimeArea; ///< where the home slime is shown
    Engine::Ref<Engine::Image> slimePicture;    ///< the slime drawn until its projector shows it

    /// Reads the player record into the texts.
    void Refresh();

protected:
    void LateUpdate() override { Refresh(); }
};

/// The home slime as a flat picture (a green blob with a shine and eyes).
const std::shared_ptr<Engine::Sprite>& SlimeSprite();

/// Builds the home UI under `canvas` (stretched over it, drawn below the panels): the backdrop, the title
/// "Gulmora", the coin and lives counters, the slime area and the play button, whose click runs `onPlay`.
/// Answers the screen; its object is the home UI root the home screen (`MenuUI::m_homeUI`) shows and hides.
HomeScreen* BuildHomeScreen(Engine::Transform* canvas, std::function<void()> onPlay);

} // namespace Quenza::Gulmora::Home
