#pragma once

#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace LiveOps::UI {

/// One level of the win-streak ladder: the places avatars stand on, in order (spot 0 takes the first avatar,
/// the player's). A level needs ten spots, since the player and all nine shown opponents may stand on it.
/// The spots' own images are authoring marks and hide on the first frame.
class WinStreakRaceSpots : public Engine::Cloneable<WinStreakRaceSpots, Engine::MonoBehaviour> {
public:
    std::vector<Engine::Ref<Engine::Transform>> m_spots; ///< the places, in the order avatars take them
    std::string m_rename;                                ///< name prefix `Validate` gives the spots; empty: keep names

    WinStreakRaceSpots() = default;
    WinStreakRaceSpots(const WinStreakRaceSpots& other) = default;
    void OnRemap(const Engine::RefRemap& remap) override { remap(m_spots); }

    /// The ordered spots.
    const std::vector<Engine::Ref<Engine::Transform>>& Spots() const { return m_spots; }
    /// Orders the spots while authoring: the direct children when the list is empty; higher first, then
    /// farther from the level's origin first; each spot's sibling index follows; with `m_rename` the spot at
    /// place i is named "{prefix}_{count - i:00}" and the list is then ordered by name.
    void Validate();

protected:
    void Start() override;
};

} // namespace LiveOps::UI
