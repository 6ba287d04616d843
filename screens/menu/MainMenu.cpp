/*
 * Keeps the home menu's tabs, its horizontal scroll and the current page in step, logs visits to
 * the shop page, and decides which feature buttons the campaign page shows. A tab switched on asks
 * the scroll to move to its page; a page reached by scrolling comes back through OnIndexChanged,
 * which switches the matching tab on. Both ways, and direct calls to SetPage, meet in
 * SetCurrentPage, which ignores repeats, tells the listeners and shows or hides the counters. The
 * campaign page works on its own: it checks its buttons at start and after each level change.
 */
#include "screens/menu/MainMenu.h"

#include "engine/core/Time.h"
#include "engine/format/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/controls/JustButton.h"
#include "framework/ui/controls/JustToggle.h"
#include "framework/ui/scroll/HorizontalSnapScrollView.h"
#include "liveops/config/ConfigEvents.h"
#include "liveops/config/Constants.h"
#include "liveops/config/DataConfigCollection.h"
#include "liveops/config/RemoteConfigCollection.h"
#include "liveops/models/ModelEvents.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/counters/CurrencyView.h"
#include "screens/counters/PlayerAvatar.h"
#include "screens/home/PlayButton.h"
#include "screens/hub/LiveOpsUI.h"
#include "screens/toasts/MessagesManager.h"
#include "services/analytics/AnalyticsRecords.h"
#include "services/analytics/Tracker.h"

