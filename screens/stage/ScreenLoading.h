#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "game/level/LevelDefinition.h"
#include "sdk/skeletal/SkeletonAnimation.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class Sprite;
} // namespace Engine

namespace Zandu::UI {
class ImageWithTextTMP;
}

namespace Quenza::Gulmora {

class Database;

/// The cover while a level is built: the stage's missions as icons with counts and an animated figure. It
/// fades in with the figure's start animation, which always plays whole, idles until the end condition holds
/// and leaves with the end animation.
class ScreenLoading : public Engine::Cloneable<ScreenLoading, Engine::MonoBehaviour> {
public:
    /// The instance made last, or null.
    static ScreenLoading* Instance() { return m_Instance.Get(); }

    Engine::Ref<Engine::GameObject> m_container;   ///< its active state is the screen's visibility
    Engine::Ref<Engine::CanvasGroup> m_canvasGroup; ///< fades and stretches the screen
    /// The backdrop: covers the screen from the first frame, so nothing of the stage being built (nor its
    /// empty HUD) shows while the rest fades in, and fades out with the rest. None: no backdrop.
    Engine::Ref<Engine::CanvasGroup> m_backdrop;
    /// The figure's animations; its durations time the screen (the drawing component ticks it).
    std::shared_ptr<Sdk::Skeletal::AnimationState> m_animation = std::make_shared<Sdk::Skeletal::AnimationState>();
    std::string m_animStart = "start", m_animIdle = "idle", m_animEnd = "end";
    std::vector<Engine::Ref<Zandu::UI::ImageWithTextTMP>> m_iwtTargets; ///< the mission slots
    std::shared_ptr<Database> database;            ///< edible icons; null: the shared catalogue
    /// Called once the screen has hidden.
    std::function<void()> onHidden;

    /// Whether the screen shows.
    bool Activated() const;
    /// Whether the start animation has finished (until the screen hides).
    bool Started() const { return m_started; }
    /// Shows the screen for `missions`; it leaves once `endCondition` holds (null: after one idle round).
    void StartGameLoading(const std::vector<RecipeItem>& missions, std::function<bool()> endCondition);
    /// Hides the screen once its start animation is over.
    void EndGameLoading();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::IEnumerator IEStartGameLoading(std::vector<RecipeItem> missions);
    Engine::IEnumerator IEEndGameLoading(int showing);
    /// Plays `name` once on track 0 and answers its length, seconds (0 for an unknown one).
    float Play(const std::string& name, bool loop);
    std::shared_ptr<Engine::Sprite> EdibleIcon(const std::string& id) const;

    static Engine::Ref<ScreenLoading> m_Instance;
    std::function<bool()> m_endCondition;
    bool m_started = false;
    bool m_ending = false;
    int m_showing = 0; // counts showings, so that an old leave does not hide a new showing
    Engine::Coroutine m_startCor;
};

} // namespace Quenza::Gulmora
