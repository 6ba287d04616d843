/*
 * Each check appends a line to `problems` when its value breaks the rule and otherwise does
 * nothing, so one object can be run over a whole record and asked for its summary at the end. The
 * vector forms check each component separately, so one bad vector can add three lines.
 */
#include "game/level/ContentCheck.h"

#include <cmath>

#include "engine/format/NumberFormat.h"

namespace Quenza::Gulmora {

namespace {

std::string Text(float value) { return Engine::NumberFormat::ToString(value); }

} // namespace

void ContentCheck::Finite(const std::string& field, float value) {
    if (!std::isfinite(value)) problems.push_back(field + " is " + Text(value) + ", not a finite number");
}

void ContentCheck::Range(const std::string& field, float value, float min, float max, bool minIncluded) {
    // NaN fails every comparison and would be reported as out of range; `Finite` gives it the
    // right message.
    if (!std::isfinite(value)) return Finite(field, value);
    // With `min` 0 and `minIncluded` false, 0 itself is refused; `max` passes in both modes.
    const bool aboveMin = minIncluded ? value >= min : value > min;
    if (aboveMin && value <= max) return;
    problems.push_back(field + " is " + Text(value) + ", not " + (minIncluded ? "at least " : "above ") + Text(min) +
                       " and at most " + Text(max));
}

void ContentCheck::Finite(const std::string& field, float x, float y, float z) {
    Finite(field + ".x", x);
    Finite(field + ".y", y);
    Finite(field + ".z", z);
}

void ContentCheck::Range(const std::string& field, float x, float y, float z, float min, float max, bool minIncluded) {
    Range(field + ".x", x, min, max, minIncluded);
    Range(field + ".y", y, min, max, minIncluded);
    Range(field + ".z", z, min, max, minIncluded);
}

void ContentCheck::Position(const std::string& field, float x, float y, float z) {
    // Both ends count as inside: 1000 passes, 1000.5 is refused.
    Range(field, x, y, z, -kMaxCoordinate, kMaxCoordinate);
}

void ContentCheck::AtLeast(const std::string& field, long long value, long long min) {
    if (value < min) problems.push_back(field + " is " + std::to_string(value) + ", not at least " + std::to_string(min));
}

void ContentCheck::Refuse(const std::string& field, const std::string& why) { problems.push_back(field + " " + why); }

std::string ContentCheck::Summary() const {
    if (problems.empty()) return {};
    if (problems.size() == 1) return problems.front();
    return problems.front() + "; and " + std::to_string(problems.size() - 1) + " more";
}

} // namespace Quenza::Gulmora
