#pragma once

#include <functional>
#include <memory>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class TextLabel;
class Transform;
} // namespace Engine

namespace LiveOps::Config {
struct LevelChangedEvent;
}

namespace LiveOps::Data {
class PlayerModel;
}

namespace Quenza::Gulmora {
class Database;
}

namespace Quenza::Gulmora::Home {

/// The home screen's play button: one of three looks by the hardness of the level the player plays next
/// (hard, extra hard, or the normal look for every other kind), labelled "Level N". Redrawn on its first
/// frame and on every `LevelChangedEvent`.
class PlayButton : public Engine::Cloneable<PlayButton, Engine::MonoBehaviour> {
public:
    Engine::Ref<Engine::GameObject> m_playButton;          ///< the normal look
    Engine::Ref<Engine::GameObject> m_playButtonHard;      ///< the hard look
    Engine::Ref<Engine::GameObject> m_playButtonSuperHard; ///< the extra hard look
    Engine::Ref<Engine::TextLabel> m_txtLevelNormal;       ///< level label of the normal look
    Engine::Ref<Engine::TextLabel> m_txtLevelHard;         ///< level label of the hard look
    Engine::Ref<Engine::TextLabel> m_txtLevelSuperHard;    ///< level label of the extra hard look

    /// The stage catalogue; null: `DataManager::Instance()`'s.
    std::shared_ptr<Database> database;
    /// The player whose next level is shown; null: the save collection's.
    LiveOps::Data::PlayerModel* playerModel = nullptr;

    PlayButton() = default;
    PlayButton(const PlayButton& other);

    /// Shows the look and label of the player's next level (the normal look when the catalogue or the level
    /// is missing).
    void RefreshPlayButton();

protected:
    void OnRemap(const Engine::RefRemap& remap) override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnLevelChanged(const LiveOps::Config::LevelChangedEvent& e);
    bool m_subscribed = false;
};

/// The play button under `parent` (anchored at the bottom centre, 210 units up): three rounded, outlined
/// looks (green normal; orange hard with a flame badge; red extra hard with two flames), each with its
/// "Level N" label; a press of any look calls `onPress`.
PlayButton* BuildPlayButton(Engine::Transform* parent, std::function<void()> onPress);

} // namespace Quenza::Gulmora::Home
