/*
 * Builds the common screen of an example and keeps its texts current. Build creates the canvas, a
 * header with a status label, a log card and an empty body, then a host object that ties the
 * labels to their components. After that the caller fills the body and sets the host's callbacks,
 * which LateUpdate and ReportJson use when present. The log view collects messages through a
 * listener and passes them to its label once per frame, with a mutex guarding the shared lines.
 */
#include "framework/examples/ExampleStage.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "framework/examples/ui/ExampleArt.h"

namespace Zandu::Example {

using Engine::Vector2;
namespace Palette = Art::Palette;

// The result includes the quotes. Invalid UTF-8 is replaced, because the default error handler
// would throw on it.
std::string JsonText(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// --- log view -------------------------------------------------------------------------------------------------

void ExampleLogView::Awake() {
    // The listener captures this, so the token must be kept for OnDestroy to remove it. The lock
    // allows messages to come from other threads while a frame reads the lines.
    m_token = Engine::Log::AddListener([this](Engine::LogLevel, const std::string& message) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back(message);
        while (m_lines.size() > kLines) m_lines.pop_front();
        // The history has its own limit, so Count can still find messages that have left the
        // display.
        m_history.push_back(message);
        while (m_history.size() > kHistory) m_history.pop_front();
        m_dirty = true;
    });
}

int ExampleLogView::Count(const std::string& prefix) const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    int count = 0;
    // The text may stand anywhere in a line, not just at its start, and a line counts once however
    // often it holds it. Messages already dropped from the history are not counted.
    for (const std::string& line : m_history)
        if (line.find(prefix) != std::string::npos) ++count;
    return count;
}

void ExampleLogView::OnDestroy() { Engine::Log::RemoveListener(m_token); }

void ExampleLogView::LateUpdate() {
    std::string joined;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // Returning before the mark is cleared keeps it set while there is no label, so earlier
        // lines appear once one is assigned.
        if (!m_dirty || !text) return;
        m_dirty = false;
        for (const std::string& line : m_lines) joined += (joined.empty() ? "" : "\n") + line;
    }
    // Runs after the lock is released: a message logged during SetText would enter the listener
    // and wait forever on a mutex this thread holds.
    text->SetText(joined);
}

// --- host -----------------------------------------------------------------------------------------------------

void ExampleHost::OnDestroy() {
    // A newer host may have taken the place already and must then stay current.
    if (s_current.Get() == this) s_current = nullptr;
}

void ExampleHost::LateUpdate() {
    // Refresh comes first, so the status text shows this frame's state.
    if (refresh) refresh();
    if (status && statusText) status->SetText(statusText());
}

std::string ExampleHost::ReportJson(int frames) const {
    // The state is inserted as it is, so the callback must return valid JSON. Without one, the
    // name "Demo" at frame 120 gives {"example":"Demo","frames":120,"state":{}}.
    const std::string inner = state ? state() : "{}";
    return "{\"example\":" + JsonText(exampleName) + ",\"frames\":" + std::to_string(frames) + ",\"state\":" + inner + "}";
}

// --- stage ----------------------------------------------------------------------------------------------------

ExampleStage ExampleStage::Build(const std::string& name, const std::string& title, const std::string& shows,
                                 bool world) {
    ExampleStage stage;
    // An event system that already exists is reused, so building a second stage adds no other.
    if (Engine::EventSystem::current() == nullptr)
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    if (world) {
        Engine::GameObject* eye = Engine::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        auto* camera = eye->AddComponent<Engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 20.0f;
        camera->backgroundColor = Palette::Backdrop;
        eye->transform()->SetPosition({-0.5f, -1.0f, -30.0f});
        Engine::GameObject* sun = Engine::GameObject::Create("Sun");
        sun->transform()->SetRotation(Engine::Quaternion::Euler(35.0f, 30.0f, 0.0f));
        sun->AddComponent<Engine::Light>();
    }

    Engine::RectTransform* root = Engine::CreateUIObject("Canvas");
    root->gameObject()->AddComponent<Engine::Canvas>();
    auto* scaler = root->gameObject()->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Art::kReference;
    scaler->screenMatchMode = Engine::CanvasScaler::ScreenMatchMode::Expand;
    stage.canvas = root;
    // With a world this card would hide the camera's picture; there the camera's background colour
    // does its work.
    if (!world) Art::Card("Backdrop", root, Palette::Backdrop, Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(2000, 2000), false);

    // Offsets from a top anchor are negative and those from a bottom anchor positive, so both lead
    // into the parent.
    const Vector2 top(0.5f, 1.0f);
    Engine::Image* header = Art::Card("Header", root, Palette::Purple, top, Vector2(0, -88), Vector2(516, 160));
    Art::Label("Title", header->transform(), title, 36, top, Vector2(0, -34), Vector2(480, 48), Engine::Color::white())
        ->settings.bold = true;
    Art::Label("Shows", header->transform(), shows, 20, top, Vector2(0, -92), Vector2(480, 64), Engine::Color::white());
    Engine::TextLabel* status =
        Art::Label("Status", header->transform(), "", 18, Vector2(0.5f, 0.0f), Vector2(0, 18), Vector2(480, 24),
                   Palette::Paper);

    const Vector2 bottom(0.5f, 0.0f);
    Engine::Image* logCard = Art::Card("Log", root, Palette::Paper, bottom, Vector2(0, 116), Vector2(516, 212));
    Art::Label("Caption", logCard->transform(), "Framework log", 18, top, Vector2(0, -16), Vector2(480, 24), Palette::Purple)
        ->settings.bold = true;
    Engine::TextLabel* lines =
        Art::Label("Lines", logCard->transform(), "", 17, top, Vector2(0, -112), Vector2(488, 160), Palette::Ink);
    lines->settings.horizontalAlignment = Engine::HorizontalAlignment::Left;
    // The newest message is the last line of the joined text, so aligning to the bottom keeps it
    // at the card's lower edge.
    lines->settings.verticalAlignment = Engine::VerticalAlignment::Bottom;
    lines->settings.autoSize = false;

    stage.body = Art::Node("Body", root, Vector2(0.5f, 0.5f), Vector2(0, 22), Vector2(540, 500));

    Engine::GameObject* hostObject = Engine::GameObject::Create("Example");
    stage.host = hostObject->AddComponent<ExampleHost>();
    stage.host->exampleName = name;
    stage.host->status = status;
    auto* log = hostObject->AddComponent<ExampleLogView>();
    // The label is assigned after the component is added, which is why the log view's LateUpdate
    // checks for null.
    log->text = lines;
    stage.host->log = log;
    return stage;
}

} // namespace Zandu::Example
