/*
 * Builds two example scenes in code, one for pools and timers and one for assets found by address
 * and label. Each builder sets up a stage, creates the game objects, fills the public fields that
 * the components read once they start running, and returns the stage's host. The host receives two
 * callbacks, one for a line of status text and one for a JSON state string; they read the live
 * objects at each call and give a fallback when those are gone. Shape supplies both the templates
 * to be copied and the blocks of the row.
 */
#include "framework/examples/scenes/SceneExamples.h"

#include <memory>

#include "engine/assets/Addressables.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Shader.h"
#include "framework/examples/data/ExampleKeyValueDBManager.h"
#include "framework/examples/scenes/ExampleAddressable.h"
#include "framework/examples/scenes/ExamplePoolsManager.h"
#include "framework/examples/scenes/ExampleScene.h"
#include "framework/examples/scenes/ExampleSpawner.h"
#include "framework/examples/ui/ExampleArt.h"

namespace Zandu::Example {

using Engine::Color;
using Engine::Transform;
using Engine::Vector3;
namespace Palette = Art::Palette;

namespace {

/// Paints a shape under `parent` (or a template when `parent` is null).
Engine::GameObject* Shape(const std::string& name, std::shared_ptr<Engine::Mesh> mesh, Color colour, float size,
                          Transform* parent = nullptr, bool prefab = true) {
    // The flag decides, not the parent: while prefab is true the parent is ignored and a template
    // is made, so a shape meant to stand in the scene must pass false.
    Engine::GameObject* go = prefab ? Engine::GameObject::CreatePrefab(name) : Engine::GameObject::Create(name, parent);
    go->AddComponent<Engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    // Each shape gets a material of its own, so its colour does not tint the others.
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("Standard"));
    material->SetColor(colour);
    go->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
    go->transform()->SetLocalScale(Vector3(size, size, size));
    return go;
}

// Accepts null and counts it as 0, because the status callback can run before Init has built the
// sphere pool.
int Alive(CustomPool<Transform>* pool) { return pool ? static_cast<int>(pool->ActiveList().size()) : 0; }

} // namespace

ExampleHost* BuildPoolsExample() {
    ExampleStage stage = ExampleStage::Build("pools", "Pools and timers",
                                             "Copies reused from pools, released at once or later; timers that "
                                             "wait for seconds or for a condition",
                                             true);
    Engine::GameObject* scene = Engine::GameObject::Create("ExampleScene");
    scene->AddComponent<Data::KeyValue::ExampleKeyValueDBManager>();
    // ExampleScene looks the manager up in Start, on the first frame, so the manager may be
    // created after it. The sphere template must be set by then, because Init passes it to the
    // pool.
    scene->AddComponent<ExampleScene>();

    Engine::GameObject* managerObject = Engine::GameObject::Create("ExamplePoolsManager");
    auto* pools = managerObject->AddComponent<ExamplePoolsManager>();
    pools->sphereTemplate = Shape("Sphere", Engine::PrimitiveMeshes::Sphere(), Palette::Blue, 2.0f)->transform();
    Transform* cube = Shape("Cube", Engine::PrimitiveMeshes::Cube(), Palette::Orange, 1.6f)->transform();
    // Built here and not by Init, so the cube pool exists before the first frame.
    pools->m_serializedPool = std::make_unique<CustomPool<Transform>>(cube, 2, managerObject->transform(), "Cube");

    auto* spawner = Engine::GameObject::Create("ExampleSpawner")->AddComponent<ExampleSpawner>();
    // The corners of a rectangle 12 wide and 7 high, and its middle: halfway between y 5 and y -2
    // is 1.5.
    for (const Vector3& at : {Vector3(-6, 5, 0), Vector3(6, 5, 0), Vector3(-6, -2, 0), Vector3(6, -2, 0), Vector3(0, 1.5f, 0)}) {
        Engine::GameObject* point = Engine::GameObject::Create("SpawnPoint", spawner->transform());
        point->transform()->SetPosition(at);
        spawner->spawnPositions.emplace_back(point->transform());
    }
    spawner->sceneTemplates = {Shape("Capsule", Engine::PrimitiveMeshes::Capsule(), Palette::Green, 1.2f)->transform(),
                               Shape("Cylinder", Engine::PrimitiveMeshes::Cylinder(), Palette::Purple, 1.2f)->transform()};
    spawner->builtInTemplates = {Shape("Cone", Engine::PrimitiveMeshes::Cone(), Palette::Red, 2.0f)->transform(),
                                 Shape("Block", Engine::PrimitiveMeshes::Cube(), Palette::Grey, 1.4f)->transform()};

    // The row: five blocks that start in the row's middle; each second's tween carries them on towards their
    // places from wherever the last one left them.
    Engine::GameObject* row = Engine::GameObject::Create("Row");
    row->transform()->SetPosition(Vector3(0, -8, 0));
    auto* alignment = row->AddComponent<HorizontalAlignment>();
    alignment->alignmentType = HorizontalAlignment::Alignment::Center;
    alignment->cellDistance = 3.0f;
    const Color rowColours[] = {Palette::Blue, Palette::Green, Palette::Orange, Palette::Purple, Palette::Red};
    // Passing false makes the blocks live children of the row, which is where the alignment looks
    // for what it arranges.
    for (const Color& colour : rowColours) Shape("RowBlock", Engine::PrimitiveMeshes::Cube(), colour, 1.5f, row->transform(), false);
    spawner->alignment = alignment;

    // Held as a Ref so that the state callback reports 0 timer lines once the log view is gone.
    const Engine::Ref<ExampleLogView> log(stage.host->log.Get());
    stage.host->statusText = [] {
        ExamplePoolsManager* m = ExamplePoolsManager::Instance();
        if (m == nullptr) return std::string();
        return "Alive: cubes " + std::to_string(Alive(m->m_serializedPool.get())) + ", spheres " +
               std::to_string(Alive(m->nonSerializedPool())) + ", container " +
               std::to_string(m->poolsContainer() ? m->poolsContainer()->GetActiveList().size() : 0);
    };
    // The timer demonstration writes five messages that start with "Wait ", four timed ones and
    // one for the condition; timerLines is counted by that text, which the benchmark's message
    // does not contain.
    stage.host->state = [log] {
        ExamplePoolsManager* m = ExamplePoolsManager::Instance();
        // Init creates the container, so a missing one means that the pools have not been
        // initialised yet.
        if (m == nullptr || m->poolsContainer() == nullptr) return std::string("{\"initialized\":false}");
        return "{\"initialized\":true,\"serialized\":" + std::to_string(Alive(m->m_serializedPool.get())) +
               ",\"nonSerialized\":" + std::to_string(Alive(m->nonSerializedPool())) +
               ",\"container\":" + std::to_string(m->poolsContainer()->GetActiveList().size()) +
               ",\"timerLines\":" + std::to_string(log ? log->Count("Wait ") : 0) + "}";
    };
    return stage.host;
}

