/*
 * Picks a target edible every frame and turns the way to it, plus a push away from nearby
 * explosives, into a joystick deflection. Update rescans the stage each time but keeps the winner
 * in m_target, so that the time spent on the same one can be measured. A target held longer than
 * giveUpSeconds goes into m_skipped with an end time, and the scan passes over it until then.
 */
#include "game/play/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "game/play/Edible.h"
#include "game/play/MissionManager.h"
#include "game/play/Player.h"
#include "game/play/Stage.h"
#include "game/play/StagePlayState.h"
#include "game/play/VirtualJoystick.h"

namespace Quenza::Gulmora {

float Autopilot::Footprint(const Edible& edible) {
    const auto& definition = edible.EdibleDefinition();
    if (!definition) return 0.5f;
    float extent = 0.0f;
    for (const auto& part : definition->model) {
        if (!part.collide) continue;
        // A part reaches from the model's origin by its offset plus half its width. A part at x
        // 0.3 with scale 0.4 reaches 0.5, so alone it gives a footprint of 1.0 at size 1.
        const float halfX = std::fabs(part.pos.x) + part.scale.x * 0.5f;
        const float halfZ = std::fabs(part.pos.z) + part.scale.z * 0.5f;
        extent = std::max({extent, halfX, halfZ});
    }
    const float size = edible.manualSize ? edible.actualSize : 1.0f;
    return 2.0f * extent * size;
}

void Autopilot::Update() {
    VirtualJoystick* stick = joystick.Get();
    Player* hole = this->hole.Get();
    Stage* stage = this->stage.Get();
    if (stick == nullptr) return;
    if (hole == nullptr || stage == nullptr || !playState || !playState->IsLevelPlaying()) {
        stick->SetScripted(Engine::Vector2(0, 0));
        return;
    }
    const float now = Engine::Time::time();
    const Engine::Vector3 at = hole->transform()->position();
    const float opening = hole->Diameter();

    std::vector<std::string> wanted;
    for (const auto& m : hole->missions)
        if (!MissionManager::IsDone(m)) wanted.push_back(m.Id);

    Edible* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    Engine::Vector3 away;
    for (const auto& ref : stage->allEdibles) {
        Edible* e = ref.Get();
        if (e == nullptr || e->isEaten || !e->gameObject()->activeInHierarchy()) continue;
        const Engine::Vector3 p = e->transform()->position();
        if (p.y < -0.5f) continue; // already falling
        Engine::Vector3 d = p - at;
        d.y = 0.0f;
        const float distance = d.magnitude();
        if (e->Explodes()) {
            // The push grows as the explosive gets nearer: with an opening of 2 and a distance of
            // 3, the margin of 4.5 is undercut by 1.5, which gives a push of 3. Several explosives
            // add up. The lower distance limit avoids dividing by zero.
            if (distance < opening + 2.5f && distance > 0.001f) away = away - d / distance * ((opening + 2.5f - distance) * 2.0f);
            continue;
        }
        // A mission edible's score is 0.4 of its distance: anything that cannot beat the best even so is passed
        // over before the costlier checks.
        if (distance * 0.4f >= bestScore) continue;
        // Leaves 8% of clearance: an opening of 2 admits footprints up to 1.84.
        if (Footprint(*e) > opening * 0.92f) continue;
        auto skipped = m_skipped.find(e->GetInstanceID());
        if (skipped != m_skipped.end() && skipped->second > now) continue;
        static const std::string kNoId;
        const std::string& id = e->EdibleDefinition() ? e->EdibleDefinition()->id : kNoId;
        const bool mission = std::find(wanted.begin(), wanted.end(), id) != wanted.end();
        // A wanted edible 10 units away scores 4 and so beats an ordinary one at 5.
        const float score = mission ? distance * 0.4f : distance;
        if (score < bestScore) {
            bestScore = score;
            best = e;
        }
    }
    if (best != m_target.Get()) {
        m_target = best;
        m_targetTime = 0.0f;
    }
    m_targetTime += Engine::Time::deltaTime();
    if (best && m_targetTime > giveUpSeconds) {
        // Without the skip, an edible the hole cannot swallow could hold it indefinitely. `best`
        // stays set, so this frame still steers toward it; the next scan chooses another.
        m_skipped[best->GetInstanceID()] = now + 8.0f;
        m_target = nullptr;
        m_targetTime = 0.0f;
    }
    Engine::Vector3 direction = away;
    if (best) {
        Engine::Vector3 d = best->transform()->position() - at;
        d.y = 0.0f;
        direction = direction + d;
    }
    direction.y = 0.0f;
    const float length = direction.magnitude();
    // Covers both standing on the target and a push that cancels the pull, and keeps the division
    // below away from zero.
    if (length < 0.05f) {
        stick->SetScripted(Engine::Vector2(0, 0));
        return;
    }
    // The hole moves along its own axes; it never turns, so those are the world's.
    const Engine::Vector3 right = hole->transform()->right(), forward = hole->transform()->forward();
    const Engine::Vector3 n = direction / length;
    // Dot products with the hole's axes give the stick's x and y. The direction has unit length,
    // so distance does not affect how far the stick is deflected.
    stick->SetScripted(Engine::Vector2(n.x * right.x + n.z * right.z, n.x * forward.x + n.z * forward.z));
}

} // namespace Quenza::Gulmora
