#pragma once

#include <string>
#include <vector>

namespace Quenza::Gulmora {

/// Collects the values of a content record that break its bounds, one line each: "<field> is <value>,
/// <rule>", the field written as a reference into the file (".BlockData[0].Pos.x"), the value in the
/// general form ("1E+30", "NaN", "Infinity").
///
/// Every bound that content is held to at load stands here. Each is far outside what the shipped content
/// uses (given beside it), so it only catches values that cannot be meant: past them float precision, the
/// physics or the stage's ground fit break down.
class ContentCheck {
public:
    // World positions (layout blocks, edibles and spawners; a level's hole start and map centre). The
    // shipped stages span about ±50 units; one edible at 1e30 would stretch the whole stage's ground.
    /// Largest distance from the origin on any axis of a world position, units.
    static constexpr float kMaxCoordinate = 1000.0f;

    // An edible's model and body (shipped: parts up to 4 units across and off the origin, up to 8 kg).
    /// Largest offset of a model part from the model's origin on any axis, units.
    static constexpr float kMaxPartOffset = 100.0f;
    /// Largest size of a model part on any axis, units; a size is above 0 (a flat or mirrored part has no
    /// sound collider).
    static constexpr float kMaxPartScale = 100.0f;
    /// Largest body mass, kilograms; a mass is above 0 (a body of mass 0 would never move).
    static constexpr float kMaxMass = 10000.0f;

    // The hole's growth table (shipped: 5 units per second and 1.1 units across at level 1, growing by a
    // quarter of each per level; the camera 24 units away, 2 more per level). The level-1 values are above
    // 0 (a hole that cannot move, has no opening or a camera inside it); the per-level ones at least 0.
    /// Largest top speed at level 1, units per second.
    static constexpr float kMaxHoleSpeed = 50.0f;
    /// Largest top speed added per level, units per second.
    static constexpr float kMaxHoleSpeedIncrease = 5.0f;
    /// Largest hole scale at level 1.
    static constexpr float kMaxHoleSize = 50.0f;
    /// Largest hole scale added per level.
    static constexpr float kMaxHoleSizeIncrease = 5.0f;
    /// Largest camera distance at level 1, units.
    static constexpr float kMaxCameraDistance = 500.0f;
    /// Largest camera distance added per level, units.
    static constexpr float kMaxCameraDistanceIncrease = 50.0f;

    /// Refuses a number that is not finite.
    void Finite(const std::string& field, float value);
    /// Refuses a number that is not finite (as `Finite` does) or lies outside [min, max]; with
    /// `minIncluded` false the number must be above `min`.
    void Range(const std::string& field, float value, float min, float max, bool minIncluded = true);
    /// Refuses a vector (fields `field`.x, .y, .z) with a component that is not finite.
    void Finite(const std::string& field, float x, float y, float z);
    /// Refuses a vector (fields `field`.x, .y, .z) with a component that `Range` refuses.
    void Range(const std::string& field, float x, float y, float z, float min, float max, bool minIncluded = true);
    /// Refuses a world position (fields `field`.x, .y, .z) with a component beyond ±kMaxCoordinate.
    void Position(const std::string& field, float x, float y, float z);
    /// Refuses a whole number below `min`.
    void AtLeast(const std::string& field, long long value, long long min);
    /// Refuses `field` with `why` as it stands ("is empty, ..."), for a rule that is not about one number.
    void Refuse(const std::string& field, const std::string& why);

    /// Whether no value broke its bounds.
    bool Passed() const { return problems.empty(); }
    /// The first problem, with the count of the others ("...; and 2 more"); empty when passed.
    std::string Summary() const;

    std::vector<std::string> problems; ///< one line per value out of bounds, in the order checked
};

} // namespace Quenza::Gulmora
