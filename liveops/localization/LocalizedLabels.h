#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace LiveOps {

/// How localized texts reach the labels of scene objects: a label is a distance-field text component or a
/// plain text component. The backend answers the labels of an object and sets their text; the default one
/// uses the engine's canvas text (`TextLabel`) as the distance-field label and its world text
/// (`WorldTextLabel`) as the plain one; tests may put their own.
class LocalizedLabels {
public:
    /// The label operations.
    struct Backend {
        /// The object's distance-field text label, or null.
        std::function<Engine::Component*(Engine::GameObject*)> distanceFieldLabel;
        /// The object's plain UI text label, or null.
        std::function<Engine::Component*(Engine::GameObject*)> plainLabel;
        /// Sets the text of a label; false when the component is not a label.
        std::function<bool(Engine::Component*, const std::string&)> setText;
    };

    /// The distance-field text label of `obj`, or null.
    static Engine::Component* DistanceFieldLabel(Engine::GameObject* obj);
    /// The plain UI text label of `obj`, or null.
    static Engine::Component* PlainLabel(Engine::GameObject* obj);
    /// Sets `text` on `label`; false for null or a component that is not a label.
    static bool SetText(Engine::Component* label, const std::string& text);
    /// Sets `text` on the distance-field label of `obj`, else on its plain label; false when it has neither.
    static bool SetText(Engine::GameObject* obj, const std::string& text);
    /// Replaces the backend (tests); a backend with empty functions restores the default.
    static void SetBackend(Backend backend);
};

} // namespace LiveOps
