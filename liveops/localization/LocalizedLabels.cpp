/*
 * Finds the labels of scene objects and sets their text through one replaceable set of three
 * functions shared by all callers. The public methods stop null objects and labels before they
 * reach it, so a backend's functions need no null check of their own.
 */
#include "liveops/localization/LocalizedLabels.h"

#include "engine/ui/text/TextLabel.h"
#include "engine/ui/text/WorldTextLabel.h"

namespace LiveOps {

namespace {

// The engine draws every canvas text as distance-field text (`TextLabel`); the plain label slot takes its
// other text component, the world-space `WorldTextLabel`.
LocalizedLabels::Backend DefaultBackend() {
    LocalizedLabels::Backend backend;
    backend.distanceFieldLabel = [](Engine::GameObject* go) -> Engine::Component* { return go->GetComponent<Engine::TextLabel>(); };
    backend.plainLabel = [](Engine::GameObject* go) -> Engine::Component* { return go->GetComponent<Engine::WorldTextLabel>(); };
    backend.setText = [](Engine::Component* label, const std::string& text) {
        // The label arrives as a plain `Component`, so its real type decides which `SetText` is
        // called.
        if (auto* canvasText = dynamic_cast<Engine::TextLabel*>(label)) {
            canvasText->SetText(text);
            return true;
        }
        if (auto* worldText = dynamic_cast<Engine::WorldTextLabel*>(label)) {
            worldText->SetText(text);
            return true;
        }
        return false;
    };
    return backend;
}

LocalizedLabels::Backend& Current() {
    static LocalizedLabels::Backend backend = DefaultBackend();
    return backend;
}

} // namespace

Engine::Component* LocalizedLabels::DistanceFieldLabel(Engine::GameObject* obj) {
    return obj ? Current().distanceFieldLabel(obj) : nullptr;
}

Engine::Component* LocalizedLabels::PlainLabel(Engine::GameObject* obj) { return obj ? Current().plainLabel(obj) : nullptr; }

bool LocalizedLabels::SetText(Engine::Component* label, const std::string& text) {
    return label ? Current().setText(label, text) : false;
}

bool LocalizedLabels::SetText(Engine::GameObject* obj, const std::string& text) {
    // An object with both labels gets the text on the distance-field one only; with neither, the
    // null from `PlainLabel` makes the other overload return false.
    if (Engine::Component* label = DistanceFieldLabel(obj)) return SetText(label, text);
    return SetText(PlainLabel(obj), text);
}

void LocalizedLabels::SetBackend(Backend backend) {
    // Calling an empty `std::function` throws, so a backend missing even one function is replaced
    // whole by the default.
    if (!backend.distanceFieldLabel || !backend.plainLabel || !backend.setText) backend = DefaultBackend();
    Current() = std::move(backend);
}

} // namespace LiveOps
