/*
 * Answers a dependency check one yield later with a status held in a global, and gives statuses
 * their names.
 */
#include "sdk/cloudapp/CloudApp.h"

#include "engine/core/Task.h"

namespace Sdk::CloudApp {

namespace {

DependencyStatus g_status = DependencyStatus::Available;

// Takes `done` by value so the coroutine owns it across the yield. The status is read after
// resuming, so a SetStatus made meanwhile counts.
Engine::Task<> Check(std::function<void(DependencyStatus)> done) {
    co_await Engine::Tasks::Yield();
    if (done) done(g_status);
}

} // namespace

std::string ToString(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

void CloudApp::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) { Check(std::move(done)).Forget(); }

void CloudApp::SetStatus(DependencyStatus status) { g_status = status; }

} // namespace Sdk::CloudApp
