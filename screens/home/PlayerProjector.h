#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AsyncOperationHandle.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/math/Vector3.h"
#include "game/play/StageRecords.h"

namespace Engine {
class Camera;
class RenderTexture;
class SpriteRenderer;
} // namespace Engine

namespace LiveOps::Data {
class PlayerModel;
}

namespace LiveOps::Config {
struct PlayerSkinChangedEvent;
}

namespace Quenza::Gulmora {
class Database;
}

namespace Quenza::Gulmora::Home {

/// The home screen's slime: a small scene of its own, far from the stage, drawn by its own camera into a
/// render texture that the home UI shows (`PlayerRenderer`). It shows the equipped skin, hides while a stage
/// is played, and after a won stage can rain ten copies of the stage's eaten edibles into the slime.
class PlayerProjector : public Engine::Cloneable<PlayerProjector, Engine::MonoBehaviour> {
public:
    /// The layer of the slime scene: the projector camera draws only it, the main camera never.
    static constexpr int kSlimeLayer = 13;
    /// Copies in one shower.
    static constexpr int kShowerCopies = 10;

    Engine::Ref<Engine::Camera> m_camera;                 ///< renders the slime scene (enabled by `GetTexture`)
    Engine::Ref<Engine::GameObject> m_container;          ///< root of the slime scene; shown only at home
    Engine::Ref<Engine::SpriteRenderer> m_sRendererPlayer; ///< the slime picture
    Engine::Ref<Engine::Transform> m_itemSpawnPoint;      ///< where the shower's edibles appear
    std::shared_ptr<ScriptableEventCompleteStageParameter> m_enterGameplaySE; ///< the flow's enter-gameplay channel
    std::vector<Engine::AsyncOperationHandle<>> m_edibleHandles; ///< template loads held for the shower
    std::vector<Engine::Ref<Engine::GameObject>> m_edibleInstances; ///< the shower's copies
    std::optional<std::vector<std::string>> m_lastEdibleItems; ///< edible ids of the stage just ended

    /// The stage catalogue whose edibles the shower loads; null: `DataManager::Instance()`'s.
    std::shared_ptr<Database> database;
    /// The player whose skin and level are shown; null: the save collection's.
    LiveOps::Data::PlayerModel* playerModel = nullptr;

    PlayerProjector() = default;
    PlayerProjector(const PlayerProjector& other);

    /// A new screen-sized render texture (24-bit depth) as the camera's target, releasing the one it had.
    std::shared_ptr<Engine::RenderTexture> GetTexture();
    /// The enter-gameplay listener: a record (a stage is being cleaned up) shows the slime and keeps the
    /// record's eaten ids; none (a stage starts loading) hides it and forgets them.
    void OnEnterGameplay(const std::shared_ptr<CompleteStageParameter>& completeStageParameter);
    /// Rains the eaten edibles into the slime, then clears them away after a second; nothing without ids.
    Engine::Task<> ShowStageCompleteAnimation();
    /// Destroys the shower's copies and releases its template loads.
    void ReleaseItems();
    /// Shows the equipped skin's slime picture.
    void RefreshSkin();

    /// The projector the home UI's renderers show (the home screen sets it when it creates its instance;
    /// null until then).
    static PlayerProjector* Current();
    /// Sets it.
    static void SetCurrent(PlayerProjector* projector);

protected:
    void OnRemap(const Engine::RefRemap& remap) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnSkinChanged(const LiveOps::Config::PlayerSkinChangedEvent& e);
    LiveOps::Data::PlayerModel* Model() const;
    std::shared_ptr<Database> Catalogue() const;

    int m_enterToken = 0;
    bool m_subscribed = false;
};

/// Builds the slime scene at `position` (far from any stage): the projector on its root, the slime's
/// container with its platform and skin picture (layer 13), the spawn point above it and the camera that
/// looks down on it (culling only layer 13, clearing to transparent, disabled until `GetTexture`). The
/// projector listens to `enterGameplay` (the stage flow's channel; may be null). The main camera, when there
/// is one, stops drawing layer 13; give the main camera of a later scene the same mask. The result is not yet
/// `PlayerProjector::Current()`: the home screen sets that.
PlayerProjector* BuildPlayerProjector(std::shared_ptr<ScriptableEventCompleteStageParameter> enterGameplay,
                                      Engine::Vector3 position = Engine::Vector3(3000.0f, 0.0f, 3000.0f),
                                      Engine::Transform* parent = nullptr);

} // namespace Quenza::Gulmora::Home
