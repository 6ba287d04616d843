/*
 * Merges the meshes of several placed objects into one object and checks the vertices, the
 * material and what happens to the sources. The first call starts with no target and keeps its
 * sources; the second reuses the object made by the first and destroys its source.
 */
#include "framework/utilities/ZUtil.h"

#include "tests/framework/utilities/LogCapture.h"

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"

#include <gtest/gtest.h>

#include <algorithm>

using Engine::GameObject;
using Engine::Vector3;
using Zandu::ZUtil;

TEST(ZUtilMeshes, CombineMeshesMergesPlacedCopies) {
    Engine::PlayerLoop::Reset();
    LogCapture log;
    const auto cube = Engine::PrimitiveMeshes::Cube();
    std::vector<Engine::Transform*> sources;
    // The cube reaches 0.5 either side of its centre, so the merged mesh spans -5.5 to 5.5 only if
    // each position is baked into the vertices.
    for (float x : {-5.0f, 5.0f}) {
        GameObject* go = GameObject::Create("Box");
        go->AddComponent<Engine::MeshFilter>()->SetSharedMesh(cube);
        go->transform()->SetPosition(Vector3(x, 0, 0));
        sources.push_back(go->transform());
    }
    GameObject* bare = GameObject::Create("NoMesh");
    sources.push_back(bare->transform());
    const auto material = std::make_shared<Engine::Material>();

    // Passed by reference: a null target makes the call create the object and store it here.
    GameObject* combined = nullptr;
    ZUtil::CombineMeshes(sources, material, combined, false);
    ASSERT_NE(combined, nullptr);
    const auto& mesh = combined->GetComponent<Engine::MeshFilter>()->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->vertices().size(), 2 * cube->vertices().size());
    const auto [lo, hi] = std::minmax_element(mesh->vertices().begin(), mesh->vertices().end(),
                                              [](const Vector3& a, const Vector3& b) { return a.x < b.x; });
    EXPECT_NEAR(lo->x, -5.5f, 1e-4f);
    EXPECT_NEAR(hi->x, 5.5f, 1e-4f);
    EXPECT_EQ(combined->GetComponent<Engine::MeshRenderer>()->sharedMaterial(), material);
    EXPECT_FALSE(sources[0]->gameObject()->activeSelf());
    EXPECT_EQ(log.At(Engine::LogLevel::Error).size(), 1u); // the object without a mesh filter

    // Into an existing target, destroying the sources.
    GameObject* again = GameObject::Create("Again");
    again->AddComponent<Engine::MeshFilter>()->SetSharedMesh(cube);
    // Taken before the call, because it must outlive the object to show that it was destroyed.
    Engine::Ref<GameObject> source(again);
    ZUtil::CombineMeshes({again->transform()}, material, combined, true);
    EXPECT_FALSE(source);
    // One cube's vertices, not three: the target's old mesh is replaced, not added to.
    EXPECT_EQ(combined->GetComponent<Engine::MeshFilter>()->sharedMesh()->vertices().size(), cube->vertices().size());
    for (Engine::Transform* t : sources)
        Engine::Object::DestroyImmediate(t->gameObject());
    Engine::Object::DestroyImmediate(combined);
}