ExampleHost* BuildAddressableExample() {
    ExampleStage stage = ExampleStage::Build("addressable", "Assets by address and label",
                                             "Templates loaded from the asset catalogue, copied, pooled, and "
                                             "found again by their label",
                                             true);
    // The catalogue: three shapes by address, and two gems that carry a label.
    struct Entry {
        const char* address;
        const char* guid;
        // A pointer to the mesh function, not a mesh, so nothing is built until the registered
        // callback calls it.
        std::shared_ptr<Engine::Mesh> (*mesh)();
        Color colour;
        bool labelled;
    };
    const Entry entries[] = {
        {"examples/Cube", "example-cube", &Engine::PrimitiveMeshes::Cube, Palette::Orange, false},
        {"examples/Sphere", "example-sphere", &Engine::PrimitiveMeshes::Sphere, Palette::Blue, false},
        {"examples/Capsule", "example-capsule", &Engine::PrimitiveMeshes::Capsule, Palette::Green, false},
        {"examples/GemRed", "example-gem-red", &Engine::PrimitiveMeshes::Cone, Palette::Red, true},
        {"examples/GemPurple", "example-gem-purple", &Engine::PrimitiveMeshes::Cone, Palette::Purple, true},
    };
    auto* loader = Engine::GameObject::Create("ExampleAddressable")->AddComponent<ExampleAddressable>();
    // The same constant tags the gems below, which is how the loader's last step finds them.
    loader->label = kExampleShapeLabel;
    for (const Entry& entry : entries) {
        // Drops the nine characters of "examples/", so "examples/GemRed" gives the name "GemRed".
        // An address with another prefix would be cut in the wrong place.
        const std::string name = std::string(entry.address).substr(9);
        // The callback captures copies of these values, because the entries array is local and is
        // gone by the time a template is asked for.
        auto mesh = entry.mesh;
        const Color colour = entry.colour;
        const float size = entry.labelled ? 2.4f : 1.6f;
        Engine::Addressables::RegisterTemplate(
            entry.address, [name, mesh, colour, size] { return Shape(name, mesh(), colour, size); },
            entry.labelled ? std::vector<std::string>{kExampleShapeLabel} : std::vector<std::string>{}, entry.guid);
        // The gems stay out of the references, so the loader reaches them through the label alone.
        // When all goes well it holds 3 copies after the second step and 5 after the last.
        if (!entry.labelled) loader->assetReferences.push_back(std::make_shared<Engine::AssetReference>(entry.guid));
    }

    const Engine::Ref<ExampleAddressable> shown(loader);
    stage.host->statusText = [shown] {
        if (!shown) return std::string();
        // The step's number is the index here, so the texts must keep the order of the Step enum:
        // Instantiated is 2 and shows "copies made". A new step needs its text at the same place,
        // or the look-up reads the wrong one or runs past the end.
        static const char* const kSteps[] = {"loading templates", "templates loaded", "copies made",
                                             "pool spawns done", "labelled assets made", "stopped"};
        return std::string("Step: ") + kSteps[static_cast<int>(shown->step())] + ", " +
               std::to_string(shown->objects.size()) + " copies, " + std::to_string(shown->spawns()) + " spawns";
    };
    // The step goes out as its number, from 0 for Waiting to 5 for Stopped, so reordering the enum
    // changes what a reader of this JSON sees.
    stage.host->state = [shown] {
        if (!shown) return std::string("{}");
        return "{\"step\":" + std::to_string(static_cast<int>(shown->step())) +
               ",\"templates\":" + std::to_string(shown->loadedTemplates.size()) +
               ",\"objects\":" + std::to_string(shown->objects.size()) +
               ",\"spawns\":" + std::to_string(shown->spawns()) + "}";
    };
    return stage.host;
}

} // namespace Zandu::Example
