#include "screens/winstreak/WinStreakBuilder.h"

#include <string>

#include <fmt/format.h>

#include "engine/assets/Addressables.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/controls/JustButton.h"
#include "screens/art/UIKit.h"
#include "screens/boosters/ItemArt.h"
#include "screens/hub/LiveOpsUI.h"
#include "screens/winstreak/PanelWinStreakRace.h"
#include "screens/winstreak/PopupWinStreakRaceReady.h"
#include "screens/winstreak/PopupWinStreakRaceReward.h"
#include "screens/winstreak/PopupWinStreakRaceStart.h"
#include "screens/winstreak/WinStreakArt.h"

namespace LiveOps::UI {

using Engine::Color;
using Engine::Vector2;
namespace UIKit = Quenza::Gulmora::UIKit;
namespace ItemArt = Quenza::Gulmora::ItemArt;
namespace Palette = UIKit::Palette;

namespace {

const Vector2 kCentre(0.5f, 0.5f);
/// Height of level 0's avatars from the screen's middle, and the rise of each level, canvas units.
constexpr float kLadderBottom = -390.0f;
constexpr float kLevelRise = 80.0f;
/// Avatars on the ladder, and the gap between the places of one level, canvas units.
constexpr float kAvatar = 40.0f;
constexpr float kSpotGap = 45.0f;
/// The pools lie this far below a level's avatars, in the gap over the step beneath.
constexpr float kPoolDrop = 44.0f;

float LevelY(int level) { return kLadderBottom + kLevelRise * static_cast<float>(level); }

/// The x of place `i` of a level: the middle first, then out to either side by turns.
float SpotX(int i) {
    const int side = (i + 1) / 2;
    return (i % 2 == 1 ? -1.0f : 1.0f) * kSpotGap * static_cast<float>(side);
}

Engine::RectTransform* RectOf(Engine::Component* c) { return c ? dynamic_cast<Engine::RectTransform*>(c->transform()) : nullptr; }

/// A dark full-screen layer that takes every tap; with `onTap` those taps close the popup.
Engine::Image* Backdrop(Engine::RectTransform* root, Color colour) {
    Engine::Image* image = root->gameObject()->AddComponent<Engine::Image>();
    image->SetColor(colour);
    image->raycastTarget = true;
    return image;
}

/// One level: its step, its number and the ten places (the middle place lowest, so `Validate` gives it to the
/// player).
WinStreakRaceSpots* MakeLevel(Engine::Transform* ladder, int level) {
    const bool goal = level == PanelWinStreakRace::kLevels - 1;
    Engine::RectTransform* node = UIKit::Node(fmt::format("Level{}", level), ladder, kCentre, Vector2(0, LevelY(level)), Vector2(470, 60));
    UIKit::MakeImage("Step", node, goal ? WinStreakArt::GoalStepSprite() : WinStreakArt::StepSprite(), Color::white(), kCentre,
                     Vector2(0, -26), Vector2(470, 26));
    Engine::Image* badge = UIKit::MakeImage("Badge", node, UIKit::DiscSprite(), goal ? Palette::Gold : Palette::Blue, Vector2(0.0f, 0.5f),
                                            Vector2(-6, -26), Vector2(34, 34));
    UIKit::MakeLabel("Number", badge->transform(), std::to_string(level), 20, kCentre, Vector2(0, 1), Vector2(34, 30));
    if (goal)
        UIKit::MakeImage("Trophy", node, WinStreakArt::TrophySprite(), Color::white(), Vector2(1.0f, 0.5f), Vector2(4, -10), Vector2(52, 52));
    auto* spots = node->gameObject()->AddComponent<WinStreakRaceSpots>();
    for (int i = 0; i < 10; ++i) {
        // Outer places stand a little higher, so that the row reads as a crowd and the middle is first.
        const float lift = 1.5f * static_cast<float>((i + 1) / 2);
        Engine::RectTransform* spot = UIKit::Node("Spot", node, kCentre, Vector2(SpotX(i), lift), Vector2(kAvatar, kAvatar));
        spot->gameObject()->AddComponent<Engine::Image>()->SetColor(Color(1, 1, 1, 0.3f));
        spots->m_spots.emplace_back(spot);
    }
    spots->m_rename = "Spot";
    spots->Validate();
    return spots;
}

/// One pool over the step of `level`, at the x of place `i`: the holder sinks under the pool's rim.
SinkAvatar* MakePool(Engine::Transform* ladder, int level, int i) {
    Engine::RectTransform* node =
        UIKit::Node(fmt::format("Sink{}_{}", level, i), ladder, kCentre, Vector2(SpotX(i), LevelY(level) - kPoolDrop), Vector2(kAvatar, kAvatar));
    auto* sink = node->gameObject()->AddComponent<SinkAvatar>();
    UIKit::MakeImage("Pool", node, WinStreakArt::PoolSprite(), Color::white(), kCentre, Vector2(0, -14), Vector2(48, 21));
    // The clip runs from the pool's middle up; what sinks below it is gone.
    Engine::RectTransform* clip = UIKit::Node("Clip", node, kCentre, Vector2(0, 22), Vector2(70, 72));
    clip->gameObject()->AddComponent<Engine::RectMask2D>();
    Engine::RectTransform* holder = UIKit::Node("Holder", clip, kCentre, Vector2(0, -22), Vector2(kAvatar, kAvatar));
    sink->m_holder = holder;
    sink->m_fromY = -22.0f;
    sink->m_toY = -22.0f - kAvatar - 8.0f;
    sink->m_duration = 0.7f;
    Engine::Image* splash = UIKit::MakeImage("Splash", node, WinStreakArt::SplashSprite(), Color::white(), kCentre, Vector2(0, -4),
                                             Vector2(66, 44));
    splash->gameObject()->SetActive(false);
    sink->m_effect = splash->gameObject();
    return sink;
}

/// A pill with an icon and a text: the screen's three counters.
Engine::TextLabel* MakeCounter(const std::string& name, Engine::Transform* parent, std::shared_ptr<Engine::Sprite> icon, Vector2 position,
                               float width) {
    Engine::Image* pill = UIKit::MakePanel(name, parent, Palette::Ink, Vector2(0.5f, 1.0f), position, Vector2(width, 46));
    if (icon) UIKit::MakeImage("Icon", pill->transform(), std::move(icon), Color::white(), Vector2(0.0f, 0.5f), Vector2(22, 0), Vector2(36, 36));
    return UIKit::MakeLabel("Text", pill->transform(), "", 24, kCentre, Vector2(icon ? 14.0f : 0.0f, 0), Vector2(width - 40, 40));
}

/// A banner under the header: a flame and a line.
Engine::GameObject* MakeBanner(const std::string& name, Engine::Transform* parent, Color colour, std::shared_ptr<Engine::Sprite> icon,
                               const std::string& text) {
    Engine::Image* band = UIKit::MakePanel(name, parent, colour, Vector2(0.5f, 1.0f), Vector2(0, -232), Vector2(420, 58));
    UIKit::MakeImage("Icon", band->transform(), std::move(icon), Color::white(), Vector2(0.0f, 0.5f), Vector2(34, 4), Vector2(52, 52));
    UIKit::MakeLabel("Text", band->transform(), text, 28, kCentre, Vector2(20, 0), Vector2(340, 48));
    band->gameObject()->SetActive(false);
    return band->gameObject();
}

/// The tutorial: a dim layer over the ladder with one card per page and the button that moves on.
void MakeTutorial(PanelWinStreakRace* panel, Engine::RectTransform* root) {
    Engine::RectTransform* layer = UIKit::Fill("Tutorial", root);
    Backdrop(layer, Color(0.04f, 0.05f, 0.14f, 0.78f));
    layer->gameObject()->AddComponent<Engine::CanvasGroup>();
    panel->m_tutorial = layer->gameObject();
    struct Page {
        const char* title;
        const char* line;
        int avatars;
    };
    const Page pages[] = {
        {"Win Streak Race", "Win 7 levels in a row\nto reach the top!", 1},
        {"One life only", "Lose a single level\nand you fall out of the race.", 3},
        {"Share the prize", "Everyone who reaches the top\nshares 10000 coins!", 5},
    };
    int p = 0;
    for (const Page& page : pages) {
        Engine::Image* card = UIKit::MakePanel(fmt::format("Step{}", ++p), layer, Palette::Paper, kCentre, Vector2(0, 30), Vector2(440, 360));
        Engine::Image* band = UIKit::MakePanel("Header", card->transform(), Palette::Header, Vector2(0.5f, 1.0f), Vector2(0, -4),
                                               Vector2(400, 64));
        UIKit::MakeLabel("Title", band->transform(), page.title, 34, kCentre, Vector2::zero(), Vector2(380, 56), Palette::Gold);
        Engine::RectTransform* row = UIKit::Node("Avatars", card->transform(), kCentre, Vector2(0, 40), Vector2(400, 80));
        for (int i = 0; i < page.avatars; ++i) {
            AvatarView* view = BuildAvatarView("Avatar", row, 68.0f);
            const float x = (static_cast<float>(i) - static_cast<float>(page.avatars - 1) * 0.5f) * 74.0f;
            RectOf(view)->SetAnchoredPosition(Vector2(x, 0));
            panel->m_tutAvatars.emplace_back(view);
        }
        UIKit::MakeLabel("Line", card->transform(), page.line, 28, kCentre, Vector2(0, -80), Vector2(410, 100), Palette::Ink);
        card->gameObject()->SetActive(false);
        panel->m_steps.emplace_back(card->gameObject());
    }
    // A tap anywhere turns the page; the button says so.
    panel->m_btnNextTutorial = layer->gameObject()->AddComponent<Engine::Button>();
    Engine::Image* next = UIKit::MakePanel("Next", layer, Palette::Green, kCentre, Vector2(0, -200), Vector2(240, 80));
    UIKit::MakeLabel("Label", next->transform(), "Next", 36, kCentre, Vector2::zero(), Vector2(200, 60));
    layer->gameObject()->SetActive(false);
}

/// The reward popup: the player crowned among the other finishers, the share and the popup's coin counter.
PopupWinStreakRaceReward* MakeRewardPopup(Engine::RectTransform* parent) {
    Engine::RectTransform* root = UIKit::Fill("PopupWinStreakRaceReward", parent);
    Backdrop(root, Color(0.04f, 0.05f, 0.14f, 0.82f));
    // Its own input gate while it shows and hides.
    root->gameObject()->AddComponent<Engine::CanvasGroup>();
    auto* popup = root->gameObject()->AddComponent<PopupWinStreakRaceReward>();
    popup->enableFXTransition = true;
    // A tap anywhere takes the coins, as on every reward popup.
    Engine::RectTransform* tapArea = UIKit::Fill("TapArea", root);
    tapArea->gameObject()->AddComponent<Engine::Image>()->SetColor(Color(0, 0, 0, 0));
    tapArea->GetComponent<Engine::Image>()->raycastTarget = true;
    popup->btnBack = tapArea->gameObject()->AddComponent<Engine::Button>();
    Engine::RectTransform* slot = UIKit::Node("CoinViewSlot", root, Vector2(1.0f, 1.0f), Vector2(-120, -60), Vector2(180, 60));
    popup->m_coinViewSlot = slot;
    Engine::Image* body = UIKit::MakePanel("Body", root, Palette::Paper, kCentre, Vector2(0, 0), Vector2(470, 560));
    Engine::Transform* t = body->transform();
    Engine::Image* band = UIKit::MakePanel("Header", t, Palette::Header, Vector2(0.5f, 1.0f), Vector2(0, -6), Vector2(430, 70));
    UIKit::MakeLabel("Title", band->transform(), "Streak complete!", 38, kCentre, Vector2::zero(), Vector2(410, 60), Palette::Gold);
    UIKit::MakeImage("Trophy", t, WinStreakArt::TrophySprite(), Color::white(), Vector2(0.5f, 1.0f), Vector2(0, -120), Vector2(80, 80));
    AvatarView* mine = BuildAvatarView("MyAvatar", t, 104.0f, false);
    RectOf(mine)->SetAnchors(Vector2(0.5f, 1.0f), Vector2(0.5f, 1.0f));
    RectOf(mine)->SetAnchoredPosition(Vector2(0, -210));
    popup->m_myPlayerAva = mine;
    popup->m_txtMessage = UIKit::MakeLabel("Message", t, "", 26, kCentre, Vector2(0, 0), Vector2(430, 80), Palette::Ink);
    Engine::RectTransform* row = UIKit::Node("Others", t, kCentre, Vector2(0, -80), Vector2(440, 50));
    auto* align = row->gameObject()->AddComponent<Zandu::UI::HorizontalAlignmentUI>();
    align->alignmentType = Zandu::UI::HorizontalAlignmentUI::Alignment::Center;
    align->cellDistance = 47.0f;
    popup->m_otherPlayerAvatarsContainer = align;
    AvatarView* other = BuildAvatarView("Other", row, 42.0f);
    other->gameObject()->SetActive(false);
    popup->m_otherPlayerAvatars.emplace_back(other);
    Engine::Image* prize = UIKit::MakePanel("Prize", t, Palette::Ink, kCentre, Vector2(0, -170), Vector2(230, 70));
    popup->m_rwCoin = UIKit::MakeImage("Coin", prize->transform(), UIKit::CoinSprite(), Color::white(), Vector2(0.0f, 0.5f),
                                       Vector2(40, 0), Vector2(58, 58));
    popup->m_txtRwCoin = UIKit::MakeLabel("Amount", prize->transform(), "", 36, kCentre, Vector2(24, 0), Vector2(150, 56), Palette::Gold);
    UIKit::MakeLabel("TapHint", t, "Tap to collect", 26, kCentre, Vector2(0, -240), Vector2(400, 40), Palette::Ink);
    root->gameObject()->SetActive(false);
    return popup;
}

/// A popup's card: a dim layer that takes every tap, the body and its title band; answers the body.
Engine::Image* MakeCard(Engine::RectTransform* root, const std::string& title, Color band, float height) {
    Backdrop(root, Palette::Dimmer);
    Engine::Image* body = UIKit::MakePanel("Body", root, Palette::Paper, kCentre, Vector2(0, 0), Vector2(470, height));
    Engine::Image* header = UIKit::MakePanel("Header", body->transform(), band, Vector2(0.5f, 1.0f), Vector2(0, -6), Vector2(430, 70));
    UIKit::MakeLabel("Title", header->transform(), title, 38, kCentre, Vector2::zero(), Vector2(410, 60), Palette::Gold);
    return body;
}

/// The join popup: the rules and the day's countdown with the join button, or the wait with its message.
PopupWinStreakRaceStart* BuildPopupWinStreakRaceStartInto(Engine::RectTransform* root) {
    Engine::Image* body = MakeCard(root, "Win Streak Race", Palette::Header, 520.0f);
    auto* popup = root->gameObject()->AddComponent<PopupWinStreakRaceStart>();
    Engine::Transform* t = body->transform();
    popup->btnBack = ItemArt::MakeRoundButton("BtnClose", t, Palette::Red, UIKit::CrossSprite(), Vector2(1.0f, 1.0f), Vector2(-10, -8), 60.0f);
    UIKit::MakeImage("Flame", t, WinStreakArt::FlameSprite(), Color::white(), Vector2(0.5f, 1.0f), Vector2(-60, -140), Vector2(96, 96));
    UIKit::MakeImage("Trophy", t, WinStreakArt::TrophySprite(), Color::white(), Vector2(0.5f, 1.0f), Vector2(60, -140), Vector2(96, 96));

    Engine::RectTransform* ready = UIKit::Node("Ready", t, kCentre, Vector2(0, -60), Vector2(440, 320));
    UIKit::MakeLabel("Rules", ready, "Win 7 levels in a row\nand share 10000 coins!", 30, kCentre, Vector2(0, 80), Vector2(420, 90),
                     Palette::Ink);
    Engine::Image* ends = UIKit::MakePanel("EndTime", ready, Palette::Ink, kCentre, Vector2(0, 0), Vector2(220, 46));
    popup->m_txtEndTime = UIKit::MakeLabel("Text", ends->transform(), "", 26, kCentre, Vector2::zero(), Vector2(210, 40));
    Zandu::UI::JustButton* join = ItemArt::MakeButton("BtnJoin", ready, Palette::Green, kCentre, Vector2(0, -90), Vector2(260, 88));
    UIKit::MakeLabel("Label", join->transform(), "Join", 40, kCentre, Vector2::zero(), Vector2(220, 64));
    popup->m_btnJoin = join;
    popup->m_ready = ready->gameObject();

    Engine::RectTransform* wait = UIKit::Node("Wait", t, kCentre, Vector2(0, -60), Vector2(440, 320));
    popup->m_txtNewRoundMessage = UIKit::MakeLabel("Message", wait, "", 30, kCentre, Vector2(0, 80), Vector2(420, 60), Palette::Ink);
    Engine::Image* next = UIKit::MakePanel("NewRoundTime", wait, Palette::Ink, kCentre, Vector2(0, 10), Vector2(220, 52));
    popup->m_txtNewRoundTime = UIKit::MakeLabel("Text", next->transform(), "", 30, kCentre, Vector2::zero(), Vector2(210, 46));
    Zandu::UI::JustButton* ok = ItemArt::MakeButton("BtnOk", wait, Palette::Blue, kCentre, Vector2(0, -90), Vector2(220, 84));
    UIKit::MakeLabel("Label", ok->transform(), "OK", 40, kCentre, Vector2::zero(), Vector2(180, 60));
    popup->m_btnOk = ok;
    popup->m_wait = wait->gameObject();
    wait->gameObject()->SetActive(false);
    return popup;
}

/// The matchmaking popup: the count over a grid of places, and the button that goes to the ladder.
PopupWinStreakRaceReady* BuildPopupWinStreakRaceReadyInto(Engine::RectTransform* root) {
    Engine::Image* body = MakeCard(root, "Finding players", Palette::Header, 620.0f);
    root->gameObject()->AddComponent<Engine::CanvasGroup>();
    auto* popup = root->gameObject()->AddComponent<PopupWinStreakRaceReady>();
    popup->enableFXTransition = true;
    Engine::Transform* t = body->transform();
    Engine::Image* count = UIKit::MakePanel("Count", t, Palette::Ink, Vector2(0.5f, 1.0f), Vector2(0, -120), Vector2(200, 50));
    UIKit::MakeImage("Icon", count->transform(), WinStreakArt::PlayersSprite(), Color::white(), Vector2(0.0f, 0.5f), Vector2(24, 0),
                     Vector2(36, 36));
    popup->m_txtPlayersCount = UIKit::MakeLabel("Text", count->transform(), "", 28, kCentre, Vector2(14, 0), Vector2(150, 44));
    // Five rows of five places, the player's first.
    constexpr int kColumns = 5, kRows = 5;
    for (int i = 0; i < kColumns * kRows; ++i) {
        AvatarView* view = BuildAvatarView(fmt::format("Avatar{:02}", i + 1).c_str(), t, 66.0f);
        const float x = (static_cast<float>(i % kColumns) - 2.0f) * 80.0f;
        const float y = 100.0f - static_cast<float>(i / kColumns) * 70.0f;
        RectOf(view)->SetAnchoredPosition(Vector2(x, y));
        view->gameObject()->SetActive(false);
        popup->m_playerAvatars.emplace_back(view);
    }
    Zandu::UI::JustButton* go = ItemArt::MakeButton("BtnGo", t, Palette::Green, Vector2(0.5f, 0.0f), Vector2(0, 50), Vector2(260, 84));
    UIKit::MakeLabel("Label", go->transform(), "Let's go!", 38, kCentre, Vector2::zero(), Vector2(230, 64));
    popup->btnBack = go;
    return popup;
}

} // namespace

PanelWinStreakRace* BuildPanelWinStreakRace(Engine::Transform* parent) {
    Engine::RectTransform* root = UIKit::Fill("PanelWinStreakRace", parent);
    return BuildPanelWinStreakRaceInto(root);
}

PanelWinStreakRace* BuildPanelWinStreakRaceInto(Engine::RectTransform* root) {
    Backdrop(root, Color(0.2f, 0.16f, 0.48f, 1.0f));
    auto* panel = root->gameObject()->AddComponent<PanelWinStreakRace>();

    // The header: title, close and info buttons, the day's countdown, the steps played and who is left.
    UIKit::MakeLabel("Title", root, "Win Streak Race", 40, Vector2(0.5f, 1.0f), Vector2(0, -70), Vector2(380, 60), Palette::Gold);
    panel->btnBack = ItemArt::MakeRoundButton("BtnClose", root, Palette::Red, UIKit::CrossSprite(), Vector2(1.0f, 1.0f), Vector2(-50, -70), 64.0f);
    Zandu::UI::JustButton* info = ItemArt::MakeRoundButton("BtnInfo", root, Palette::Blue, nullptr, Vector2(0.0f, 1.0f), Vector2(50, -70), 64.0f);
    UIKit::MakeLabel("I", info->transform(), "i", 40, kCentre, Vector2(0, 2), Vector2(40, 50));
    panel->m_btnInfo = info;
    panel->m_txtDuration = MakeCounter("Duration", root, nullptr, Vector2(-165, -150), 150);
    panel->m_txtLevel = MakeCounter("Level", root, WinStreakArt::FlameSprite(), Vector2(0, -150), 130);
    panel->m_txtPlayerCount = MakeCounter("Players", root, WinStreakArt::PlayersSprite(), Vector2(165, -150), 130);
    panel->m_goOn = MakeBanner("GoOn", root, Palette::Green, WinStreakArt::FlameSprite(), "Keep the streak going!");
    panel->m_failed = MakeBanner("Failed", root, Palette::Red, WinStreakArt::BrokenFlameSprite(), "Streak lost!");

    // The ladder: levels 0 to 7 bottom up, the pools between them, and the avatar pool's template.
    Engine::RectTransform* ladder = UIKit::Node("Ladder", root, kCentre, Vector2(0, 0), Vector2(480, 660));
    for (int level = 0; level < PanelWinStreakRace::kLevels; ++level) panel->m_rtLevels.emplace_back(MakeLevel(ladder, level));
    for (int level = 1; level < PanelWinStreakRace::kLevels; ++level)
        for (int i = 0; i < 10; ++i) panel->m_sinkAvatars.emplace_back(MakePool(ladder, level, i));
    AvatarView* avatar = BuildAvatarView("Avatar", ladder, kAvatar);
    avatar->gameObject()->SetActive(false);
    panel->m_playerAvatars.emplace_back(avatar);

    MakeTutorial(panel, root);
    panel->m_popupWinStreakRaceReward = MakeRewardPopup(root);
    root->gameObject()->SetActive(false);
    return panel;
}

void RegisterWinStreakRaceScreens(LiveOpsUI& hub) {
    const auto add = [&hub](LiveOpsUI::Holder& holder, const std::string& guid, auto build) {
        Engine::Addressables::RegisterTemplate("ui/" + guid, [guid, build] {
            Engine::GameObject* tree = Engine::GameObject::CreatePrefab(guid);
            // Laid out at the reference size; the copy stretches over its parent when it wakes.
            auto* rt = tree->AddComponent<Engine::RectTransform>();
            rt->SetSizeDelta(UIKit::kReference);
            build(rt);
            return tree;
        }, {}, guid);
        holder.reference = Zandu::Data::ComponentRef<Zandu::UI::PanelController>(guid);
        holder.parent = hub.transform();
    };
    add(hub.abPanelWinStreakRace, "PanelWinStreakRace", [](Engine::RectTransform* root) { BuildPanelWinStreakRaceInto(root); });
    add(hub.abPopupWinStreakRaceStart, "PopupWinStreakRaceStart", [](Engine::RectTransform* root) { BuildPopupWinStreakRaceStartInto(root); });
    add(hub.abPopupWinStreakRaceReady, "PopupWinStreakRaceReady", [](Engine::RectTransform* root) { BuildPopupWinStreakRaceReadyInto(root); });
    // The hub names the placement for the race and win-streak screens alike; each keeps its own.
    auto previous = hub.rewards.setShowFrom;
    hub.rewards.setShowFrom = [previous](Zandu::UI::PanelController* panel, const std::string& placement) {
        if (auto* streak = dynamic_cast<PanelWinStreakRace*>(panel)) streak->showFrom = placement;
        else if (previous) previous(panel, placement);
    };
}

} // namespace LiveOps::UI
