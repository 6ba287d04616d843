// ZUtil's mesh combining.
#include "framework/utilities/ZUtil.h"

#include "framework/utilities/ComponentExtension.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Zandu {

void ZUtil::CombineMeshes(const std::vector<Engine::Transform*>& pMeshObjects, std::shared_ptr<Engine::Material> pMat,
                          Engine::GameObject*& combinedMesh, bool pDestroyOriginal) {
    // The caller's pointer is both input and output: null gets a new object, while an existing one
    // is kept and has its mesh and material replaced below.
    if (combinedMesh == nullptr) {
        combinedMesh = Engine::GameObject::Create("Combined Mesh");
        ComponentExtension::GetOrAddComponent<Engine::MeshRenderer>(combinedMesh);
        ComponentExtension::GetOrAddComponent<Engine::MeshFilter>(combinedMesh);
    }
    std::vector<Engine::CombineInstance> parts;
    parts.reserve(pMeshObjects.size());
    for (Engine::Transform* t : pMeshObjects) {
        const Engine::MeshFilter* filter = t->gameObject()->GetComponent<Engine::MeshFilter>();
        // An object without a filter is skipped before the steps below, so it stays active and is
        // not destroyed.
        if (filter == nullptr) {
            Debug::LogError("CombineMeshes: " + t->name() + " has no mesh filter");
            continue;
        }
        Engine::CombineInstance part;
        part.mesh = filter->sharedMesh();
        // Uses the world placement, so parts from different parents line up in one shared space.
        // The combined object's own transform is not taken into account.
        part.transform = Engine::Matrix4x4::TRS(t->position(), t->rotation(), t->lossyScale());
        parts.push_back(std::move(part));
        t->gameObject()->SetActive(false);
        // Must stay the last step for this object, since its mesh, placement and name are read
        // above. The caller should not use the passed transforms afterwards.
        if (pDestroyOriginal)
            Engine::Object::DestroyImmediate(t->gameObject());
    }
    Engine::MeshFilter* target = ComponentExtension::GetOrAddComponent<Engine::MeshFilter>(combinedMesh);
    target->SetSharedMesh(Engine::Mesh::Combine(parts));
    ComponentExtension::GetOrAddComponent<Engine::MeshRenderer>(combinedMesh)->SetSharedMaterial(std::move(pMat));
}

} // namespace Zandu
