/*
 * Builds the home-screen collection bar and the two collection popups in code, then hands the
 * created images, labels and buttons to the fields of the component that runs each screen. The
 * helpers make the blocks these screens share and return, or write through pointers, the parts the
 * caller has to wire. No game data is read: icons start without a sprite and several labels start
 * empty, to be filled by the components. The popups are left inactive, while the home bar is left
 * active with its lock hidden.
 */
#include "screens/collection/CollectionScreensBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "screens/art/UIKit.h"
#include "screens/boosters/ItemArt.h"
#include "screens/collection/CollectionArt.h"
#include "screens/collection/CollectionItemProgressBar.h"
#include "screens/collection/CollectionItemView.h"
#include "screens/collection/CollectionParts.h"
#include "screens/collection/PanelCollection.h"
#include "screens/collection/PanelCollectionInfo.h"
#include "startup/ProgressBar.h"

namespace LiveOps::UI {

using Engine::Color;
using Engine::Vector2;
namespace UIKit = Quenza::Gulmora::UIKit;
namespace Palette = UIKit::Palette;
namespace ItemArt = Quenza::Gulmora::ItemArt;

namespace {

// Used as an anchor, this makes a child's position an offset from the middle of its parent.
const Vector2 kMid(0.5f, 0.5f);
const Color kTrack(0.2f, 0.22f, 0.38f, 1.0f);
const Color kFill(0.62f, 0.4f, 0.98f, 1.0f);
const Color kItemDisc(0.93f, 0.88f, 1.0f, 1.0f);

// Answers null when the transform is not a RectTransform; `c` itself must not be null.
Engine::RectTransform* RectOf(Engine::Component* c) { return dynamic_cast<Engine::RectTransform*>(c->transform()); }

/// A track with a fill driven by a progress bar, and its "{0}/{1}" label over it.
ProgressBar* MakeBar(Engine::Transform* parent, Vector2 anchor, Vector2 position, Vector2 size, Engine::TextLabel** text) {
    // The label is made after the fill so that it draws over it. It is written through `text`
    // without a test, so the caller must pass the address of a real pointer.
    Engine::Image* track = UIKit::MakeImage("Bar", parent, UIKit::PanelSprite(), kTrack, anchor, position, size);
    // Leaves a rim of 4 units of track on every side: a 172 by 32 bar gets a fill of 164 by 24.
    Engine::Image* fill = UIKit::MakeImage("Fill", track->transform(), UIKit::FlatSprite(), kFill, kMid, Vector2(0, 0),
                                           size - Vector2(8, 8));
    // With the Filled type the rectangle keeps its size and the fill amount decides how much of it
    // is drawn from one side, which is what the progress bar changes.
    fill->type = Engine::Image::Type::Filled;
    fill->fillMethod = Engine::Image::FillMethod::Horizontal;
    fill->SetFillAmount(0.0f);
    auto* bar = track->gameObject()->AddComponent<ProgressBar>();
    bar->fill = fill;
    *text = UIKit::MakeLabel("Value", track->transform(), "0/1", size.y * 0.72f, kMid, Vector2(0, 1), size);
    return bar;
}

/// A clock and the time-left label beside it.
Engine::TextLabel* MakeTimeLine(Engine::Transform* parent, Vector2 anchor, Vector2 position, float height, float width) {
    Engine::RectTransform* line = UIKit::Node("TimeLeft", parent, anchor, position, Vector2(width, height));
    UIKit::MakeImage("Clock", line, CollectionArt::ClockSprite(), Color::white(), Vector2(0.0f, 0.5f),
                     Vector2(height * 0.5f, 0), Vector2(height, height));
    // The label takes what the clock and a gap of 6 leave. For height 28 and width 172 that is 138
    // wide with its centre at 103, so it runs from 34 to the line's right end at 172.
    return UIKit::MakeLabel("Duration", line, "", height * 0.8f, Vector2(0.0f, 0.5f),
                            Vector2(height + 6.0f + (width - height - 6.0f) * 0.5f, 0), Vector2(width - height - 6.0f, height),
                            Palette::Ink);
}

/// A reward tile: the tile, the reward's icon and its value under it.
Engine::RectTransform* MakeRewardTile(Engine::Transform* parent, Vector2 anchor, Vector2 position, float size,
                                      Engine::Image** icon, Engine::TextLabel** value) {
    // All measures follow `size`. A tile of 100 has an icon of 62 raised by 8, and a value box of
    // 110 by 34 centred 12 above the lower edge, so the value hangs 5 below the tile and 5 past
    // each side.
    Engine::Image* tile = UIKit::MakeImage("Reward", parent, CollectionArt::RewardTileSprite(), Color::white(), anchor,
                                           position, Vector2(size, size));
    *icon = UIKit::MakeImage("Icon", tile->transform(), nullptr, Color::white(), kMid, Vector2(0, size * 0.08f),
                             Vector2(size * 0.62f, size * 0.62f));
    *value = UIKit::MakeLabel("Value", tile->transform(), "", size * 0.3f, Vector2(0.5f, 0.0f), Vector2(0, size * 0.12f),
                              Vector2(size * 1.1f, size * 0.34f));
    // The tile is returned so that the home bar can put a CanvasGroup on it; both popups ignore
    // the result.
    return RectOf(tile);
}

/// The item being collected, on its disc.
Engine::Image* MakeItem(Engine::Transform* parent, Vector2 anchor, Vector2 position, float size) {
    Engine::Image* disc = UIKit::MakeImage("ItemBack", parent, UIKit::DiscSprite(), kItemDisc, anchor, position, Vector2(size, size));
    disc->gameObject()->AddComponent<ItemCollectionView>();
    // The inner image is returned, not the disc, so that changing the item's sprite leaves the
    // disc behind it alone.
    return UIKit::MakeImage("Item", disc->transform(), nullptr, Color::white(), kMid, Vector2(0, 0),
                            Vector2(size * 0.78f, size * 0.78f));
}

/// A popup's dimmed root and body with its title band; answers the body.
Engine::Image* MakePopupBody(Engine::RectTransform* root, const std::string& title, Vector2 size) {
    auto* dimmer = root->gameObject()->AddComponent<Engine::Image>();
    dimmer->SetColor(Palette::Dimmer);
    // The dimmer fills the popup's root and catches touches, so presses beside the body do not
    // reach the screen underneath.
    dimmer->raycastTarget = true;
    Engine::Image* body = UIKit::MakePanel("Body", root, Palette::Paper, kMid, Vector2(0.0f, 0.0f), size);
    // Centred 42 below the body's top edge and 84 high, so the band covers exactly the top 84
    // units at full width.
    Engine::Image* band = UIKit::MakeImage("Title", body->transform(), UIKit::PanelSprite(), Palette::Header,
                                           Vector2(0.5f, 1.0f), Vector2(0.0f, -42.0f), Vector2(size.x, 84.0f));
    // The label is 150 narrower than the band, which leaves 75 at each end for the round buttons
    // in the corners.
    UIKit::MakeLabel("Label", band->transform(), title, 38.0f, kMid, Vector2(0.0f, 0.0f), Vector2(size.x - 150.0f, 60.0f));
    return body;
}

/// One milestone row of the panel's list (the template of the others).
CollectionItemView* MakeMilestoneRow(Engine::Transform* content) {
    // Later siblings draw over earlier ones, so the order of creation is part of the look: the
    // glow comes before the reward tile to shine from behind it, and the lock's shade comes after
    // the contents it darkens.
    const Vector2 size(420.0f, 96.0f);
    Engine::RectTransform* row = UIKit::Node("Milestone", content, Vector2(0.5f, 1.0f), Vector2(0, -size.y * 0.5f), size);
    auto* view = row->gameObject()->AddComponent<CollectionItemView>();
    UIKit::MakePanel("Back", row, Color(0.88f, 0.89f, 0.96f, 1.0f), kMid, Vector2(0, 0), size - Vector2(8, 8));
    // Same size and place as the plain back, so it covers it completely when shown and uncovers it
    // when the milestone is still ahead.
    Engine::Image* active = UIKit::MakePanel("Activated", row, Color(0.78f, 0.94f, 0.76f, 1.0f), kMid, Vector2(0, 0), size - Vector2(8, 8));
    view->m_goActivated = active->gameObject();
    Engine::Image* badge = UIKit::MakeImage("Number", row, UIKit::DiscSprite(), Palette::Header, Vector2(0.0f, 0.5f),
                                            Vector2(52, 0), Vector2(64, 64));
    view->m_txtLevel = UIKit::MakeLabel("Level", badge->transform(), "1", 32, kMid, Vector2(0, 1), Vector2(56, 44));
    // Shares the tile's centre and is 130 against the tile's 80, so 25 units of glow show on every
    // side.
    Engine::Image* glow = UIKit::MakeImage("Glow", row, CollectionArt::GlowSprite(), Color::white(), kMid, Vector2(-10, 0),
                                           Vector2(130, 130));
    view->m_availableEffect = glow;
    // The tile must carry its ordinary sprite from the start: the view's first Refresh keeps
    // whatever it finds as the background of a row that is not the last.
    Engine::Image* tile = UIKit::MakeImage("RewardBack", row, CollectionArt::RewardTileSprite(), Color::white(), kMid,
                                           Vector2(-10, 0), Vector2(80, 80));
    view->m_imgRwBg = tile;
    view->m_sptFinalRwBg = CollectionArt::FinalRewardTileSprite();
    view->m_imgRwIcon = UIKit::MakeImage("RewardIcon", tile->transform(), nullptr, Color::white(), kMid, Vector2(0, 0),
                                         Vector2(56, 56));
    view->m_txtRwValue = UIKit::MakeLabel("RewardValue", row, "", 30, kMid, Vector2(88, 0), Vector2(110, 44), Palette::Ink);
    // A bare node around the shade and the padlock, so the view switches both with one object.
    Engine::RectTransform* lock = UIKit::Node("Lock", row, kMid, Vector2(0, 0), size - Vector2(8, 8));
    UIKit::MakeImage("Shade", lock, UIKit::PanelSprite(), Color(0.3f, 0.32f, 0.45f, 0.28f), kMid, Vector2(0, 0), size - Vector2(8, 8));
    UIKit::MakeImage("Padlock", lock, ItemArt::LockSprite(), Color::white(), Vector2(1.0f, 0.5f), Vector2(-44, 0), Vector2(44, 44));
    view->m_goLock = lock->gameObject();
    // The tick sits in the padlock's place. The two do not meet, because Refresh shows the lock
    // only ahead of the current milestone and the tick only behind it.
    view->m_goCompleted = UIKit::MakeImage("Done", row, UIKit::TickSprite(), Color::white(), Vector2(1.0f, 0.5f),
                                           Vector2(-44, 0), Vector2(52, 52))->gameObject();
    return view;
}

} // namespace

CollectionItemProgressBar* BuildCollectionItemProgressBar(Engine::Transform* parent, Vector2 position) {
    const Vector2 size(380.0f, 104.0f);
    Engine::RectTransform* root = UIKit::Node("CollectionItemBar", parent, Vector2(0.5f, 1.0f), position, size);
    // The component sits on the root, above both Main and LockBlock, so CheckUnlock can hide
    // either one without disabling the bar and stopping its routines.
    auto* bar = root->gameObject()->AddComponent<CollectionItemProgressBar>();

    Engine::RectTransform* main = UIKit::Fill("Main", root);
    bar->m_main = main->gameObject();
    Engine::Image* card = UIKit::MakePanel("Card", main, Palette::Paper, kMid, Vector2(0, 0), size);
    // The whole card acts as the button, so its image has to catch touches.
    card->raycastTarget = true;
    auto* select = card->gameObject()->AddComponent<Zandu::UI::JustButton>();
    select->targetGraphic = card;
    bar->m_btnSelect = select;
    bar->m_imgArchivedItem = MakeItem(card->transform(), Vector2(0.0f, 0.5f), Vector2(54, 0), 84.0f);
    // The helpers write to plain pointers while the bar's fields are Refs, hence a local first and
    // the assignment after.
    Engine::TextLabel* text = nullptr;
    // Across the 380 wide card the item's disc covers 12 to 96, the bar 98 to 270 and the reward
    // tile 283 to 369. A wider bar would run into its neighbours.
    bar->m_progressBar = MakeBar(card->transform(), kMid, Vector2(-6, 16), Vector2(172, 32), &text);
    bar->m_txtProgress = text;
    bar->m_txtDuration = MakeTimeLine(card->transform(), kMid, Vector2(-6, -24), 28.0f, 172.0f);
    Engine::Image* rewardIcon = nullptr;
    Engine::TextLabel* rewardValue = nullptr;
    Engine::RectTransform* tile = MakeRewardTile(card->transform(), Vector2(1.0f, 0.5f), Vector2(-54, 0), 86.0f, &rewardIcon,
                                                 &rewardValue);
    // One group over the whole tile lets ShowRewardBlock fade background, icon and value together.
    bar->m_futureRwGroup = tile->gameObject()->AddComponent<Engine::CanvasGroup>();
    bar->m_imgFutureRw = rewardIcon;
    bar->m_txtFutureRw = rewardValue;

    // Below the unlock level only the lock shows.
    Engine::RectTransform* lock = UIKit::Fill("LockBlock", root);
    UIKit::MakePanel("Card", lock, Color(0.8f, 0.82f, 0.9f, 1.0f), kMid, Vector2(0, 0), size);
    UIKit::MakeImage("Padlock", lock, ItemArt::LockSprite(), Color::white(), Vector2(0.0f, 0.5f), Vector2(54, 0), Vector2(60, 60));
    // Must stay a direct child of LockBlock: CheckUnlock finds the block as the label's parent,
    // and a node in between would be switched in its place.
    bar->m_txtLock = UIKit::MakeLabel("LockText", lock, "", 30, kMid, Vector2(36, 0), Vector2(270, 50), Palette::Ink);
    // Main is what shows until the bar's Start runs CheckUnlock and picks one of the two.
    lock->gameObject()->SetActive(false);
    return bar;
}

PanelCollection* BuildPanelCollection(Engine::Transform* parent) {
    Engine::RectTransform* root = UIKit::Fill("PanelCollection", parent);
    // Built inactive: the panel takes its back button when it first wakes.
    root->gameObject()->SetActive(false);
    auto* panel = root->gameObject()->AddComponent<PanelCollection>();
    Engine::Image* body = MakePopupBody(root, "Collection", Vector2(480.0f, 820.0f));
    Engine::Transform* b = body->transform();
    panel->btnBack = ItemArt::MakeRoundButton("BtnClose", b, Palette::Red, UIKit::CrossSprite(), Vector2(1.0f, 1.0f),
                                              Vector2(-14.0f, -14.0f), 62.0f);
    panel->m_btnInfo = ItemArt::MakeRoundButton("BtnInfo", b, Palette::Blue, CollectionArt::InfoSprite(), Vector2(0.0f, 1.0f),
                                                Vector2(44.0f, -42.0f), 56.0f);

    // The current item, its progress and reward, and the time left.
    panel->m_imgArchivedItem = MakeItem(b, Vector2(0.0f, 1.0f), Vector2(84, -160), 116.0f);
    Engine::TextLabel* text = nullptr;
    // The same row as on the home bar, in larger measures: on the 480 wide body the disc covers 26
    // to 142, the bar 144 to 340 and the reward tile 344 to 448.
    panel->m_currentItemProgress = MakeBar(b, Vector2(0.5f, 1.0f), Vector2(2, -140), Vector2(196, 36), &text);
    panel->m_txtCurrentItemProgress = text;
    panel->m_txtDuration = MakeTimeLine(b, Vector2(0.5f, 1.0f), Vector2(2, -188), 32.0f, 196.0f);
    Engine::Image* rewardIcon = nullptr;
    Engine::TextLabel* rewardValue = nullptr;
    MakeRewardTile(b, Vector2(1.0f, 1.0f), Vector2(-84, -160), 104.0f, &rewardIcon, &rewardValue);
    panel->m_imgFutureRw = rewardIcon;
    panel->m_txtFutureRw = rewardValue;

    // The milestones, in a list that scrolls up and down.
    Engine::RectTransform* viewport = UIKit::Node("Milestones", b, Vector2(0.5f, 0.0f), Vector2(0, 300), Vector2(440, 556));
    // The list's window runs from 22 to 578 above the body's lower edge, just under the item's
    // disc, which ends at 602.
    auto* hit = viewport->gameObject()->AddComponent<Engine::Image>();
    // Fully transparent, as the image is there to be touched and not to be seen.
    hit->SetColor(Color::clear());
    hit->raycastTarget = true; // drags start anywhere in the list
    // Clips the rows to the window; without it the list would draw over the item block and past
    // the body.
    viewport->gameObject()->AddComponent<Engine::RectMask2D>();
    auto* scroll = viewport->gameObject()->AddComponent<Engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->viewport = viewport;
    Engine::RectTransform* content = UIKit::Node("Content", viewport, Vector2(0.5f, 1.0f), Vector2(0, 0), Vector2(440, 556));
    // With the pivot on its top edge the content grows downwards as rows are added, and the first
    // row stays at the top. The position is set after the pivot so that this edge rests on the top
    // of the window.
    content->SetPivot(Vector2(0.5f, 1.0f));
    content->SetAnchoredPosition(Vector2(0, 0));
    content->gameObject()->AddComponent<PageItemCollection>();
    auto* layout = content->gameObject()->AddComponent<Engine::VerticalLayoutGroup>();
    // The layout places the rows but leaves their size alone, so each keeps its own 420 by 96 and
    // the position given in MakeMilestoneRow is overridden.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    layout->childAlignment = Engine::TextAnchor::UpperCenter;
    layout->spacing = 6.0f;
    // Fits the content's height to its rows, which is what gives the list something to scroll. Ten
    // rows take 10 × 96 plus 9 gaps of 6, which is 1014 against a window of 556.
    content->gameObject()->AddComponent<Engine::ContentSizeFitter>()->verticalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = content;
    // A single row is built, as the first entry of the panel's list.
    panel->m_archiveItemViews.emplace_back(MakeMilestoneRow(content));
    panel->m_scrollRectMask = viewport;
    return panel;
}

PanelCollectionInfo* BuildPanelCollectionInfo(Engine::Transform* parent) {
    Engine::RectTransform* root = UIKit::Fill("PanelCollectionInfo", parent);
    // Switched off before the component is added, so the panel first wakes when it is shown, with
    // btnBack and its other fields already filled.
    root->gameObject()->SetActive(false);
    auto* panel = root->gameObject()->AddComponent<PanelCollectionInfo>();
    Engine::Image* body = MakePopupBody(root, "Item Collection", Vector2(440.0f, 660.0f));
    Engine::Transform* b = body->transform();
    panel->btnBack = ItemArt::MakeRoundButton("BtnClose", b, Palette::Red, UIKit::CrossSprite(), Vector2(1.0f, 1.0f),
                                              Vector2(-14.0f, -14.0f), 62.0f);
    // Measured down from the body's top edge, the item covers 111 to 261, the rules 277 to 347,
    // the bar 373 to 411 and the time left 453 to 487; the play button starts at 546. Moving one
    // block means checking the next.
    panel->m_imgArchivedItem = MakeItem(b, Vector2(0.5f, 1.0f), Vector2(0, -186), 150.0f);
    UIKit::MakeLabel("Rules", b, "Find this item in the levels and fill the bar to win the reward!", 26, Vector2(0.5f, 1.0f),
                     Vector2(0, -312), Vector2(380, 70), Palette::Ink);
    Engine::TextLabel* text = nullptr;
    // Bar and reward tile are set off centre as a pair: the bar runs from -172 to 68 and the tile
    // from 88 to 184, with a gap of 20 between them.
    panel->m_progressBar = MakeBar(b, Vector2(0.5f, 1.0f), Vector2(-52, -392), Vector2(240, 38), &text);
    panel->m_txtProgress = text;
    Engine::Image* rewardIcon = nullptr;
    Engine::TextLabel* rewardValue = nullptr;
    MakeRewardTile(b, Vector2(0.5f, 1.0f), Vector2(136, -392), 96.0f, &rewardIcon, &rewardValue);
    panel->m_imgFutureRw = rewardIcon;
    panel->m_txtFutureRw = rewardValue;
    panel->m_txtDuration = MakeTimeLine(b, Vector2(0.5f, 1.0f), Vector2(-20, -470), 34.0f, 220.0f);
    Zandu::UI::JustButton* play = ItemArt::MakeButton("BtnPlay", b, Palette::Green, Vector2(0.5f, 0.0f), Vector2(0.0f, 70.0f),
                                                      Vector2(300.0f, 88.0f));
    UIKit::MakeLabel("Label", play->transform(), "Play", 42.0f, kMid, Vector2(0.0f, 2.0f), Vector2(240.0f, 64.0f));
    // No click handler is added in this function; the button is only handed to the panel.
    panel->m_btnPlay = play;
    return panel;
}

} // namespace LiveOps::UI
