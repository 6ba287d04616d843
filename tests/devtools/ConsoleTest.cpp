// The debug console's start-up rule and its Dear ImGui overlay drawn on the game's OpenGL ES context.

#include <gtest/gtest.h>

#include "devtools/DeveloperConsole.h"
#include "engine/core/PlayerLoop.h"
#include "engine/platform/Application.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/utilities/Debug.h"
#include "services/cloud/ZFirebaseRemote.h"
#include "tests/support/OffscreenWindow.h"
#include "tests/support/TempPath.h"

namespace Gulmora::DevTools::Testing {
namespace {

// Checks when the developer console starts and that its overlay really reaches the screen. The
// start depends on two stored inputs, the logger switch and the "dev_config" text of the remote
// configuration, so the fixture gives each test an empty preference store and a console that is
// shut down. StartUpWith() plays the start-up order for one configuration text, and the drawing
// test compares the frame's pixels before and after the overlay opens.
class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        m_Folder = ::Gulmora::Test::UniqueTempPath("console");
        std::filesystem::create_directories(m_Folder);
        Engine::Application::SetPersistentDataPath(m_Folder.string());
        m_Path = m_Folder / "console.db";
        // The store must be open before anything is deleted or reloaded, since the logger switch
        // is kept in the preferences.
        ASSERT_TRUE(Engine::PlayerPrefs::Open(m_Path.string()));
        Engine::PlayerPrefs::DeleteAll();
        Zandu::Debug::Reload();
        DeveloperConsole::Shutdown();
    }
    void TearDown() override {
        // The console is shut down while the preferences are still open, and the store is closed
        // before its folder is removed, because an open database file cannot be deleted on every
        // platform.
        DeveloperConsole::Shutdown();
        Zandu::Service::ZFirebaseRemote::Reset();
        Zandu::Debug::Reload();
        Engine::PlayerPrefs::Close();
        std::filesystem::remove_all(m_Folder);
        Engine::PlayerLoop::Reset();
    }
    /// A fresh remote configuration whose "dev_config" is `value` (no backup of an earlier value), then the
    /// console's start-up rule, then the fetch's notice.
    static void StartUpWith(const std::string& value) {
        DeveloperConsole::Shutdown();
        Zandu::Service::ZFirebaseRemote::Reset();
        Engine::PlayerPrefs::DeleteKey(Zandu::Service::ZFirebaseRemote::BACK_UP_KEY);
        Zandu::Service::ZFirebaseRemote::SetDefaultData(Engine::OrderedJson{{"dev_config", value}});
        DeveloperConsole::LoadAfterSceneLoad();
        // The notice comes after the start-up rule has run, so a console that waits for the fetch
        // is already listening when it is raised.
        Zandu::Service::ZFirebaseRemote::OnFetched.Invoke();
    }

private:
    std::filesystem::path m_Folder, m_Path;
};

TEST_F(ConsoleTest, DevConfigListsDevicesAsAJsonArrayOfTexts) {
    // Only an array holding exactly this text counts. Plain text, an object with the id as a key,
    // numbers and another letter case are all refused, and empty or malformed text gives false
    // instead of throwing.
    const std::vector<std::tuple<std::string, bool>> cases = {
        {R"(["other","me"])", true}, {R"(["other"])", false}, {"", false},
        {"[]", false},               {"me", false},           {R"({"me":1})", false},
        {R"([1,2])", false},         {R"(["ME"])", false},
    };
    for (const auto& [text, listed] : cases) EXPECT_EQ(DeveloperConsole::ListsDevice(text, "me"), listed) << text;
}

TEST_F(ConsoleTest, TheConsoleStartsByTheLoggerOrByThisDevicesIdInDevConfig) {
    const std::string me = Engine::SystemInfo::deviceUniqueIdentifier();
    for (const std::string& others : {std::string(R"(["someone-else","another"])"), std::string("not json"), std::string()}) {
        StartUpWith(others);
        EXPECT_FALSE(DeveloperConsole::started()) << "logger off, dev_config " << others;
    }
    // The id is a plain text here, so the value becomes an array such as ["someone-else","<id>"];
    // the second place shows that the whole list is searched.
    StartUpWith("[\"someone-else\",\"" + me + "\"]");
    EXPECT_TRUE(DeveloperConsole::started()) << "a fetch whose dev_config lists this device starts it";

    DeveloperConsole::Shutdown();
    Zandu::Debug::SetEnabled(true);
    // No fetch notice is raised this time: with the logger on, the start-up rule alone must be
    // enough.
    DeveloperConsole::LoadAfterSceneLoad();
    EXPECT_TRUE(DeveloperConsole::started()) << "the logger on starts it at once";
    EXPECT_FALSE(DeveloperConsole::open()) << "no window: no overlay";
}

TEST_F(ConsoleTest, TheOverlayDrawsOverTheGameOnItsOpenGLESContext) {
    ::Gulmora::Test::OffscreenWindow window;
    if (!window.Open(320, 240, ::Gulmora::Test::OffscreenWindow::WhenUnavailable::Fail)) return;
    auto* camera = Engine::GameObject::Create("Camera")->AddComponent<Engine::Camera>();
    camera->backgroundColor = Engine::Color(0, 1, 0, 1);
    std::vector<std::uint8_t> closed, open;
    int w = 0, h = 0;
    Zandu::Debug::SetEnabled(true);
    DeveloperConsole::LoadAfterSceneLoad();
    ASSERT_TRUE(DeveloperConsole::started());
    // One frame with the console started but closed gives the baseline picture, which must still
    // be pure camera green.
    Engine::PlayerLoop::Step(1.0f / 60.0f);
    ASSERT_TRUE(Engine::Graphics::ReadPixels(closed, w, h));
    DeveloperConsole::SetOpen(true);
    // Dear ImGui may use the first frame of a new window just to measure it, so a few frames pass
    // before the pixels are read.
    for (int i = 0; i < 3; ++i) Engine::PlayerLoop::Step(1.0f / 60.0f);
    ASSERT_TRUE(Engine::Graphics::ReadPixels(open, w, h));
    // The panel covers the top left: not the camera's green any more; the far bottom right is still green.
    const auto at = [&](const std::vector<std::uint8_t>& p, int x, int y) { return &p[(static_cast<std::size_t>(y) * w + x) * 4]; };
    // Index 1 is the green channel. With a width of 320, the pixel (40, 40) starts at byte (40 *
    // 320 + 40) * 4 = 51360.
    EXPECT_EQ(at(closed, 40, 40)[1], 255);
    EXPECT_LT(at(open, 40, 40)[1], 200) << "the options panel is drawn";
    EXPECT_EQ(at(open, w - 2, h - 2)[1], 255);
}

} // namespace
} // namespace Gulmora::DevTools::Testing
