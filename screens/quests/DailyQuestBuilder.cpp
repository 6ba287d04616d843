/*
 * Builds the daily quest screens in code: the home button with its badge, and the panel with its
 * point bar, chests and first task row. The helpers each create a node, add its view component and
 * fill that component's references, and the two Build functions join the results under a given
 * parent. Text, icons and progress are placeholders at this stage, to be written through the
 * references. The chests follow the reward table, so the configuration has to be loaded before the
 * panel is built.
 */
#include "screens/quests/DailyQuestBuilder.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "liveops/config/DataConfigCollection.h"
#include "screens/art/UIKit.h"
#include "screens/boosters/ItemArt.h"
#include "screens/collection/CollectionArt.h"
#include "screens/quests/DailyQuestButton.h"
#include "screens/quests/DailyQuestRewardView.h"
#include "screens/quests/DailyQuestView.h"
#include "screens/quests/PanelDailyQuest.h"
#include "screens/quests/QuestArt.h"
#include "startup/ProgressBar.h"

namespace LiveOps::UI {

using Engine::Color;
using Engine::Vector2;
namespace UIKit = Quenza::Gulmora::UIKit;
namespace Palette = UIKit::Palette;
namespace ItemArt = Quenza::Gulmora::ItemArt;

namespace {

const Vector2 kMid(0.5f, 0.5f);
const Color kTrack(0.2f, 0.22f, 0.38f, 1.0f);

// The cast gives null for an object whose transform is not a RectTransform. The callers here pass
// parts made by UIKit, which sit on UI nodes.
Engine::RectTransform* RectOf(Engine::Component* c) { return dynamic_cast<Engine::RectTransform*>(c->transform()); }

// The component sits on the track and drives the fill inside it. The fill is 8 units smaller both
// ways, a rim of 4 all round: a 400 x 32 bar gets a 392 x 24 fill.
ProgressBar* MakeBar(Engine::Transform* parent, Vector2 anchor, Vector2 position, Vector2 size, Color fillColour) {
    Engine::Image* track = UIKit::MakeImage("Bar", parent, UIKit::PanelSprite(), kTrack, anchor, position, size);
    Engine::Image* fill = UIKit::MakeImage("Fill", track->transform(), UIKit::FlatSprite(), fillColour, kMid, Vector2(0, 0),
                                           size - Vector2(8, 8));
    // With a filled image the amount cuts the picture off from one side, so the fill keeps its
    // size and its rim at every value.
    fill->type = Engine::Image::Type::Filled;
    fill->fillMethod = Engine::Image::FillMethod::Horizontal;
    fill->SetFillAmount(0.0f);
    auto* bar = track->gameObject()->AddComponent<ProgressBar>();
    bar->fill = fill;
    return bar;
}

/// The chest's two looks: still, or a wobble that repeats while it waits to be opened.
Engine::Animator* MakeChestAnimator(Engine::GameObject* host, Engine::Transform* chest) {
    auto* animator = host->AddComponent<Engine::Animator>();
    const Engine::Ref<Engine::Transform> target(chest);
    // Idle writes the upright rotation itself, so a chest stopped in the middle of a wobble does
    // not stay tilted.
    animator->AddState("Idle", 1.0f, true, [target](float) {
        if (target) target->SetLocalRotation(Engine::Quaternion::identity());
    });
    // A short shake in the first third of each 1.2 s loop, then rest.
    animator->AddState("Wobble", 1.2f, true, [target](float t) {
        if (!target) return;
        // Keeps the fraction only, so the shake repeats on each loop: a t of 2.25 gives phase
        // 0.25.
        const float phase = t - std::floor(t);
        // Two full sine swings of up to 9 degrees fit into the phases below 0.33. At phase 0.04125
        // the sine's argument is a quarter turn and the angle is 9; near 0.33 it is back at about
        // 0, so the rest begins without a jump.
        const float angle = phase < 0.33f ? 9.0f * std::sin(phase / 0.33f * 6.2831853f * 2.0f) : 0.0f;
        target->SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, angle));
    });
    animator->AddParameter("trigger", Engine::AnimatorControllerParameterType::Trigger);
    animator->AddParameter("anim", Engine::AnimatorControllerParameterType::Int);
    using Mode = Engine::AnimatorCondition::Mode;
    // The int chooses the look and the trigger asks for the change. The two int tests exclude each
    // other and cover every value, so a trigger fits exactly one: 2 leads to Wobble, anything else
    // to Idle. Set the int before the trigger, or the old value may decide.
    animator->AddTransition({"", "Wobble", {{"trigger", Mode::If, 0.0f}, {"anim", Mode::Equals, 2.0f}}});
    animator->AddTransition({"", "Idle", {{"trigger", Mode::If, 0.0f}, {"anim", Mode::NotEqual, 2.0f}}});
    return animator;
}

