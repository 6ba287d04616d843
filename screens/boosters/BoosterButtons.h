#pragma once

#include <array>
#include <memory>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "screens/boosters/BoosterBtn.h"
#include "game/play/StageRecords.h"
#include "screens/boosters/BoosterTutorial.h"

namespace Engine {
class Transform;
}

namespace Quenza::Gulmora {

class StageManager;

/// What the HUD's booster buttons need; every channel and variable left empty is made.
struct BoosterButtonsContext {
    LiveOps::Data::PlayerModel* playerModel = nullptr;          ///< none: the save collection's
    std::shared_ptr<ScriptableEventBuyItemParameter> buyItem;   ///< answered by the purchase popup
    /// Carries the fired booster's index; the game data manager's `m_activeBoosterSE`, so the quests count it.
    std::shared_ptr<Sdk::Channels::ScriptableEventInt> activateBooster;
    /// The stocks in button order (size, magnet, navigation, freeze): the data manager's variables.
    std::array<std::shared_ptr<Sdk::Channels::IntVariable>, 4> stocks;
    AudioLibrary* audioLibrary = nullptr;                       ///< none: the shared library
};

/// The four booster buttons of the HUD in booster order (size, magnet, navigation, freeze; the index is the
/// hole's booster index and the tutorial's id). Sits on the row and ties the buttons to each hole the stage
/// flow builds: the hole's boosters take the buttons' timer, duration and stock variables, and a fired
/// button starts the hole's booster.
class BoosterButtonRow : public Engine::MonoBehaviour {
public:
    std::array<Engine::Ref<BoosterBtn>, 4> buttons;   ///< size, magnet, navigation, freeze
    Engine::Ref<StageManager> flow;                   ///< the stage flow whose holes the buttons drive

    /// Hands the buttons' variables to the boosters of the flow's current hole.
    void BindHole();
    /// Starts booster `index` on the flow's hole.
    void FireBooster(int index);

protected:
    void OnDestroy() override;

private:
    friend BoosterButtonRow* BuildBoosterButtons(Engine::Transform*, StageManager&, const BoosterButtonsContext&);
    std::shared_ptr<ScriptableEventLoadStageParameter> m_loaded;
    std::shared_ptr<Sdk::Channels::ScriptableEventInt> m_fired;
    int m_loadedToken = 0;
    int m_firedToken = 0;
};

/// Builds the four booster buttons side by side, centred in `row` (the HUD's booster row), bound to `flow`:
/// each is locked below the stage its configuration's required level names, shows its stock, fires its
/// booster and asks `context.buyItem` for a purchase when empty. Answers the row component.
BoosterButtonRow* BuildBoosterButtons(Engine::Transform* row, StageManager& flow, const BoosterButtonsContext& context);

/// Builds the booster tutorial overlay (hidden black panel and speech bubble) stretched over `canvas`, the
/// HUD's canvas holding `buttons`, listening to `flow.triggerTutorial`.
BoosterTutorial* BuildBoosterTutorial(Engine::Transform* canvas, BoosterButtonRow& buttons, StageManager& flow,
                                      LiveOps::Data::PlayerModel* playerModel = nullptr);

} // namespace Quenza::Gulmora
