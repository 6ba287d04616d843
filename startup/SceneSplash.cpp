/*
 * Builds the splash screen in code and runs it while the game starts up. Build creates the canvas,
 * labels and bar and stores the references that the Run coroutine uses later. State changes reach
 * the screen by two paths: the manager's callback rewrites the loading text at once, while Run
 * polls CurrentState every frame to decide when to go on. The bar is driven by time and only
 * hurried by the states, so the home scene, loaded in the background, is let in by the state and
 * not by the bar.
 */
#include "startup/SceneSplash.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/UIBehaviour.h"
#include "framework/utilities/ZUtil.h"
#include "liveops/localization/LocalizationsManager.h"
#include "startup/SplashTexts.h"

namespace LiveOps {

using Engine::Color;
using Engine::Vector2;
using State = GameBoostrap::InitState;

namespace {

/// Canvas units of the layout's reference screen (the window's default size).
const Vector2 kReferenceResolution(540.0f, 960.0f);
// The ground's dark green, as the stage's loading cover, so the hand-over to the stage does not flash.
const Color kBackground(0.16f, 0.3f, 0.19f, 1.0f);
const Color kTrack(0.05f, 0.1f, 0.06f, 0.6f);
const Color kFill(0.55f, 0.92f, 0.35f, 1.0f);
const Color kText(1.0f, 1.0f, 1.0f, 0.92f);
constexpr int kRoundSize = 32;
constexpr float kRoundBorder = 14.0f;

/// A rounded white square for nine-slice panels.
const std::shared_ptr<Engine::Sprite>& RoundSprite() {
    // The static is filled on the first call, so the picture is painted once and shared by later
    // callers.
    static const std::shared_ptr<Engine::Sprite> sprite = [] {
        const float half = kRoundSize * 0.5f;
        Engine::ShapePainter painter(kRoundSize);
        // With 32 pixels `half` is 16 and the box reaches 15.5 each way, which leaves half a pixel
        // free at the rim.
        painter.Fill(Engine::Shapes::Box(Vector2(half, half), Vector2(half - 0.5f, half - 0.5f), kRoundBorder), Color::white());
        // The slice borders equal the corner radius, so the corners keep their shape and only the
        // middle 32 - 2 * 14 = 4 pixels stretch.
        return painter.ToSprite("splash_round", Engine::Vector4(kRoundBorder, kRoundBorder, kRoundBorder, kRoundBorder));
    }();
    return sprite;
}

/// The hole as the game draws it: a dark opening in a lime slime ring with a shine.
const std::shared_ptr<Engine::Sprite>& HoleSprite() {
    static const std::shared_ptr<Engine::Sprite> sprite = [] {
        constexpr int size = 256;
        const Vector2 c(128, 128);
        Engine::ShapePainter painter(size);
        // Later shapes cover earlier ones, so they are painted from back to front: shadow, darker
        // ring, lighter ring, opening, its depth, shine. The shadow reaches furthest, to 128 + 10
        // + 108 = 246, and still fits the 256 pixels.
        painter.Fill(Engine::Shapes::Ellipse(c + Vector2(0, 10), Vector2(118, 108)), Color(0.0f, 0.0f, 0.0f, 0.25f));
        painter.Fill(Engine::Shapes::Ellipse(c, Vector2(118, 108)), Color(0.36f, 0.78f, 0.2f, 1.0f));
        painter.Fill(Engine::Shapes::Ellipse(c + Vector2(0, -6), Vector2(108, 96)), Color(0.55f, 0.92f, 0.35f, 1.0f));
        painter.Fill(Engine::Shapes::Ellipse(c + Vector2(0, 6), Vector2(82, 70)), Color(0.04f, 0.06f, 0.05f, 1.0f));
        painter.Fill(Engine::Shapes::Ellipse(c + Vector2(0, 16), Vector2(62, 48)), Color(0.0f, 0.0f, 0.0f, 1.0f));
        painter.Fill(Engine::Shapes::Ellipse(c + Vector2(-62, -70), Vector2(22, 10)), Color(1.0f, 1.0f, 1.0f, 0.55f));
        return painter.ToSprite("splash_hole");
    }();
    return sprite;
}

Engine::Image* Picture(Engine::RectTransform* rt, Color color, std::shared_ptr<Engine::Sprite> sprite = nullptr) {
    auto* image = rt->gameObject()->AddComponent<Engine::Image>();
    if (sprite) image->SetSprite(std::move(sprite));
    image->SetColor(color);
    // The pictures are decoration and must not catch pointer input; the labels do the same.
    image->raycastTarget = false;
    return image;
}

Engine::TextLabel* Label(Engine::RectTransform* rt, float fontSize, Color color) {
    auto* label = rt->gameObject()->AddComponent<Engine::TextLabel>();
    label->settings.fontSize = fontSize;
    // Together with word wrap off, this makes a long translation shrink on its one line instead of
    // breaking. A size of 26 may go down to 13.
    label->settings.autoSize = true;
    label->settings.fontSizeMax = fontSize;
    label->settings.fontSizeMin = fontSize * 0.5f;
    label->settings.horizontalAlignment = Engine::HorizontalAlignment::Center;
    label->settings.verticalAlignment = Engine::VerticalAlignment::Middle;
    label->settings.wordWrap = false;
    label->settings.richText = false;
    label->style.outlineColor = Color(0.03f, 0.08f, 0.04f, 0.8f);
    label->style.outlineWidth = fontSize * 0.06f;
    label->SetColor(color);
    label->raycastTarget = false;
    return label;
}

// A label that has gone is passed over and an unchanged text is not set again, so callers need no
// checks of their own.
void SetText(const Engine::Ref<Engine::TextLabel>& label, const std::string& text) {
    if (Engine::TextLabel* l = label.Get(); l && l->text() != text) l->SetText(text);
}

} // namespace

std::string SceneSplash::LoadingText(State state, const std::string& language) {
    const SplashLanguageTexts texts = SplashTexts::For(language);
    switch (state) {
    case State::WaitForOnline: return texts.waitForOnline;
    case State::InitServices: return texts.initServices;
    case State::InitPlayerData: return texts.initPlayerData;
    case State::CheckNewVersion: return texts.checkNewVersion;
    case State::Finished: return texts.finished;
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // that warns about unhandled enumerators can point out a state added later.
    return {};
}

std::string SceneSplash::VersionText(const std::string& language) {
    std::string text = SplashTexts::For(language).version;
    // Version "1.2" with code 7 gives "1.2.7". A text "v{0}" then becomes "v1.2.7", while a text
    // "Version" without the placeholder becomes "Version 1.2.7". Only the first placeholder is
    // replaced.
    const std::string version = Engine::Application::version() + "." + std::to_string(Zandu::ZUtil::GetVersionCode());
    const auto at = text.find("{0}");
    if (at == std::string::npos) return text + " " + version;
    return text.replace(at, 3, version);
}

// `bootstrap` may be null, as Run then looks up the single instance. The loading and version
// labels stay empty until Run fills them; only the title, which needs no language, is set here.
SceneSplash* SceneSplash::Build(GameBoostrap* bootstrap) {
    Engine::RectTransform* root = Engine::CreateUIObject("Splash");
    root->gameObject()->AddComponent<Engine::Canvas>();
    auto* scaler = root->gameObject()->AddComponent<Engine::CanvasScaler>();
    // The whole reference screen stays in view whatever the window's shape.
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = kReferenceResolution;
    scaler->screenMatchMode = Engine::CanvasScaler::ScreenMatchMode::Expand;

    Engine::RectTransform* back = Engine::CreateUIObject("Background", root);
    // Anchors in opposite corners with a size delta of 0 make the background cover the whole root
    // at whatever size it has.
    back->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    back->SetSizeDelta(Vector2(0, 0));
    back->SetAnchoredPosition(Vector2(0, 0));
    Picture(back, kBackground);

    Picture(Engine::CreateUIObject("Hole", root, {0.5f, 0.5f}, {0, 120}, {260, 260}), Color::white(), HoleSprite());
    Engine::TextLabel* title = Label(Engine::CreateUIObject("Title", root, {0.5f, 0.5f}, {0, -60}, {460, 90}), 72.0f, Color(0.86f, 1.0f, 0.62f, 1.0f));
    title->settings.bold = true;
    title->SetText(Engine::Application::productName());

    auto* splash = root->gameObject()->AddComponent<SceneSplash>();
    splash->bootstrap = bootstrap;
    splash->m_txtLoading = Label(Engine::CreateUIObject("Loading text", root, {0.5f, 0}, {0, 190}, {460, 40}), 26.0f, kText);

    Engine::RectTransform* bar = Engine::CreateUIObject("Progress", root, {0.5f, 0}, {0, 140}, {400, 26});
    Picture(bar, kTrack, RoundSprite())->type = Engine::Image::Type::Sliced;
    Engine::RectTransform* fillRect = Engine::CreateUIObject("Fill", bar);
    fillRect->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    // On stretched anchors the delta is taken off the parent's size: the 400 by 26 track leaves a
    // fill of 390 by 16, inset by 5 on each side.
    fillRect->SetSizeDelta(Vector2(-10, -10));
    fillRect->SetAnchoredPosition(Vector2(0, 0));
    Engine::Image* fill = Picture(fillRect, kFill);
    fill->type = Engine::Image::Type::Filled;
    fill->fillMethod = Engine::Image::FillMethod::Horizontal;
    fill->fillOrigin = static_cast<int>(Engine::Image::OriginHorizontal::Left);
    fill->SetFillAmount(0.0f);
    // The component sits on the track object and drives the image of its child.
    auto* progress = bar->gameObject()->AddComponent<ProgressBar>();
    progress->fill = fill;
    splash->m_progressBar = progress;

    splash->m_txtVersion = Label(Engine::CreateUIObject("Version", root, {0.5f, 0}, {0, 40}, {460, 30}), 20.0f, Color(1, 1, 1, 0.6f));
    return splash;
}

void SceneSplash::Start() { StartCoroutine(Run()); }

void SceneSplash::OnDestroy() {
    // The manager outlives the splash in tests; a dead splash must not be called.
    if (GameBoostrap* b = bootstrap.Get()) b->onInitStateChanged = nullptr;
}

GameBoostrap::InitState SceneSplash::CurrentState() const {
    if (const GameBoostrap* b = bootstrap.Get()) return b->CurInitState();
    // Without a start-up manager nothing would ever end the wait: the splash lets the game in.
    return State::Finished;
}

// The language is read anew on each call, because the texts may be loaded between two states.
void SceneSplash::ShowState(GameBoostrap::InitState state) {
    SetText(m_txtLoading, LoadingText(state, LocalizationsManager::CurrentLanguage()));
}

// Moves the bar from where it stands up by `maxFillRatio` within `loadingDuration` seconds. Once
// `onSkip` has answered true the rest runs ten times as fast: with 4 of 5 seconds left, it takes
// about 0.4. The segment is never cut short, so the bar does not jump. A duration of 0 skips the
// loop and with it the division.
Engine::IEnumerator SceneSplash::IEFakeLoading(float loadingDuration, float maxFillRatio, std::function<bool()> onSkip) {
    ProgressBar* bar = m_progressBar.Get();
    const float start = bar ? bar->FillAmount() : 0.0f;
    int speed = 1;
    float t = 0.0f;
    while (t < loadingDuration) {
        // Capped at the duration, so the last step gives a ratio of 1 and the segment ends on its
        // full share.
        t = std::min(t + Engine::Time::deltaTime() * static_cast<float>(speed), loadingDuration);
        // Fetched again on every pass, since the bar may have gone while the coroutine was
        // suspended.
        if ((bar = m_progressBar.Get())) bar->SetFillAmount(t / loadingDuration * maxFillRatio + start);
        // A passed state speeds up the rest of the segment, from the next frame on.
        if (onSkip && onSkip()) speed = 10;
        co_yield nullptr;
    }
}

Engine::IEnumerator SceneSplash::Run() {
    if (!bootstrap) bootstrap = GameBoostrap::Instance();
    if (!bootstrap) Engine::Log::Error("SceneSplash: no start-up manager; the home scene opens without it");
    const std::string language = LocalizationsManager::CurrentLanguage();
    SetText(m_txtVersion, VersionText(language));
    if (ProgressBar* bar = m_progressBar.Get()) {
        bar->SetFillAmount(0.0f);
        // The maximum only sets the scale of Value, which now reads 0 to 100.
        bar->SetMax(100.0f);
        bar->SetValue(0.0f);
    }
    ShowState(State::WaitForOnline);
    if (GameBoostrap* b = bootstrap.Get()) b->onInitStateChanged = [this](GameBoostrap::InitState s) { ShowState(s); };
    // A start-up that moved on before the splash started is shown where it stands.
    if (CurrentState() != State::WaitForOnline) ShowState(CurrentState());

    while (CurrentState() == State::WaitForOnline) co_yield nullptr;
    // The texts are loaded now: the version line follows the player's language too.
    SetText(m_txtVersion, VersionText(LocalizationsManager::CurrentLanguage()));

    m_AsyncOperation = Engine::SceneManager::LoadSceneAsync(homeSceneIndex);
    // Keeps the loaded home scene from taking over before the start-up has finished; the last line
    // of this coroutine releases it.
    if (m_AsyncOperation) m_AsyncOperation->SetAllowSceneActivation(false);
    // The comparison relies on the enumerators being in start-up order. Neither segment waits for
    // its state, as each ends when its time is up. The loop after them does the real waiting, with
    // the bar resting at 0.66 + 0.33 = 0.99.
    co_yield IEFakeLoading(5.0f, 0.66f, [this] { return CurrentState() > State::InitServices; });
    co_yield IEFakeLoading(3.0f, 0.33f, [this] { return CurrentState() > State::InitPlayerData; });
    while (CurrentState() != State::Finished) co_yield nullptr;
    if (ProgressBar* bar = m_progressBar.Get()) bar->SetFillAmount(1.0f);
    if (m_AsyncOperation) m_AsyncOperation->SetAllowSceneActivation(true);
}

} // namespace LiveOps
