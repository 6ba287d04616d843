/*
 * Draws the simulated network's ads, consent form and toast in a window and turns presses into
 * network calls. `InstallIfWindowed` creates one canvas that outlives scene loads, `Awake` builds
 * all the panels under it, and `Update` shows, hides and relabels them. The panels hold no ad
 * state: each update takes a fresh snapshot from `AdNetwork` and asks the consent form whether it
 * is showing. Presses go the other way, and their effect appears with the next snapshot.
 */
#include "sdk/ads/AdPanels.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/platform/Window.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/text/TextLabel.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/DirectAds.h"

namespace Sdk::Ads {

namespace {

using Engine::Color;
using Engine::Vector2;

// The one set of panels; while it is set, further install calls do nothing.
Engine::Ref<AdPanels> g_panels;

/// The test ad's picture: a sunny card with a hole swallowing a crate, and a stripe across the corner.
const std::shared_ptr<Engine::Sprite>& TestAdSprite() {
    // Painted on the first request and then shared, so the shapes are drawn only once.
    static const std::shared_ptr<Engine::Sprite> sprite = [] {
        namespace S = Engine::Shapes;
        // 320 by 240 has the same 4:3 shape as the 440 by 330 picture area, so the card is not
        // distorted.
        Engine::ShapePainter painter(320, 240);
        painter.Fill(S::Box(Vector2(160, 120), Vector2(156, 116), 18), Color(0.99f, 0.8f, 0.3f, 1));
        painter.Fill(S::Circle(Vector2(250, 60), 34), Color(1.0f, 0.95f, 0.65f, 1));
        painter.Fill(S::Box(Vector2(160, 200), Vector2(156, 36), 18), Color(0.36f, 0.72f, 0.38f, 1));
        // Later fills cover earlier ones: the hole lies on the green ground, the crate over the
        // hole, and the corner stripe on top of the card.
        painter.Fill(S::Ellipse(Vector2(130, 190), Vector2(70, 22)), Color(0.08f, 0.07f, 0.12f, 1));
        painter.Fill(S::Turned(S::Box(Vector2(130, 160), Vector2(22, 22), 3), Vector2(130, 160), 0.5f),
                     Color(0.72f, 0.45f, 0.2f, 1));
        painter.Fill(S::Polygon({Vector2(4, 56), Vector2(56, 4), Vector2(96, 4), Vector2(4, 96)}), Color(0.85f, 0.2f, 0.3f, 1));
        return painter.ToSprite("test_ad");
    }();
    return sprite;
}

// Anchors at opposite corners with a zero size delta make the rectangle follow its parent's full
// size at any resolution.
Engine::RectTransform* Stretch(const char* name, Engine::Transform* parent) {
    Engine::RectTransform* rt = Engine::CreateUIObject(name, parent);
    rt->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    rt->SetSizeDelta(Vector2(0, 0));
    rt->SetAnchoredPosition(Vector2(0, 0));
    return rt;
}

// Touches pass through unless `raycast` is set, so plain backgrounds do not block what lies behind
// them.
Engine::Image* Fill(Engine::RectTransform* rt, Color color, bool raycast = false) {
    auto* image = rt->gameObject()->AddComponent<Engine::Image>();
    image->SetColor(color);
    image->raycastTarget = raycast;
    return image;
}

Engine::TextLabel* Label(Engine::RectTransform* rt, float size, Color color = Color::white()) {
    auto* label = rt->gameObject()->AddComponent<Engine::TextLabel>();
    label->settings.fontSize = size;
    label->settings.horizontalAlignment = Engine::HorizontalAlignment::Center;
    label->settings.verticalAlignment = Engine::VerticalAlignment::Middle;
    label->settings.wordWrap = true;
    // Rich text is off so that an SDK name containing markup characters is shown as written.
    label->settings.richText = false;
    label->SetColor(color);
    // The text ignores touches, which lets a press on a button's caption reach the button's own
    // image.
    label->raycastTarget = false;
    return label;
}

// The image on `rt` is both the look and the touch area, while the caption sits on a stretched
// child. Pass `label` only when the caption has to change later.
Engine::Button* ButtonOn(Engine::RectTransform* rt, Color color, const char* text, std::function<void()> onClick,
                         Engine::TextLabel** label = nullptr) {
    Engine::Image* back = Fill(rt, color, true);
    auto* button = rt->gameObject()->AddComponent<Engine::Button>();
    button->targetGraphic = back;
    button->onClick.Add(std::move(onClick));
    Engine::TextLabel* l = Label(Stretch("Text", rt), 26);
    l->SetText(text);
    if (label) *label = l;
    return button;
}

// Called for each panel on each update, so it acts only on a real change; an empty reference is
// skipped.
void SetActive(const Engine::Ref<Engine::GameObject>& go, bool active) {
    if (Engine::GameObject* g = go.Get(); g && g->activeSelf() != active) g->SetActive(active);
}

// Compares first, so an unchanged text is not set again on each update.
void SetText(const Engine::Ref<Engine::TextLabel>& label, const std::string& text) {
    if (Engine::TextLabel* l = label.Get(); l && l->text() != text) l->SetText(text);
}

const char* FormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Rewarded: return "Rewarded";
    case AdFormat::AppOpen: return "App open";
    case AdFormat::Banner: return "Banner";
    default: return "Interstitial";
    }
}

} // namespace

