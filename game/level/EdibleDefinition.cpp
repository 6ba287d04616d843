#include "game/level/EdibleDefinition.h"

#include "game/level/ContentCheck.h"

namespace Quenza::Gulmora {

std::vector<std::string> EdibleDefinition::OutOfBounds(const std::string& at) const {
    ContentCheck check;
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

std::vector<std::string> HoleConfig::OutOfBounds() const {
    ContentCheck check;
    check.Range(".BaseSpeed", BaseSpeed, 0.0f, ContentCheck::kMaxHoleSpeed, false);
    check.Range(".SpeedIncreasePerLevel", SpeedIncreasePerLevel, 0.0f, ContentCheck::kMaxHoleSpeedIncrease);
    check.Range(".BaseSize", BaseSize, 0.0f, ContentCheck::kMaxHoleSize, false);
    check.Range(".SizeIncreasePerLevel", SizeIncreasePerLevel, 0.0f, ContentCheck::kMaxHoleSizeIncrease);
    check.Range(".BaseCameraDistance", BaseCameraDistance, 0.0f, ContentCheck::kMaxCameraDistance, false);
    check.Range(".CameraDistanceIncreasePerLevel", CameraDistanceIncreasePerLevel, 0.0f, ContentCheck::kMaxCameraDistanceIncrease);
    check.Finite(".speedUpMultiplier", speedUpMultiplier);
    for (std::size_t i = 0; i < EaseMechanicProgressiveCoef.size(); ++i)
        check.Finite(".EaseMechanicProgressiveCoef[" + std::to_string(i) + "]", EaseMechanicProgressiveCoef[i]);
    return check.problems;
}

} // namespace Quenza::Gulmora