// Index counts from 0 while the node's name counts from 1. Each chest is placed over the bar's
// centre, 34 units up; nothing here spreads them along the bar, for which the panel is given the
// bar's rect.
DailyQuestRewardView* MakeChest(Engine::Transform* bar, int index) {
    const std::string skin = QuestArt::ChestSkin(index);
    Engine::RectTransform* node = UIKit::Node("Chest" + std::to_string(index + 1), bar, kMid, Vector2(0, 34), Vector2(88, 88));
    auto* view = node->gameObject()->AddComponent<DailyQuestRewardView>();
    // Both pictures have to be set before the icon is made below, since the icon starts with the
    // closed one.
    view->m_sptClosed = QuestArt::ChestSprite(skin, false);
    view->m_sptOpened = QuestArt::ChestSprite(skin, true);
    Engine::Image* glow = UIKit::MakeImage("Glow", node, CollectionArt::GlowSprite(), Color::white(), kMid, Vector2(0, 0),
                                           Vector2(128, 128));
    view->m_particle = glow->gameObject();
    Engine::Image* icon = UIKit::MakeImage("Icon", node, view->m_sptClosed, Color::white(), kMid, Vector2(0, 0), Vector2(80, 80));
    // The press is taken on the icon, not on the whole node, so the icon has to receive pointer
    // hits.
    icon->raycastTarget = true;
    view->m_imgIcon = icon;
    auto* button = icon->gameObject()->AddComponent<Zandu::UI::JustButton>();
    button->targetGraphic = icon;
    view->m_btnOpen = button;
    // A child of the icon, so it swings along when the chest wobbles.
    Engine::Image* shine = UIKit::MakeImage("Shine", icon->transform(), UIKit::StarSprite(true), Color(1, 1, 1, 0.9f),
                                            Vector2(1.0f, 1.0f), Vector2(-10, -10), Vector2(26, 26));
    view->m_effect = shine;
    Engine::Image* pill = UIKit::MakeImage("Threshold", node, UIKit::PanelSprite(), Palette::Header, Vector2(0.5f, 0.0f),
                                           Vector2(0, -8), Vector2(58, 30));
    view->m_txtPoint = UIKit::MakeLabel("Point", pill->transform(), "0", 22, kMid, Vector2(0, 1), Vector2(52, 26));
    view->m_claimed = UIKit::MakeImage("Claimed", node, UIKit::TickSprite(), Color::white(), Vector2(0.5f, 0.0f),
                                       Vector2(0, -6), Vector2(36, 36))->gameObject();
    // The animator lives on the node but turns only the icon. Glow, threshold and tick are the
    // icon's siblings and stay upright.
    view->m_animator = MakeChestAnimator(node->gameObject(), icon->transform());
    return view;
}

DailyQuestView* MakeTaskRow(Engine::Transform* container) {
    const Vector2 size(456.0f, 90.0f);
    // Anchored to the container's top edge and moved down by half its height, 45 of 90, so a
    // centred row begins right at the top.
    Engine::RectTransform* row = UIKit::Node("Task", container, Vector2(0.5f, 1.0f), Vector2(0, -size.y * 0.5f), size);
    auto* view = row->gameObject()->AddComponent<DailyQuestView>();
    UIKit::MakePanel("Back", row, Color(0.9f, 0.91f, 0.98f, 1.0f), kMid, Vector2(0, 0), size - Vector2(6, 6));
    Engine::Image* disc = UIKit::MakeImage("IconBack", row, UIKit::DiscSprite(), Color(1.0f, 0.93f, 0.78f, 1.0f),
                                           Vector2(0.0f, 0.5f), Vector2(46, 0), Vector2(66, 66));
    // No sprite yet: the icon depends on the quest the row will show.
    view->m_imgQuestIcon = UIKit::MakeImage("Icon", disc->transform(), nullptr, Color::white(), kMid, Vector2(0, 0), Vector2(48, 48));
    view->m_txtDescription = UIKit::MakeLabel("Description", row, "", 24, kMid, Vector2(-20, 16), Vector2(250, 34), Palette::Ink);
    view->m_txtDescription->settings.horizontalAlignment = Engine::HorizontalAlignment::Left;
    view->m_progressBar = MakeBar(row, kMid, Vector2(-20, -18), Vector2(250, 26), Palette::Green);
    // The text is a child of the bar's track and therefore moves with the bar.
    view->m_txtProgress = UIKit::MakeLabel("Value", RectOf(view->m_progressBar.Get()), "0/1", 19, kMid, Vector2(0, 1),
                                           Vector2(240, 24));
    Engine::Image* point = UIKit::MakeImage("Points", row, UIKit::PanelSprite(), Palette::Gold, Vector2(1.0f, 0.5f),
                                            Vector2(-52, 0), Vector2(84, 52));
    UIKit::MakeImage("Star", point->transform(), QuestArt::PointSprite(), Color::white(), Vector2(0.0f, 0.5f), Vector2(18, 0),
                     Vector2(28, 28));
    view->m_txtQuestPoint = UIKit::MakeLabel("Point", point->transform(), "0", 26, kMid, Vector2(14, 1), Vector2(48, 36));
    // Made after the row's contents so that it lies over them; at an opacity of 0.35 they remain
    // readable through the green.
    Engine::Image* mask = UIKit::MakeImage("Done", row, UIKit::PanelSprite(), Color(0.27f, 0.78f, 0.36f, 0.35f), kMid,
                                           Vector2(0, 0), size - Vector2(6, 6));
    UIKit::MakeImage("Tick", mask->transform(), UIKit::TickSprite(), Color::white(), Vector2(1.0f, 0.5f), Vector2(-52, 0),
                     Vector2(52, 52));
    view->m_imgCompletedMask = mask;
    // Comes after the mask, which keeps the button on top of it when the quest is done.
    Zandu::UI::JustButton* cheat = ItemArt::MakeRoundButton("BtnCheat", row, Palette::Purple, ItemArt::PlusSprite(),
                                                            Vector2(1.0f, 1.0f), Vector2(-104, -16), 30.0f);
    view->m_btnCheat = cheat;
    return view;
}

} // namespace

