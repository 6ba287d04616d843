/*
 * Shows the developer options in a Dear ImGui overlay and draws a playing stage's debug lines.
 * InstallDeveloperTools is the entry: it arranges the console's start and puts the capture and
 * debug view components on a host object. The console starts at once when debugging is enabled,
 * otherwise after a remote config fetch whose device list holds this device. Start then hooks an
 * overlay callback, which builds the ImGui frame, and a window event callback, which toggles it
 * and feeds it input; both work on one shared ConsoleState. The debug view is tied to the console
 * only through the DebugDraw switch, which the overlay's checkbox turns.
 */
#include "devtools/DeveloperConsole.h"

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "devtools/CaptureTools.h"
#include "devtools/DebugDraw.h"
#include "devtools/SROptions.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/platform/SystemInfo.h"
#include "engine/platform/Window.h"
#include "engine/render/DebugLines.h"
#include "engine/render/Graphics.h"
#include "framework/utilities/Debug.h"
#include "framework/utilities/JsonHelper.h"
#include "game/authoring/StageHelper.h"
#include "game/play/Edible.h"
#include "game/play/Player.h"
#include "game/play/Stage.h"
#include "game/play/StageManager.h"
#include "services/cloud/ZFirebaseRemote.h"

namespace Gulmora::DevTools {

namespace {

// `started` and `imgui` differ on purpose: the console counts as started even when the overlay
// could not be set up. A `fetchToken` of 0 means that no fetch listener is registered.
struct ConsoleState {
    bool started = false;
    bool open = false;
    bool imgui = false;
    int fetchToken = 0;
    int overlayToken = 0;
    int eventToken = 0;
};

// A function-local static, built at first use, so the plain callbacks and the static members all
// reach the same state.
ConsoleState& State() {
    static ConsoleState state;
    return state;
}

/// The options, grouped by category in the order their categories first appear.
void DrawOptions() {
    SROptions& options = SROptions::Current();
    std::vector<std::string> categories;
    for (const auto& o : options.Options())
        if (std::find(categories.begin(), categories.end(), o.category) == categories.end()) categories.push_back(o.category);
    for (const std::string& category : categories) {
        if (!ImGui::CollapsingHeader(category.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
        std::vector<const SROptions::Option*> list;
        for (const auto& o : options.Options())
            if (o.category == category) list.push_back(&o);
        // The stable sort keeps options of equal priority in their registered order: priorities 5,
        // 0, 5 come out as 0, then the two 5s as they stood.
        std::stable_sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->sortPriority < b->sortPriority; });
        for (const SROptions::Option* o : list) {
            // The ID scope comes from the option's name, so two options with the same display name
            // still get separate widget state.
            ImGui::PushID(o->name.c_str());
            switch (o->kind) {
            case SROptions::Kind::Bool: {
                bool value = o->getBool();
                if (ImGui::Checkbox(o->displayName.c_str(), &value)) o->setBool(value);
                break;
            }
            case SROptions::Kind::Int: {
                int value = o->getInt();
                // The value is re-read from the option each frame and written back only when Enter
                // confirms the edit, so half-typed numbers never reach the setter.
                if (ImGui::InputInt(o->displayName.c_str(), &value, 1, 10, ImGuiInputTextFlags_EnterReturnsTrue)) o->setInt(value);
                break;
            }
            case SROptions::Kind::Float: {
                float value = o->getFloat();
                if (ImGui::InputFloat(o->displayName.c_str(), &value, 0.1f, 1.0f, "%.2f", ImGuiInputTextFlags_EnterReturnsTrue))
                    o->setFloat(value);
                break;
            }
            case SROptions::Kind::Text: {
                // Label first and wrapped, so that a long value (the 32-digit device id) shows whole.
                const std::string text = o->getText();
                // Texts go in as %s arguments, so a percent sign in a value is printed and not
                // read as a format.
                ImGui::TextWrapped("%s: %s", o->displayName.c_str(), text.empty() ? "(none)" : text.c_str());
                break;
            }
            case SROptions::Kind::Button:
                if (ImGui::Button(o->displayName.c_str())) o->press();
                break;
            }
            ImGui::PopID();
        }
    }
    if (ImGui::CollapsingHeader("Debug Drawing", ImGuiTreeNodeFlags_DefaultOpen)) {
        bool draw = Zandu::DebugDraw::Enabled();
        // The checkbox edits a local copy; SetEnabled runs only on a click, so the preference is
        // not stored every frame.
        if (ImGui::Checkbox("EnabledDebugDraw", &draw)) Zandu::DebugDraw::SetEnabled(draw);
    }
}

void DrawOverlay(Engine::DrawList2D&) {
    ConsoleState& s = State();
    if (!s.imgui || !s.open) return;
    // Both backends must begin their frame before ImGui::NewFrame, since the SDL one supplies the
    // display size used below.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
    // On a 1080 x 1920 display the window first opens at 1064 x 1536. With no ini file this
    // default returns each run, while moves and resizes last until the context is destroyed.
    ImGui::SetNextWindowSize(ImVec2(io.DisplaySize.x - 16, io.DisplaySize.y * 0.8f), ImGuiCond_FirstUseEver);
    bool keep = true;
    if (ImGui::Begin("Developer options (F12)", &keep)) {
        // Fields take the left half, so that every label shows whole beside its field.
        ImGui::PushItemWidth(ImGui::GetWindowWidth() * 0.45f);
        DrawOptions();
        ImGui::PopItemWidth();
    }
    // End is due even when Begin returns false for a collapsed window, so it stands outside the
    // if.
    ImGui::End();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    // Begin clears `keep` when the close box is clicked; the flag is applied after rendering, so
    // the frame already begun is completed.
    if (!keep) s.open = false;
}

void OnWindowEvent(const SDL_Event& event) {
    ConsoleState& s = State();
    if (!s.imgui) return;
    // Tested before the open check, so the key also works while the overlay is hidden. Ignoring
    // repeats makes a held key toggle once, and the return keeps this key press from ImGui.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F12 && event.key.repeat == 0) {
        s.open = !s.open;
        return;
    }
    if (s.open) ImGui_ImplSDL2_ProcessEvent(&event);
}

/// Dear ImGui on the window's OpenGL ES 3.0 context; false (logged) without a window or when a backend fails.
bool StartImGui() {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_GLContext context = SDL_GL_GetCurrentContext();
    if (!Engine::Window::IsOpen() || window == nullptr || context == nullptr ||
        Engine::Graphics::backend() != Engine::GraphicsBackend::OpenGLES) {
        Engine::Log::Info("Developer console: no window with OpenGL ES; the options overlay is off");
        return false;
    }
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr; // nothing written beside the game
    ImGui::StyleColorsDark();
    ImGui::GetStyle().ScaleAllSizes(1.5f);
    ImGui::GetIO().FontGlobalScale = 1.5f;
    if (!ImGui_ImplSDL2_InitForOpenGL(window, context)) {
        // Each failure undoes just what was set up before it, so the caller gets false with no
        // context left behind.
        ImGui::DestroyContext();
        Engine::Log::Error("Developer console: Dear ImGui's SDL2 backend did not start");
        return false;
    }
    // The game draws with OpenGL ES 3.0: the backend's GLSL ES 3.00 shaders.
    if (!ImGui_ImplOpenGL3_Init("#version 300 es")) {
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        Engine::Log::Error("Developer console: Dear ImGui's OpenGL backend did not start");
        return false;
    }
    return true;
}

} // namespace

