/*
 * Builds the race's screens out of UIKit parts and hooks them into the hub. BuildRaceScreens is
 * the way in: it makes the introduction popup and, given a campaign page, the race button at once,
 * while for the race screen and the join popup it registers functions that build their templates
 * and tells the hub their names and parent. The popups share MakePopupRoot for the dimmer, body,
 * title and close button. The builders wire a view by storing its parts in its public fields, so a
 * part has to exist before it is assigned. The bottom strip is handed back as a function that
 * makes one under a given parent.
 */
#include "screens/race/RaceBuilder.h"

#include <string>

#include "engine/assets/Addressables.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/ComponentRef.h"
#include "screens/art/UIKit.h"
#include "screens/boosters/ItemArt.h"
#include "screens/hub/LiveOpsUI.h"
#include "screens/menu/MainMenu.h"
#include "screens/race/PanelRace.h"
#include "screens/race/PopupRaceStart.h"
#include "screens/race/RaceArt.h"
#include "screens/race/RaceBottomUI.h"
#include "screens/race/RaceButton.h"
#include "screens/race/RaceLaneUI.h"

namespace LiveOps::UI {

using Engine::Color;
using Engine::Vector2;
namespace UIKit = Quenza::Gulmora::UIKit;
namespace Palette = Quenza::Gulmora::UIKit::Palette;
namespace ItemArt = Quenza::Gulmora::ItemArt;

namespace {

// BuildPanelRaceTemplate sets the lanes 112 apart, which leaves a gap of 8 between them; change
// the height and that step together.
constexpr Vector2 kLane(480.0f, 104.0f);

/// A full-screen popup root under `parent` (a prefab root when `parent` is null) with its dimmer, and its body.
template <class P>
P* MakePopupRoot(const std::string& name, Engine::Transform* parent, Vector2 bodySize, const std::string& title, Color band,
                 Engine::Image*& body) {
    Engine::RectTransform* root = nullptr;
    if (parent) {
        root = UIKit::Fill(name, parent);
    } else {
        root = Engine::GameObject::CreatePrefab(name)->AddComponent<Engine::RectTransform>();
        // Anchors in opposite corners with a zero size delta make the root as large as whatever
        // parent it is put under.
        root->SetAnchorMin(Vector2::zero());
        root->SetAnchorMax(Vector2::one());
        root->SetSizeDelta(Vector2::zero());
    }
    // Switched off before the popup component is added, so that the component is not enabled while
    // its fields are still empty.
    root->gameObject()->SetActive(false);
    Engine::Image* dimmer = root->gameObject()->AddComponent<Engine::Image>();
    dimmer->SetColor(Palette::Dimmer);
    // The dimmer takes the taps that miss the body, so they do not reach the screen underneath.
    dimmer->raycastTarget = true;
    P* popup = root->gameObject()->AddComponent<P>();
    // Handed back through the reference parameter, because the caller adds its own content to the
    // body.
    body = UIKit::MakePanel("Body", root, Palette::Paper, Vector2(0.5f, 0.5f), Vector2::zero(), bodySize);
    Engine::Image* header = UIKit::MakeImage("Title", body->transform(), UIKit::PanelSprite(), band, Vector2(0.5f, 1.0f), Vector2(0, -40),
                                             Vector2(bodySize.x, 80));
    // The text is 140 narrower than the body, 70 on each side, to leave room for the close button
    // in the corner while the title stays centred. A body 440 wide gives it 300.
    UIKit::MakeLabel("Text", header->transform(), title, 38.0f, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(bodySize.x - 140, 56));
    // Requires P to have a btnBack field, which PanelController provides.
    popup->btnBack = ItemArt::MakeRoundButton("BtnClose", body->transform(), Palette::Red, UIKit::CrossSprite(), Vector2(1.0f, 1.0f),
                                              Vector2(-14, -14), 62.0f);
    return popup;
}

/// The race introduction: how a round is won and what it pays.
Zandu::UI::PanelController* BuildRaceIntro(Engine::Transform* hubRect) {
    Engine::Image* body = nullptr;
    // The plain controller is enough here: the text is fixed and the close button is the one
    // control, so there are no further fields to wire.
    auto* popup = MakePopupRoot<Zandu::UI::PanelController>("PopupRaceIntro", hubRect, Vector2(440, 520), "How to Race", Palette::Blue, body);
    Engine::Image* car = UIKit::MakeImage("Car", body->transform(), RaceArt::CarSprite(true), Color::white(), Vector2(0.5f, 1.0f),
                                          Vector2(0, -150), Vector2(180, 90));
    car->preserveAspect = true;
    UIKit::MakeLabel("Rules", body->transform(),
                     "Win levels to drive your car forward.\nThe first to reach the goal ends the round.\n"
                     "Finish in the top three to win a chest!\nA round lasts at most four hours.",
                     24.0f, Vector2(0.5f, 0.5f), Vector2(0, -60), Vector2(400, 200), Palette::Ink);
    return popup;
}

/// One lane under `parent` at `position`.
RaceLaneUI* MakeLane(Engine::Transform* parent, int index, Vector2 position) {
    // The index goes into the object's name and nowhere else; where the lane appears is decided by
    // position.
    Engine::RectTransform* rect = UIKit::Node("Lane" + std::to_string(index), parent, Vector2(0.5f, 1.0f), position, kLane);
    auto* lane = rect->gameObject()->AddComponent<RaceLaneUI>();
    Engine::Transform* t = rect;
    // The parts are made from back to front: the start and goal lines over the track, and the car,
    // made further down, over both.
    UIKit::MakeImage("Track", t, RaceArt::LaneSprite(), Color::white(), Vector2(0.0f, 0.5f), Vector2(238, -4), Vector2(316, 76));
    UIKit::MakeImage("StartLine", t, RaceArt::StartLineSprite(), Color::white(), Vector2(0.0f, 0.5f), Vector2(112, -4), Vector2(8, 56));
    UIKit::MakeImage("GoalLine", t, RaceArt::GoalLineSprite(), Color::white(), Vector2(0.0f, 0.5f), Vector2(376, -4), Vector2(14, 56));
    // The two points have the same height and lie 346 - 146 = 200 units apart. The start point
    // matches the position the car is created at below, so move the two together.
    lane->m_carStartPoint = UIKit::Node("CarStart", t, Vector2(0.0f, 0.5f), Vector2(146, -6), Vector2(2, 2));
    lane->m_carGoalPoint = UIKit::Node("CarGoal", t, Vector2(0.0f, 0.5f), Vector2(346, -6), Vector2(2, 2));
    // The avatar in its frame at the lane's head, the place badge over its corner.
    lane->m_imgAvatar = UIKit::MakeImage("Avatar", t, UIKit::DiscSprite(), Color::white(), Vector2(0.0f, 0.5f), Vector2(40, -4), Vector2(56, 56));
    lane->m_imgAvatarFrame = UIKit::MakeImage("Frame", t, UIKit::DiscSprite(), Color::white(), Vector2(0.0f, 0.5f), Vector2(40, -4), Vector2(70, 70));
    lane->m_imgRank = UIKit::MakeImage("Rank", t, RaceArt::RankSprites()[0], Color::white(), Vector2(0.0f, 0.5f), Vector2(16, 26), Vector2(38, 38));
    // The lane gets the complete sets, ordered by place from the first. The first entries used for
    // the images here are just starting pictures.
    lane->m_sptRanks = RaceArt::RankSprites();
    lane->m_sptChests = RaceArt::ChestSprites();
    // The name plate over the track's top edge.
    lane->m_imgName = UIKit::MakeImage("NamePlate", t, RaceArt::NamePlateSprite(false), Color::white(), Vector2(0.0f, 0.5f), Vector2(170, 34),
                                       Vector2(136, 28));
    // Both variants are stored, so one layout serves the player and the opponents; the opponents'
    // plate is the one it starts with.
    lane->m_sptPlayerName = RaceArt::NamePlateSprite(true);
    lane->m_sptNpcName = RaceArt::NamePlateSprite(false);
    lane->m_txtPlayerName = UIKit::MakeLabel("Name", lane->m_imgName->transform(), "", 17.0f, Vector2(0.5f, 0.5f), Vector2::zero(),
                                             Vector2(126, 24), Palette::Ink);
    // The car carries its score over its roof.
    Engine::Image* car = UIKit::MakeImage("Car", t, RaceArt::CarSprite(false), Color::white(), Vector2(0.0f, 0.5f), Vector2(146, -6), Vector2(84, 42));
    // The car's 84 by 42 has the same 2:1 ratio as its canvas, which matters because
    // preserveAspect is not set on this image.
    lane->m_imgCar = car;
    lane->m_sptPlayerCar = RaceArt::CarSprite(true);
    lane->m_sptNpcCar = RaceArt::CarSprite(false);
    // A child of the car, so the score travels with it.
    Engine::Image* bubble = UIKit::MakePanel("ScoreBubble", car->transform(), Palette::Ink, Vector2(0.5f, 0.5f), Vector2(44, 14), Vector2(34, 24));
    lane->m_txtScore = UIKit::MakeLabel("Score", bubble->transform(), "0", 17.0f, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(32, 22));
    // The reward slot at the lane's end.
    Engine::Image* slot = UIKit::MakeImage("Reward", t, RaceArt::RewardBgSprite(false), Color::white(), Vector2(1.0f, 0.5f), Vector2(-42, -2),
                                           Vector2(80, 96));
    // A reference into the lane, so the assignments below fill the lane's own reward part and not
    // a copy.
    RaceLaneUI_Reward& reward = lane->m_reward;
    reward.root = slot->gameObject();
    reward.imgBg = slot;
    reward.myRwBg = RaceArt::RewardBgSprite(true);
    reward.otherRwBg = RaceArt::RewardBgSprite(false);
    reward.imgChest = UIKit::MakeImage("Chest", slot->transform(), RaceArt::ChestSprites()[0], Color::white(), Vector2(0.5f, 0.5f),
                                       Vector2(0, 8), Vector2(64, 56));
    reward.imgChest->preserveAspect = true;
    reward.imgRank = UIKit::MakeImage("Rank", slot->transform(), RaceArt::RankSprites()[0], Color::white(), Vector2(0.0f, 1.0f), Vector2(8, -8),
                                      Vector2(28, 28));
    Zandu::UI::JustButton* claim = ItemArt::MakeButton("BtnClaim", slot->transform(), Palette::Green, Vector2(0.5f, 0.0f), Vector2(0, 16),
                                                       Vector2(76, 30));
    claim->EnableGrey(true);
    Engine::TextLabel* claimText = UIKit::MakeLabel("Claim", claim->transform(), "Claim", 18.0f, Vector2(0.5f, 0.5f), Vector2::zero(),
                                                    Vector2(70, 26));
    reward.btnClaim = claim;
    // Stores the label's object instead of the label, which allows the text to be switched on and
    // off apart from its button.
    reward.txtClaim = claimText->gameObject();
    // The slot starts switched off, so a new lane shows no reward until its object is activated.
    slot->gameObject()->SetActive(false);
    return lane;
}

/// The race screen's template: five lanes under the countdown and the message.
Engine::GameObject* BuildPanelRaceTemplate(Engine::Ref<Zandu::UI::PanelController> intro) {
    Engine::Image* body = nullptr;
    // The null parent selects the prefab branch, and the root stays inactive while the fields
    // below are filled in.
    auto* panel = MakePopupRoot<PanelRace>("PanelRace", nullptr, Vector2(510, 840), "Grand Prix", Palette::Orange, body);
    Engine::Transform* t = body->transform();
    // The introduction was made beforehand under the hub; the panel just refers to it and does not
    // build one of its own.
    panel->m_popupRaceIntro = intro;
    Zandu::UI::JustButton* info = ItemArt::MakeRoundButton("BtnInfo", t, Palette::Blue, nullptr, Vector2(0.0f, 1.0f), Vector2(14, -14), 56.0f);
    UIKit::MakeLabel("I", info->transform(), "i", 34.0f, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(40, 44));
    panel->m_btnInfo = info;
    Engine::Image* box = UIKit::MakePanel("Countdown", t, Palette::Ink, Vector2(0.5f, 1.0f), Vector2(0, -106), Vector2(200, 36));
    panel->m_txtDuration = UIKit::MakeLabel("Duration", box->transform(), "", 24.0f, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(190, 32));
    // Starts hidden, as its label is still empty and would show as a blank dark box.
    box->gameObject()->SetActive(false);
    // The message sits on a dark band, where the golden words of the prize show.
    Engine::Image* band = UIKit::MakePanel("MessageBand", t, Palette::Header, Vector2(0.5f, 1.0f), Vector2(0, -170), Vector2(480, 72));
    panel->m_txtMessage = UIKit::MakeLabel("Message", band->transform(), "", 24.0f, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(460, 64));
    for (int i = 0; i < 5; ++i) {
        // The lanes' positions are -262, -374, -486, -598 and -710 from the body's top. With half
        // a lane, 52, below the last one, the column ends at 762 and so fits the body's 840.
        RaceLaneUI* lane = MakeLane(t, i, Vector2(0, -262.0f - 112.0f * static_cast<float>(i)));
        // Gives the lane a way back to its panel, while m_lanes lists the lanes for the panel from
        // top to bottom.
        lane->m_panelRace = panel;
        panel->m_lanes.push_back(lane);
    }
    // Called after the wiring, so that it runs with the fields and all five lanes in place.
    panel->OnValidate();
    return panel->gameObject();
}

/// The join popup's template: the car, the message, the week's countdown and Join.
Engine::GameObject* BuildPopupRaceStartTemplate() {
    Engine::Image* body = nullptr;
    auto* popup = MakePopupRoot<PopupRaceStart>("PopupRaceStart", nullptr, Vector2(460, 560), "Grand Prix", Palette::Orange, body);
    Engine::Transform* t = body->transform();
    // The track, goal line and car are decoration: none of them is kept in a field. The car stands
    // at -30, short of the goal line at 150.
    UIKit::MakeImage("Track", t, RaceArt::LaneSprite(), Color::white(), Vector2(0.5f, 1.0f), Vector2(0, -172), Vector2(380, 90));
    UIKit::MakeImage("GoalLine", t, RaceArt::GoalLineSprite(), Color::white(), Vector2(0.5f, 1.0f), Vector2(150, -172), Vector2(16, 66));
    Engine::Image* car = UIKit::MakeImage("Car", t, RaceArt::CarSprite(true), Color::white(), Vector2(0.5f, 1.0f), Vector2(-30, -166),
                                          Vector2(150, 75));
    car->preserveAspect = true;
    Engine::Image* band = UIKit::MakePanel("MessageBand", t, Palette::Header, Vector2(0.5f, 0.5f), Vector2(0, -20), Vector2(420, 100));
    popup->m_txtMessage = UIKit::MakeLabel("Message", band->transform(), "", 26.0f, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(400, 90));
    Engine::Image* box = UIKit::MakePanel("Countdown", t, Palette::Ink, Vector2(0.5f, 0.0f), Vector2(0, 150), Vector2(240, 40));
    popup->m_txtDuration = UIKit::MakeLabel("Duration", box->transform(), "", 24.0f, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(230, 34));
    Zandu::UI::JustButton* join = ItemArt::MakeButton("BtnJoin", t, Palette::Green, Vector2(0.5f, 0.0f), Vector2(0, 70), Vector2(240, 80));
    UIKit::MakeLabel("Label", join->transform(), "Join", 36.0f, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(200, 56));
    popup->m_btnJoin = join;
    // Has to come after the message, countdown and join button are assigned, as in the race
    // screen's template.
    popup->OnValidate();
    return popup->gameObject();
}

/// The race button: the flag on a paper card, the badge, and the status box under it.
RaceButton* BuildRaceButton(Engine::Transform* page) {
    Zandu::UI::JustButton* press = ItemArt::MakeButton("RaceButton", page, Palette::Paper, Vector2(0.0f, 1.0f), Vector2(78, -462), Vector2(112, 112));
    // Made inactive so that its first enable comes once its parts are wired.
    press->gameObject()->SetActive(false);
    // Goes on the same object as the button itself, so m_btnOpen refers to a component beside it
    // and switching the object off hides both.
    auto* button = press->gameObject()->AddComponent<RaceButton>();
    button->m_btnOpen = press;
    Engine::Transform* t = press->transform();
    Engine::Image* flag = UIKit::MakeImage("Icon", t, RaceArt::FlagSprite(), Color::white(), Vector2(0.5f, 0.5f), Vector2(0, 8), Vector2(84, 84));
    flag->preserveAspect = true;
    Engine::Image* box = UIKit::MakePanel("Status", t, Palette::Ink, Vector2(0.5f, 0.0f), Vector2(0, 4), Vector2(120, 30));
    button->look.status = UIKit::MakeLabel("Duration", box->transform(), "", 18.0f, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(116, 28));
    Engine::Image* badge = UIKit::MakePanel("Start", t, Palette::Red, Vector2(1.0f, 1.0f), Vector2(-14, -10), Vector2(64, 30));
    UIKit::MakeLabel("Label", badge->transform(), "Start", 18.0f, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(60, 26));
    button->look.badge = badge->gameObject();
    // The tone root is the whole button, while the icon has a grey picture of its own. Both icon
    // sprites are stored so that the look can change in either direction.
    button->look.toneRoot = press->gameObject();
    button->look.icon = flag;
    button->look.iconSprite = RaceArt::FlagSprite(false);
    button->look.greyIconSprite = RaceArt::FlagSprite(true);
    UIKit::MakeLabel("Title", t, "Race", 20.0f, Vector2(0.5f, 1.0f), Vector2(0, 12), Vector2(110, 24), Palette::Ink);
    press->gameObject()->SetActive(true);
    return button;
}

} // namespace

RaceScreens BuildRaceScreens(LiveOpsUI& hub, Engine::Transform* hubRect, PageCampaign* campaign) {
    // Done first, so that the preset exists before a race message can name it.
    RaceArt::RegisterTextGradients();
    // Built right away and held in a Ref that the function below captures by value, so each race
    // screen template it builds points to this same popup.
    const Engine::Ref<Zandu::UI::PanelController> intro(BuildRaceIntro(hubRect));
    // The name at the end is the one the ComponentRef below is given; keep the two alike. The same
    // goes for the join popup's pair.
    Engine::Addressables::RegisterTemplate("ui/PanelRace", [intro] { return BuildPanelRaceTemplate(intro); }, {}, "PanelRace");
    hub.abPanelRace.reference = Zandu::Data::ComponentRef<Zandu::UI::PanelController>("PanelRace");
    // Makes the hub's rect the parent for the race screen, the same one the introduction popup is
    // built under.
    hub.abPanelRace.parent = hubRect;
    Engine::Addressables::RegisterTemplate("ui/PopupRaceStart", [] { return BuildPopupRaceStartTemplate(); }, {}, "PopupRaceStart");
    hub.abPopupRaceStart.reference = Zandu::Data::ComponentRef<Zandu::UI::PanelController>("PopupRaceStart");
    hub.abPopupRaceStart.parent = hubRect;
    // The hub's placement goes to a race screen; any other panel to what handled it before.
    hub.rewards.setShowFrom = [previous = hub.rewards.setShowFrom](Zandu::UI::PanelController* panel, const std::string& placement) {
        // The capture is evaluated before the assignment, so previous is the handler that was in
        // place until now, and it may be empty. The cast gives null for a panel of another type,
        // the join popup among them, and those are passed on with their placement.
        if (auto* race = dynamic_cast<PanelRace*>(panel)) race->showFrom = placement;
        else if (previous) previous(panel, placement);
    };

    RaceScreens made;
    // The button lives on the campaign page. Without one it is not built, and made.button keeps
    // its initial value.
    if (campaign) {
        made.button = BuildRaceButton(campaign->transform());
        // The page is given the button's object, so it can refer to the button without knowing the
        // RaceButton type.
        campaign->m_btnRace = made.button->gameObject();
    }
    // Returned as a function and not as a finished strip, so each call makes a separate strip
    // under the parent it is given.
    made.makeBottomUI = [](Engine::Transform* parent) -> Engine::GameObject* {
        RaceBottomUI* strip = BuildRaceBottomUI(parent);
        if (strip == nullptr) return nullptr;
        // The builder leaves the strip hidden. Activating it after the wiring lets OnEnable fill
        // the rows and start the countdown with the parts in place.
        strip->gameObject()->SetActive(true);
        return strip->gameObject();
    };
    return made;
}

} // namespace LiveOps::UI
