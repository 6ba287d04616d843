// How every shipped stage opens: the hole starts amid edibles it can already swallow, on every side and
// close enough to be in the first screen, and nothing it cannot swallow lies over its opening, the stage's
// extra spawns (coins, bombs) and its shuffle included.

#include <cmath>
#include <string>

#include "engine/math/Vector3.h"
#include "game/play/Autopilot.h"
#include "game/play/Edible.h"
#include "tests/game/StageFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

/// Distance within which an edible counts as in the first screen around the hole (the view spans about
/// six units to either side of the hole at its start).
constexpr float kFirstScreen = 5.0f;

TEST_F(StageTest, EveryStageOpensAmidEdiblesTheHoleTakesWithNothingTooBigOverIt) {
    NewSession(false);
    const int stages = static_cast<int>(database->allLevels.size());
    ASSERT_EQ(stages, 32);
    // The catalogue, then two stages past its end: they repeat layouts with fresh extra spawns.
    for (int index = 0; index < stages + 2; ++index) {
        const int played = index < stages ? index : 40 + index;
        ASSERT_TRUE(LoadAndStart(session->MakeRequest(played))) << "stage " << played + 1;
        const Engine::Vector3 at = hole().transform()->position();
        const float opening = hole().Diameter();
        // Swallowable edibles near the hole by side: +x, -x, +z, -z.
        int sides[4] = {0, 0, 0, 0};
        for (const auto& ref : stage().allEdibles) {
            const Edible* edible = ref.Get();
            if (edible == nullptr || edible->isEaten) continue;
            Engine::Vector3 d = edible->transform()->position() - at;
            d.y = 0.0f;
            const float distance = d.magnitude();
            const float footprint = Autopilot::Footprint(*edible);
            const std::string id = edible->EdibleDefinition() ? edible->EdibleDefinition()->id : "?";
            if (footprint > opening) {
                EXPECT_GT(distance, (opening + footprint) * 0.5f)
                    << "stage " << played + 1 << ": " << id << " of width " << footprint << " lies over the hole";
            } else if (distance < kFirstScreen) {
                const int side = std::fabs(d.x) >= std::fabs(d.z) ? (d.x > 0 ? 0 : 1) : (d.z > 0 ? 2 : 3);
                ++sides[side];
            }
        }
        for (int side = 0; side < 4; ++side)
            EXPECT_GE(sides[side], 2) << "stage " << played + 1 << " has nothing to swallow on side " << side;
        session->End();
    }
}

} // namespace
} // namespace Quenza::Gulmora::Testing