// The component sits on the root and the visible parts under "Look". Switching off m_uiEffect
// hides disc, scroll and name while the root, and so the component, stays active.
DailyQuestButton* BuildDailyQuestButton(Engine::Transform* parent, Vector2 position) {
    Engine::RectTransform* root = UIKit::Node("DailyQuestButton", parent, Vector2(1.0f, 1.0f), position, Vector2(104, 116));
    auto* button = root->gameObject()->AddComponent<DailyQuestButton>();
    Engine::RectTransform* look = UIKit::Fill("Look", root);
    button->m_uiEffect = look->gameObject();
    Engine::Image* disc = UIKit::MakeImage("Disc", look, UIKit::DiscSprite(), Color(0.36f, 0.58f, 1.0f, 1.0f), kMid,
                                           Vector2(0, 10), Vector2(96, 96));
    disc->raycastTarget = true;
    UIKit::MakeImage("Scroll", disc->transform(), QuestArt::QuestScrollSprite(), Color::white(), kMid, Vector2(0, 2), Vector2(72, 72));
    UIKit::MakeLabel("Name", look, "Quests", 24, Vector2(0.5f, 0.0f), Vector2(0, 12), Vector2(110, 30));
    auto* press = disc->gameObject()->AddComponent<Zandu::UI::JustButton>();
    press->targetGraphic = disc;
    button->m_btnOpen = press;
    // The badge hangs on the root, not on "Look", so hiding the look does not hide it. Only its
    // label is stored, which makes the badge reachable as the label's parent.
    Engine::Image* badge = UIKit::MakeImage("Badge", root, UIKit::DiscSprite(), Palette::Red, Vector2(1.0f, 1.0f),
                                            Vector2(-16, -14), Vector2(36, 36));
    button->m_txtNotice = UIKit::MakeLabel("Count", badge->transform(), "0", 24, kMid, Vector2(0, 1), Vector2(32, 30));
    badge->gameObject()->SetActive(false);
    return button;
}

