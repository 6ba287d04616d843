/*
 * Assembles the screens around a stage, from loading to pause, and wires them to the stage
 * manager. BuildStageScreens settles a shared services object, then passes one StageScreenSet
 * through the Build functions, which create objects under the canvas, attach the panel components,
 * fill in their fields and record them in the set. Small helpers shape the recurring pieces, such
 * as popups, buttons and cost items. Control then runs through callbacks: the manager's events
 * open panels, and panel events come back to start, retry or end the stage. That wiring comes last
 * because it needs the finished panels.
 */
#include "screens/stage/StageScreensBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "framework/ui/controls/JustToggle.h"
#include "framework/ui/widgets/ImageWithTextTMP.h"
#include "game/play/StageManager.h"
#include "game/play/VisualBehaviours.h"
#include "screens/art/UIKit.h"
#include "screens/art/SkeletonFigures.h"
#include "screens/stage/PauseScreens.h"
#include "screens/stage/RetryPanel.h"
#include "screens/stage/LoseOfferCarousel.h"
#include "screens/stage/ScreenLoading.h"
#include "screens/stage/StageLosePanel.h"
#include "screens/stage/StageScreenArt.h"
#include "screens/stage/StartStagePanel.h"
#include "screens/stage/WinPanel.h"
#include "sdk/skeletal/SkeletonGraphic.h"