// `AdNetwork::Ensure` calls this again and again, so it returns early once installed. A call made
// before the window opens leaves nothing behind, and a later one can still install the panels.
void AdPanels::InstallIfWindowed() {
    if (g_panels || !Engine::Window::IsOpen() || Engine::Window::IsOffscreen()) return;
    Engine::RectTransform* root = Engine::CreateUIObject("Ad Panels");
    auto* canvas = root->gameObject()->AddComponent<Engine::Canvas>();
    // The high order puts the panels above canvases with a lower one, so an ad covers the game's
    // own screens.
    canvas->sortingOrder = 1000;
    auto* scaler = root->gameObject()->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Vector2(540, 960);
    // Expand keeps the whole 540 by 960 layout area visible on any aspect ratio, so the fixed
    // positions below stay on screen.
    scaler->screenMatchMode = Engine::CanvasScaler::ScreenMatchMode::Expand;
    Engine::Object::DontDestroyOnLoad(root->gameObject());
    // Buttons need an event system to receive presses. One is made only if none is current, and it
    // is kept across scene loads like the panels.
    if (!Engine::EventSystem::current()) {
        Engine::GameObject* events = Engine::GameObject::Create("EventSystem");
        events->AddComponent<Engine::EventSystem>();
        Engine::Object::DontDestroyOnLoad(events);
    }
    // Added last, when the canvas and scaler that the panels are built under are already on the
    // root.
    g_panels = root->gameObject()->AddComponent<AdPanels>();
}

