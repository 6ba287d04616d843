/*
 * Puts the daily tournament's button on the campaign page at once, but builds its three screens
 * only when the button first opens one. BuildDailyTournamentScreens wires the button and gives it
 * an `open` action; that action fills a shared TournamentPanels through BuildTournamentPanels,
 * picks the standings or the join popup from the saved day and pushes it through the hub. The
 * screens all start in MakePopup, which leaves them hidden, so showing them is PushPanel's part.
 * The stored actions keep the hub, the parent and the screens as Refs and test them before use,
 * because they run long after the building functions have returned.
 */
#include "screens/tournament/TournamentBuilder.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/RectTransform.h"
#include "framework/runtime/TimeHelper.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/art/UIKit.h"
#include "screens/boosters/ItemArt.h"
#include "screens/hub/LiveOpsUI.h"
#include "screens/leaderboard/LeaderboardArt.h"
#include "screens/leaderboard/LeaderboardBuilder.h"
#include "screens/menu/MainMenu.h"
#include "screens/tournament/DailyTournamentButton.h"
#include "screens/tournament/PanelDailyTournament.h"
#include "screens/tournament/PopupDailyTournamentStart.h"

namespace LiveOps::UI {

using Engine::Color;
using Engine::Vector2;
namespace UIKit = Quenza::Gulmora::UIKit;
namespace Palette = Quenza::Gulmora::UIKit::Palette;
namespace ItemArt = Quenza::Gulmora::ItemArt;

namespace {

/// A hidden full-screen popup under `parent` with its dimmer, title band and close button; answers its body.
template <class P>
P* MakePopup(const std::string& name, Engine::Transform* parent, Vector2 bodySize, const std::string& title, Engine::Image*& body) {
    // The root goes inactive before the popup component is added, so the popup is not enabled
    // while its fields are still unset. The callers fill those fields after this returns.
    Engine::RectTransform* root = UIKit::Fill(name, parent);
    root->gameObject()->SetActive(false);
    Engine::Image* dimmer = root->gameObject()->AddComponent<Engine::Image>();
    dimmer->SetColor(Palette::Dimmer);
    // The dimmer covers the whole parent and takes the presses, so nothing underneath reacts while
    // the popup is up.
    dimmer->raycastTarget = true;
    P* popup = root->gameObject()->AddComponent<P>();
    // Handed back through the reference parameter, since the callers hang their own content on the
    // body and not on the root.
    body = UIKit::MakePanel("Body", root, Palette::Paper, Vector2(0.5f, 0.5f), Vector2::zero(), bodySize);
    Engine::Image* band = UIKit::MakeImage("Title", body->transform(), UIKit::PanelSprite(), Palette::Purple, Vector2(0.5f, 1.0f),
                                           Vector2(0, -40), Vector2(bodySize.x, 80));
    // The text is 140 narrower than the band, 70 on each side, to keep a long title off the corner
    // buttons: a 440 wide body leaves it 300.
    UIKit::MakeLabel("Text", band->transform(), title, 34.0f, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(bodySize.x - 140, 56));
    // P must have a `btnBack` member; PanelController itself and the panels derived from it are
    // the types used here.
    popup->btnBack = ItemArt::MakeRoundButton("BtnClose", body->transform(), Palette::Red, UIKit::CrossSprite(), Vector2(1.0f, 1.0f),
                                              Vector2(-14, -14), 62.0f);
    return popup;
}

/// A gold cup: the tournament's picture; in grey for the locked button.
const std::shared_ptr<Engine::Sprite>& CupSprite(bool grey = false) {
    // Draws one version of the cup on a 96 unit square. The parts are mirrored about x = 48 (the
    // handles stand at 22 and 74), and later shapes cover earlier ones, so the bowl hides the
    // inner side of the handles and the highlight comes last.
    static const auto make = [](bool toned) {
        namespace Shapes = Engine::Shapes;
        Engine::ShapePainter p(96);
        p.Outlined(Shapes::Ring(Vector2(22, 34), 11.0f, 3.5f), Palette::Gold, Palette::Ink, 2.5f);
        p.Outlined(Shapes::Ring(Vector2(74, 34), 11.0f, 3.5f), Palette::Gold, Palette::Ink, 2.5f);
        p.Outlined(Shapes::Polygon({Vector2(22, 16), Vector2(74, 16), Vector2(68, 50), Vector2(54, 62), Vector2(42, 62), Vector2(28, 50)}),
                   Palette::Gold, Palette::Ink, 3.0f);
        p.Outlined(Shapes::Box(Vector2(48, 70), Vector2(6, 8)), Palette::Gold, Palette::Ink, 2.5f);
        p.Outlined(Shapes::Box(Vector2(48, 84), Vector2(20, 6), 3.0f), Palette::Orange, Palette::Ink, 3.0f);
        p.Fill(Shapes::Polygon({Vector2(30, 20), Vector2(40, 20), Vector2(38, 46), Vector2(33, 42)}), Color(1.0f, 1.0f, 1.0f, 0.45f));
        // Toning comes after all the painting because it has to reach every part, outlines and
        // highlight included. The two versions also get different sprite names.
        if (toned) p.Grey(0.85f);
        return p.ToSprite(toned ? "tournament_cup_grey" : "tournament_cup");
    };
    // Both versions are drawn together on the first call and kept for the rest of the program,
    // which is why a reference can be returned.
    static const auto colour = make(false), greyed = make(true);
    return grey ? greyed : colour;
}

// Builds the standings panel, still hidden, and hands it the parts it drives. `intro` has to exist
// already, because the panel keeps it as the introduction it can open.
PanelDailyTournament* BuildPanel(Engine::Transform* hubRect, Zandu::UI::PanelController* intro) {
    Engine::Image* body = nullptr;
    auto* panel = MakePopup<PanelDailyTournament>("PanelDailyTournament", hubRect, Vector2(520, 840), "Daily Tournament", body);
    Engine::Transform* t = body->transform();
    panel->m_popupIntroduction = intro;
    Zandu::UI::JustButton* info = ItemArt::MakeRoundButton("BtnInfo", t, Palette::Blue, nullptr, Vector2(0.0f, 1.0f), Vector2(14, -14), 56.0f);
    UIKit::MakeLabel("I", info->transform(), "i", 34.0f, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(40, 44));
    panel->m_btnInfo = info;
    Engine::Image* box = UIKit::MakePanel("Countdown", t, Palette::Ink, Vector2(0.5f, 1.0f), Vector2(0, -106), Vector2(200, 36));
    panel->m_txtDuration = UIKit::MakeLabel("Duration", box->transform(), "", 24.0f, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(190, 32));
    Engine::RectTransform* listRect = UIKit::Node("List", t, Vector2(0.5f, 1.0f), Vector2(0, -408), Vector2(490, 540));
    panel->m_scrollView = BuildLeaderboardList(listRect);
    // The player's own row is a child of the body and not of the list, so it stays in place while
    // the standings scroll.
    panel->m_myRecordView = BuildLeaderboardRow("MyRecord", t, Vector2(0.5f, 0.0f), Vector2(0, 150));
    Zandu::UI::JustButton* claim = ItemArt::MakeButton("BtnClaim", t, Palette::Green, Vector2(0.5f, 0.0f), Vector2(0, 64), Vector2(260, 72));
    panel->m_txtClaim = UIKit::MakeLabel("Label", claim->transform(), "Claim", 32.0f, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(220, 52));
    panel->m_btnClaim = claim;
    // The claim button starts hidden; the panel holds it in m_btnClaim together with its label.
    claim->gameObject()->SetActive(false);
    return panel;
}

/// The tournament's introduction, standings panel and join popup, built under `hubRect` together.
struct TournamentPanels {
    Engine::Ref<Zandu::UI::PanelController> panel, popup;
};

// Creates the three screens in the order their links need: the introduction before the panel that
// refers to it, and the panel before the join action that opens it. The introduction is not
// returned, as it is reached through the panel alone.
TournamentPanels BuildTournamentPanels(const Engine::Ref<LiveOpsUI>& hubRef, Engine::Transform* hubRect) {
    Engine::Image* introBody = nullptr;
    auto* intro = MakePopup<Zandu::UI::PanelController>("PopupDailyTournamentIntro", hubRect, Vector2(440, 480), "Daily Tournament",
                                                        introBody);
    UIKit::MakeImage("Cup", introBody->transform(), CupSprite(), Color::white(), Vector2(0.5f, 1.0f), Vector2(0, -150), Vector2(110, 110));
    UIKit::MakeLabel("Rules", introBody->transform(),
                     "Every level you win scores a point.\nThe day runs from 10:00 to 09:59.\nThe best places win rewards!", 24.0f,
                     Vector2(0.5f, 0.5f), Vector2(0, -70), Vector2(400, 160), Palette::Ink);
    PanelDailyTournament* panel = BuildPanel(hubRect, intro);

    Engine::Image* popupBody = nullptr;
    auto* popup = MakePopup<PopupDailyTournamentStart>("PopupDailyTournamentStart", hubRect, Vector2(440, 480), "Daily Tournament", popupBody);
    Engine::Transform* pt = popupBody->transform();
    UIKit::MakeImage("Cup", pt, CupSprite(), Color::white(), Vector2(0.5f, 1.0f), Vector2(0, -160), Vector2(130, 130));
    UIKit::MakeLabel("Message", pt, "Win levels today and climb the ranks!", 26.0f, Vector2(0.5f, 0.5f), Vector2(0, -24), Vector2(400, 64),
                     Palette::Ink);
    Engine::Image* box = UIKit::MakePanel("Countdown", pt, Palette::Ink, Vector2(0.5f, 0.0f), Vector2(0, 150), Vector2(240, 40));
    popup->m_txtDuration = UIKit::MakeLabel("Duration", box->transform(), "", 24.0f, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(230, 34));
    Zandu::UI::JustButton* join = ItemArt::MakeButton("BtnJoin", pt, Palette::Green, Vector2(0.5f, 0.0f), Vector2(0, 70), Vector2(240, 80));
    UIKit::MakeLabel("Label", join->transform(), "Join", 36.0f, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(200, 56));
    popup->m_btnJoin = join;
    // Captures Refs by value, since the popup keeps this function after the builder's locals are
    // gone. If the hub or the panel no longer exists, joining opens nothing.
    popup->onJoin = [hubRef, panelRef = Engine::Ref<Zandu::UI::PanelController>(panel)] {
        // The local copy is a plain Ref, whereas the capture is const inside a lambda that is not
        // mutable.
        Engine::Ref<Zandu::UI::PanelController> target = panelRef;
        if (LiveOpsUI* live = hubRef.Get(); live && target) live->PushPanel(target, true, true, true);
    };
    // Both are returned as PanelController, the common base, so that one `show` can take either.
    return {Engine::Ref<Zandu::UI::PanelController>(panel), Engine::Ref<Zandu::UI::PanelController>(popup)};
}

} // namespace

DailyTournamentButton* BuildDailyTournamentScreens(LiveOpsUI& hub, Engine::Transform* hubRect, PageCampaign* campaign) {
    // The hub has no opener of its own for these: they go over whatever is shown, the panel kept under its
    // introduction. They are built the first time the button opens one.
    const Engine::Ref<LiveOpsUI> hubRef(&hub);
    // The parent is held as a Ref too, because it is needed only at the first opening and may be
    // gone by then.
    const Engine::Ref<Engine::Transform> parentRef(hubRect);
    // Shared ownership lets every copy of the `open` action see the same set, and lets the action,
    // itself const, fill that set on first use.
    auto panels = std::make_shared<TournamentPanels>();
    const auto show = [hubRef](Engine::Ref<Zandu::UI::PanelController> target) {
        if (LiveOpsUI* live = hubRef.Get(); live && target) live->PushPanel(target, true, true, true);
    };

    // Without a campaign page there is nowhere to put the button, so nothing is created and the
    // caller must expect null.
    if (campaign == nullptr) return nullptr;
    Zandu::UI::JustButton* press = ItemArt::MakeButton("DailyTournamentButton", campaign->transform(), Palette::Paper, Vector2(0.0f, 1.0f),
                                                       Vector2(78, -602), Vector2(112, 112));
    // Made inactive so that its first enable comes once its parts are wired.
    press->gameObject()->SetActive(false);
    auto* button = press->gameObject()->AddComponent<DailyTournamentButton>();
    button->m_btnOpen = press;
    Engine::Transform* t = press->transform();
    button->look.icon = UIKit::MakeImage("Icon", t, CupSprite(), Color::white(), Vector2(0.5f, 0.5f), Vector2(0, 10), Vector2(78, 78));
    // Both pictures are stored in the look, so the button can change between the coloured and the
    // grey cup without drawing again.
    button->look.iconSprite = CupSprite(false);
    button->look.greyIconSprite = CupSprite(true);
    Engine::Image* status = UIKit::MakePanel("Status", t, Palette::Ink, Vector2(0.5f, 0.0f), Vector2(0, 4), Vector2(120, 30));
    button->look.status = UIKit::MakeLabel("Duration", status->transform(), "", 16.0f, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(118, 28));
    Engine::Image* badge = UIKit::MakePanel("Start", t, Palette::Red, Vector2(1.0f, 1.0f), Vector2(-14, -10), Vector2(64, 30));
    UIKit::MakeLabel("Label", badge->transform(), "Start", 18.0f, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(60, 26));
    button->look.badge = badge->gameObject();
    // The tone root is the button's own object, above the icon, status, badge and title alike.
    button->look.toneRoot = press->gameObject();
    UIKit::MakeLabel("Title", t, "Tournament", 20.0f, Vector2(0.5f, 1.0f), Vector2(0, 12), Vector2(130, 24), Palette::Ink);
    // A running or unclaimed day opens the standings; a day whose reward is taken offers the next one.
    button->open = [show, panels, hubRef, parentRef] {
        // Testing the panel is enough, as both Refs are filled together. With no parent the action
        // stops here, leaves the set empty and tries again at the next press.
        if (!panels->panel) {
            Engine::Transform* parent = parentRef.Get();
            if (parent == nullptr) return;
            *panels = BuildTournamentPanels(hubRef, parent);
        }
        const Data::SaveDataCollection* saves = Data::SaveDataCollection::Instance();
        // `day` stays null when the saves or their competition data are not there yet.
        const Data::TournamentData* day = saves && saves->competition.data ? &saves->competition.data->dailyTournament : nullptr;
        const bool over = day == nullptr || day->Duration <= 0;
        // A day with 120 seconds left opens the standings, and so does one at 0 with its reward
        // untaken; at 0 with the reward taken the join popup opens. A missing day counts as over
        // but still gets the standings, and the test of `day` must stay ahead of Rewarded(), which
        // would otherwise be called through null.
        show(over && day && day->Rewarded() ? panels->popup : panels->panel);
    };
    press->gameObject()->SetActive(true);
    return button;
}

} // namespace LiveOps::UI