// Returns the panel inactive; showing it is up to the caller. References needed at the first
// waking, such as the back button, must be filled in before that.
PanelDailyQuest* BuildPanelDailyQuest(Engine::Transform* parent) {
    Engine::RectTransform* root = UIKit::Fill("PanelDailyQuest", parent);
    // Built inactive: the panel takes its back button when it first wakes.
    root->gameObject()->SetActive(false);
    auto* dimmer = root->gameObject()->AddComponent<Engine::Image>();
    dimmer->SetColor(Palette::Dimmer);
    // The dimmer takes pointer hits, so presses beside the body do not reach the screen behind.
    dimmer->raycastTarget = true;
    auto* panel = root->gameObject()->AddComponent<PanelDailyQuest>();
    const Vector2 size(500.0f, 880.0f);
    Engine::Image* body = UIKit::MakePanel("Body", root, Palette::Paper, kMid, Vector2(0, 0), size);
    Engine::Transform* b = body->transform();
    Engine::Image* band = UIKit::MakeImage("Title", b, UIKit::PanelSprite(), Palette::Header, Vector2(0.5f, 1.0f),
                                           Vector2(0.0f, -42.0f), Vector2(size.x, 84.0f));
    UIKit::MakeLabel("Label", band->transform(), "Daily Quests", 38.0f, kMid, Vector2(0, 0), Vector2(330, 60));
    panel->btnBack = ItemArt::MakeRoundButton("BtnClose", b, Palette::Red, UIKit::CrossSprite(), Vector2(1.0f, 1.0f),
                                              Vector2(-14.0f, -14.0f), 62.0f);
    panel->m_btnInfo = ItemArt::MakeRoundButton("BtnInfo", b, Palette::Blue, CollectionArt::InfoSprite(), Vector2(0.0f, 1.0f),
                                                Vector2(44.0f, -42.0f), 56.0f);
    Zandu::UI::JustButton* reset = ItemArt::MakeButton("BtnReset", b, Palette::Purple, Vector2(0.0f, 1.0f), Vector2(70, -120),
                                                       Vector2(110, 40));
    UIKit::MakeLabel("Label", reset->transform(), "Reset", 22, kMid, Vector2(0, 1), Vector2(100, 32));
    panel->m_btnReset = reset;

    // The countdown's text sets its clock at size 90, so the label is laid out at that size and drawn at a
    // third of it.
    Engine::TextLabel* cooldown = UIKit::MakeLabel("Cooldown", b, "", 84, Vector2(0.5f, 1.0f), Vector2(0, -116),
                                                   Vector2(1300, 130), Palette::Ink);
    // Automatic sizing would change the font size to suit the box and break the proportion to the
    // clock's fixed size.
    cooldown->settings.autoSize = false;
    cooldown->transform()->SetLocalScale(Engine::Vector3(0.3f, 0.3f, 1.0f));
    cooldown->spriteAsset = CollectionArt::ClockTextSprites();
    panel->m_txtCooldown = cooldown;

    // The point bar with its chests above it.
    ProgressBar* bar = MakeBar(b, Vector2(0.5f, 1.0f), Vector2(0, -236), Vector2(400, 32), Palette::Gold);
    panel->m_progressBar = bar;
    panel->m_progressBarBackground = RectOf(bar);
    UIKit::MakeImage("Star", RectOf(bar), QuestArt::PointSprite(), Color::white(), Vector2(0.0f, 0.5f), Vector2(-24, 0),
                     Vector2(44, 44));
    const Config::DataConfigCollection* config = Config::DataConfigCollection::Instance();
    // The table is read once, here. Without a configuration the bar gets no chests, and rows added
    // to the table later do not appear on a panel already built.
    const std::size_t chests = config ? config->dailyQuestRewards.size() : 0;
    for (std::size_t i = 0; i < chests; ++i) panel->m_rewardMilestones.emplace_back(MakeChest(RectOf(bar), static_cast<int>(i)));

    // The tasks, one row each, under the bar.
    Engine::RectTransform* rows = UIKit::Node("Tasks", b, Vector2(0.5f, 1.0f), Vector2(0, -300), Vector2(460, 560));
    rows->SetPivot(Vector2(0.5f, 1.0f));
    // Set again because the pivot has moved to the top edge: y -300 now means the top of the list.
    // It reaches down to -860 in a body 880 high.
    rows->SetAnchoredPosition(Vector2(0, -300));
    auto* layout = rows->gameObject()->AddComponent<Engine::VerticalLayoutGroup>();
    // The layout only positions the rows and leaves them at 456 x 90. With a spacing of 4, six
    // rows take 6 * 90 + 5 * 4 = 560, exactly the container's height.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    layout->childAlignment = Engine::TextAnchor::UpperCenter;
    layout->spacing = 4.0f;
    panel->m_questViewsContainer = rows->gameObject();
    // One row is built whatever the number of quests. Further rows put into the container are
    // stacked below it by the layout.
    panel->m_questViews.emplace_back(MakeTaskRow(rows));

    Engine::RectTransform* completed = UIKit::Node("Completed", b, Vector2(0.5f, 1.0f), Vector2(0, -480), Vector2(420, 200));
    UIKit::MakeImage("Tick", completed, UIKit::TickSprite(), Color::white(), kMid, Vector2(0, 40), Vector2(96, 96));
    UIKit::MakeLabel("Label", completed, "All chests opened! New quests come tomorrow.", 28, kMid, Vector2(0, -50),
                     Vector2(400, 80), Palette::Ink);
    // The message lies in the same area as the task list, from -380 to -580, so it starts hidden
    // and the two are not meant to show together.
    completed->gameObject()->SetActive(false);
    panel->m_completed = completed->gameObject();
    return panel;
}

} // namespace LiveOps::UI
