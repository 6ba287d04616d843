/*
 * Poses a skeletal figure and turns it into textured quads. Each advance moves the animation state
 * on, rebuilds the pose from the setup pose and derives one world placement per bone; the mesh is
 * then filled from those stored placements. The data is shared and read-only, while the animation
 * state belongs to the figure unless ShareState swaps in another. Changes of pose or skin mark the
 * vertices dirty so that the mesh is built again.
 */
#include "sdk/skeletal/SkeletonGraphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/UITexture.h"
#include "engine/ui/RectTransform.h"

namespace Sdk::Skeletal {

namespace {
constexpr float kDegrees = 3.14159265358979f / 180.0f;
}

// The settings are copied before Initialize runs because it reads startingAnimation and
// startingLoop. m_state is not in the list, so the copy gets a new state from its member
// initialiser and does not move with the original.
SkeletonGraphic::SkeletonGraphic(const SkeletonGraphic& other)
    : Engine::Cloneable<SkeletonGraphic, Engine::Graphic>(other), startingAnimation(other.startingAnimation),
      startingLoop(other.startingLoop), unscaledTime(other.unscaledTime), timeScale(other.timeScale),
      freeze(other.freeze) {
    Initialize(other.m_data);
    if (other.m_skin != "default") SetSkin(other.m_skin);
}

void SkeletonGraphic::Initialize(std::shared_ptr<const SkeletonData> data) {
    m_data = std::move(data);
    // The state must know the data before an animation is looked up by name. After ShareState this
    // acts on the shared state too.
    m_state->SetData(m_data);
    m_skin = "default";
    if (m_data && !startingAnimation.empty()) m_state->SetAnimation(0, startingAnimation, startingLoop);
    Repose();
}

void SkeletonGraphic::ShareState(std::shared_ptr<AnimationState> state) {
    if (!state) return;
    m_state = std::move(state);
    m_state->SetData(m_data);
    Repose();
}

bool SkeletonGraphic::SetSkin(const std::string& skinName) {
    if (!m_data || !m_data->FindSkin(skinName)) {
        Engine::Log::Error("Skeleton " + Engine::Log::Quote(m_data ? m_data->name : std::string("(none)")) +
                           " has no skin " + Engine::Log::Quote(skinName));
        return false;
    }
    // A skin only changes which attachments are drawn, so the bones need no new pose.
    if (m_skin != skinName) {
        m_skin = skinName;
        SetVerticesDirty();
    }
    return true;
}

int SkeletonGraphic::AttachmentOf(int slot) const {
    if (!m_data) return -1;
    // A slot missing from the current skin falls through to the first skin, where the builder puts
    // "default".
    if (const SkinData* s = m_data->FindSkin(m_skin)) {
        const int a = s->Find(slot);
        if (a >= 0) return a;
    }
    return m_data->skins.empty() ? -1 : m_data->skins.front().Find(slot);
}

void SkeletonGraphic::Update() {
    if (freeze || !m_data) return;
    const float dt = unscaledTime ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime();
    // timeScale and freeze apply only here; a direct call to Advance ignores both.
    Advance(dt * timeScale);
}

void SkeletonGraphic::Advance(float delta) {
    m_state->Update(delta);
    Repose();
}

void SkeletonGraphic::Repose() {
    m_world.clear();
    if (!m_data) {
        m_pose = Pose();
        return;
    }
    // Starting from the setup pose each time keeps values of the previous pose from piling up.
    m_pose = Pose::Setup(*m_data);
    m_state->Apply(m_pose);
    m_world.resize(m_pose.bones.size());
    for (std::size_t i = 0; i < m_pose.bones.size(); ++i) {
        const Pose::Bone& b = m_pose.bones[i];
        const float c = std::cos(b.rotation * kDegrees), s = std::sin(b.rotation * kDegrees);
        BoneWorld local;
        local.origin = b.position;
        // The two axes are the columns of rotation times scale. A rotation of 90 with scale (2, 1)
        // gives x = (0, 2) and y = (-1, 0).
        local.x = Engine::Vector2(c * b.scale.x, s * b.scale.x);
        local.y = Engine::Vector2(-s * b.scale.y, c * b.scale.y);
        const int parent = m_data->bones[i].parent;
        // Parents have lower indices, so their world placement is ready by now. The origin goes
        // through the full transform, the axes through the parent's axes only. With a parent at
        // (10, 0) turned by 90, a child at (5, 0) lands at (10, 5).
        if (parent >= 0 && static_cast<std::size_t>(parent) < i) {
            const BoneWorld& p = m_world[static_cast<std::size_t>(parent)];
            BoneWorld w;
            w.origin = p * local.origin;
            w.x = p.x * local.x.x + p.y * local.x.y;
            w.y = p.x * local.y.x + p.y * local.y.y;
            m_world[i] = w;
        } else {
            m_world[i] = local;
        }
    }
    SetVerticesDirty();
}

SkeletonGraphic::BoneWorld SkeletonGraphic::WorldOf(int bone) const {
    if (bone < 0 || static_cast<std::size_t>(bone) >= m_world.size()) return BoneWorld();
    return m_world[static_cast<std::size_t>(bone)];
}

std::shared_ptr<Engine::UITexture> SkeletonGraphic::mainTexture() const { return m_data ? m_data->atlas : nullptr; }

void SkeletonGraphic::OnPopulateMesh(std::vector<Engine::UIQuad>& quads) const {
    Engine::RectTransform* rt = rectTransform();
    if (!m_data || rt == nullptr || m_world.empty()) return;
    const Engine::Rect r = rt->rect();
    // The smaller ratio wins so that the whole figure fits: size 100 by 100 in a 200 by 300
    // rectangle is scaled by 2. A size of zero or less counts as ratio 1, which avoids the
    // division.
    const float fit = std::min(m_data->size.x > 0.0f ? r.width / m_data->size.x : 1.0f,
                               m_data->size.y > 0.0f ? r.height / m_data->size.y : 1.0f);
    const Engine::Vector2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    const Engine::Color tint = color();
    for (std::size_t slot = 0; slot < m_data->slots.size(); ++slot) {
        const int a = AttachmentOf(static_cast<int>(slot));
        if (a < 0) continue;
        const Engine::Color c = tint * m_pose.slots[slot];
        if (c.a <= 0.0f) continue;
        const AttachmentData& at = m_data->attachments[static_cast<std::size_t>(a)];
        const BoneWorld& bone = m_world[static_cast<std::size_t>(m_data->slots[slot].bone)];
        const float ac = std::cos(at.rotation * kDegrees), as = std::sin(at.rotation * kDegrees);
        const Engine::Vector2 hx(ac * at.size.x * 0.5f, as * at.size.x * 0.5f);
        const Engine::Vector2 hy(-as * at.size.y * 0.5f, ac * at.size.y * 0.5f);
        // Corners and texture coordinates must run in the same order, or the picture would be
        // twisted. A 40 by 20 attachment without offset or rotation gives (-20, -10), (-20, 10),
        // (20, 10), (20, -10).
        const Engine::Vector2 corners[4] = {at.offset - hx - hy, at.offset - hx + hy, at.offset + hx + hy,
                                            at.offset + hx - hy};
        const Engine::Vector2 uvs[4] = {{at.uv.x, at.uv.y}, {at.uv.x, at.uv.w}, {at.uv.z, at.uv.w}, {at.uv.z, at.uv.y}};
        Engine::UIQuad q;
        const Engine::Color32 c32(c);
        for (int k = 0; k < 4; ++k) {
            const Engine::Vector2 p = centre + (bone * corners[k]) * fit;
            q.v[k] = {Engine::Vector3(p.x, p.y, 0.0f), c32, uvs[k]};
        }
        quads.push_back(q);
    }
}

} // namespace Sdk::Skeletal
