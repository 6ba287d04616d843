/*
 * Checks the float values of an edible definition and of the hole's growth table against the
 * ContentCheck bounds and returns one text line per problem. An edible is only reported on, never
 * altered. For the growth table, one shared routine serves both public methods: run on a copy it
 * only reports, run on the object itself it also restores defaults.
 */
#include "game/level/EdibleDefinition.h"

#include "engine/format/NumberFormat.h"
#include "game/level/ContentCheck.h"

namespace Quenza::Gulmora {

std::vector<std::string> EdibleDefinition::OutOfBounds(const std::string& at) const {
    ContentCheck check;
    // The false excludes the lower bound, so a mass of exactly 0 is reported as well as a negative
    // one.
    check.Range(at + ".mass", mass, 0.0f, ContentCheck::kMaxMass, false);
    for (std::size_t i = 0; i < model.size(); ++i) {
        const EdibleModelPart& part = model[i];
        const std::string field = at + ".model[" + std::to_string(i) + "]";
        check.Range(field + ".pos", part.pos.x, part.pos.y, part.pos.z, -ContentCheck::kMaxPartOffset, ContentCheck::kMaxPartOffset);
        check.Finite(field + ".rot", part.rot.x, part.rot.y, part.rot.z);
        check.Range(field + ".scale", part.scale.x, part.scale.y, part.scale.z, 0.0f, ContentCheck::kMaxPartScale, false);
    }
    return check.problems;
}

namespace {

// The growth values out of bounds; with `reset` each is put back to its default, and its line says so.
std::vector<std::string> CheckGrowth(HoleConfig& config, bool reset) {
    const HoleConfig defaults;
    std::vector<std::string> problems;
    // Answers true only when the check failed and reset is set, which is the caller's signal to
    // write the default. With reset false the lines are still collected but nothing is changed.
    auto settle = [&](const ContentCheck& check, const std::string& fallback) {
        for (const auto& line : check.problems)
            problems.push_back(reset ? line + "; the default " + fallback + " is used" : line);
        return !check.Passed() && reset;
    };
    // The level-1 values must be above 0, the per-level ones at least 0 (`minIncluded`).
    auto bound = [&](const char* field, float& value, float defaultValue, float max, bool minIncluded) {
        // A fresh check per field keeps an earlier field's problem from resetting this one or
        // being listed twice. For example, a BaseSpeed of -1 yields one line and, with reset,
        // becomes 6.
        ContentCheck check;
        check.Range(field, value, 0.0f, max, minIncluded);
        if (settle(check, Engine::NumberFormat::ToString(defaultValue))) value = defaultValue;
    };
    bound(".BaseSpeed", config.BaseSpeed, defaults.BaseSpeed, ContentCheck::kMaxHoleSpeed, false);
    bound(".SpeedIncreasePerLevel", config.SpeedIncreasePerLevel, defaults.SpeedIncreasePerLevel,
          ContentCheck::kMaxHoleSpeedIncrease, true);
    bound(".BaseSize", config.BaseSize, defaults.BaseSize, ContentCheck::kMaxHoleSize, false);
    bound(".SizeIncreasePerLevel", config.SizeIncreasePerLevel, defaults.SizeIncreasePerLevel,
          ContentCheck::kMaxHoleSizeIncrease, true);
    bound(".BaseCameraDistance", config.BaseCameraDistance, defaults.BaseCameraDistance, ContentCheck::kMaxCameraDistance,
          false);
    bound(".CameraDistanceIncreasePerLevel", config.CameraDistanceIncreasePerLevel, defaults.CameraDistanceIncreasePerLevel,
          ContentCheck::kMaxCameraDistanceIncrease, true);
    ContentCheck multiplier;
    multiplier.Finite(".speedUpMultiplier", config.speedUpMultiplier);
    if (settle(multiplier, Engine::NumberFormat::ToString(defaults.speedUpMultiplier)))
        config.speedUpMultiplier = defaults.speedUpMultiplier;
    ContentCheck coefficients;
    // One non-finite entry empties the whole list on reset: {0.5, NaN} gives a single line for
    // index 1, then [].
    for (std::size_t i = 0; i < config.EaseMechanicProgressiveCoef.size(); ++i)
        coefficients.Finite(".EaseMechanicProgressiveCoef[" + std::to_string(i) + "]", config.EaseMechanicProgressiveCoef[i]);
    if (settle(coefficients, "[]")) config.EaseMechanicProgressiveCoef = defaults.EaseMechanicProgressiveCoef;
    return problems;
}

} // namespace

std::vector<std::string> HoleConfig::OutOfBounds() const {
    // CheckGrowth needs a mutable config, which this const method cannot give from itself.
    HoleConfig copy = *this;
    return CheckGrowth(copy, false);
}

std::vector<std::string> HoleConfig::ResetOutOfBounds() { return CheckGrowth(*this, true); }

} // namespace Quenza::Gulmora