void DeveloperConsole::OnStartup() { SROptions::Current(); }

bool DeveloperConsole::ListsDevice(const std::string& devConfig, const std::string& deviceId) {
    if (devConfig.empty()) return false;
    const std::optional<std::vector<std::string>> ids = Zandu::JsonHelper::ToList<std::string>(devConfig);
    // A text that yields no list counts as not listed. The match is exact: ["a1","b2"] lists "b2"
    // but not "B2".
    return ids && std::find(ids->begin(), ids->end(), deviceId) != ids->end();
}

void DeveloperConsole::LoadAfterSceneLoad() {
    ConsoleState& s = State();
    if (Zandu::Debug::Enabled()) Start();
    // Calling this again is harmless: a started console needs no listener, and a nonzero token
    // means one is already waiting.
    if (s.started || s.fetchToken != 0) return;
    s.fetchToken = Zandu::Service::ZFirebaseRemote::OnFetched.Add([] {
        if (ListsDevice(Zandu::Service::ZFirebaseRemote::GetStringValue("dev_config"), Engine::SystemInfo::deviceUniqueIdentifier()))
            Start();
    });
}

void DeveloperConsole::Start() {
    ConsoleState& s = State();
    if (s.started) return;
    // Set before the overlay is tried, so a failed ImGui setup is not repeated by later fetches.
    s.started = true;
    OnStartup();
    Engine::Log::Info("Developer console started (F12 opens the options)");
    s.imgui = StartImGui();
    if (!s.imgui) return;
    s.overlayToken = Engine::Graphics::AddOverlay(DrawOverlay, 1000000);
    s.eventToken = Engine::Window::AddEventListener(OnWindowEvent);
    const char* open = std::getenv("GULMORA_DEV_CONSOLE");
    // The environment variable must be exactly "open"; this is reached only when the overlay is
    // running.
    if (open && std::string(open) == "open") s.open = true;
}

