// Debug drawing through the renderer's debug lines: the switch, the shapes' segment counts and places, the
// fan of rays against real physics, and the gizmo colour.

#include <gtest/gtest.h>

#include <cmath>

#include "devtools/DebugDraw.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/DebugLines.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/support/TempPath.h"

namespace Gulmora::DevTools::Testing {
namespace {

using Engine::Color;
using Engine::DebugLines;
using Engine::Vector3;
using Zandu::DebugDraw;
using Zandu::Gizmos;

// Checks debug shapes by reading the queue of line segments they leave in DebugLines, so nothing
// has to be rendered. The queue, the gizmo colour, the cube counter and the switch are all static
// state, which SetUp resets or takes as a baseline before each test. Segments() and Cubes() report
// what was added since their last call, so shapes can be drawn and counted one after another. The
// other tests look at the queued segments themselves for place, colour and order.
class DebugDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        m_Path = ::Gulmora::Test::UniqueTempPath("debugdraw.db");
        // The switch is stored in the preferences, so the store is opened and emptied before
        // Reload() reads it; on an empty store the switch comes out off.
        ASSERT_TRUE(Engine::PlayerPrefs::Open(m_Path.string()));
        Engine::PlayerPrefs::DeleteAll();
        DebugDraw::Reload();
        DebugLines::Clear();
        Gizmos::color = Color::white();
        // cubesDrawn keeps counting across tests, so the present value is the starting point for
        // Cubes().
        cubes = Gizmos::cubesDrawn;
    }
    void TearDown() override {
        DebugLines::Clear();
        DebugDraw::Reload();
        Engine::PlayerPrefs::Close();
        std::filesystem::remove(m_Path);
        Engine::PlayerLoop::Reset();
    }
    /// Segments queued since the last call.
    std::size_t Segments() {
        const std::size_t n = DebugLines::Pending().size();
        DebugLines::Clear();
        return n;
    }
    // Returns the growth since the last call and moves the baseline: if the counter goes from 5 to
    // 8 this gives 3, and a second call gives 0.
    int Cubes() {
        const int n = Gizmos::cubesDrawn - cubes;
        cubes = Gizmos::cubesDrawn;
        return n;
    }
    int cubes = 0;

private:
    std::filesystem::path m_Path;
};

