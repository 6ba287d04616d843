/*
 * Checks when a key event makes `EscapeLeavesExample` answer true, using a host component whose
 * `handlesBack` callback reads a local flag. A table of events runs with that flag set per case.
 * Afterwards the player loop is reset and a fresh Escape press is tried with no host created
 * since.
 */
#include "app/ExampleRun.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "framework/examples/ExampleStage.h"

namespace Gulmora::App {
namespace {

SDL_Event Key(SDL_Keycode key, bool repeat, Uint32 type = SDL_KEYDOWN) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

// In the window, Escape leaves the example only when it is pressed (not held) with nothing open to close.
TEST(ExampleRunTest, EscapeLeavesOnlyWhenPressedWithNothingToClose) {
    Engine::PlayerLoop::Reset();
    auto* host = Engine::GameObject::Create("Example")->AddComponent<Zandu::Example::ExampleHost>();
    bool open = true;
    host->handlesBack = [&open] { return open; };
    struct Case {
        const char* name;
        SDL_Event event;
        bool panelOpen;
        bool leaves;
    };
    const Case cases[] = {
        {"a press with a panel open closes the panel instead", Key(SDLK_ESCAPE, false), true, false},
        {"a press with nothing open leaves", Key(SDLK_ESCAPE, false), false, true},
        {"the key held past the last panel stays", Key(SDLK_ESCAPE, true), false, false},
        {"the key's release does nothing", Key(SDLK_ESCAPE, false, SDL_KEYUP), false, false},
        {"another key does nothing", Key(SDLK_SPACE, false), false, false},
    };
    for (const Case& c : cases) {
        // The callback holds `open` by reference, so this assignment changes what the host answers
        // in the next call without a new callback being installed.
        open = c.panelOpen;
        EXPECT_EQ(EscapeLeavesExample(c.event), c.leaves) << c.name;
    }
    Engine::PlayerLoop::Reset();
    EXPECT_TRUE(EscapeLeavesExample(Key(SDLK_ESCAPE, false))) << "with no example open, Escape leaves";
}

} // namespace
} // namespace Gulmora::App