namespace Quenza::Gulmora {

namespace {

using Engine::Color;
using Engine::Vector2;
namespace Palette = UIKit::Palette;

// The anchor for pieces placed from the middle of their parent. BuildWin also compares against it:
// a child anchored elsewhere, such as a popup's header band, is left out of its re-anchoring.
const Vector2 kCentre(0.5f, 0.5f);
/// Canvas units the lose popup stands above the centre: its foot clears the banner's strip at the bottom.
constexpr float kLoseRise = 20.0f;
/// The lose popup's height with the play-on offer, and for the warning steps; their contents sit lower by the drop.
constexpr float kLoseHeight = 800.0f;
// At 480 units the popup reaches 240 above and below its centre, against 400 with the offer. Give
// up is anchored to the foot, so it moves from 362 below the centre to 202 below it.
constexpr float kLoseStepsHeight = 480.0f;
// The streak icon sits at 120 in its phase and so ends up 60 above the popup's centre. Without the
// drop, the 160-unit icon would reach 200 above the centre and run into the title band of the
// 480-unit popup.
constexpr float kLoseStepDrop = -60.0f;
/// The win popup's height with the wheel, and without it (the stars, the coins and Continue).
constexpr float kWinHeight = 640.0f;
// The coins line hangs 196 below the top edge and Continue stands 40 above the foot. At 340 units
// that puts them 26 and 130 below the centre, and their boxes (40 and 70 high) keep 49 units
// between them; a lower popup eats into that gap.
constexpr float kWinHeightWithoutWheel = 340.0f;

// A screen-wide object under `parent` with a dimmer, hidden or shown.
Engine::RectTransform* Screen(const std::string& name, Engine::Transform* parent, bool dim) {
    // The dimmer has to be the root's first child: popups are added to the root after it and lie
    // over it.
    Engine::RectTransform* root = UIKit::Fill(name, parent);
    if (dim) {
        Engine::Image* dimmer = UIKit::MakeImage(name + " dimmer", root, UIKit::FlatSprite(), Palette::Dimmer, kCentre,
                                                 Vector2(0, 0), Vector2(0, 0));
        Engine::RectTransform* rt = static_cast<Engine::RectTransform*>(dimmer->transform());
        // With the anchors in opposite corners the size counts as an addition to the root's own
        // size. The zero size given at creation is therefore replaced by one 200 units wider and
        // higher than the root.
        rt->SetAnchors(Vector2(0, 0), Vector2(1, 1));
        rt->SetSizeDelta(Vector2(200.0f, 200.0f)); // over the safe area's edges too
        dimmer->raycastTarget = true;              // the stage below takes no taps
    }
    return root;
}

// A big rounded button with a label (and an optional icon left of it).
Zandu::UI::JustButton* MakeButton(const std::string& name, Engine::Transform* parent, const std::string& text,
                                  Color colour, Vector2 position, Vector2 size,
                                  std::shared_ptr<Engine::Sprite> icon = nullptr) {
    // The body serves as the tap area, the graphic the button works on, and the parent of icon and
    // label, so moving or re-anchoring the returned button carries them along.
    Engine::Image* body = UIKit::MakePanel(name, parent, colour, kCentre, position, size);
    body->raycastTarget = true;
    auto* button = body->gameObject()->AddComponent<Zandu::UI::JustButton>();
    button->targetGraphic = body;
    button->m_img = body;
    // Icon and label scale with the button's height. For a 300 by 90 button with an icon, the icon
    // is 55.8 wide and centred at -108.1; the label shifts right by 27.9 and narrows to 220.2,
    // which leaves 12 units free at the right edge.
    const float iconSize = size.y * 0.62f;
    // Worked out before the icon pointer is moved into MakeImage below, since the pointer can't be
    // tested for an icon after that. Without an icon the shift is zero and the label stays
    // centred.
    const float shift = icon ? iconSize * 0.5f : 0.0f;
    if (icon)
        UIKit::MakeImage(name + " icon", body->transform(), std::move(icon), Color::white(), kCentre,
                         Vector2(-size.x * 0.5f + iconSize * 0.5f + 14.0f, 2.0f), Vector2(iconSize, iconSize));
    UIKit::MakeLabel(name + " label", body->transform(), text, size.y * 0.42f, kCentre, Vector2(shift, 2.0f),
                     Vector2(size.x - 24.0f - 2.0f * shift, size.y - 12.0f));
    return button;
}

// A titled popup body: the panel and its header band with `title`; answers the body.
Engine::Image* MakePopup(const std::string& name, Engine::Transform* parent, Vector2 size, const std::string& title,
                         Color header, Engine::TextLabel** titleLabel = nullptr) {
    // The body is placed at the parent's centre; callers that want it elsewhere move it
    // afterwards. The header band is anchored to the top edge, so the title stays at the top when
    // a panel changes the popup's height.
    Engine::Image* body = UIKit::MakePanel(name, parent, Palette::Paper, kCentre, Vector2(0, 0), size);
    Engine::Image* band = UIKit::MakePanel(name + " header", body->transform(), header, Vector2(0.5f, 1.0f),
                                           Vector2(0, -6), Vector2(size.x - 40.0f, 84.0f));
    Engine::TextLabel* label = UIKit::MakeLabel(name + " title", band->transform(), title, 46.0f, kCentre,
                                                Vector2(0, 2), Vector2(size.x - 70.0f, 70.0f));
    // The title label is handed out just to callers that pass a pointer, such as the retry and
    // lose popups, whose panels keep it in a field. The others leave it null and have a fixed
    // title.
    if (titleLabel) *titleLabel = label;
    return body;
}

// An icon with an amount beside it (the costs of a loss).
Engine::TextLabel* CostItem(const std::string& name, Engine::Transform* parent, std::shared_ptr<Engine::Sprite> icon,
                            Vector2 position, Engine::GameObject** item = nullptr) {
    // Icon and amount share one node so that they can be shown or hidden together. The amount
    // label is returned, and the node is handed out through `item` when the caller asks for it.
    Engine::RectTransform* node = UIKit::Node(name, parent, kCentre, position, Vector2(150, 70));
    UIKit::MakeImage(name + " icon", node, std::move(icon), Color::white(), kCentre, Vector2(-36, 0), Vector2(64, 64));
    Engine::TextLabel* amount = UIKit::MakeLabel(name + " amount", node, "0", 40.0f, kCentre, Vector2(34, 0), Vector2(80, 60));
    if (item) *item = node->gameObject();
    return amount;
}

// A sound, music or vibration switch: a disc with the icon, crossed out while off.
Zandu::UI::JustToggle* MakeSwitch(const std::string& name, Engine::Transform* parent, std::shared_ptr<Engine::Sprite> icon,
                                  Vector2 position) {
    // The disc takes the taps and carries the toggle. The cross is made after the icon so that it
    // lies over it.
    Engine::Image* disc = UIKit::MakeImage(name, parent, UIKit::DiscSprite(), Palette::Blue, kCentre, position, Vector2(96, 96));
    disc->raycastTarget = true;
    UIKit::MakeImage(name + " icon", disc->transform(), std::move(icon), Color::white(), kCentre, Vector2(0, 0), Vector2(60, 60));
    Engine::Image* off = UIKit::MakeImage(name + " off", disc->transform(), UIKit::CrossSprite(), Palette::Red, kCentre,
                                          Vector2(0, 0), Vector2(70, 70));
    auto* toggle = disc->gameObject()->AddComponent<Zandu::UI::JustToggle>();
    toggle->targetGraphic = disc;
    // The cross shows while off; the toggle draws it from its value, also one set without notice.
    toggle->contentsInactive.push_back(static_cast<Engine::RectTransform*>(off->transform()));
    return toggle;
}

// Builds the loading screen in two layers inside one container: an opaque backdrop and the
// contents. Each layer has its own CanvasGroup, so their opacity can differ. Unlike the other
// builders, this one doesn't switch its root off at the end.
void BuildLoading(StageScreenSet& set, Engine::Transform* canvas) {
    Engine::RectTransform* root = UIKit::Fill("ScreenLoading", canvas);
    auto* loading = root->gameObject()->AddComponent<ScreenLoading>();
    Engine::RectTransform* container = UIKit::Fill("Loading container", root);
    loading->m_container = container->gameObject();
    // The backdrop covers the screen at once; the contents over it fade and stretch in.
    Engine::Image* back = UIKit::MakeImage("Loading back", container, UIKit::FlatSprite(), Palette::Header, kCentre,
                                           Vector2(0, 0), Vector2(0, 0));
    auto* backRt = static_cast<Engine::RectTransform*>(back->transform());
    // Stretched like the dimmer in Screen, with 200 units to spare in width and height, so that no
    // edge of the stage shows around it.
    backRt->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    backRt->SetSizeDelta(Vector2(200, 200));
    back->raycastTarget = true;
    loading->m_backdrop = back->gameObject()->AddComponent<Engine::CanvasGroup>();
    Engine::RectTransform* contents = UIKit::Fill("Loading contents", container);
    loading->m_canvasGroup = contents->gameObject()->AddComponent<Engine::CanvasGroup>();
    // The figure plays the screen's own animation state (the screen times its steps by the animations).
    Engine::RectTransform* figureRt = UIKit::Node("Loading figure", contents, kCentre, Vector2(0, 120), Vector2(240, 240));
    auto* figure = figureRt->gameObject()->AddComponent<Sdk::Skeletal::SkeletonGraphic>();
    figure->Initialize(Art::LoadingSlime());
    figure->ShareState(loading->m_animation);
    UIKit::MakeLabel("Loading title", contents, "Loading...", 56.0f, kCentre, Vector2(0, -40), Vector2(460, 80));
    Engine::Image* strip = UIKit::MakePanel("Loading missions", contents, Palette::Paper, kCentre, Vector2(0, -200),
                                            Vector2(500, 150));
    // Five slots in a 500-unit strip: the centres stand at -192, -96, 0, 96 and 192. Each slot is
    // 90 wide, so 6 units lie between neighbours and the outer ones end at 237, inside the strip's
    // edge at 250. Changing the count means changing the start and the step too.
    const int slots = 5;
    for (int j = 0; j < slots; ++j) {
        Engine::RectTransform* slot = UIKit::Node("Mission slot " + std::to_string(j), strip->transform(), kCentre,
                                                  Vector2(-192.0f + 96.0f * j, 0), Vector2(90, 130));
        // A slot starts with no sprite and an empty count. The fixed size matches the icon's 76 by
        // 76 box, and the slots are stored from left to right.
        auto* iwt = slot->gameObject()->AddComponent<Zandu::UI::ImageWithTextTMP>();
        iwt->m_Img = UIKit::MakeImage("icon", slot, nullptr, Color::white(), kCentre, Vector2(0, 18), Vector2(76, 76));
        iwt->m_Txt = UIKit::MakeLabel("count", slot, "", 34.0f, kCentre, Vector2(0, -44), Vector2(90, 44));
        iwt->m_AutoResize = true;
        iwt->m_FixedSize = Vector2(76, 76);
        loading->m_iwtTargets.emplace_back(iwt);
    }
    set.loading = loading;
}

// The label and its root are switched off separately, so activating the root alone doesn't yet
// show the stage name. The panel is driven by OnStageLoad, which is wired up in BuildStageScreens.
void BuildIntro(StageScreenSet& set, Engine::Transform* canvas) {
    Engine::RectTransform* root = UIKit::Fill("StartStagePanel", canvas);
    auto* intro = root->gameObject()->AddComponent<StartStagePanel>();
    intro->stageName = UIKit::MakeLabel("Stage name", root, "", 150.0f, kCentre, Vector2(0, 140), Vector2(520, 260));
    intro->stageName->gameObject()->SetActive(false);
    root->gameObject()->SetActive(false);
    set.intro = intro;
}

// Nests two panels: StageCompletePanel on the screen root owns the heading and the logo, and
// WinPanel on a child node owns the popup with stars, wheel and buttons. Each has its own active
// flag, so the heading can show before the popup does.
void BuildWin(StageScreenSet& set, Engine::Transform* canvas) {
    Engine::RectTransform* root = Screen("StageCompletePanel", canvas, true);
    auto* complete = root->gameObject()->AddComponent<StageCompletePanel>();
    // "Well Done!" in gold over its dark shade, which follows it.
    Engine::TextLabel* shade = UIKit::MakeLabel("Stage complete shade", root, "", 76.0f, kCentre, Vector2(0, 364),
                                                Vector2(520, 110), Palette::Ink);
    // Made after the shade and 6 units higher, so the gold text covers the dark one and leaves a
    // rim below it. The complete panel gets the SyncText rather than either label, which keeps the
    // two texts equal.
    Engine::TextLabel* face = UIKit::MakeLabel("Stage complete text", root, "", 76.0f, kCentre, Vector2(0, 370),
                                               Vector2(520, 110), Palette::Gold);
    auto* sync = face->gameObject()->AddComponent<SyncText>();
    sync->text = face;
    sync->syncTarget = shade;
    complete->stageCompleteText = sync;
    Engine::RectTransform* logoRt = UIKit::Node("Well Done logo", root, kCentre, Vector2(0, 120), Vector2(460, 300));
    auto* logo = logoRt->gameObject()->AddComponent<Sdk::Skeletal::SkeletonGraphic>();
    // The logo shares the complete panel's animation state, so the state the panel holds is the
    // one this graphic shows.
    logo->Initialize(Art::WellDoneBadge());
    logo->ShareState(complete->m_logoAnimation);
    complete->logo = logoRt->gameObject();
    logoRt->gameObject()->SetActive(false);

    Engine::RectTransform* winRoot = UIKit::Node("WinPanel", root, kCentre, Vector2(0, -40), Vector2(480, kWinHeight));
    auto* win = winRoot->gameObject()->AddComponent<WinPanel>();
    Engine::Image* body = MakePopup("Win popup", winRoot, Vector2(480, kWinHeight), "Level complete", Palette::Green);
    // The places stand at x -130, 0 and 130. The middle star is raised from 190 to 208 and drawn
    // at 120 units instead of 100, giving the row a slight arch.
    for (int k = 0; k < 3; ++k) {
        const Vector2 at(-130.0f + 130.0f * k, k == 1 ? 208.0f : 190.0f);
        const float size = k == 1 ? 120.0f : 100.0f;
        UIKit::MakeImage("Star place " + std::to_string(k), body->transform(), UIKit::StarSprite(false), Color::white(),
                         kCentre, at, Vector2(size, size));
        // The full star lies exactly over the empty place made before it, and the full one goes
        // into the panel's list. Hiding it uncovers the place. The sparkle is its child, so it
        // appears and disappears with the star.
        Engine::Image* star = UIKit::MakeImage("Star " + std::to_string(k), body->transform(), UIKit::StarSprite(true),
                                               Color::white(), kCentre, at, Vector2(size, size));
        UIKit::MakeImage("Earned", star->transform(), StageArt::SparkleSprite(), Color::white(), kCentre,
                         Vector2(size * 0.36f, size * 0.34f), Vector2(size * 0.34f, size * 0.34f));
        win->stars.emplace_back(star->gameObject());
    }
    // The wheel.
    Engine::RectTransform* wheelRoot = UIKit::Node("RandomRewardBox", body->transform(), kCentre, Vector2(0, -30),
                                                   Vector2(420, 300));
    auto* wheel = wheelRoot->gameObject()->AddComponent<RandomRewardBox>();
    UIKit::MakeImage("Dial", wheelRoot, StageArt::WheelSprite(), Color::white(), kCentre, Vector2(0, 40), Vector2(400, 216));
    // The last member points to a field of RandomRewardBox. It lets one loop create a label and
    // store it in the matching field, so a text and its field can't be paired differently in two
    // spots.
    struct Zone {
        const char* name;
        const char* text;
        float degrees;
        Engine::Ref<Engine::TextLabel> RandomRewardBox::*field;
    };
    // The angles are measured from straight up, positive to the left, and mirror each other around
    // the centre zone. A changed angle moves the label, not the picture of the dial.
    const Zone zones[] = {{"Zone left outer", "x1.5", 71.5f, &RandomRewardBox::left15},
                          {"Zone left middle", "x2", 38.0f, &RandomRewardBox::left2},
                          {"Zone centre", "x3", 0.0f, &RandomRewardBox::middle3},
                          {"Zone right middle", "x2", -38.0f, &RandomRewardBox::right2},
                          {"Zone right outer", "x1.5", -71.5f, &RandomRewardBox::right15}};
    // The dial's centre sits at the bottom of its picture; a positive pointer angle leans left.
    const Vector2 hub(0, 40.0f - 108.0f + 12.0f);
    // The dial picture is 216 high and centred at 40, so its foot is at -68 and the hub, 12 units
    // above that, is at -56. The labels stand on a circle of radius 130 around the hub.
    for (const Zone& z : zones) {
        // Adding 90 turns an angle from straight up into one from the x axis, as cos and sin need,
        // and the factor converts it to radians. For 38 degrees the sum is 128, which puts the
        // label at about (-80, 46); for 0 it is straight above the hub at (0, 74).
        const float a = (90.0f + z.degrees) * 3.14159265f / 180.0f;
        const Vector2 at(hub.x + std::cos(a) * 130.0f, hub.y + std::sin(a) * 130.0f);
        wheel->*z.field = UIKit::MakeLabel(z.name, wheelRoot, z.text, 50.0f, kCentre, at, Vector2(110, 60));
    }
    Engine::Image* pointer = UIKit::MakeImage("Pointer", wheelRoot, StageArt::PointerSprite(), Color::white(), kCentre,
                                              hub, Vector2(34, 150));
    auto* pointerRt = static_cast<Engine::RectTransform*>(pointer->transform());
    // The pivot lies 6% up the picture, 9 units above the foot of the 150-unit pointer. The
    // pointer's position is the hub, so it turns around the hub instead of around its own middle.
    pointerRt->SetPivot(Vector2(0.5f, 0.06f));
    wheel->arrow = pointer->transform();
    Engine::TextLabel* reward = UIKit::MakeLabel("Reward", wheelRoot, "", 64.0f, kCentre, Vector2(0, -100), Vector2(400, 80),
                                                 Palette::Gold);
    // Lets the reward text show pictures from this sprite set among its characters.
    reward->spriteAsset = StageArt::TextSprites();
    wheel->rewardText = reward;
    // The coins line stands between the stars and the dial's arc.
    UIKit::MakeLabel("Base caption", body->transform(), "Coins collected", 28.0f, kCentre, Vector2(-60, 124),
                     Vector2(260, 40), Palette::Ink);
    wheel->baseRWText = UIKit::MakeLabel("Base coins", body->transform(), "0", 34.0f, kCentre, Vector2(110, 124),
                                         Vector2(120, 40), Palette::Ink);
    // The wheel and the win panel refer to each other, so both must exist before these links are
    // set.
    wheel->winPanel = win;
    wheel->services = set.services;
    win->randomRewardBox = wheel;

    Zandu::UI::JustButton* claim = MakeButton("Claim", body->transform(), "Claim", Palette::Orange, Vector2(0, -200),
                                              Vector2(300, 90), StageArt::AdBadgeSprite());
    // The handler holds a Ref instead of the raw pointer, so a click that comes after the wheel is
    // gone finds null and does nothing.
    claim->onClick.Add([wheel = Engine::Ref<RandomRewardBox>(wheel)] {
        if (RandomRewardBox* w = wheel.Get()) w->OnClaim();
    });
    wheel->claimButton = claim;
    // The same button is known to both panels: the wheel holds it as its claim button, and the win
    // panel holds its game object.
    win->proceedBtn = claim->gameObject();
    Zandu::UI::JustButton* home = MakeButton("Go home", body->transform(), "Continue", Palette::Blue, Vector2(0, -280),
                                             Vector2(260, 70));
    home->onClick.Add([win = Engine::Ref<WinPanel>(win)] {
        if (WinPanel* w = win.Get()) w->Close();
    });
    win->m_btnGoHome = home;
    // What the popup always shows keeps its place from the top, and Continue from the bottom, so that the popup
    // shrinks to the stars, the coins and Continue when it offers no wheel.
    auto* bodyRt = static_cast<Engine::RectTransform*>(body->transform());
    // Positions so far are measured from the centre of the 640-unit popup, so half of that, 320,
    // is the distance to convert them to either edge.
    const float halfHeight = kWinHeight * 0.5f;
    // This walks the direct children that exist now, so a piece added to the body after the loop
    // keeps its centre anchor. Deeper objects, such as the sparkles, follow their parents.
    for (int i = 0; i < bodyRt->childCount(); ++i) {
        auto* child = dynamic_cast<Engine::RectTransform*>(bodyRt->GetChild(i));
        // The wheel and Claim keep their centre anchor, and the header band is passed over because
        // it is already anchored to the top.
        if (child == nullptr || child == wheelRoot || child == claim->transform() || child->anchorMin() != kCentre) continue;
        const Vector2 at = child->anchoredPosition();
        const bool bottom = child == home->transform();
        child->SetAnchors(Vector2(0.5f, bottom ? 0.0f : 1.0f), Vector2(0.5f, bottom ? 0.0f : 1.0f));
        // A new anchor changes what the position is measured from, so it is rewritten to leave the
        // piece in place at full height. The coins line goes from 124 above the centre to 196
        // below the top edge, and Continue from 280 below the centre to 40 above the foot.
        child->SetAnchoredPosition(Vector2(at.x, bottom ? at.y + halfHeight : at.y - halfHeight));
    }
    win->popupBody = bodyRt;
    win->heightWithWheel = kWinHeight;
    win->heightWithoutWheel = kWinHeightWithoutWheel;
    win->services = set.services;
    // Switched off apart from the screen root, so that activating the complete screen doesn't
    // bring the popup with it.
    winRoot->gameObject()->SetActive(false);
    complete->winPanel = win;
    root->gameObject()->SetActive(false);
    set.complete = complete;
    set.win = win;
    set.wheel = wheel;
}

// Builds the question asked after a loss. The title starts as "Level" and is kept in stageTitle,
// so the panel can write its own text there.
void BuildRetry(StageScreenSet& set, Engine::Transform* canvas) {
    Engine::RectTransform* root = Screen("RetryPanel", canvas, true);
    auto* retry = root->gameObject()->AddComponent<RetryPanel>();
    Engine::TextLabel* title = nullptr;
    Engine::Image* body = MakePopup("Retry popup", root, Vector2(460, 520), "Level", Palette::Red, &title);
    retry->stageTitle = title;
    UIKit::MakeImage("Retry heart", body->transform(), UIKit::HeartSprite(), Color::white(), kCentre, Vector2(0, 100),
                     Vector2(130, 130));
    UIKit::MakeLabel("Retry text", body->transform(), "Try again?", 40.0f, kCentre, Vector2(0, 0), Vector2(400, 60),
                     Palette::Ink);
    // Retry and Home stand a clear gap apart, so that neither is pressed for the other.
    Zandu::UI::JustButton* again = MakeButton("Retry", body->transform(), "Retry", Palette::Green, Vector2(0, -92),
                                              Vector2(300, 90));
    // One handle serves both buttons; each handler captures a copy.
    Engine::Ref<RetryPanel> ref(retry);
    again->onClick.Add([ref] {
        if (RetryPanel* r = ref.Get()) r->Retry();
    });
    // Retry ends 137 below the popup's centre and Home begins 168 below it, which gives the gap of
    // 31 units. Home's foot is 28 units above the popup's lower edge.
    Zandu::UI::JustButton* home = MakeButton("Home", body->transform(), "Home", Palette::Blue, Vector2(0, -200),
                                             Vector2(220, 64));
    home->onClick.Add([ref] {
        if (RetryPanel* r = ref.Get()) r->GoHome();
    });
    retry->services = set.services;
    root->gameObject()->SetActive(false);
    set.retry = retry;
}

void BuildLose(StageScreenSet& set, Engine::Transform* canvas) {
    // The popup holds three phase boxes on top of one another, and the lose panel gets each as a
    // separate object to show or hide. Title and Give up belong to the popup itself and are shared
    // by the steps. The boxes are left active here.
    Engine::RectTransform* root = Screen("StageLosePanel", canvas, true);
    auto* lose = root->gameObject()->AddComponent<StageLosePanel>();
    Engine::TextLabel* title = nullptr;
    // The popup stands above the bottom strip a banner takes, Give up included.
    Engine::Image* body = MakePopup("Lose popup", root, Vector2(480, kLoseHeight), "Time's up!", Palette::Red, &title);
    // Raised by 20, the 800-unit popup reaches from 380 below the screen's centre to 420 above it.
    // Its children move with it.
    static_cast<Engine::RectTransform*>(body->transform())->SetAnchoredPosition(Vector2(0, kLoseRise));
    lose->desSmall = title;
    lose->iconSmall = UIKit::MakeImage("Reason icon small", body->transform(), StageArt::ClockSprite(), Color::white(),
                                       Vector2(0.5f, 1.0f), Vector2(-168, -6), Vector2(58, 58));
    // The small icon in the header and the big one in the offer use the same two sprites. Both
    // start out as the clock, in line with the "Time's up!" title.
    lose->timeIconSmall = lose->timeIconBig = StageArt::ClockSprite();
    lose->bombIconSmall = lose->bombIconBig = StageArt::BombSprite();

    // Step 0: the play-on offer.
    Engine::RectTransform* phase0 = UIKit::Node("Phase 0", body->transform(), kCentre, Vector2(0, 0), Vector2(460, 560));
    lose->iconBig = UIKit::MakeImage("Reason icon", phase0, StageArt::ClockSprite(), Color::white(), kCentre,
                                     Vector2(0, 264), Vector2(100, 100));
    lose->desBig = UIKit::MakeLabel("Reason", phase0, "You ran out of time!", 36.0f, kCentre, Vector2(0, 186),
                                    Vector2(420, 50), Palette::Ink);
    UIKit::MakeLabel("Offer", phase0, "Play on?", 40.0f, kCentre, Vector2(0, 140), Vector2(420, 50), Palette::Ink);
    Zandu::UI::JustButton* coins = MakeButton("Play on coins", phase0, "900", Palette::Green, Vector2(0, 62),
                                              Vector2(300, 90), UIKit::CoinSprite());
    // MakeButton returns the button and not its label, so the price label is looked up among the
    // button's children. It is the one label there, as the coin is an image. Adding a second label
    // to this button could make the lookup find the wrong one.
    lose->revivePrice = coins->GetComponentInChildren<Engine::TextLabel>();
    lose->playOnBtn = coins;
    Zandu::UI::JustButton* ad = MakeButton("Play on ad", phase0, "Free", Palette::Orange, Vector2(0, -38),
                                           Vector2(300, 90), StageArt::AdBadgeSprite());
    lose->playOnRwad = ad;
    // The store packs: buying one that plays on resumes the stage.
    StageLoseIAPOfferManager* offers = BuildLoseOfferCarousel(phase0, lose, set.services->player);
    // The carousel is placed under the free button, whose foot is at -83 within the phase.
    static_cast<Engine::RectTransform*>(offers->transform())->SetAnchoredPosition(Vector2(0, -208));
    set.loseOffers = offers;
    lose->boxPhase0 = phase0->gameObject();

    // Step 1: the win-streak warning.
    // The warning steps show in a shorter popup, their contents between the title and Give up.
    Engine::RectTransform* phase1 = UIKit::Node("Phase 1", body->transform(), kCentre, Vector2(0, kLoseStepDrop),
                                                Vector2(460, 560));
    lose->winStreakIcon = UIKit::MakeImage("Streak icon", phase1, StageArt::StreakSprite(1), Color::white(), kCentre,
                                           Vector2(0, 120), Vector2(160, 160));
    UIKit::MakeLabel("Streak warning", phase1, "You will lose your win streak!", 36.0f, kCentre, Vector2(0, 0),
                     Vector2(420, 90), Palette::Ink);
    // The list starts at index 0 while the sprites are numbered from 1, so index 0 holds the
    // sprite for 1 and index 2 the one for 3.
    lose->winStreakSprites = {StageArt::StreakSprite(1), StageArt::StreakSprite(2), StageArt::StreakSprite(3)};
    lose->boxPhase1 = phase1->gameObject();

    // Step 2: what giving up costs.
    Engine::RectTransform* phase2 = UIKit::Node("Phase 2", body->transform(), kCentre, Vector2(0, kLoseStepDrop),
                                                Vector2(460, 560));
    // CostItem hands the node out through a plain pointer, so it is caught here and then stored.
    // The panel thus gets both the amount and the whole item with its icon.
    Engine::GameObject* lifeItem = nullptr;
    Engine::GameObject* coinItem = nullptr;
    lose->healthLostText = CostItem("Life lost", phase2, UIKit::HeartSprite(), Vector2(-90, 110), &lifeItem);
    lose->coinLostText = CostItem("Coins lost", phase2, UIKit::CoinSprite(), Vector2(90, 110), &coinItem);
    lose->lifeItem = lifeItem;
    lose->coinItem = coinItem;
    lose->loseDes = UIKit::MakeLabel("Lose description", phase2, "", 34.0f, kCentre, Vector2(0, 10), Vector2(420, 90),
                                     Palette::Ink);
    lose->boxPhase2 = phase2->gameObject();

    Zandu::UI::JustButton* giveUp = MakeButton("Give up", body->transform(), "Give up", Palette::Red, Vector2(0, 38),
                                               Vector2(240, 66));
    auto* giveUpRt = static_cast<Engine::RectTransform*>(giveUp->transform());
    // MakeButton anchors to the centre, so the button is tied to the popup's foot afterwards. It
    // then keeps 38 units from the foot when the popup's height changes between the offer and the
    // warning steps.
    giveUpRt->SetAnchors(Vector2(0.5f, 0.0f), Vector2(0.5f, 0.0f));
    giveUpRt->SetAnchoredPosition(Vector2(0, 38));
    // The panel gets the body and both heights so that it can resize the popup as it moves from
    // the offer to the steps. The popup is built at the taller one.
    lose->popupBody = static_cast<Engine::RectTransform*>(body->transform());
    lose->heightWithOffer = kLoseHeight;
    lose->heightOfSteps = kLoseStepsHeight;
    Engine::Ref<StageLosePanel> ref(lose);
    // The three choices end in different methods of the panel: coins, a video or giving up. Each
    // goes through the Ref, so a late click on a removed panel does nothing.
    coins->onClick.Add([ref] {
        if (StageLosePanel* l = ref.Get()) l->PlayOn();
    });
    ad->onClick.Add([ref] {
        if (StageLosePanel* l = ref.Get()) l->PlayOnRWAds();
    });
    giveUp->onClick.Add([ref] {
        if (StageLosePanel* l = ref.Get()) l->Close();
    });
    lose->services = set.services;
    root->gameObject()->SetActive(false);
    set.lose = lose;
}

void BuildPause(StageScreenSet& set, Engine::Transform* canvas) {
    // Built hidden: enabling a pause screen pauses the game.
    Engine::RectTransform* root = Screen("PanelInGamePause", canvas, true);
    // This has to come before AddComponent. The other builders switch their root off at the end,
    // but here the component would then already have been enabled once, and the game paused while
    // the screens are being built.
    root->gameObject()->SetActive(false);
    auto* pause = root->gameObject()->AddComponent<PanelInGamePause>();
    pause->services = set.services;
    // The pause box.
    Engine::Image* box = MakePopup("Pause box", root, Vector2(460, 560), "Paused", Palette::Header);
    pause->pauseBox = box->gameObject();
    // The switches, like the buttons below, are handed to the panel as fields, and no handler is
    // attached to them here.
    pause->m_togSfx = MakeSwitch("Sound", box->transform(), StageArt::SoundSprite(), Vector2(-120, 110));
    pause->m_togMusic = MakeSwitch("Music", box->transform(), StageArt::MusicSprite(), Vector2(0, 110));
    pause->m_togVibration = MakeSwitch("Vibration", box->transform(), StageArt::VibrationSprite(), Vector2(120, 110));
    pause->m_btnContinue = MakeButton("Continue", box->transform(), "Continue", Palette::Green, Vector2(0, -40), Vector2(300, 90));
    pause->m_btnQuit = MakeButton("Quit", box->transform(), "Quit", Palette::Red, Vector2(0, -150), Vector2(240, 76));
    // The quit question, over the pause box.
    Engine::Image* ask = MakePopup("Quit question", root, Vector2(480, 700), "Quit level?", Palette::Red);
    // The question and the pause box are separate children of the same root, so the panel can
    // switch between them or lay one over the other.
    pause->quitAskPopup = ask->gameObject();
    Engine::Image* streak = UIKit::MakePanel("Win streak box", ask->transform(), Palette::Orange, kCentre,
                                             Vector2(0, 180), Vector2(420, 150));
    pause->WinstreakIcon = UIKit::MakeImage("Win streak icon", streak->transform(), StageArt::StreakSprite(1),
                                            Color::white(), kCentre, Vector2(-140, 0), Vector2(110, 110));
    UIKit::MakeLabel("Win streak text", streak->transform(), "Your win streak will be lost!", 30.0f, kCentre,
                     Vector2(60, 0), Vector2(260, 120));
    // The box is kept as one object, so hiding it removes the icon and the warning text together.
    pause->BoxWinStreak = streak->gameObject();
    pause->winStreakSprites = {StageArt::StreakSprite(1), StageArt::StreakSprite(2), StageArt::StreakSprite(3)};
    pause->stageLife = CostItem("Quit life", ask->transform(), UIKit::HeartSprite(), Vector2(-90, 60));
    pause->stageCoin = CostItem("Quit coins", ask->transform(), UIKit::CoinSprite(), Vector2(90, 60));
    pause->loseDes = UIKit::MakeLabel("Quit description", ask->transform(), "", 32.0f, kCentre, Vector2(0, -10),
                                      Vector2(420, 70), Palette::Ink);
    Engine::Image* warning = UIKit::MakePanel("Competition warning", ask->transform(), Palette::Purple, kCentre,
                                              Vector2(0, -110), Vector2(420, 110));
    // The text is 330 wide and shifted right by 20, so it starts 145 left of the strip's centre.
    // The two race icons are centred at -175 and end at -150, which keeps them clear of it.
    pause->m_txtCompetitionWarning = UIKit::MakeLabel("Competition warning text", warning->transform(), "", 26.0f,
                                                      kCentre, Vector2(20, 0), Vector2(330, 100));
    pause->m_imgRaceIcon = UIKit::MakeImage("Race icon", warning->transform(), UIKit::StarSprite(true), Color::white(),
                                            kCentre, Vector2(-175, 20), Vector2(50, 50))->gameObject();
    pause->m_imgWinStreakRaceIcon = UIKit::MakeImage("Win streak race icon", warning->transform(),
                                                     StageArt::StreakSprite(3), Color::white(), kCentre,
                                                     Vector2(-175, -25), Vector2(50, 50))->gameObject();
    pause->m_txtWinStreakRaceProgress = UIKit::MakeLabel("Win streak race progress", warning->transform(), "", 24.0f,
                                                         kCentre, Vector2(170, -30), Vector2(80, 36));
    // Kept as the strip's object, so hiding it also takes away the text, both icons and the
    // progress label, whatever their own flags are.
    pause->m_competitionWarning = warning->gameObject();
    pause->m_btnStay = MakeButton("Stay", ask->transform(), "Stay", Palette::Green, Vector2(-110, -260), Vector2(200, 80));
    pause->m_btnQuitConfirm = MakeButton("Quit confirm", ask->transform(), "Quit", Palette::Red, Vector2(110, -260),
                                         Vector2(200, 80));
    // Hidden on its own, so that opening the pause screen shows the pause box and not the quit
    // question.
    ask->gameObject()->SetActive(false);
    root->gameObject()->SetActive(false);
    set.pause = pause;

    // The plain pause menu.
    Engine::RectTransform* menuRoot = Screen("PauseMenu", canvas, true);
    // Off before the component is added, for the same reason as the pause screen above.
    menuRoot->gameObject()->SetActive(false);
    auto* menu = menuRoot->gameObject()->AddComponent<PauseMenu>();
    menu->services = set.services;
    Engine::Image* menuBox = MakePopup("Pause menu box", menuRoot, Vector2(420, 420), "Paused", Palette::Header);
    menu->pauseBox = menuBox->gameObject();
    Engine::Ref<PauseMenu> menuRef(menu);
    // Unlike the larger pause screen, this menu has its clicks attached here. Continue and Quit
    // act on the pause box, Stay and the second Quit answer the question.
    MakeButton("Menu continue", menuBox->transform(), "Continue", Palette::Green, Vector2(0, 20), Vector2(280, 86))
        ->onClick.Add([menuRef] { if (PauseMenu* m = menuRef.Get()) m->OnUnpause(); });
    MakeButton("Menu quit", menuBox->transform(), "Quit", Palette::Red, Vector2(0, -90), Vector2(220, 72))
        ->onClick.Add([menuRef] { if (PauseMenu* m = menuRef.Get()) m->OnQuitPress(); });
    Engine::Image* menuAsk = MakePopup("Pause menu question", menuRoot, Vector2(440, 460), "Quit level?", Palette::Red);
    menu->quitAskPopup = menuAsk->gameObject();
    menu->stageLife = CostItem("Menu life", menuAsk->transform(), UIKit::HeartSprite(), Vector2(-90, 60));
    menu->stageCoin = CostItem("Menu coins", menuAsk->transform(), UIKit::CoinSprite(), Vector2(90, 60));
    MakeButton("Menu stay", menuAsk->transform(), "Stay", Palette::Green, Vector2(-100, -130), Vector2(190, 80))
        ->onClick.Add([menuRef] { if (PauseMenu* m = menuRef.Get()) m->OnStay(); });
    MakeButton("Menu quit confirm", menuAsk->transform(), "Quit", Palette::Red, Vector2(100, -130), Vector2(190, 80))
        ->onClick.Add([menuRef] { if (PauseMenu* m = menuRef.Get()) m->OnQuitYes(); });
    // The question starts hidden inside the menu, while the pause box stays active and appears
    // with the root.
    menuAsk->gameObject()->SetActive(false);
    menuRoot->gameObject()->SetActive(false);
    set.pauseMenu = menu;
}

} // namespace

// Builds the whole set under `canvas` and connects it to `flow`. A null `services` is replaced by
// a new, default one; one that is passed in is shared with the caller and gets its `flow` field
// overwritten.
StageScreenSet BuildStageScreens(Engine::Transform* canvas, StageManager& flow, std::shared_ptr<StageScreenServices> services) {
    StageScreenSet set;
    set.services = services ? std::move(services) : std::make_shared<StageScreenServices>();
    // Has to be done before the builders run: they copy the services pointer into the panels, and
    // BuildLose already reads the player from it.
    set.services->flow = &flow;
    BuildLoading(set, canvas);
    BuildIntro(set, canvas);
    BuildRetry(set, canvas);
    BuildWin(set, canvas);
    BuildLose(set, canvas);
    BuildPause(set, canvas);
    // The complete screen needs the retry panel, so the link is made once both have been built.
    set.complete->retryPanel = set.retry;

    // The handlers below capture these handles by value. An event that arrives after a panel or
    // the manager is gone then finds null, where a raw pointer would dangle.
    Engine::Ref<StageManager> flowRef(&flow);
    Engine::Ref<ScreenLoading> loading(set.loading);
    Engine::Ref<StartStagePanel> intro(set.intro);
    Engine::Ref<StageCompletePanel> complete(set.complete);
    Engine::Ref<StageLosePanel> lose(set.lose);
    // Loads: the loading screen until the level is built or the build failed; a failure goes home.
    flow.onLoadStarted = [loading, flowRef](const std::shared_ptr<LoadStageParameter>& request) {
        ScreenLoading* screen = loading.Get();
        if (screen == nullptr || !request) return;
        // The function passed along tells the screen whether it may stop waiting. A manager that
        // no longer exists counts as finished, so the loading screen isn't held up by it.
        screen->StartGameLoading(request->swappedMissionList, [flowRef] {
            const StageManager* f = flowRef.Get();
            return f == nullptr || f->LoadFinished();
        });
    };
    // Waits until the loading screen is hidden before dealing with a failure. After a successful
    // load the test is false and nothing happens here.
    set.loading->onHidden = [flowRef] {
        if (StageManager* f = flowRef.Get(); f && f->LoadFailed()) f->AbandonFailedLoad();
    };
    // Once the level has loaded, the intro panel gets the request; its own startStage event then
    // leads to StartStage. The play therefore begins after the intro and not straight after
    // loading.
    flow.completeloadStage->AddListener([intro](const std::shared_ptr<LoadStageParameter>& request) {
        if (StartStagePanel* p = intro.Get()) p->OnStageLoad(request);
    });
    set.intro->startStage->AddListener([flowRef](const Sdk::Channels::NoParam&) {
        if (StageManager* f = flowRef.Get()) f->StartStage();
    });
    flow.loseStage->AddListener([lose](const std::shared_ptr<CompleteStageParameter>& record) {
        if (StageLosePanel* p = lose.Get()) p->OpenPanel(record);
    });
    // The lose panel gets the manager's own channel, not a second one. Whatever it raises there
    // reaches the listener added next, so giving up leads to the complete screen by the same path
    // as any other completion.
    set.lose->completeStage = flow.completeStage;
    flow.completeStage->AddListener([complete](const std::shared_ptr<CompleteStageParameter>& record) {
        if (StageCompletePanel* p = complete.Get()) p->OnStageComplete(record);
    });
    // One handler serves the four panels that can leave a stage: win, retry, pause and the plain
    // menu. Another screen with an exit has to be connected the same way, or its event won't reach
    // EndLevel.
    const auto endLevel = [flowRef](const Sdk::Channels::NoParam&) {
        if (StageManager* f = flowRef.Get()) f->EndLevel();
    };
    set.win->endStage->AddListener(endLevel);
    set.retry->endStage->AddListener(endLevel);
    set.pause->endStageEvent->AddListener(endLevel);
    set.pauseMenu->endStageEvent->AddListener(endLevel);
    // Retrying needs a handler of its own because it carries the load request, which is passed on
    // to the manager unchanged.
    set.retry->retryStage->AddListener([flowRef](const std::shared_ptr<LoadStageParameter>& request) {
        if (StageManager* f = flowRef.Get()) f->RetryStage(request);
    });
    return set;
}

} // namespace Quenza::Gulmora