namespace LiveOps::UI {

using Analytics::Feature_IAP_TRACK;

// --- pages --------------------------------------------------------------------------------------------------

void SnapScrollPage::Show() {
    // Holds the time the page was shown, not a length; Hide subtracts it, so a page shown at 120
    // and hidden at 165 logs 45 seconds. Unscaled time keeps a paused or slowed game from
    // distorting the result.
    m_duration = Engine::Time::unscaledTime();
    const Engine::RectTransform* main = m_Main.Get();
    // Logged only while m_Main is still inactive, so showing a shop page that is already open does
    // not log a second start. The test has to stay ahead of the base Show.
    if (tab == Tab::Shop && main && !main->gameObject()->activeSelf()) {
        Feature_IAP_TRACK record;
        record.placement = Feature_IAP_TRACK::PLACEMENT::_shop;
        record.action_name = Feature_IAP_TRACK::ACTION_NAME::_show;
        record.action_type = Feature_IAP_TRACK::ACTION_TYPE::_start;
        record.view_from = accessFromCurrencyIcon ? "currency_icon" : "menu";
        Analytics::Tracker::LogEvent(record);
    }
    // Good for one visit only. Swipes and tab presses do not pass through SetPage, so a flag left
    // set would mark a later visit of that kind as coming from the currency icon.
    accessFromCurrencyIcon = false;
    SnapScrollItem::Show();
}

void SnapScrollPage::Hide() {
    const Engine::RectTransform* main = m_Main.Get();
    // The counterpart of the test in Show: hiding a shop page whose m_Main is inactive logs no
    // end. It has to run before the base Hide.
    if (tab == Tab::Shop && main && main->gameObject()->activeSelf()) {
        Feature_IAP_TRACK record;
        record.placement = Feature_IAP_TRACK::PLACEMENT::_shop;
        record.action_name = Feature_IAP_TRACK::ACTION_NAME::_end;
        record.action_type = Feature_IAP_TRACK::ACTION_TYPE::_end;
        record.duration = Engine::NumberFormat::ToString(Engine::Time::unscaledTime() - m_duration);
        Analytics::Tracker::LogEvent(record);
    }
    m_duration = 0.0f;
    SnapScrollItem::Hide();
}

// --- menu ---------------------------------------------------------------------------------------------------

namespace {
// Uses activeSelf, so a page still counts as present while a parent object, such as the menu, is
// hidden.
bool PageLive(const MainPage& page) {
    const SnapScrollPage* content = page.content.Get();
    return page.active && content != nullptr && content->gameObject()->activeSelf();
}
} // namespace

void MainMenu::Start() {
    if (Zandu::UI::JustButton* setting = m_btnSetting.Get()) {
        setting->onClick.Add([] {
            if (LiveOpsUI* hub = LiveOpsUI::Instance()) hub->ShowPanelSetting();
        });
        // Until the settings popup is built the gear stays hidden, so it never looks alive and does nothing.
        const LiveOpsUI* hub = LiveOpsUI::Instance();
        if (hub == nullptr || !hub->Has(hub->popupSettings)) setting->gameObject()->SetActive(false);
    }
    if (CurrencyView* coins = m_coinView.Get()) {
        if (Zandu::UI::JustButton* button = coins->m_btnSelect.Get()) {
            // Passing true marks the shop visit as coming from the currency icon, which Show
            // reports in its record.
            button->onClick.Add([self = Engine::Ref<MainMenu>(this)] {
                if (MainMenu* menu = self.Get()) menu->SetPage(MenuTab::Shop, true);
            });
        }
    }
    Init();
}

void MainMenu::Init() {
    // Runs before the toggle listeners are added, so choosing the first page does not start a
    // scroll from here; the loop below places the scroll on the page whose toggle is on.
    SetPage(MenuTab::Campaign, false);
    Zandu::UI::HorizontalSnapScrollView* scroll = m_mainMenuScrollView.Get();
    const Engine::Ref<MainMenu> self(this);
    for (std::size_t i = 0; i < m_tabContents.size(); ++i) {
        MainPage& page = m_tabContents[i];
        Zandu::UI::JustToggle* toggle = page.toggle.Get();
        if (toggle == nullptr) continue;
        if (!PageLive(page)) {
            // Every tab whose page comes later says so (not only the first).
            toggle->isLocked = true;
            toggle->onClickOnLock = [] {
                if (MessagesManager* messages = MessagesManager::Instance()) messages->ShowToast(kComingSoon);
            };
            // A locked tab gets no value listener, so it cannot ask the scroll for a missing page.
            // The lock is decided once here, while TabLocked checks the page afresh.
            continue;
        }
        if (toggle->IsOn() && scroll) {
            // The scroll may not have collected its pages yet: it then starts on this one.
            scroll->m_StartIndex = page.content->transform()->GetSiblingIndex();
            scroll->MoveToItem(page.content.Get(), true);
        }
        // Captures the index and a Ref, not the `page` reference, and checks both when called, so
        // a destroyed menu or a shortened list does no harm. Switching off is ignored; only the
        // tab that comes on moves the scroll.
        toggle->onValueChanged.Add([self, i](bool on) {
            MainMenu* menu = self.Get();
            if (!on || menu == nullptr || i >= menu->m_tabContents.size()) return;
            if (Zandu::UI::HorizontalSnapScrollView* view = menu->m_mainMenuScrollView.Get())
                view->MoveToItem(menu->m_tabContents[i].content.Get(), false);
        });
    }
    if (scroll) scroll->onIndexChanged.Add([self](int index) {
        if (MainMenu* menu = self.Get()) menu->OnIndexChanged(index);
    });
}

void MainMenu::OnIndexChanged(int index) {
    Zandu::UI::HorizontalSnapScrollView* scroll = m_mainMenuScrollView.Get();
    if (scroll == nullptr || index < 0 || index >= scroll->TotalItems()) return;
    // A scroll item that is not a SnapScrollPage has no tab, so reaching it changes nothing.
    const auto* page = dynamic_cast<const SnapScrollPage*>(scroll->Items()[static_cast<std::size_t>(index)].Get());
    if (page == nullptr) return;
    SetCurrentPage(page->tab);
    for (MainPage& entry : m_tabContents) {
        if (entry.content.Get() != page) continue;
        // If this switches the toggle on, its listener from Init asks the scroll for the page it
        // has just reported, so the two agree.
        if (Zandu::UI::JustToggle* toggle = entry.toggle.Get()) toggle->IsOn(true);
        break;
    }
}

PageCampaign* MainMenu::Campaign() const {
    for (const MainPage& page : m_tabContents)
        if (auto* campaign = dynamic_cast<PageCampaign*>(page.content.Get())) return campaign;
    return nullptr;
}

Engine::Button* MainMenu::PlayButtonShown() const {
    const PageCampaign* campaign = Campaign();
    const Quenza::Gulmora::Home::PlayButton* play = campaign ? campaign->playButton.Get() : nullptr;
    if (play == nullptr) return nullptr;
    // Takes the first look that is active in the hierarchy. When the campaign page is hidden none
    // of them is, and the result is null even though the button exists.
    for (const auto& look : {play->m_playButton, play->m_playButtonHard, play->m_playButtonSuperHard})
        if (look && look->activeInHierarchy()) return look->GetComponentInChildren<Engine::Button>();
    return nullptr;
}

// Finds only pages that are present, so null means either an unknown tab or one whose page is
// inactive. The result points into m_tabContents and must not be kept across a change to that
// list.
MainPage* MainMenu::GetPage(MenuTab tab) {
    for (MainPage& page : m_tabContents)
        if (PageLive(page) && page.content->tab == tab) return &page;
    return nullptr;
}

bool MainMenu::TabLocked(MenuTab tab) const {
    for (const MainPage& page : m_tabContents) {
        if (page.content && page.content->tab == tab) return !PageLive(page);
    }
    // A tab with no page in the list counts as locked.
    return true;
}

void MainMenu::SetPage(MenuTab tab, bool accessFromIcon) {
    for (const MainPage& page : m_tabContents) {
        const Zandu::UI::JustToggle* toggle = page.toggle.Get();
        // Without the m_pageSet test, a toggle already on at startup would end the first call
        // here, and SetCurrentPage would never set up the counters or tell the listeners.
        if (toggle && toggle->IsOn() && page.content && page.content->tab == tab && m_pageSet) return;
    }
    MainPage* page = GetPage(tab);
    // A page that is not there is never asked for by the game; nothing changes.
    if (page == nullptr) return;
    SetCurrentPage(tab);
    // Has to be set before the toggle comes on: that starts the move to the page, whose Show reads
    // the flag and clears it.
    page->content->accessFromCurrencyIcon = accessFromIcon;
    if (Zandu::UI::JustToggle* toggle = page->toggle.Get()) toggle->IsOn(true);
}

void MainMenu::SetCurrentPage(MenuTab page) {
    // One tab change can arrive twice, from SetPage and again from the scroll's index report; only
    // the first gets past this line. m_pageSet lets the very first call through even if
    // m_currentPage already holds that value.
    if (m_pageSet && page == m_currentPage) return;
    // Stored before the listeners are told, so one that reads the current page gets the new one.
    m_pageSet = true;
    m_currentPage = page;
    onPageChanged.Invoke(page);
    // The coin counter goes by the tab's enum value: it shows below 3 and hides from 3 up, so
    // reordering MenuTab changes where it appears.
    const int value = static_cast<int>(page);
    if (CurrencyView* coins = m_coinView.Get()) {
        // The add icon leads to the shop, so it shows only while there is a shop page to go to.
        if (Engine::GameObject* add = coins->iconAdd.Get()) add->SetActive(page != MenuTab::Shop && GetPage(MenuTab::Shop));
        coins->gameObject()->SetActive(value < 3);
    }
    if (LiveView* lives = m_liveView.Get()) lives->gameObject()->SetActive(page == MenuTab::Campaign);
    if (PlayerAvatar* avatar = m_avatar.Get()) avatar->gameObject()->SetActive(page == MenuTab::Campaign);
}

// --- campaign page ------------------------------------------------------------------------------------------

void PageCampaign::Start() {
    m_levelChanged = Zandu::EventDispatcher::Subscribe<Config::LevelChangedEvent>(
        [this](const Config::LevelChangedEvent& e) { OnLevelChanged(e); });
    m_collectionEnd = Zandu::EventDispatcher::Subscribe<Config::CollectionEndEvent>(
        [this](const Config::CollectionEndEvent& e) { OnCollectionEnd(e); });
    if (Engine::Button* play = m_btnPlay.Get()) {
        play->onClick.Add([] {
            if (LiveOpsUI* hub = LiveOpsUI::Instance()) hub->ShowPopupStartGame();
        });
    }
    // Right from the first frame, not only after the first stage.
    CheckAvailableFeatures();
}

// Both handlers capture a bare `this`, so the subscriptions must not outlive the page.
void PageCampaign::OnDestroy() {
    m_levelChanged.Reset();
    m_collectionEnd.Reset();
}

void PageCampaign::OnLevelChanged(const Config::LevelChangedEvent&) { CheckAvailableFeatures(); }

// Hides the bar at once without checking the other buttons again. A later full check goes by the
// quest record's collection.end instead.
void PageCampaign::OnCollectionEnd(const Config::CollectionEndEvent&) {
    if (Engine::GameObject* bar = m_collectionItemBar.Get()) bar->SetActive(false);
}

// Sets each feature button from the save and the configuration, so it can be run at any time. A
// missing record or configuration turns the buttons that need it off, and without a player the
// level counts as 1, which fails the `level > 2` tests.
void PageCampaign::CheckAvailableFeatures() {
    auto* saves = Data::SaveDataCollection::Instance();
    const Data::PlayerData* player = saves ? saves->player.data.get() : nullptr;
    const int level = player ? player->Level() : 1;
    const auto* quests = saves ? saves->quest.data.get() : nullptr;
    const auto* reward = saves ? saves->reward.data.get() : nullptr;
    const Config::DataConfigCollection* config = Config::DataConfigCollection::Instance();
    Config::RemoteConfigCollection* remote = config ? config->remote : nullptr;
    // Returns true only if the button exists and was switched on, so the pack checks below run
    // only for a button on display.
    const auto set = [](Engine::Ref<Engine::GameObject>& button, bool on) {
        if (Engine::GameObject* object = button.Get()) object->SetActive(on);
        return on && button;
    };
    set(m_btnDailyReward, level > 2);
    set(m_collectionItemBar, level >= Constants::LEVEL_UNLOCK_HOME && quests && !quests->collection.end);
    set(m_btnPiggy, level >= Constants::LEVEL_UNLOCK_PIGGY && reward && reward->piggy.cooldown <= 0);
    set(m_btnAdRw, level >= Constants::LEVEL_UNLOCK_ONLINE_RW && config && config->freeCoinEnabled);
    const auto quest = remote ? remote->GetDailyQuestFeature() : nullptr;
    set(m_dailyQuestButton, level > 2 && quest && quest->enabled);
    const auto race = remote ? remote->GetRaceFeature() : nullptr;
    set(m_btnRace, race && race->enabled && saves && saves->competition.CanJoinRacing(3));
    // The unlock level comes from the remote configuration: with a pack level of 5, a player at 4
    // sees no button and one at 5 does. The validate callback is optional and runs only after its
    // button is on.
    const auto beginner = remote ? remote->GetBeginnerPack() : nullptr;
    if (set(m_btnBeginnerPack, beginner && beginner->enabled && level >= beginner->level) && validateBeginnerPack)
        validateBeginnerPack();
    const auto doublePack = remote ? remote->GetDoublePack() : nullptr;
    if (set(m_btnDoublePack, doublePack && doublePack->enabled && level >= doublePack->level) && validateDoublePack)
        validateDoublePack();
}

} // namespace LiveOps::UI