bool DeveloperConsole::started() { return State().started; }
bool DeveloperConsole::open() { return State().open; }
// A request to open before Start is dropped, not remembered.
void DeveloperConsole::SetOpen(bool value) { State().open = State().started && value; }

void DeveloperConsole::Shutdown() {
    ConsoleState& s = State();
    if (s.fetchToken != 0) Zandu::Service::ZFirebaseRemote::OnFetched.Remove(s.fetchToken);
    // `imgui` is true only if both callbacks were registered. They are removed first, then the
    // backends are shut down while their context still exists.
    if (s.imgui) {
        Engine::Graphics::RemoveOverlay(s.overlayToken);
        Engine::Window::RemoveEventListener(s.eventToken);
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    // Clearing every flag and token lets a later Start run from the beginning.
    s = ConsoleState{};
}

// --- the stage's debug view --------------------------------------------------------------------------------

void StageDebugView::LateUpdate() {
    // Reset before the early returns, so a frame that draws nothing reports 0.
    lastSegments = 0;
    Quenza::Gulmora::StageManager* flow = manager.Get();
    if (!Zandu::DebugDraw::Enabled() || flow == nullptr || !flow->levelPlaying) return;
    Quenza::Gulmora::Stage* stage = flow->currentLevel.Get();
    Quenza::Gulmora::Player* hole = flow->player.Get();
    if (stage == nullptr || hole == nullptr) return;
    const std::size_t before = Engine::DebugLines::Pending().size();
    // The difficulty walk of this stage, scored once as it starts.
    if (m_scored != stage) {
        // Remembered before the data checks, so a stage without a definition or database is not
        // tried again each frame and simply has no walk lines.
        m_scored = stage;
        m_walk.clear();
        if (stage->levelDefinition && stage->database) {
            std::vector<Quenza::Gulmora::HardnessItem> items;
            for (const auto& ref : stage->allEdibles)
                if (const auto* e = ref.Get()) items.push_back({e->EdibleDefinition(), e->transform()->position()});
            const auto walk = Quenza::Gulmora::HardnessWalk::Run(*stage->levelDefinition, stage->database->playerConfig, items);
            // Joins neighbouring path points: 4 points give 3 segments, and 0 or 1 give none.
            // Starting at 1 also avoids subtracting from a size of zero.
            for (std::size_t i = 1; i < walk.path.size(); ++i)
                m_walk.emplace_back(walk.path[i - 1].position + Engine::Vector3(0, 0.05f, 0), walk.path[i].position + Engine::Vector3(0, 0.05f, 0));
        }
    }
    // The lines last one frame, so the stored walk is drawn again on every update.
    for (const auto& [a, b] : m_walk) Zandu::DebugDraw::DrawLine(a, b, Engine::Color(1, 0, 0, 1));
    const Engine::Vector3 centre = hole->transform()->position() + Engine::Vector3(0, 0.05f, 0);
    Zandu::DebugDraw::DrawCircle(centre, Engine::Vector3::up(), Engine::Color(0, 1, 1, 1), hole->Diameter() / 2.0f, 0.0f, false);
    // The second ring's radius grows by 0.85 per level, so level 2 gives 1.7, whatever the current
    // diameter is.
    Zandu::DebugDraw::DrawCircle(centre, Engine::Vector3::up(), Engine::Color(1, 0.92156863f, 0.015686275f, 1),
                                 static_cast<float>(hole->level) * 0.85f, 0.0f, false);
    Zandu::DebugDraw::DrawArrow(centre, hole->transform()->forward() * 2.0f, Engine::Color(0, 1, 0, 1), 0.0f, false);
    // The growth of the pending list gives the count, so segments queued earlier in the frame by
    // other code are left out.
    lastSegments = static_cast<int>(Engine::DebugLines::Pending().size() - before);
}

void InstallDeveloperTools(Engine::GameObject* host, Quenza::Gulmora::StageManager* manager) {
    if (host == nullptr) return;
    DeveloperConsole::LoadAfterSceneLoad();
    if (!host->GetComponent<ScreenshotCapture>()) host->AddComponent<ScreenshotCapture>();
    // Components are added only where missing, so repeated calls make no duplicates; a view
    // already present keeps the manager it has.
    if (!host->GetComponent<StageDebugView>()) host->AddComponent<StageDebugView>()->manager = manager;
}

} // namespace Gulmora::DevTools
