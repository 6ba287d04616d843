/*
 * Implements the debug break and the stock cheat, and compiles to nothing outside a developer
 * build.
 */
#include "game/play/DeveloperKeys.h"

#if GULMORA_DEVELOPER

#include <csignal>
#include <fstream>
#include <string>

#include "engine/input/Input.h"
#include "engine/log/Log.h"

namespace Quenza::Gulmora {

namespace {

bool DebuggerAttached() {
    std::ifstream status("/proc/self/status");
    std::string line;
    // The number follows the 10 characters of "TracerPid:", and stoi skips the blank before it. A
    // 0 means no tracer; if the file cannot be opened, the answer is false.
    while (std::getline(status, line))
        if (line.rfind("TracerPid:", 0) == 0) return std::stoi(line.substr(10)) != 0;
    return false;
}

} // namespace

void DeveloperKeys::DebugBreak() {
    ++s_breaks;
    // SIGTRAP ends a process by default when no debugger catches it, so it is raised only under
    // one.
    if (DebuggerAttached()) {
        std::raise(SIGTRAP);
        return;
    }
    Engine::Log::Warning("Debug break asked for; no debugger is attached, so play goes on");
}

void CheatManager::AddBooster(int amount) {
    for (IntVariable* v : {sizeBoosterCount.get(), navBoosterCount.get(), magnetBoosterCount.get(), freezeBoosterCount.get(),
                           expPowerUpCount.get(), timePowerUpCount.get()})
        if (v) v->SetValue(v->Value() + amount);
}

void CheatManager::Update() {
    if (DeveloperKeys::Enabled() && Engine::Input::GetKeyDown(Engine::KeyCode::Alpha2)) AddBooster(10);
}

} // namespace Quenza::Gulmora

#endif
