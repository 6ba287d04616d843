/*
 * Puts a ladder level's standing places into a fixed order and hides their marker images at run
 * time. `Validate` does the ordering, by position and optionally by new names, and `Start` only
 * switches the images off.
 */
#include "screens/winstreak/WinStreakRaceSpots.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include <fmt/format.h>

namespace LiveOps::UI {

void WinStreakRaceSpots::Validate() {
    if (m_spots.empty())
        for (int i = 0; i < transform()->childCount(); ++i) m_spots.emplace_back(transform()->GetChild(i));
    // Empty references go first, since both sorts and the loops dereference each spot unchecked.
    std::erase_if(m_spots, [](const Engine::Ref<Engine::Transform>& spot) { return !spot; });
    const auto distance = [](const Engine::Transform* t) {
        const Engine::Vector3 p = t->localPosition();
        // The squared distance orders the spots just as the true one would.
        return p.x * p.x + p.y * p.y;
    };
    std::stable_sort(m_spots.begin(), m_spots.end(), [&](const Engine::Ref<Engine::Transform>& a, const Engine::Ref<Engine::Transform>& b) {
        const float ya = a->localPosition().y, yb = b->localPosition().y;
        if (ya != yb) return ya > yb;
        return distance(a.Get()) > distance(b.Get());
    });
    for (std::size_t i = 0; i < m_spots.size(); ++i) m_spots[i]->SetSiblingIndex(static_cast<int>(i));
    if (m_rename.empty()) return;
    const std::size_t count = m_spots.size();
    // With ten spots the first gets suffix 10 and the last 01, so the sort by name reverses the
    // list while the sibling order stays.
    for (std::size_t i = 0; i < count; ++i) m_spots[i]->gameObject()->SetName(fmt::format("{}_{:02}", m_rename, count - i));
    std::stable_sort(m_spots.begin(), m_spots.end(), [](const Engine::Ref<Engine::Transform>& a, const Engine::Ref<Engine::Transform>& b) {
        return a->gameObject()->name() < b->gameObject()->name();
    });
}

void WinStreakRaceSpots::Start() {
    for (const Engine::Ref<Engine::Transform>& spot : m_spots)
        if (spot)
            if (auto* image = spot->gameObject()->GetComponent<Engine::Image>()) image->SetEnabled(false);
}

} // namespace LiveOps::UI
