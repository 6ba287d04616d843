#include "game/ui/StageHud.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/math/Rect.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapePainter.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/text/TextLabel.h"
#include "game/level/Database.h"
#include "game/level/EdibleDefinition.h"
#include "game/ui/EdibleIcons.h"
#include "game/play/Player.h"
#include "game/play/StageAssets.h"
#include "game/play/MissionManager.h"
#include "game/play/Stage.h"
#include "game/play/StageLoader.h"
#include "game/play/StageManager.h"
#include "game/play/StageRecords.h"
#include "game/ui/StageScreens.h"
#include "game/session/StageSession.h"
#include "liveops/assets/IconLibrary.h"
#include "liveops/localization/LocalizationCommon.h"

namespace Quenza::Gulmora {

using Engine::Color;
using Engine::Vector2;

namespace {

// --- pictures drawn from shapes (pixels from the top-left corner) --------------------------------------

/// Pixels of a rounded panel sprite and its slice border.
constexpr int kPanelSize = 32;
constexpr float kPanelBorder = 12.0f;

/// A white rounded rectangle, sliced by its corners (tinted by the images that draw it).
const std::shared_ptr<Engine::Sprite>& PanelSprite() {
    static const std::shared_ptr<Engine::Sprite> sprite = [] {
        const float half = kPanelSize * 0.5f;
        Engine::ShapePainter painter(kPanelSize);
        painter.Fill(Engine::Shapes::Box(Vector2(half, half), Vector2(half - 0.5f, half - 0.5f), 11.0f), Color::white());
        return painter.ToSprite("hud_panel", Engine::Vector4(kPanelBorder, kPanelBorder, kPanelBorder, kPanelBorder));
    }();
    return sprite;
}

/// A green disc with a white tick: a mission done.
const std::shared_ptr<Engine::Sprite>& TickSprite() {
    static const std::shared_ptr<Engine::Sprite> sprite = [] {
        Engine::ShapePainter painter(48);
        painter.Fill(Engine::Shapes::Circle(Vector2(24, 24), 22.5f), Color(0.08f, 0.22f, 0.12f, 1.0f));
        painter.Fill(Engine::Shapes::Circle(Vector2(24, 24), 20.5f), Color(0.22f, 0.74f, 0.34f, 1.0f));
        painter.Fill(Engine::Shapes::Segment(Vector2(13, 23), Vector2(21, 32), 3.4f), Color::white());
        painter.Fill(Engine::Shapes::Segment(Vector2(21, 32), Vector2(35, 16), 3.4f), Color::white());
        return painter.ToSprite("hud_tick");
    }();
    return sprite;
}

// --- canvas objects ------------------------------------------------------------------------------------

/// Canvas units of the layout's reference screen (the window's default size).
const Vector2 kReferenceResolution(540.0f, 960.0f);
// Light enough that what stands behind the HUD stays in sight.
const Color kPanelColor(0.07f, 0.09f, 0.15f, 0.38f);
// The loading cover: the ground's dark green, never the sky's colour.
const Color kCoverColor(0.16f, 0.3f, 0.19f, 1.0f);
/// Seconds the loading cover takes to fade once the stage is in place.
constexpr float kCoverFade = 0.3f;
const Color kTrackColor(0.8f, 0.85f, 1.0f, 0.22f);
const Color kTimeRed(1.0f, 0.33f, 0.28f, 1.0f);
const Color kExpColor(1.0f, 0.78f, 0.22f, 1.0f);

/// A child that covers its parent, less `inset` on every side.
Engine::RectTransform* Stretch(const char* name, Engine::Transform* parent, float inset = 0.0f) {
    Engine::RectTransform* rt = Engine::CreateUIObject(name, parent);
    rt->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    rt->SetSizeDelta(Vector2(-2 * inset, -2 * inset));
    rt->SetAnchoredPosition(Vector2(0, 0));
    return rt;
}

/// A rounded panel image on `rt`; `cornerScale` above 1 draws smaller corners.
Engine::Image* Panel(Engine::RectTransform* rt, Color color, float cornerScale = 1.0f) {
    auto* image = rt->gameObject()->AddComponent<Engine::Image>();
    image->SetSprite(PanelSprite());
    image->type = Engine::Image::Type::Sliced;
    image->pixelsPerUnitMultiplier = cornerScale;
    image->SetColor(color);
    image->raycastTarget = false;
    return image;
}

Engine::Image* Plain(Engine::RectTransform* rt, Color color) {
    auto* image = rt->gameObject()->AddComponent<Engine::Image>();
    image->SetColor(color);
    image->raycastTarget = false;
    return image;
}

/// A one-line label with a dark outline and shadow, so that it reads over any part of the play field.
Engine::TextLabel* Label(Engine::RectTransform* rt, float fontSize, Engine::HorizontalAlignment align, bool fit = false) {
    auto* label = rt->gameObject()->AddComponent<Engine::TextLabel>();
    label->settings.fontSize = fontSize;
    label->settings.autoSize = fit;
    label->settings.fontSizeMax = fontSize;
    label->settings.fontSizeMin = fontSize * 0.4f;
    label->settings.horizontalAlignment = align;
    label->settings.verticalAlignment = Engine::VerticalAlignment::Middle;
    label->settings.wordWrap = false;
    label->settings.bold = true;
    label->settings.richText = false;
    label->style.outlineColor = Color(0.05f, 0.05f, 0.1f, 0.9f);
    label->style.outlineWidth = fontSize * 0.09f;
    label->style.underlayColor = Color(0.0f, 0.0f, 0.0f, 0.35f);
    label->style.underlayOffset = Vector2(0.0f, -fontSize * 0.06f);
    label->SetColor(Color::white());
    label->raycastTarget = false;
    return label;
}

/// A bar: a rounded dark back with a plain fill inside; answers the fill, whose right anchor is the fraction.
Engine::RectTransform* Bar(Engine::RectTransform* back, Color fill) {
    Panel(back, kTrackColor, 2.0f);
    Engine::RectTransform* track = Stretch("Track", back, 3.0f);
    Engine::RectTransform* bar = Engine::CreateUIObject("Fill", track);
    bar->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    bar->SetPivot(Vector2(0, 0.5f));
    bar->SetSizeDelta(Vector2(0, 0));
    bar->SetAnchoredPosition(Vector2(0, 0));
    Plain(bar, fill);
    return bar;
}

void SetFraction(Engine::RectTransform* fill, float fraction) {
    const float f = std::isfinite(fraction) ? std::clamp(fraction, 0.0f, 1.0f) : 0.0f;
    if (fill->anchorMax().x != f) fill->SetAnchorMax(Vector2(f, 1.0f));
}

void SetActive(Engine::GameObject* go, bool active) {
    if (go && go->activeSelf() != active) go->SetActive(active);
}

template <class T>
void SetActive(const Engine::Ref<T>& component, bool active) {
    if (T* c = component.Get()) SetActive(c->gameObject(), active);
}

void SetText(const Engine::Ref<Engine::TextLabel>& label, std::string text) {
    if (Engine::TextLabel* l = label.Get(); l && l->text() != text) l->SetText(std::move(text));
}

void SetColor(Engine::Graphic* graphic, Color color) {
    if (graphic && graphic->color() != color) graphic->SetColor(color);
}

/// Mission entry size and gap, canvas units.
constexpr float kEntryWidth = 64.0f, kEntryHeight = 76.0f, kEntryGap = 8.0f;
/// The top bar's height and its margin from the safe area's edges.
constexpr float kTopBarHeight = 66.0f, kMargin = 8.0f;

} // namespace

// --- texts -------------------------------------------------------------------------------------------------

std::string FormatTimeLeft(int seconds) {
    const int s = std::max(0, seconds);
    return fmt::format("{}:{:02}", s / 60, s % 60);
}

std::string LevelLabel(const LoadStageParameter& request) {
    return request.customLoadParameter.empty() ? "Level " + std::to_string(request.stageIndex + 1) : "Custom Level";
}

std::string ResultText(const CompleteStageParameter& result) {
    if (result.isWin) {
        std::string text = LiveOps::LocalizationCommon::Get(LiveOps::LocalizationCommon::Congratulation);
        return text.empty() ? "Congratulations!" : text;
    }
    return result.loseReason == LoseReason::Exploded ? "You die!" : "Time's up!";
}

// --- the HUD -----------------------------------------------------------------------------------------------

void StageHud::Awake() {
    // The banner's win text comes from the screen texts; load them when nothing has yet.
    if (LiveOps::LocalizationCommon::CurLangIndex() < 0) LiveOps::LocalizationCommon::Init();
    Build();
}

void StageHud::LateUpdate() { Refresh(); }

void StageHud::Build() {
    using Engine::HorizontalAlignment;
    Engine::RectTransform* area = Stretch("Safe area", transform());
    safeArea = area;
    // The loading cover lies under everything else, over the whole screen (not only the safe area): it hides
    // the empty scene while a stage is built, and the bars and missions show over it.
    Engine::RectTransform* cover = Stretch("Loading cover", transform());
    cover->SetAsFirstSibling();
    loadingCover = cover->gameObject();
    Plain(cover, kCoverColor);
    coverGroup = cover->gameObject()->AddComponent<Engine::CanvasGroup>();
    coverText = Label(Engine::CreateUIObject("Title", cover, {0.5f, 0.5f}, {0, 40}, {480, 90}, {0.5f, 0.5f}), 64, HorizontalAlignment::Center, true);

    Engine::RectTransform* body = Stretch("Content", area);
    content = body->gameObject();

    // Top bar: level and size on the left, the countdown in the middle, the counters on the right.
    Engine::RectTransform* top = Engine::CreateUIObject("Top bar", body);
    top->SetAnchors(Vector2(0, 1), Vector2(1, 1));
    top->SetPivot(Vector2(0.5f, 1));
    top->SetSizeDelta(Vector2(-2 * kMargin, kTopBarHeight));
    top->SetAnchoredPosition(Vector2(0, -kMargin));
    Panel(top, kPanelColor);

    // The size label fits "Size 99" at its full font size; the experience bar takes the rest of the column.
    levelText = Label(Engine::CreateUIObject("Level", top, {0, 1}, {10, -4}, {170, 30}, {0, 1}), 22, HorizontalAlignment::Left, true);
    Engine::RectTransform* hole = Engine::CreateUIObject("Hole", top, {0, 1}, {10, -36}, {170, 26}, {0, 1});
    holeInfo = hole->gameObject();
    sizeText = Label(Engine::CreateUIObject("Size", hole, {0, 0.5f}, {0, 0}, {84, 26}, {0, 0.5f}), 18, HorizontalAlignment::Left);
    expFill = Bar(Engine::CreateUIObject("Experience", hole, {0, 0.5f}, {88, 0}, {80, 14}, {0, 0.5f}), kExpColor);

    timeText = Label(Engine::CreateUIObject("Time", top, {0.5f, 1}, {0, -2}, {150, 42}, {0.5f, 1}), 36, HorizontalAlignment::Center);
    timeFill = Bar(Engine::CreateUIObject("Time bar", top, {0.5f, 1}, {0, -46}, {150, 14}, {0.5f, 1}), Color::white());

    auto counter = [&](Counter& c, const char* name, float y) {
        Engine::RectTransform* root = Engine::CreateUIObject(name, top, {1, 1}, {-10, y}, {130, 28}, {1, 1});
        c.root = root->gameObject();
        c.icon = Plain(Engine::CreateUIObject("Icon", root, {1, 0.5f}, {0, 0}, {28, 28}, {1, 0.5f}), Color::white());
        c.icon->preserveAspect = true;
        c.count = Label(Engine::CreateUIObject("Count", root, {1, 0.5f}, {-32, 0}, {96, 28}, {1, 0.5f}), 22, HorizontalAlignment::Right);
        root->gameObject()->SetActive(false);
    };
    counter(coins, "Coins", -4);
    counter(specialItems, "Special items", -34);

    // Missions under the top bar, centred.
    missionRow = Engine::CreateUIObject("Missions", body, {0.5f, 1}, {0, -(kMargin + kTopBarHeight + 6)}, {0, kEntryHeight}, {0.5f, 1});

    // Count-in above the middle, clear of the hole.
    countInText = Label(Engine::CreateUIObject("Count-in", body, {0.5f, 0.5f}, {0, 150}, {500, 110}, {0.5f, 0.5f}), 80,
                        HorizontalAlignment::Center, true);
    countInText->gameObject()->SetActive(false);

    Engine::RectTransform* band = Engine::CreateUIObject("Banner", area);
    band->SetAnchors(Vector2(0, 0.5f), Vector2(1, 0.5f));
    band->SetSizeDelta(Vector2(0, 150));
    band->SetAnchoredPosition(Vector2(0, 150));
    banner = band->gameObject();
    bannerBack = Plain(band, Color::white());
    bannerText = Label(Stretch("Text", band, 20), 64, HorizontalAlignment::Center, true);
    banner->SetActive(false);
}

void StageHud::RebuildMissions(const std::vector<std::string>& ids) {
    for (MissionEntry& entry : missions)
        if (entry.root) Engine::Object::Destroy(entry.root.Get());
    missions.clear();
    Engine::RectTransform* row = missionRow.Get();
    if (row == nullptr) return;
    const int n = static_cast<int>(ids.size());
    row->SetSizeDelta(Vector2(n > 0 ? n * kEntryWidth + (n - 1) * kEntryGap : 0.0f, kEntryHeight));
    const Database* database = session ? session->database.get() : nullptr;
    for (int i = 0; i < n; ++i) {
        const std::string& id = ids[static_cast<std::size_t>(i)];
        Engine::RectTransform* root =
            Engine::CreateUIObject("Mission", row, {0, 0.5f}, {i * (kEntryWidth + kEntryGap), 0}, {kEntryWidth, kEntryHeight}, {0, 0.5f});
        Panel(root, kPanelColor);
        MissionEntry entry;
        entry.id = id;
        entry.root = root->gameObject();
        Engine::Image* icon = Plain(Engine::CreateUIObject("Icon", root, {0.5f, 1}, {0, -4}, {48, 48}, {0.5f, 1}), Color::white());
        icon->preserveAspect = true;
        const auto definition = database ? database->FindEdible(id) : nullptr;
        std::shared_ptr<Engine::Sprite> sprite = definition ? FindIcon(definition->icon, database) : nullptr;
        if (!sprite && definition) sprite = DrawEdibleIcon(*definition);
        if (sprite) {
            icon->SetSprite(sprite);
        } else {
            // Nothing to draw: a plain tile in the edible's colour.
            icon->SetSprite(PanelSprite());
            icon->type = Engine::Image::Type::Sliced;
            if (definition && !definition->model.empty())
                icon->SetColor(StageAssets::ParseColor(definition->model.front().color));
        }
        entry.icon = icon;
        entry.count = Label(Engine::CreateUIObject("Count", root, {0.5f, 0}, {0, 0}, {kEntryWidth, 28}, {0.5f, 0}), 22,
                            Engine::HorizontalAlignment::Center);
        Engine::Image* tick = Plain(Engine::CreateUIObject("Done", root, {0.5f, 0}, {0, 3}, {24, 24}, {0.5f, 0}), Color::white());
        tick->SetSprite(TickSprite());
        entry.tick = tick->gameObject();
        tick->gameObject()->SetActive(false);
        missions.push_back(std::move(entry));
    }
}

void StageHud::RefreshMissions() {
    const StageManager* manager = session->manager.Get();
    const Player* hole = manager->player.Get();
    // The hole counts its own copies down; before it exists the request's list shows.
    const std::vector<RecipeItem>& list =
        hole ? hole->missions : manager->loadStageParameter->swappedMissionList;
    std::vector<std::string> ids;
    for (const auto& mission : list) ids.push_back(mission.Id);
    bool same = ids.size() == missions.size();
    for (std::size_t i = 0; same && i < ids.size(); ++i) same = missions[i].id == ids[i];
    if (!same) RebuildMissions(ids);

    for (std::size_t i = 0; i < missions.size(); ++i) {
        MissionEntry& entry = missions[i];
        const int left = list[i].Count;
        const bool done = MissionManager::IsDone(list[i]);
        SetText(entry.count, done ? std::string() : std::to_string(left));
        SetActive(entry.count, !done);
        SetActive(entry.tick.Get(), done);
        if (Engine::Image* icon = entry.icon.Get()) {
            Color tint = icon->color();
            tint.a = done ? 0.5f : 1.0f;
            SetColor(icon, tint);
        }
    }
    if (Engine::RectTransform* row = missionRow.Get()) {
        // A long list shrinks to the safe area's width.
        const float room = safeArea ? safeArea->rect().width - 2 * kMargin : row->sizeDelta().x;
        const float scale = row->sizeDelta().x > room && room > 0.0f ? room / row->sizeDelta().x : 1.0f;
        if (row->localScale().x != scale) row->SetLocalScale(Engine::Vector3(scale, scale, 1));
    }
}

void StageHud::RefreshCounter(Counter& counter, bool shown, const std::string& icon, int count, const char* fallbackIcon) {
    SetActive(counter.root.Get(), shown);
    if (!shown) return;
    Engine::Image* image = counter.icon.Get();
    if (image && (counter.iconName != icon || !image->sprite())) {
        counter.iconName = icon;
        std::shared_ptr<Engine::Sprite> sprite = icon.empty() ? nullptr : FindIcon(icon, session->database.get());
        image->SetSprite(sprite ? sprite : LiveOps::IconLibrary::Get(fallbackIcon));
    }
    SetText(counter.count, std::to_string(count));
}

void StageHud::Refresh() {
    using namespace Quenza::Gulmora;
    if (Engine::RectTransform* area = safeArea.Get()) {
        const float w = static_cast<float>(std::max(1, Engine::Screen::width()));
        const float h = static_cast<float>(std::max(1, Engine::Screen::height()));
        const Engine::Rect safe = Engine::Screen::safeArea();
        const Vector2 lo(safe.xMin() / w, safe.yMin() / h), hi(safe.xMax() / w, safe.yMax() / h);
        if (area->anchorMin() != lo || area->anchorMax() != hi) area->SetAnchors(lo, hi);
    }

    const StageManager* manager = session ? session->manager.Get() : nullptr;
    const std::shared_ptr<LoadStageParameter> request = manager ? manager->loadStageParameter : nullptr;
    const bool staged = request && request->levelDefinition;
    const StageLoader* loader = manager ? manager->stageLoader.Get() : nullptr;
    const bool built = loader && loader->loaded && manager->currentLevel;
    // The label follows the request while the stage is built and then holds: a win moves the request on to
    // the next stage, and the stage just won keeps its number until the next one is asked for.
    if (!built || m_levelLabel.empty()) m_levelLabel = request ? LevelLabel(*request) : std::string();
    RefreshCover(built);
    SetActive(content.Get(), staged);
    const bool ended = session && session->result;
    SetActive(banner.Get(), ended);
    if (ended) {
        SetText(bannerText, ResultText(*session->result));
        SetColor(bannerBack.Get(), session->result->isWin ? Color(0.18f, 0.66f, 0.32f, 0.88f) : Color(0.84f, 0.24f, 0.2f, 0.88f));
    }
    if (!staged) return;

    SetText(levelText, m_levelLabel);

    const int left = manager->stageTimer->Value();
    const int duration = std::max(1, request->levelDefinition->GetDurationInSeconds(manager->IsIAA()));
    const float share = static_cast<float>(left) / static_cast<float>(duration);
    SetText(timeText, FormatTimeLeft(left));
    SetColor(timeText.Get(), left <= 10 ? kTimeRed : Color::white());
    if (Engine::RectTransform* fill = timeFill.Get()) {
        SetFraction(fill, share);
        const Color colour = share > 2.0f / 3.0f ? Color(0.3f, 0.65f, 1.0f, 1.0f)
                             : share > 1.0f / 3.0f ? Color(1.0f, 0.8f, 0.2f, 1.0f)
                                                   : Color(0.95f, 0.3f, 0.25f, 1.0f);
        SetColor(fill->gameObject()->GetComponent<Engine::Image>(), colour);
    }

    const Player* hole = manager->player.Get();
    SetActive(holeInfo.Get(), hole != nullptr);
    if (hole) {
        SetText(sizeText, "Size " + std::to_string(hole->level));
        const int need = hole->holeConfig ? hole->holeConfig->GetRequiredXp(hole->level, false) : 0;
        if (Engine::RectTransform* fill = expFill.Get()) SetFraction(fill, need > 0 ? hole->exp / static_cast<float>(need) : 1.0f);
    }

    const GameplayHudState& ui = manager->gameplayUI;
    RefreshCounter(coins, ui.coinCollectionGameplayUI.shown, ui.coinCollectionGameplayUI.icon,
                   ui.coinCollectionGameplayUI.count, "coin");
    RefreshCounter(specialItems, ui.boxCollectionGameplayUI.shown, ui.boxCollectionGameplayUI.icon,
                   ui.boxCollectionGameplayUI.count, "task_collect_item");
    RefreshMissions();

    // The count-in is the stage screens' to run; they sit on the flow's object once the game has installed them.
    const StageScreens* screens = manager->GetComponent<StageScreens>();
    const std::string countIn = screens ? screens->countInText : std::string();
    SetActive(countInText, !countIn.empty() && !ended);
    if (!countIn.empty()) SetText(countInText, countIn);
}

void StageHud::RefreshCover(bool built) {
    // Opaque at once while no stage stands (between two stages the scene is empty), then a short fade.
    Engine::CanvasGroup* group = coverGroup.Get();
    if (!group) return;
    if (!built) {
        m_coverAlpha = 1.0f;
    } else if (m_coverAlpha > 0.0f) {
        m_coverAlpha = std::max(0.0f, m_coverAlpha - Engine::Time::unscaledDeltaTime() / kCoverFade);
    }
    if (group->alpha != m_coverAlpha) group->alpha = m_coverAlpha;
    SetActive(loadingCover.Get(), m_coverAlpha > 0.0f);
    SetText(coverText, m_levelLabel);
}

bool StageHud::CoverOpaque() const {
    const Engine::CanvasGroup* group = coverGroup.Get();
    return group && loadingCover && loadingCover->activeInHierarchy() && group->alpha >= 1.0f;
}

StageHud* InstallStageHud(const StageSession* session) {
    if (session == nullptr) {
        Engine::Log::Error("StageHud: no stage session to show; the HUD is not built");
        return nullptr;
    }
    Engine::RectTransform* root = Engine::CreateUIObject("Stage HUD");
    root->gameObject()->AddComponent<Engine::Canvas>();
    auto* scaler = root->gameObject()->AddComponent<Engine::CanvasScaler>();
    // The whole reference screen stays in view whatever the window's shape.
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = kReferenceResolution;
    scaler->screenMatchMode = Engine::CanvasScaler::ScreenMatchMode::Expand;
    auto* group = root->gameObject()->AddComponent<Engine::CanvasGroup>();
    group->blocksRaycasts = false;
    group->interactable = false;
    StageHud* hud = root->gameObject()->AddComponent<StageHud>();
    hud->session = session;
    hud->Refresh();
    return hud;
}

} // namespace Quenza::Gulmora
