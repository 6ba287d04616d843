#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/text/TextLabel.h"
#include "startup/GameBoostrap.h"
#include "startup/ProgressBar.h"

namespace LiveOps {

/// The splash screen shown while `GameBoostrap` starts the game: the version, one loading text per start-up
/// state and a bar that advances in two timed segments (5 s to 66 %, then 3 s more to 99 %; each runs ten
/// times faster once its state has passed). It loads the home scene in the background with its activation
/// held, and lets it in once the start-up has finished. Texts follow the player's language.
class SceneSplash : public Engine::Cloneable<SceneSplash, Engine::MonoBehaviour> {
public:
    /// The progress bar.
    Engine::Ref<ProgressBar> m_progressBar;
    /// The loading text.
    Engine::Ref<Engine::TextLabel> m_txtLoading;
    /// The version text.
    Engine::Ref<Engine::TextLabel> m_txtVersion;
    /// The background load of the home scene.
    std::shared_ptr<Engine::AsyncOperation> m_AsyncOperation;
    /// The start-up manager followed (the single `GameBoostrap` when unset).
    Engine::Ref<GameBoostrap> bootstrap;
    /// Build index of the home scene.
    int homeSceneIndex = 1;

    /// The loading text of `state` in `language`.
    static std::string LoadingText(GameBoostrap::InitState state, const std::string& language);
    /// "Version: <version name>.<version code>" in `language`.
    static std::string VersionText(const std::string& language);

    /// Moves the bar from its fill by `maxFillRatio` over `loadingDuration` scaled seconds; once `onSkip`
    /// holds, the rest runs ten times faster (from the next frame on).
    Engine::IEnumerator IEFakeLoading(float loadingDuration, float maxFillRatio, std::function<bool()> onSkip);

    /// Builds the splash canvas in the active scene: background, title, loading text, bar and version;
    /// answers its `SceneSplash` (started with the scene).
    static SceneSplash* Build(GameBoostrap* bootstrap);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::IEnumerator Run();
    GameBoostrap::InitState CurrentState() const;
    void ShowState(GameBoostrap::InitState state);
};

} // namespace LiveOps
