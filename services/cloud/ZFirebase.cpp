/*
 * Runs the dependency check and, on an available status, starts analytics before raising the flag
 * and calling back, so a callback told true can already send events.
 */
#include "services/cloud/ZFirebase.h"

#include "framework/utilities/Debug.h"
#include "sdk/cloudapp/CloudApp.h"
#include "services/cloud/ZFirebaseAnalytics.h"

namespace Zandu::Service {

bool ZFirebase::Initialized = false;

void ZFirebase::Init(std::function<void(bool)> pOnFinished) {
    // Only a finished success stops a call here; a second call made while a check is pending
    // starts another check, and ZFirebaseAnalytics::Init ignores the repeat.
    if (Initialized) return;
    Sdk::CloudApp::CloudApp::CheckAndFixDependenciesAsync(
        [pOnFinished = std::move(pOnFinished)](Sdk::CloudApp::DependencyStatus status) {
            Zandu::Debug::Log("Firebase Status " + Sdk::CloudApp::ToString(status));
            const bool available = status == Sdk::CloudApp::DependencyStatus::Available;
            if (available) {
                ZFirebaseAnalytics::Init();
                Initialized = true;
            }
            if (pOnFinished) pOnFinished(available);
        });
}

void ZFirebase::Reset() {
    Initialized = false;
    ZFirebaseAnalytics::Reset();
}

} // namespace Zandu::Service
