#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/ui/ShapePainter.h"
#include "sdk/skeletal/SkeletonAnimation.h"

namespace Sdk::Skeletal {

/// Makes a figure in code: bones, slots, pictures painted with the shape painter (packed into one atlas by
/// `Build`), skins and keyed animations.
class SkeletonBuilder {
public:
    /// A figure named `name` filling `size` figure units around its origin.
    SkeletonBuilder(std::string name, Engine::Vector2 size);

    /// Adds a bone under `parent` (-1: a root); answers its index.
    int Bone(const std::string& name, int parent, Engine::Vector2 position, float rotation = 0.0f,
             Engine::Vector2 scale = Engine::Vector2(1.0f, 1.0f));
    /// Adds a slot on `bone` (drawn after the slots before it); answers its index.
    int Slot(const std::string& name, int bone, Engine::Color color = Engine::Color::white());
    /// Puts `picture` on `slot` in skin `skin` ("default" unless said), `size` figure units large, centred at
    /// `offset` in the bone's space; answers the attachment's index.
    int Attach(int slot, const std::string& name, const Engine::ShapePainter& picture, Engine::Vector2 size,
               Engine::Vector2 offset = Engine::Vector2(), float rotation = 0.0f, const std::string& skin = "default");
    /// Adds an animation of `duration` seconds; keys are added to it with `Key`.
    int AddAnimation(const std::string& name, float duration);
    /// Keys `kind` of `target` (a bone, or a slot for Color) in animation `animation` at `time`.
    void Key(int animation, TimelineKind kind, int target, float time, Engine::Vector4 value,
             KeyCurve curve = KeyCurve::Linear);

    /// Adds the event `name` to animation `animation` at `time` seconds.
    void Event(int animation, float time, const std::string& name);

    /// The figure, its pictures packed into one atlas.
    std::shared_ptr<const SkeletonData> Build();

private:
    SkinData& SkinNamed(const std::string& name);
    std::shared_ptr<SkeletonData> m_data;
    std::vector<Engine::ShapePainter> m_pictures; // per attachment, painted into the atlas when it is first drawn
    std::vector<std::pair<int, int>> m_pictureSizes;
};

} // namespace Sdk::Skeletal