TEST_F(DebugDrawTest, TheSwitchSilencesOnlyTheGatedMembersAndPersists) {
    DebugDraw::DrawLine({0, 0, 0}, {1, 0, 0});
    // With the switch on, these three points would queue a closed triangle of 3 segments, so an
    // empty queue is due to the switch and not to the input.
    DebugDraw::DrawLines({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_EQ(Segments(), 0u) << "gated: off on a fresh install";
    DebugDraw::DrawPoint({0, 0, 0}, Color::red());
    EXPECT_EQ(Segments(), 3u) << "a point is not gated";

    int raised = 0;
    const int token = DebugDraw::OnEnabled.Add([&] { ++raised; });
    DebugDraw::SetEnabled(true);
    DebugDraw::SetEnabled(true);
    EXPECT_EQ(raised, 1) << "setting the current value does nothing";
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("EnabledDebugDraw"), 1);
    DebugDraw::Reload();
    EXPECT_TRUE(DebugDraw::Enabled()) << "read back from the preference";
    DebugDraw::DrawLine({0, 0, 0}, {1, 0, 0}, Color::green(), 2.0f);
    ASSERT_EQ(DebugLines::Pending().size(), 1u);
    EXPECT_EQ(DebugLines::Pending()[0].color, Color::green());
    // The handler refers to the local `raised`, and OnEnabled outlives this test, so the handler
    // has to be removed before the function returns.
    DebugDraw::OnEnabled.Remove(token);
}

TEST_F(DebugDrawTest, ShapesDrawTheirSegmentCounts) {
    DebugDraw::SetEnabled(true);
    const std::vector<Vector3> three = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    struct Case {
        const char* what;
        std::function<void()> draw;
        std::size_t segments;
        int cubes;
    };
    // The sums follow the parts. A wire cube is 12 edges, so a looped path of three points is 3 +
    // 3 * 12 = 39. With two points the loop adds no closing segment and a single cube is drawn: 1
    // + 12 = 13. A circle is 91 segments, so a cone is 4 + 182 = 186 and the arrow adds its ray
    // for 187. A capsule is 182 + 4 + 200 = 386.
    const std::vector<Case> cases = {
        {"polygon of one point", [] { DebugDraw::DrawLines({{0, 0, 0}}); }, 0, 0},
        {"triangle", [&] { DebugDraw::DrawLines(three); }, 3, 0},
        {"open polyline", [&] { DebugDraw::DrawLinesGizmos(three, Color::red(), false); }, 2, 0},
        {"closed polyline", [&] { DebugDraw::DrawLinesGizmos(three, Color::red(), true); }, 3, 0},
        {"grid 2 x 2, far borders open", [] { DebugDraw::DrawGridLines({0, 0, 0}, 2, 2, 1.0f, Color::white(), 0.0f); }, 4, 0},
        {"path of two with loop", [] { DebugDraw::DrawPathGizmos({{0, 0, 0}, {1, 0, 0}}, true); }, 1 + 12, 1},
        {"path of three with loop", [&] { DebugDraw::DrawPathGizmos(three, true); }, 3 + 3 * 12, 3},
        {"circle: 91 steps", [] { DebugDraw::DrawCircle({0, 0, 0}, {0, 1, 0}, Color::white(), 1.0f); }, 91, 0},
        {"wire sphere: three rings of 36", [] { DebugDraw::DrawWireSphere({0, 0, 0}, Color::white()); }, 108, 0},
        {"bounds: 12 edges", [] { DebugDraw::DrawBounds(Engine::Bounds({0, 0, 0}, {1, 1, 1})); }, 12, 0},
        {"cylinder: three circles, four sides, two diameters per cap", [] { DebugDraw::DrawCylinder({0, 0, 0}, {0, 2, 0}, Color::white()); },
         3 * 91 + 4 + 4, 0},
        {"cone: four edges, two circles", [] { DebugDraw::DrawCone({0, 0, 0}, {0, 0, 2}, Color::white(), 30.0f); }, 4 + 2 * 91, 0},
        {"arrow: a ray and a cone", [] { DebugDraw::DrawArrow({0, 0, 0}, {0, 0, 2}); }, 1 + 4 + 2 * 91, 0},
        {"capsule: two circles, four sides, eight arcs of 25", [] { DebugDraw::DrawCapsule({0, 0, 0}, {0, 4, 0}, Color::white()); },
         2 * 91 + 4 + 8 * 25, 0},
        {"grid nodes: a cube each", [] { DebugDraw::DrawGridNodesGizmos({0, 0, 0}, 2, 3, 1.0f, 0.2f); }, 6 * 12, 6},
    };
    // Each row starts from an empty queue because Segments() clears it after the row before. Both
    // counters are read for each row, so a failed one does not spill into the next.
    for (const Case& c : cases) {
        c.draw();
        EXPECT_EQ(Segments(), c.segments) << c.what;
        EXPECT_EQ(Cubes(), c.cubes) << c.what;
    }
}

TEST_F(DebugDrawTest, GridsAndCirclesLieWhereTheRulesPutThem) {
    DebugDraw::DrawGridLines({1, 0, 1}, 2, 2, 2.0f, Color::white(), 0.0f);
    const auto& grid = DebugLines::Pending();
    ASSERT_EQ(grid.size(), 4u);
    EXPECT_EQ(grid[1].start, Vector3(3, 0, 1));
    EXPECT_EQ(grid[1].end, Vector3(3, 0, 5));
    EXPECT_EQ(grid[3].start, Vector3(1, 0, 3));
    EXPECT_EQ(grid[3].end, Vector3(5, 0, 3)) << "i = length is never drawn: the far border stays open";
    DebugLines::Clear();

    // Nodes are cell centres, half a cell in from the origin: (0 + 0.5) * 2 = 1 and (1 + 0.5) * 2
    // = 3. The z index runs fastest, and the comparison fixes that order.
    const auto nodes = DebugDraw::BuildGridNodes({0, 0, 0}, 2, 2, 2.0f);
    EXPECT_EQ(nodes, (std::vector<Vector3>{{1, 0, 1}, {1, 0, 3}, {3, 0, 1}, {3, 0, 3}}));

    DebugDraw::DrawCircle({5, 1, 5}, Vector3::zero(), Color::white(), 3.0f);
    for (const auto& l : DebugLines::Pending()) {
        EXPECT_EQ(l.start, Vector3(5, 1, 5)) << "a zero up vector puts every point at the centre";
        EXPECT_EQ(l.end, Vector3(5, 1, 5));
    }
    DebugLines::Clear();
    DebugDraw::DrawCircle({0, 0, 0}, {0, 1, 0}, Color::white(), 2.0f);
    // The circle is centred on the origin, so the length of an end point is the radius.
    for (const auto& l : DebugLines::Pending()) {
        EXPECT_NEAR(l.end.magnitude(), 2.0f, 1e-4f);
        EXPECT_NEAR(l.end.y, 0.0f, 1e-5f) << "in the plane across the up vector";
    }
}

TEST_F(DebugDrawTest, ShortFormsDrawWhiteAroundTheUpAxis) {
    // Blue is set first so that white segments can only come from the short forms' own default,
    // not from the current gizmo colour.
    Gizmos::color = Color::blue();
    DebugDraw::DrawCircle({0, 0, 0}, 2.0f);
    DebugDraw::DrawCone({0, 0, 0}, 30.0f);
    DebugDraw::DrawGizmosLocalCube(Engine::Matrix4x4::identity(), Vector3::one());
    const auto& lines = DebugLines::Pending();
    // The total is 91 + 186 + 12 = 289, and the ranges below rely on the queue order: circle in 0
    // to 90, the cone's four edges in 91 to 94, then its two circles and the cube.
    ASSERT_EQ(lines.size(), 91u + (4 + 2 * 91) + 12);
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].color, Color::white()) << i;
    for (std::size_t i = 0; i < 91; ++i) EXPECT_NEAR(lines[i].end.y, 0.0f, 1e-5f) << "the circle lies across up";
    for (std::size_t i = 91; i < 95; ++i) EXPECT_NEAR(lines[i].end.y, 1.0f, 1e-4f) << "the cone's edges end on its base, one up";
    EXPECT_EQ(Gizmos::color, Color::blue()) << "the gizmo cube puts the colour back";
}

