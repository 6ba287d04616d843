#pragma once

#include "framework/ui/panels/PanelController.h"
#include "liveops/localization/LocalizationsManager.h"
#include "screens/chests/ChestButtonsBuilder.h"
#include "screens/chests/LevelChestButton.h"
#include "screens/chests/StarChestButton.h"
#include "screens/hub/LiveOpsUI.h"
#include "tests/screens/flyin/FlyInFixture.h"

namespace LiveOps::UI::Testing {

/// The fly-in fixture with a hub over the canvas and the built chest buttons, their info and chest popups
/// under it, wired to the effect manager as the home scene wires them.
class RewardsTest : public FlyInTest {
protected:
    void SetUp() override {
        FlyInTest::SetUp();
        LocalizationsManager::Init("en");
        Engine::RectTransform* hubRect = Quenza::Gulmora::UIKit::Fill("Hub", canvas);
        hub = hubRect->gameObject()->AddComponent<LiveOpsUI>();
        Engine::RectTransform* home = Quenza::Gulmora::UIKit::Fill("Home", hubRect);
        const ChestButtons chests = BuildChestButtons(home, hubRect, Engine::Vector2(78, -300), Engine::Vector2(-78, -300));
        level = chests.level;
        star = chests.star;
        fx->m_btnLevelChest = level;
        fx->m_btnStarChest = star;
        // The effect manager draws over the hub's panels, as at home.
        fx->transform()->SetAsLastSibling();
        Frames(1);
    }
    /// Stages 1 to `stages` passed with `stars` each.
    void Pass(int stages, int stars) {
        for (int s = 1; s <= stages; ++s) player->CompleteStage(s, stars);
    }
    Zandu::UI::PanelController* Top() const { return hub->TopPanel(); }
    static Data::RewardData& Rewards() { return *Data::SaveDataCollection::Instance()->reward.data; }

    LiveOpsUI* hub = nullptr;
    LevelChestButton* level = nullptr;
    StarChestButton* star = nullptr;
};

} // namespace LiveOps::UI::Testing
