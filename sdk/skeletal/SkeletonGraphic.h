#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "sdk/skeletal/SkeletonAnimation.h"

namespace Sdk::Skeletal {

/// A skeletal figure drawn on a canvas: holds the figure's data, an animation state and a skin; every frame
/// it advances the state (scaled time unless `unscaledTime`), poses the bones and draws each slot's
/// attachment from the figure's atlas, fitted into its rectangle (the figure's size kept in proportion).
///
///     auto* figure = go->AddComponent<SkeletonGraphic>();
///     figure->Initialize(LoadingFigure());
///     figure->animationState().SetAnimation(0, "idle", true);
class SkeletonGraphic : public Engine::Cloneable<SkeletonGraphic, Engine::Graphic> {
public:
    /// Does not catch the pointer (a figure decorates; what it covers stays pressable).
    SkeletonGraphic() { raycastTarget = false; }
    /// Copies the figure, skin and settings; the copy's animation state starts empty (plus the starting
    /// animation when one is set).
    SkeletonGraphic(const SkeletonGraphic& other);

    /// Animation played looped or once when the figure is initialised (empty: none).
    std::string startingAnimation;
    bool startingLoop = false;
    /// Advance on real time rather than game time (screens shown while the game is paused).
    bool unscaledTime = false;
    /// Multiplies the frame time.
    float timeScale = 1.0f;
    /// Stops advancing (the pose stays).
    bool freeze = false;

    /// Shows `data` with its default skin, clearing the animation state; then plays `startingAnimation`.
    void Initialize(std::shared_ptr<const SkeletonData> data);
    const std::shared_ptr<const SkeletonData>& skeletonData() const { return m_data; }
    /// The tracks the figure is posed from.
    AnimationState& animationState() { return *m_state; }
    const AnimationState& animationState() const { return *m_state; }
    /// Poses the figure from `state`, which its owner drives by name (a screen timing its steps by the
    /// animations' lengths); the figure still advances it each frame. Null keeps the figure's own state.
    void ShareState(std::shared_ptr<AnimationState> state);

    /// Shows the attachments of skin `skinName` (slots it leaves out show the default skin's); false (logged)
    /// for an unknown skin, which keeps the current one.
    bool SetSkin(const std::string& skinName);
    const std::string& skin() const { return m_skin; }

    /// Advances the state by `delta` seconds and poses the figure (what the frame does).
    void Advance(float delta);
    /// The pose as of the last advance.
    const Pose& pose() const { return m_pose; }
    /// World placement of bone `bone` in figure units: origin and the images of its x and y axes.
    struct BoneWorld {
        Engine::Vector2 origin, x{1.0f, 0.0f}, y{0.0f, 1.0f};
        Engine::Vector2 operator*(Engine::Vector2 p) const { return origin + x * p.x + y * p.y; }
    };
    BoneWorld WorldOf(int bone) const;
    /// The attachment shown on `slot` with the current skin, or -1.
    int AttachmentOf(int slot) const;

    std::shared_ptr<Engine::UITexture> mainTexture() const override;
    void OnPopulateMesh(std::vector<Engine::UIQuad>& quads) const override;

protected:
    void Update() override;

private:
    void Repose();
    std::shared_ptr<const SkeletonData> m_data;
    std::shared_ptr<AnimationState> m_state = std::make_shared<AnimationState>();
    std::string m_skin = "default";
    Pose m_pose;
    std::vector<BoneWorld> m_world;
};

} // namespace Sdk::Skeletal