TEST_F(DebugDrawTest, AFanOf90DegreesCasts19RaysThatStopAtObstacles) {
    DebugDraw::SetEnabled(true);
    Engine::GameObject* root = Engine::GameObject::Create("Eye");
    Engine::GameObject* wall = Engine::GameObject::Create("Wall");
    wall->transform()->SetPosition({0, 0, 5});
    // The box is one unit deep around z = 5, so its near face is at 4.5. It is half a unit wide to
    // each side, so the rays at 45 degrees pass well clear of it.
    wall->AddComponent<Engine::BoxCollider>()->SetSize({1, 4, 1});
    // No physics step runs in this test, so the wall's new position has to be pushed into the
    // physics scene by hand before rays are cast.
    Engine::Physics::SyncTransforms();
    DebugDraw::FOVInfo fov;
    fov.root = root->transform();
    fov.viewAngle = 90.0f;
    fov.range = 10.0f;
    fov.color = Color::red();
    // All bits set: obstacles on every layer stop the rays.
    fov.obstacleLayer = ~0;
    DebugDraw::DrawFOV(fov);
    const auto& rays = DebugLines::Pending();
    // One ray every 5 degrees with both edges included: 90 / 5 + 1 = 19.
    ASSERT_EQ(rays.size(), 19u);
    for (std::size_t i = 0; i < rays.size(); ++i) {
        // Ray 0 points to -45 degrees, ray 9 straight ahead along z and ray 18 to +45. The eye
        // stands at the origin, so a ray's end point normalised is its direction.
        const float yaw = (-45.0f + 5.0f * static_cast<float>(i)) * 3.14159265f / 180.0f;
        const Vector3 direction = Vector3::Normalize(rays[i].end);
        EXPECT_NEAR(direction.x, std::sin(yaw), 1e-4f) << i;
        EXPECT_NEAR(direction.z, std::cos(yaw), 1e-4f) << i;
    }
    EXPECT_NEAR(rays[9].end.z, 4.5f, 1e-3f) << "the centre ray stops on the wall's face";
    EXPECT_NEAR(rays[0].end.magnitude(), 10.0f, 1e-3f) << "an edge ray runs its full range";
}

TEST_F(DebugDrawTest, GizmoMembersPutTheColourBackUnlessTheyAreSaidToKeepIt) {
    Gizmos::color = Color::blue();
    DebugDraw::SetEnabled(true);
    DebugDraw::DrawGizmosCircle({0, 0, 0}, {0, 1, 0}, Color::red());
    EXPECT_EQ(DebugLines::Pending().front().color, Color::red());
    EXPECT_EQ(Gizmos::color, Color::blue()) << "restored";
    // The path is given green while blue is current, so the colour left afterwards shows whether
    // it was put back.
    DebugDraw::DrawPathGizmos({{0, 0, 0}, {1, 0, 0}}, Color::green());
    EXPECT_EQ(Gizmos::color, Color::green()) << "the path keeps its colour";
    // Transparent black means "no colour given" to the rectangle, so it neither sets nor restores
    // anything.
    DebugDraw::DrawRectangleGizmos(Engine::Rect(0, 0, 1, 1), Color(0, 0, 0, 0));
    EXPECT_EQ(Gizmos::color, Color::green()) << "transparent black leaves the current colour";
}

} // namespace
} // namespace Gulmora::DevTools::Testing