// Builds each panel once and keeps references only to the objects and labels that `Update`
// changes; fixed texts are set here and left alone.
void AdPanels::Awake() {
    Engine::Transform* root = transform();
    // Full-screen ad: a backdrop that takes every touch, the picture, the texts and the close button.
    Engine::RectTransform* full = Stretch("Full-screen ad", root);
    Fill(full, Color(0.03f, 0.03f, 0.06f, 0.94f), true);
    m_fullScreen = full->gameObject();
    m_title = Label(Engine::CreateUIObject("Title", full, Vector2(0.5f, 1), Vector2(0, -90), Vector2(500, 60)), 30);
    Engine::RectTransform* picture = Engine::CreateUIObject("Picture", full, Vector2(0.5f, 0.5f), Vector2(0, 60), Vector2(440, 330));
    Engine::Image* art = Fill(picture, Color::white(), true);
    art->SetSprite(TestAdSprite());
    auto* click = picture->gameObject()->AddComponent<Engine::Button>();
    click->targetGraphic = art;
    // The picture and the banner make the same call; the network decides which ad was clicked, and
    // the banner is hidden while a full-screen ad is on.
    click->onClick.Add([] { AdNetwork::Click(); });
    Label(Engine::CreateUIObject("Test ad", picture, Vector2(0.5f, 1), Vector2(0, -36), Vector2(400, 50)), 34, Color(0.2f, 0.1f, 0.05f, 1))
        ->SetText("TEST AD");
    m_countdown = Label(Engine::CreateUIObject("Countdown", full, Vector2(0.5f, 0.5f), Vector2(0, -160), Vector2(480, 60)), 28);
    Engine::TextLabel* closeLabel = nullptr;
    ButtonOn(Engine::CreateUIObject("Close", full, Vector2(0.5f, 0), Vector2(0, 140), Vector2(260, 70)), Color(0.85f, 0.25f, 0.28f, 1),
             "Close", [] { AdNetwork::Close(); }, &closeLabel);
    // The close button's caption is kept because it changes while a rewarded ad runs.
    m_closeLabel = closeLabel;

    // Banner: a strip along the bottom edge.
    Engine::RectTransform* banner = Engine::CreateUIObject("Banner", root, Vector2(0.5f, 0), Vector2(0, 40), Vector2(540, 80));
    Engine::Image* strip = Fill(banner, Color(0.16f, 0.32f, 0.7f, 0.96f), true);
    auto* bannerClick = banner->gameObject()->AddComponent<Engine::Button>();
    bannerClick->targetGraphic = strip;
    bannerClick->onClick.Add([] { AdNetwork::Click(); });
    m_bannerText = Label(Stretch("Text", banner), 24);
    m_banner = banner->gameObject();

    // Consent form.
    Engine::RectTransform* consent = Stretch("Consent", root);
    Fill(consent, Color(0.03f, 0.03f, 0.06f, 0.85f), true);
    Engine::RectTransform* card = Engine::CreateUIObject("Card", consent, Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(460, 360));
    Fill(card, Color(0.95f, 0.95f, 0.97f, 1));
    Label(Engine::CreateUIObject("Text", card, Vector2(0.5f, 1), Vector2(0, -110), Vector2(420, 180)), 24, Color(0.1f, 0.1f, 0.15f, 1))
        ->SetText("This game shows test ads from a simulated ad network. May they be personalised?");
    // The two buttons span -205 to -15 and 15 to 205 around the card's centre, inside its 460
    // width. They only pass the answer on; the form disappears when `showing()` turns false.
    ButtonOn(Engine::CreateUIObject("Accept", card, Vector2(0.5f, 0), Vector2(-110, 60), Vector2(190, 64)), Color(0.2f, 0.6f, 0.3f, 1),
             "Accept", [] { Direct::ConsentForm::Answer(true); });
    ButtonOn(Engine::CreateUIObject("Decline", card, Vector2(0.5f, 0), Vector2(110, 60), Vector2(190, 64)), Color(0.5f, 0.5f, 0.55f, 1),
             "Decline", [] { Direct::ConsentForm::Answer(false); });
    m_consent = consent->gameObject();

    // Toast: a short line above the banner.
    Engine::RectTransform* toast = Engine::CreateUIObject("Toast", root, Vector2(0.5f, 0), Vector2(0, 150), Vector2(420, 56));
    // No raycast here, so a toast does not swallow touches meant for what is under it.
    Fill(toast, Color(0.1f, 0.1f, 0.1f, 0.85f));
    m_toastText = Label(Stretch("Text", toast), 22);
    m_toast = toast->gameObject();
    // The panels were built active; this first pass hides those that have nothing to show.
    Update();
}

void AdPanels::Update() {
    const AdNetwork::ScreenState state = AdNetwork::screen();
    SetActive(m_fullScreen, state.fullScreen);
    if (state.fullScreen) {
        SetText(m_title, std::string(FormatName(state.format)) + " test ad - " + state.sdkName);
        // Rounded up, so 4.2 seconds reads 5 and 0.3 reads 1; a running countdown does not show 0.
        const int left = static_cast<int>(std::ceil(state.secondsLeft));
        std::string countdown;
        if (state.format == AdFormat::Rewarded)
            countdown = state.completed ? "Reward earned!" : "Reward in " + std::to_string(left) + " s";
        else
            countdown = state.completed ? "Ad over" : "Ad ends in " + std::to_string(left) + " s";
        SetText(m_countdown, countdown);
        // Closing is possible at any time, so the caption warns that a rewarded ad left before
        // completion pays nothing.
        SetText(m_closeLabel, state.format == AdFormat::Rewarded && !state.completed ? "Skip (no reward)" : "Close");
    }
    SetActive(m_banner, state.banner && !state.fullScreen);
    if (state.banner) SetText(m_bannerText, "Test banner - " + state.bannerSdk);
    SetActive(m_consent, Direct::ConsentForm::showing());
    // An empty text is the sign that no toast is due, since the snapshot fills it only until the
    // toast's time runs out.
    SetActive(m_toast, !state.toast.empty());
    SetText(m_toastText, state.toast);
}

} // namespace Sdk::Ads
