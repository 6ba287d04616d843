#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "framework/runtime/EventDispatcher.h"
#include "framework/ui/scroll/SnapScrollItem.h"
#include "screens/hub/HomeMenuTab.h"

namespace Engine {
class Button;
}

namespace Quenza::Gulmora::Home {
class PlayButton;
}

namespace Zandu::UI {
class HorizontalSnapScrollView;
class JustButton;
class JustToggle;
} // namespace Zandu::UI

namespace LiveOps::Config {
struct CollectionEndEvent;
struct LevelChangedEvent;
} // namespace LiveOps::Config

namespace LiveOps::UI {

class CurrencyView;
class LiveView;
class PageCampaign;
class PlayerAvatar;

/// One page of the home menu's scroll. Showing the shop page logs its impression (from the coin counter or
/// from the menu); hiding it logs how long it was open.
class SnapScrollPage : public Zandu::UI::SnapScrollItem {
public:
    using Tab = MenuTab;
    Tab tab = Tab::Campaign;
    /// The shop was opened from the coin counter (cleared by the next show).
    bool accessFromCurrencyIcon = false;

    void Hide() override;
    void Show() override;
    void Refresh() override {}

protected:
    /// Unscaled time of the last show.
    float m_duration = 0.0f;
};

/// A tab of the bar with its page (which may be missing while the page comes in a later version).
struct MainPage {
    Engine::Ref<Zandu::UI::JustToggle> toggle;
    Engine::Ref<SnapScrollPage> content;
    bool active = true;
};

/// The home menu: the tab bar over a horizontal snapping scroll of pages, kept in step, with the coin counter,
/// the lives counter and the avatar shown on the pages where they belong, and the settings button. A tab whose
/// page is missing is locked: a press says "Coming Soon!".
class MainMenu : public Engine::MonoBehaviour, public IMainMenu {
public:
    static constexpr const char* kComingSoon = "Coming Soon!";

    Engine::Ref<PlayerAvatar> m_avatar;
    Engine::Ref<CurrencyView> m_coinView;
    Engine::Ref<LiveView> m_liveView;
    Engine::Ref<Zandu::UI::JustButton> m_btnSetting;
    Engine::Ref<Zandu::UI::HorizontalSnapScrollView> m_mainMenuScrollView;
    std::vector<MainPage> m_tabContents;
    /// Raised when the current page changes.
    Engine::Event<MenuTab> onPageChanged;

    void SetPage(MenuTab tab, bool accessFromIcon) override;
    MenuTab CurrentPage() const override { return m_currentPage; }
    bool HasPage(MenuTab tab) const override { return !TabLocked(tab); }
    /// The tab with an existing, active page of `tab`, or null.
    MainPage* GetPage(MenuTab tab);
    /// Wires the tabs and the scroll.
    void Init();
    /// Whether the tab is locked (its page comes later).
    bool TabLocked(MenuTab tab) const;
    /// The campaign page, or null.
    PageCampaign* Campaign() const;
    /// The play button's look on show, or null.
    Engine::Button* PlayButtonShown() const;
    /// The menu blocker (active while the after-stage effects run).
    Engine::Ref<Engine::GameObject> menuBlocker;

protected:
    void Start() override;

private:
    void SetCurrentPage(MenuTab page);
    void OnIndexChanged(int index);
    MenuTab m_currentPage = MenuTab::Campaign;
    bool m_pageSet = false;
};

/// The campaign page: the play button and the meta-game features' buttons, each shown by level, remote
/// values and state (checked on the first frame and after every level change). A feature whose button is
/// not built has none to show.
class PageCampaign : public SnapScrollPage {
public:
    Engine::Ref<Engine::GameObject> m_btnDailyReward, m_btnDoublePack, m_btnBeginnerPack, m_collectionItemBar,
        m_dailyQuestButton, m_btnPiggy, m_btnAdRw, m_btnRace;
    Engine::Ref<Engine::Button> m_btnPlay;
    /// The play button in the look of the next level (its press opens the start popup).
    Engine::Ref<Quenza::Gulmora::Home::PlayButton> playButton;
    /// The pack buttons' `Validate` when they show.
    std::function<void()> validateDoublePack, validateBeginnerPack;

    /// Shows or hides each feature button.
    void CheckAvailableFeatures();
    void OnLevelChanged(const Config::LevelChangedEvent& e);
    void OnCollectionEnd(const Config::CollectionEndEvent& e);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Zandu::EventSubscription m_levelChanged, m_collectionEnd;
};

} // namespace LiveOps::UI
