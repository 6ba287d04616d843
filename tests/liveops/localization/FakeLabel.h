#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "liveops/localization/LocalizedLabels.h"

/// A label component standing in for the text components: it keeps the text set on it and counts the sets.
class FakeLabel : public Engine::Cloneable<FakeLabel, Engine::Component> {
public:
    /// The shown text.
    std::string text;
    /// Whether it plays the distance-field label (else the plain one).
    bool distanceField = true;
    /// How often a text was set.
    int sets = 0;

    /// Routes the localized labels to FakeLabel components.
    static void Install() {
        LiveOps::LocalizedLabels::Backend backend;
        backend.distanceFieldLabel = [](Engine::GameObject* go) -> Engine::Component* {
            for (FakeLabel* label : go->GetComponents<FakeLabel>()) {
                if (label->distanceField) return label;
            }
            return nullptr;
        };
        backend.plainLabel = [](Engine::GameObject* go) -> Engine::Component* {
            for (FakeLabel* label : go->GetComponents<FakeLabel>()) {
                if (!label->distanceField) return label;
            }
            return nullptr;
        };
        backend.setText = [](Engine::Component* c, const std::string& value) {
            auto* label = dynamic_cast<FakeLabel*>(c);
            if (!label) return false;
            label->text = value;
            ++label->sets;
            return true;
        };
        LiveOps::LocalizedLabels::SetBackend(backend);
    }
};
