/*
 * Builds the leaderboard page as a tree of UI nodes and hands its widgets to the page component,
 * which gets them through its fields. BuildPageLeaderboard first makes the page, the tabs and the
 * two contents, one for world and country and one for weekly, using the local helpers for rows,
 * lists, tabs and podium places. It then adds the page to the menu and hangs a notice on the tab
 * that leads to it. The two last functions offer the same row and list to other screens.
 */
#include "screens/leaderboard/LeaderboardBuilder.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "screens/art/UIKit.h"
#include "screens/leaderboard/LeaderboardArt.h"
#include "screens/leaderboard/LeaderboardNotification.h"
#include "screens/leaderboard/PageLeaderboard.h"
#include "screens/menu/MenuBuilder.h"

namespace LiveOps::UI {

using Engine::Color;
using Engine::Vector2;
namespace UIKit = Quenza::Gulmora::UIKit;
namespace Palette = Quenza::Gulmora::UIKit::Palette;

namespace {

// The row's panel is made 8 units lower than this, 76, which leaves a gap between rows although
// the list's own spacing is 0.
constexpr float kRowHeight = 84.0f;
constexpr float kRowWidth = 480.0f;

// Gives null when the component's transform is not a RectTransform.
Engine::RectTransform* RectOf(Engine::Component* c) { return dynamic_cast<Engine::RectTransform*>(c->transform()); }

/// Avatar picture and frame at `size`, centred at `position` under `parent`.
void MakeAvatar(Engine::Transform* parent, Vector2 anchor, Vector2 position, float size, Engine::Ref<Engine::Image>& avatar,
                Engine::Ref<Engine::Image>& frame) {
    // The picture is 82 percent of the frame's size: a 62 unit frame gets a picture of about 50.8,
    // leaving 5.6 on each side. Both images are handed back through the reference parameters.
    avatar = UIKit::MakeImage("Avatar", parent, UIKit::DiscSprite(), Color::white(), anchor, position, Vector2(size * 0.82f, size * 0.82f));
    frame = UIKit::MakeImage("Frame", parent, UIKit::DiscSprite(), Color::white(), anchor, position, Vector2(size, size));
}

/// One standings row under `parent`: medal or place, avatar, name, level; the own row has its mark.
LeaderboardRecordView* MakeRow(const std::string& name, Engine::Transform* parent, Vector2 anchor, Vector2 position) {
    Engine::Image* body = UIKit::MakePanel(name, parent, Palette::Paper, anchor, position, Vector2(kRowWidth, kRowHeight - 8.0f));
    auto* row = body->gameObject()->AddComponent<LeaderboardRecordView>();
    Engine::Transform* t = body->transform();
    // Created before the other children, so the medal, avatar and texts are drawn over it. It is
    // 472 by 68 inside a 480 by 76 panel, which leaves a rim of 4.
    Engine::Image* mark = UIKit::MakeImage("Highlight", t, UIKit::PanelSprite(), Color(1.0f, 0.86f, 0.35f, 1.0f),
                                           Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(kRowWidth - 8.0f, kRowHeight - 16.0f));
    row->m_highlight = mark->gameObject();
    row->m_imgRankIcon = UIKit::MakeImage("RankIcon", t, LeaderboardArt::Medals()[0], Color::white(), Vector2(0.0f, 0.5f), Vector2(42, 0), Vector2(58, 58));
    // The row gets the three medals to choose from; the first one set above is only the starting
    // picture. The medal and the place number share the same spot at the row's left end.
    row->m_sptRanks = LeaderboardArt::Medals();
    row->m_txtRank = UIKit::MakeLabel("Rank", t, "", 24, Vector2(0.0f, 0.5f), Vector2(46, 0), Vector2(84, 40), Palette::Ink);
    MakeAvatar(t, Vector2(0.0f, 0.5f), Vector2(126, 0), 62.0f, row->m_imgAvatar, row->m_imgAvatarFrame);
    // Offsets are measured to the middle of each part. The name spans 167 to 357 from the left and
    // the score starts at 374, so widening one means moving the other.
    row->m_txtName = UIKit::MakeLabel("Name", t, "", 26, Vector2(0.0f, 0.5f), Vector2(262, 0), Vector2(190, 40), Palette::Ink);
    row->m_txtScore = UIKit::MakeLabel("Score", t, "", 28, Vector2(1.0f, 0.5f), Vector2(-56, 0), Vector2(100, 40), Palette::Header);
    return row;
}

/// A vertical recycling list filling `rect`, its row template inside it.
Zandu::UI::OptimizedVerticalScrollView* MakeList(Engine::RectTransform* rect) {
    rect->gameObject()->AddComponent<Engine::RectMask2D>();
    // A fully transparent image still receives pointer input, so a drag that starts between rows
    // or on empty space also scrolls the list.
    auto* hit = rect->gameObject()->AddComponent<Engine::Image>();
    hit->SetColor(Color(1, 1, 1, 0));
    hit->raycastTarget = true;
    auto* scroll = rect->gameObject()->AddComponent<Engine::ScrollRect>();
    scroll->horizontal = false;
    // Clamped stops the content at its ends instead of letting it spring past them.
    scroll->movementType = Engine::ScrollRect::MovementType::Clamped;
    scroll->viewport = rect;
    // The recycling list expects its container centred in the viewport, pivot at the centre.
    Engine::RectTransform* box = UIKit::Node("Content", rect, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(kRowWidth, kRowHeight));
    scroll->content = box;
    // The template hangs under the viewport, not under the content, so it is not part of what
    // scrolls.
    LeaderboardRecordView* tpl = MakeRow("Row", rect, Vector2(0.5f, 0.5f), Vector2::zero());
    auto* list = rect->gameObject()->AddComponent<Zandu::UI::OptimizedVerticalScrollView>();
    list->scrollView = scroll;
    list->container = box;
    list->prefab = tpl;
    list->spacing = 0.0f;
    return list;
}

/// A tab toggle: a blue pill, gold while on, with its name.
Zandu::UI::JustToggle* MakeTab(const std::string& name, Engine::Transform* parent, Engine::ToggleGroup* group, Vector2 position,
                               const std::string& text) {
    Engine::Image* pill = UIKit::MakePanel(name, parent, Palette::Blue, Vector2(0.5f, 1.0f), position, Vector2(160, 56));
    pill->raycastTarget = true;
    // This image has the pill's full size, so it hides the blue while the tab is on. The label is
    // created after it and stays readable in both states.
    Engine::Image* on = UIKit::MakeImage("On", pill->transform(), UIKit::PanelSprite(), Palette::Orange, Vector2(0.5f, 0.5f),
                                         Vector2::zero(), Vector2(160, 56));
    UIKit::MakeLabel("Label", pill->transform(), text, 26, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(150, 44));
    auto* toggle = pill->gameObject()->AddComponent<Zandu::UI::JustToggle>();
    toggle->targetGraphic = pill;
    // No transition time: the tab changes its look at once.
    toggle->tweenTime = 0.0f;
    toggle->contentsActive.push_back(RectOf(on));
    // Sharing one group makes the three tabs exclude each other.
    toggle->SetGroup(group);
    return toggle;
}

/// One podium place: avatar, name, level and a gift button, higher for a better place.
LeaderboardTopRecordView* MakeTop(Engine::Transform* parent, int place, Vector2 position) {
    // Only first place has a gold stand. `place` must be 1 to 3, because it also picks the medal
    // at index place - 1.
    Engine::Image* stand = UIKit::MakePanel("Top" + std::to_string(place), parent, place == 1 ? Palette::Gold : Palette::Paper,
                                            Vector2(0.5f, 1.0f), position, Vector2(150, 170));
    auto* view = stand->gameObject()->AddComponent<LeaderboardTopRecordView>();
    Engine::Transform* t = stand->transform();
    // Made first so that it lies behind the avatar and texts. It is 4 units smaller than the stand
    // each way, leaving a rim of 2.
    Engine::Image* selected = UIKit::MakeImage("Selected", t, UIKit::PanelSprite(), Color(1.0f, 0.55f, 0.2f, 0.6f),
                                               Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(146, 166));
    view->m_imgSelected = selected->gameObject();
    MakeAvatar(t, Vector2(0.5f, 1.0f), Vector2(0, -46), 72.0f, view->m_imgAvatar, view->m_imgAvatarFrame);
    UIKit::MakeImage("Medal", t, LeaderboardArt::Medals()[static_cast<std::size_t>(place - 1)], Color::white(), Vector2(0.0f, 1.0f),
                     Vector2(22, -18), Vector2(46, 46));
    // The lower half is stacked upwards from the stand's bottom edge: gift at 20, level at 47,
    // name at 72. Their heights of 38, 28 and 30 leave little room between them.
    view->m_txtName = UIKit::MakeLabel("Name", t, "", 22, Vector2(0.5f, 0.0f), Vector2(0, 72), Vector2(144, 30), Palette::Ink);
    view->m_txtScore = UIKit::MakeLabel("Score", t, "", 20, Vector2(0.5f, 0.0f), Vector2(0, 47), Vector2(144, 28), Palette::Header);
    Engine::Image* gift = UIKit::MakeImage("BtnReward", t, LeaderboardArt::GiftSprite(), Color::white(), Vector2(0.5f, 0.0f), Vector2(0, 20), Vector2(38, 38));
    // The image must take pointer input, or the button on it would never be pressed.
    gift->raycastTarget = true;
    auto* button = gift->gameObject()->AddComponent<Zandu::UI::JustButton>();
    button->targetGraphic = gift;
    view->m_btnShowReward = button;
    return view;
}

} // namespace

// Returns null without a menu, since the page is built under the menu's transform.
PageLeaderboard* BuildPageLeaderboard(MainMenu* menu) {
    if (menu == nullptr) return nullptr;
    Engine::RectTransform* root = UIKit::Node("PageLeaderboard", menu->transform(), Vector2(0.0f, 0.5f), Vector2::zero(), UIKit::kReference);
    auto* page = root->gameObject()->AddComponent<PageLeaderboard>();
    page->tab = MenuTab::Leaderboard;
    Engine::RectTransform* main = UIKit::Fill("Main", root);
    page->m_Main = main;
    UIKit::MakeLabel("Title", main, "Leaderboard", 56, Vector2(0.5f, 1.0f), Vector2(0, -150), Vector2(500, 70), Palette::Gold);

    // The message is a sibling of the Available node, not its child, so it can stay visible while
    // the standings are hidden.
    page->m_txtConnectionError = UIKit::MakeLabel("Message", main, "", 34, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(460, 120));
    Engine::RectTransform* available = UIKit::Fill("Available", main);
    page->m_available = available->gameObject();

    // The group has to exist before the tabs, as each one joins it while being made.
    auto* group = available->gameObject()->AddComponent<Engine::ToggleGroup>();
    // The tabs are 160 wide and 170 apart, which leaves gaps of 10 and a strip of 500 in all, from
    // -250 to 250.
    page->m_tabWorldLb = MakeTab("TabWorld", available, group, Vector2(-170, -222), "World");
    page->m_tabCountryLb = MakeTab("TabCountry", available, group, Vector2(0, -222), "Country");
    page->m_tabWeeklyLb = MakeTab("TabWeekly", available, group, Vector2(170, -222), "Weekly");

    // World and country: the region, the list between the tabs and the tab bar, the pinned own row under it.
    Engine::RectTransform* global = UIKit::Fill("Global", available);
    page->m_globalContent = global->gameObject();
    page->m_txtRegionName = UIKit::MakeLabel("Region", global, "", 24, Vector2(0.5f, 1.0f), Vector2(0, -276), Vector2(400, 34));
    // From under the region name (295 from the top) to the pinned own row (245 from the bottom).
    Engine::RectTransform* globalList = UIKit::Node("GlobalList", global, Vector2(0.5f, 0.5f), Vector2(0, -30), Vector2(kRowWidth + 20, 420));
    page->m_globalLbScrollView = MakeList(globalList);
    // The player's own row is built like the list's rows but sits outside the list, so it stays in
    // place while the others scroll.
    page->m_myLeaderboardRecordView = MakeRow("MyRecord", global, Vector2(0.5f, 0.0f), Vector2(0, 200));

    // Weekly: the countdown, the podium, the places after it and the claim area.
    Engine::RectTransform* weekly = UIKit::Fill("Weekly", available);
    page->m_weeklyContent = weekly->gameObject();
    Engine::Image* countdown = UIKit::MakePanel("Countdown", weekly, Palette::Header, Vector2(0.5f, 1.0f), Vector2(0, -280), Vector2(220, 40));
    page->m_txtDuration = UIKit::MakeLabel("Duration", countdown->transform(), "", 24, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(210, 36));
    Zandu::UI::JustButton* info = UIKit::MakeImage("BtnInfo", weekly, UIKit::DiscSprite(), Palette::Blue, Vector2(0.5f, 1.0f),
                                                   Vector2(140, -280), Vector2(40, 40))->gameObject()->AddComponent<Zandu::UI::JustButton>();
    page->m_btnWeeklyLbInfo = info;
    // Stored by place, with index 0 for the first, although on screen second place stands to the
    // left and third to the right. The stands are 150 wide and 160 apart, and each lower place is
    // set a little further down.
    page->m_top3RecordViews = {MakeTop(weekly, 1, Vector2(0, -400)), MakeTop(weekly, 2, Vector2(-160, -415)),
                               MakeTop(weekly, 3, Vector2(160, -420))};
    // From under the podium (515 from the top) to the tab bar.
    Engine::RectTransform* weeklyList = UIKit::Node("WeeklyList", weekly, Vector2(0.5f, 0.5f), Vector2(0, -185), Vector2(kRowWidth + 20, 300));
    page->m_weeklyLbScrollView = MakeList(weeklyList);
    Engine::RectTransform* claimArea = UIKit::Node("ClaimArea", weekly, Vector2(0.5f, 0.0f), Vector2(0, 200), Vector2(240, 70));
    Engine::Image* claimBody = UIKit::MakePanel("BtnClaim", claimArea, Palette::Green, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(220, 64));
    claimBody->raycastTarget = true;
    UIKit::MakeLabel("Label", claimBody->transform(), PageLeaderboard::kClaim, 30, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(200, 50));
    auto* claim = claimBody->gameObject()->AddComponent<Zandu::UI::SimpleTMPButton>();
    claim->targetGraphic = claimBody;
    page->m_btnClaimWeekly = claim;
    // The claim button sits on a node of its own so the area's show and hide leave the button's state alone.
    claimArea->gameObject()->SetActive(false);
    // Weekly starts hidden and the global content stays on, so the two, which share the same area,
    // do not overlap at the start.
    weekly->gameObject()->SetActive(false);

    // This has to come before the loop below, which looks through the menu's tab entries for the
    // one whose content is this page.
    AddMenuPage(menu, page);

    // The tab's notice: a red dot at the icon's corner, and the box of a changed weekly place.
    for (const MainPage& entry : menu->m_tabContents) {
        Zandu::UI::JustToggle* toggle = entry.toggle.Get();
        // Entries without a toggle and those of other pages are skipped. If none matches, no
        // notice is made and the page is still returned.
        if (toggle == nullptr || entry.content.Get() != page) continue;
        auto* notice = toggle->gameObject()->AddComponent<LeaderboardNotification>();
        notice->menu = menu;
        notice->m_imgLeaderboard = RectOf(toggle);
        Engine::Image* dot = UIKit::MakeImage("Noti", toggle->transform(), UIKit::DiscSprite(), Palette::Red, Vector2(0.5f, 0.5f),
                                              Vector2(30, 26), Vector2(22, 22));
        // The dot lies over the tab, so it must let taps through to the toggle.
        dot->raycastTarget = false;
        notice->m_noti = dot->gameObject();
    }
    return page;
}

// MakeRow is local to this file; this passes the call on so that rows elsewhere look the same as
// the page's own.
LeaderboardRecordView* BuildLeaderboardRow(const std::string& name, Engine::Transform* parent, Vector2 anchor, Vector2 position) {
    return MakeRow(name, parent, anchor, position);
}

// The given rect becomes the viewport itself and gets the mask, image and scroll components, so it
// should not already carry its own.
Zandu::UI::OptimizedVerticalScrollView* BuildLeaderboardList(Engine::RectTransform* rect) { return MakeList(rect); }

} // namespace LiveOps::UI
