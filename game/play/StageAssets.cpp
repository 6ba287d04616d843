/*
 * Assembles the play scene's objects in code: templates for edibles, the hole with its volumes,
 * effects, boosters and power-ups, and the stage root with its surfaces. An edible's tree is not
 * built at registration; a builder is registered under the edible's address and makes the tree
 * when it is run. The helpers at the top turn shape and colour texts into meshes, colliders and
 * cached materials, which edibles share. The hole is wired in a fixed order: child volumes first,
 * then the `Player` that points to them, then the parts that point back to the player.
 */
#include "game/play/StageAssets.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

#include "engine/assets/Addressables.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/SpriteRenderer.h"
#include "game/play/BoomEdible.h"
#include "game/play/Boosters.h"
#include "game/play/ChronoPowerUp.h"
#include "game/play/Edible.h"
#include "game/play/HoleTriggers.h"
#include "game/play/LightningPowerUp.h"
#include "game/core/PhysicsLayers.h"
#include "game/play/Player.h"
#include "game/play/PlayerEffects.h"
#include "game/play/Stage.h"

namespace Quenza::Gulmora {

namespace {

// Returns one material per pair of key and shader, made on the first request and kept by the
// static map until the program ends. The colour counts only on that first request; a later call
// with the same key and another colour gets the old one. Callers therefore derive the key from the
// colour or use a fixed pair, and a change to a returned material shows on every object wearing
// it.
std::shared_ptr<Engine::Material> SharedMaterial(const std::string& key, Engine::Color color, const char* shader = "Standard") {
    static std::map<std::string, std::shared_ptr<Engine::Material>> cache;
    auto& slot = cache[key + "/" + shader];
    if (!slot) {
        slot = std::make_shared<Engine::Material>(Engine::Shader::Find(shader));
        slot->SetColor(color);
        slot->name = key;
    }
    return slot;
}

// Names are matched exactly, case included, and an unknown shape becomes a cube. `AddPartCollider`
// tests the same names and also ends in a box, so a new shape has to be added to both or its
// collider will not fit its mesh.
std::shared_ptr<Engine::Mesh> MeshOf(const std::string& shape) {
    if (shape == "Sphere") return Engine::PrimitiveMeshes::Sphere();
    if (shape == "Cylinder") return Engine::PrimitiveMeshes::Cylinder();
    if (shape == "Capsule") return Engine::PrimitiveMeshes::Capsule();
    if (shape == "Cone") return Engine::PrimitiveMeshes::Cone();
    return Engine::PrimitiveMeshes::Cube();
}

// Sizes are in the part's own space, before its scale, so the collider stretches with the mesh.
// Cylinders and cones get boxes in place of exact shapes, and unknown names keep the box
// collider's default size, matching the cube that `MeshOf` returns for them.
void AddPartCollider(Engine::GameObject* part, const std::string& shape) {
    if (shape == "Sphere") {
        part->AddComponent<Engine::SphereCollider>()->SetRadius(0.5f);
    } else if (shape == "Capsule") {
        auto* c = part->AddComponent<Engine::CapsuleCollider>();
        c->SetRadius(0.5f);
        c->SetHeight(2.0f);
    } else if (shape == "Cylinder") {
        part->AddComponent<Engine::BoxCollider>()->SetSize({0.9f, 2.0f, 0.9f});
    } else if (shape == "Cone") {
        auto* c = part->AddComponent<Engine::BoxCollider>();
        c->SetSize({0.7f, 1.0f, 0.7f});
        // Lifts the box by half its height, so it spans y 0 to 1 with its underside at the part's
        // origin.
        c->SetCenter({0, 0.5f, 0});
    } else {
        part->AddComponent<Engine::BoxCollider>();
    }
}

// Chooses the component class by the definition's `kind`; any text other than the three tested
// gives a plain `Edible`. All are returned as `Edible*`, so the caller fills in the common fields
// without knowing which class was made.
Edible* AddEdibleComponent(Engine::GameObject* root, const std::string& kind) {
    if (kind == "Bomb") return root->AddComponent<BoomEdible>();
    if (kind == "Lightning") return root->AddComponent<LightningPowerUp>();
    if (kind == "Chrono") return root->AddComponent<ChronoPowerUp>();
    return root->AddComponent<Edible>();
}

// Makes an invisible volume: a collider with no mesh. The size goes into the collider and not into
// the transform, whose scale stays untouched. Rotation is left to the caller, as the ring pieces
// in `BuildHole` need it.
Engine::GameObject* Box(const char* name, Engine::Transform* parent, Engine::Vector3 pos, Engine::Vector3 size, int layer,
                        bool trigger) {
    Engine::GameObject* go = Engine::GameObject::Create(name, parent);
    go->SetLayer(layer);
    go->transform()->SetLocalPosition(pos);
    auto* box = go->AddComponent<Engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return go;
}

// Gives an object its mesh and material as shared assets, so edibles of equal shape and colour add
// no copies. The `MeshRenderer` added here is the one `BuildEdibleTemplate` looks up afterwards to
// mark decals.
void Visual(Engine::GameObject* go, std::shared_ptr<Engine::Mesh> mesh, std::shared_ptr<Engine::Material> material,
            bool shadows = true) {
    go->AddComponent<Engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    auto* r = go->AddComponent<Engine::MeshRenderer>();
    r->SetSharedMaterial(std::move(material));
    r->SetCastShadows(shadows);
}

/// The look of one of the hole's bursts, in units of the hole (its opening has radius 0.5 at scale 1). Each
/// particle draws its speed, size and colour between the two ends given, and fades over the last `fade` of
/// its life.
struct EffectLook {
    // `BuildHoleEffects` fills this struct with positional brace lists, so the order of the fields
    // is part of its contract. Swapping two neighbouring floats would still compile and quietly
    // change every look.
    float lifetime;
    float speedMin, speedMax;
    float sizeMin, sizeMax;
    Engine::Color colorMin, colorMax;
    float gravity;    ///< multiplier of gravity (negative: the particles rise faster)
    int burst;        ///< particles emitted at once
    float radius;     ///< of the emitting cone's base
    float thickness;  ///< share of the radius emitting, from the rim in (0: the rim only)
    float angle;      ///< cone half angle, degrees
    float sizeStart, sizeEnd; ///< size over the life, as factors of the start size
    float fade;
    int capacity;     ///< live particles at most (room for bursts played one after the other)
};

/// A one-shot effect with `look` under `parent`, in its local space (so it follows the hole and grows with it),
/// that waits for `Play`. Its look is set while its object is inactive, so it does not start on waking.
Engine::ParticleSystem* Effect(const char* name, Engine::Transform* parent, Engine::Vector3 position, const EffectLook& look) {
    Engine::GameObject* go = Engine::GameObject::Create(name, parent);
    go->SetActive(false);
    go->transform()->SetLocalPosition(position);
    auto* ps = go->AddComponent<Engine::ParticleSystem>();
    auto& main = ps->main();
    main.playOnAwake = false;
    main.loop = false;
    main.duration = 0.1f;
    main.simulationSpace = Engine::ParticleSystem::SimulationSpace::Local;
    main.startLifetime = look.lifetime;
    main.startSpeed = look.speedMin;
    main.startSpeedMax = look.speedMax;
    main.randomSpeed = true;
    main.startSize = look.sizeMin;
    main.startSizeMax = look.sizeMax;
    main.randomSize = true;
    main.startColor = look.colorMin;
    main.startColorMax = look.colorMax;
    main.randomColor = true;
    main.gravityModifier = look.gravity;
    main.maxParticles = look.capacity;
    // With no continuous rate, the burst at time 0 is the sole source of particles, so one play
    // emits exactly `burst` of them, as far as `capacity` leaves room.
    ps->emission().rateOverTime = 0.0f;
    ps->emission().bursts = {{0.0f, look.burst}};
    ps->shape().shape = Engine::ParticleSystem::ShapeModule::Shape::Cone;
    ps->shape().radius = look.radius;
    ps->shape().radiusThickness = look.thickness;
    ps->shape().angle = look.angle;
    // A look with both factors at 1 needs no size curve and gets none. Otherwise the factor runs
    // linearly with age from 0 to 1: the booster puff goes from 0.6 to 1.4 and passes 1.0 at half
    // its life. The lambdas copy the numbers because they outlive `look`, which is often a
    // temporary.
    if (look.sizeStart != 1.0f || look.sizeEnd != 1.0f)
        ps->sizeOverLifetime = [a = look.sizeStart, b = look.sizeEnd](float age) { return a + (b - a) * age; };
    // White leaves the start colour as it is and only alpha changes. With `fade` 0.8 alpha stays 1
    // up to age 0.2, is 0.5 at age 0.6 and reaches 0 at age 1. `fade` is a divisor and must be
    // above zero.
    ps->colorOverLifetime = [fade = look.fade](float age) {
        return Engine::Color(1, 1, 1, std::clamp((1.0f - age) / fade, 0.0f, 1.0f));
    };
    go->AddComponent<Engine::ParticleSystemRenderer>();
    go->SetActive(true);
    return ps;
}

/// The hole's four effects.
void BuildHoleEffects(Engine::Transform* hole, Player* player) {
    using Engine::Color;
    // Level-up: a ring of sparks rising from the rim, violet like the hole's inside turned to light.
    player->levelUpVFX = Effect("LevelUpVFX", hole, {0, 0.05f, 0},
                                {1.1f, 1.6f, 3.2f, 0.2f, 0.34f, Color(0.62f, 0.38f, 1.0f), Color(1.0f, 0.92f, 1.0f), -0.15f,
                                 64, 0.56f, 0.0f, 6.0f, 1.0f, 0.5f, 0.5f, 320});
    // Booster: a cool puff thrown out over the rim.
    player->useBoosterVFX = Effect("BoosterVFX", hole, {0, 0.1f, 0},
                                   {0.55f, 1.8f, 3.0f, 0.35f, 0.55f, Color(0.55f, 0.85f, 1.0f, 0.85f),
                                    Color(0.95f, 0.98f, 1.0f, 0.85f), 0.0f, 32, 0.5f, 0.3f, 70.0f, 0.6f, 1.4f, 0.8f, 64});
    // Power-up: a warm, narrower puff of sparks.
    player->usePowerUpVFX = Effect("PowerUpVFX", hole, {0, 0.1f, 0},
                                   {0.65f, 2.6f, 4.2f, 0.18f, 0.32f, Color(1.0f, 0.78f, 0.22f), Color(1.0f, 0.97f, 0.7f), 0.5f,
                                    36, 0.4f, 1.0f, 35.0f, 1.0f, 0.5f, 0.5f, 108});
    // Win: confetti of five bright colours shot up from the hole, one system per colour under the first.
    const Color confetti[] = {Color(1.0f, 0.32f, 0.36f), Color(1.0f, 0.84f, 0.2f), Color(0.36f, 0.88f, 0.46f),
                              Color(0.3f, 0.62f, 1.0f), Color(1.0f, 0.46f, 0.86f)};
    // The second colour is the first moved 35% of the way to white, so a channel of 0.32 becomes
    // 0.32 + 0.68 × 0.35 ≈ 0.56. The capacity of 48 holds two bursts of 24, enough for a second
    // play while the first is still in the air.
    const auto confettiLook = [](Color color) {
        return EffectLook{1.9f, 3.0f, 5.4f, 0.16f, 0.26f, color, Color::Lerp(color, Color::white(), 0.35f), 0.6f,
                          24, 0.35f, 1.0f, 30.0f, 1.0f, 1.0f, 0.3f, 48};
    };
    // The first colour is the root system itself, hence the loop below starts at 1. The other four
    // hang under it at zero offset and so inherit its height of 0.1.
    Engine::ParticleSystem* win = Effect("WinVFX", hole, {0, 0.1f, 0}, confettiLook(confetti[0]));
    for (std::size_t i = 1; i < std::size(confetti); ++i) {
        Engine::ParticleSystem* part = Effect("Confetti", win->transform(), {0, 0, 0}, confettiLook(confetti[i]));
        part->SetRandomSeed(static_cast<std::uint32_t>(7919u * i)); // each colour flies its own way
    }
    // The player is handed only the root; the other colours are reached through it as its
    // children.
    player->winVFX = win;
}

} // namespace

// Accepts exactly seven characters, '#' and six hex digits in either case; anything else, an empty
// text included, gives white and no error. For example "#FF8000" yields red 1.0, green 128 / 255 ≈
// 0.502 and blue 0.
Engine::Color StageAssets::ParseColor(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return Engine::Color::white();
    unsigned value = 0;
    for (std::size_t i = 1; i < 7; ++i) {
        const char c = text[i];
        unsigned digit;
        if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
        else return Engine::Color::white();
        // Shifts the earlier digits up by one hex place and appends the new one. Six digits give
        // at most 0xFFFFFF, which fits the variable, and leave red in the top byte, green in the
        // middle and blue in the lowest.
        value = value * 16 + digit;
    }
    return Engine::Color(((value >> 16) & 0xFF) / 255.0f, ((value >> 8) & 0xFF) / 255.0f, (value & 0xFF) / 255.0f);
}

// Builds root, body, edible component and model in that order, and gathers the colliders and
// renderers last. The definition must not be null; it is dereferenced at once and then kept by the
// edible.
Engine::GameObject* StageAssets::BuildEdibleTemplate(const std::shared_ptr<const EdibleDefinition>& definition) {
    Engine::GameObject* root = Engine::GameObject::CreatePrefab(definition->id);
    root->SetLayer(PhysicsLayers::Edible);
    auto* body = root->AddComponent<Engine::Rigidbody>();
    // A mass of zero or less in the catalogue is replaced by 1, so the body always gets a positive
    // mass.
    body->SetMass(definition->mass > 0.0f ? definition->mass : 1.0f);
    // A kinematic body is not moved by gravity or contacts, so edibles made from the template
    // stand still until the flag is cleared.
    body->SetIsKinematic(true);
    body->SetAngularDrag(0.5f);
    Edible* edible = AddEdibleComponent(root, definition->kind);
    edible->edibleDefinition = definition;
    edible->rb = body;
    Engine::GameObject* model = Engine::GameObject::Create("Model", root->transform());
    model->SetLayer(PhysicsLayers::Edible);
    // Counts parts over all shapes, so sibling names stay distinct: a cube followed by a sphere
    // gives "Cube0" and "Sphere1".
    int index = 0;
    for (const auto& part : definition->model) {
        Engine::GameObject* go = Engine::GameObject::Create(part.shape + std::to_string(index++), model->transform());
        go->SetLayer(PhysicsLayers::Edible);
        go->transform()->SetLocalPosition(part.pos);
        go->transform()->SetLocalEulerAngles(part.rot);
        go->transform()->SetLocalScale(part.scale);
        // The colour text itself is the cache key, so parts with the same text share one material
        // across all templates. A malformed text is cached as white under its own key.
        Visual(go, MeshOf(part.shape), SharedMaterial(part.color, ParseColor(part.color)));
        if (part.collide) AddPartCollider(go, part.shape);
        else go->GetComponent<Engine::MeshRenderer>()->SetDecal(true); // trims and stripes lie on the body's faces
    }
    // An edible with no model parts still gets something to see and to collide with: a magenta
    // cube half a unit wide, raised by 0.25 so that it rests on y 0. Its key "#FF00FF" parses to
    // the same colour as the one given here, so a catalogue part using that text can share the
    // slot without a mismatch.
    if (definition->model.empty()) {
        Engine::GameObject* go = Engine::GameObject::Create("Cube", model->transform());
        go->SetLayer(PhysicsLayers::Edible);
        go->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
        go->transform()->SetLocalPosition({0, 0.25f, 0});
        Visual(go, MeshOf("Cube"), SharedMaterial("#FF00FF", Engine::Color(1, 0, 1)));
        AddPartCollider(go, "Cube");
    }
    // Has to follow both the part loop and the fallback cube, since colliders and renderers added
    // later would not be there to be gathered.
    edible->GatherColliderAndRenderer();
    return root;
}

// Stores one builder per edible and creates no objects itself. Null entries in the catalogue are
// skipped.
void StageAssets::RegisterEdibleTemplates(const Database& database) {
    for (const auto& definition : database.allEdibles) {
        if (!definition) continue;
        // The lambda keeps its own shared pointer, so the definition stays alive for as long as
        // the builder is registered, even if the database is gone by then.
        std::shared_ptr<const EdibleDefinition> shared = definition;
        Engine::Addressables::RegisterTemplate(definition->prefabAssetReference,
                                               [shared] { return BuildEdibleTemplate(shared); });
    }
}

// Creates the hole with everything hanging on it and returns its root object. `config` may be null
// for the camera distance read here, and `playerModel` is passed on to the player as a plain
// pointer.
Engine::GameObject* StageAssets::BuildHole(const std::shared_ptr<const HoleConfig>& config,
                                           std::shared_ptr<Sdk::Channels::IntVariable> stageTimer,
                                           LiveOps::Data::PlayerModel* playerModel) {
    Engine::GameObject* hole = Engine::GameObject::Create("Hole");
    auto* body = hole->AddComponent<Engine::Rigidbody>();
    body->SetIsKinematic(true);

    // The ring around the opening (radius 0.5 at scale 1) out to four times the opening.
    auto material = std::make_shared<Engine::PhysicMaterial>();
    material->name = "HoleGround";
    material->dynamicFriction = material->staticFriction = 0.05f;
    // The lower friction of two touching materials is taken, so a rough edible still slides on the
    // ring at 0.05.
    material->frictionCombine = Engine::PhysicMaterialCombine::Minimum;
    Engine::GameObject* ring = Engine::GameObject::Create("HoleGround", hole->transform());
    constexpr int kPieces = 16;
    constexpr float kOpening = 0.5f, kOuter = 2.0f;
    const float depth = kOuter - kOpening;
    // A piece must span its 22.5° share at the outer radius: 2 × 2.0 × tan(11.25°) ≈ 0.796, and 5%
    // more makes about 0.835. The surplus makes neighbours overlap, so no gap opens at the outer
    // edge.
    const float width = 2.0f * kOuter * std::tan(3.14159265f / kPieces) * 1.05f;
    for (int i = 0; i < kPieces; ++i) {
        const float degrees = 360.0f * static_cast<float>(i) / kPieces;
        const Engine::Quaternion turn = Engine::Quaternion::Euler(0, degrees, 0);
        // The centre lies 0.5 + 0.75 = 1.25 from the middle, so the piece runs from 0.5 to 2.0 and
        // never reaches into the opening. At y -0.1 with height 0.2 its top face is level with the
        // hole's origin.
        Engine::GameObject* piece = Box("RingPiece", ring->transform(), turn * Engine::Vector3(0, -0.1f, kOpening + depth * 0.5f),
                                        {width, 0.2f, depth}, PhysicsLayers::HoleGround, false);
        // The position was turned already; the piece itself needs the same turn so that its long
        // side points outwards.
        piece->transform()->SetLocalRotation(turn);
        piece->GetComponent<Engine::BoxCollider>()->SetSharedMaterial(material);
    }
    // The inside of the opening is the ground's: its material cuts the opening and the renderer draws the shaft.

    Engine::GameObject* switchVolume = Box("Switch", hole->transform(), {0, 0.25f, 0}, {1.0f, 1.5f, 1.0f}, PhysicsLayers::HoleTrigger, true);
    switchVolume->AddComponent<HoleSwitchCollisionTrigger>();
    switchVolume->SetActive(false);
    // Spans y -1.75 to -1.25, well below the ground, so an edible touches it only after dropping
    // through the opening. Like the switch volume it starts inactive; its trigger component is
    // added further down, once the player exists.
    Engine::GameObject* swallow = Box("Swallow", hole->transform(), {0, -1.5f, 0}, {1.2f, 0.5f, 1.2f}, PhysicsLayers::HoleTrigger, true);
    swallow->SetActive(false);
    // Reaches 1.1 from the centre, past the opening's 0.5, so it meets edibles before they are
    // over the edge. Unlike the volumes above, it is active from the start.
    Engine::GameObject* wake = Box("WakeUp", hole->transform(), {0, 0.6f, 0}, {2.2f, 1.6f, 2.2f}, PhysicsLayers::HoleTrigger, true);
    wake->AddComponent<PlayerPhysicEnabler>();

    // The field reaches 2.5 units, five times the opening's radius, and starts switched off. The
    // object is handed to the `MagnetBooster` below.
    Engine::GameObject* magnet = Engine::GameObject::Create("Magnet", hole->transform());
    magnet->SetLayer(PhysicsLayers::HoleTrigger);
    auto* field = magnet->AddComponent<Engine::SphereCollider>();
    field->SetRadius(2.5f);
    field->SetIsTrigger(true);
    auto* attractor = magnet->AddComponent<MagnetFieldAttractor>();
    auto slippery = std::make_shared<Engine::PhysicMaterial>();
    slippery->dynamicFriction = slippery->staticFriction = 0.0f;
    slippery->frictionCombine = Engine::PhysicMaterialCombine::Minimum;
    attractor->lowFrictionMaterial = slippery;
    magnet->SetActive(false);

    Engine::GameObject* indicator = Engine::GameObject::Create("DirectionIndicator", hole->transform());
    Engine::GameObject* arrow = Engine::GameObject::Create("Arrow", indicator->transform());
    // The arrow sits 1.15 ahead of the indicator's pivot, so turning the indicator swings it
    // around the hole at that distance. The 90° tilt lays the cone flat, pointing forward, and its
    // z scale of 0.05 then becomes its thickness above the ground.
    arrow->transform()->SetLocalPosition({0, 0.02f, 1.15f});
    arrow->transform()->SetLocalEulerAngles({90, 0, 0});
    arrow->transform()->SetLocalScale({0.35f, 0.3f, 0.05f});
    Visual(arrow, Engine::PrimitiveMeshes::Cone(), SharedMaterial("arrow", Engine::Color(1.0f, 1.0f, 1.0f), "Unlit"), false);
    indicator->SetActive(false);

    // The skin's picture (the slime's rim seen from above) lies just over the ground around the opening; its
    // pivot turns with the travel.
    Engine::GameObject* skin = Engine::GameObject::Create("Skin", hole->transform());
    skin->transform()->SetLocalPosition({0, 0.02f, 0});
    Engine::GameObject* skinPicture = Engine::GameObject::Create("Picture", skin->transform());
    // The sprite is tipped flat on this child and not on the pivot, which leaves the pivot's own
    // rotation free for turning about the vertical.
    skinPicture->transform()->SetLocalEulerAngles({90, 0, 0});

    Player* player = hole->AddComponent<Player>();
    player->holeConfig = config;
    player->m_playerModel = playerModel;
    player->skin = skin;
    player->m_sRendererSkin = skinPicture->AddComponent<Engine::SpriteRenderer>();
    player->switchCollision = switchVolume;
    player->validator = swallow;
    player->directionIndicator = indicator;
    // Has to run before the slime skin is filled in, because `lvUp` copies the level-up effect
    // that this call stores in the player.
    BuildHoleEffects(hole->transform(), player);
    // The skin model the hole wears: its picture and the level-up burst.
    auto* slime = skin->AddComponent<SlimeSkin>();
    slime->slimeRenderer = player->m_sRendererSkin.Get();
    slime->slimeBaseModel = skinPicture;
    slime->lvUp = player->levelUpVFX;
    // The swallow trigger and the magnet need the player, which did not exist when their objects
    // were made, so these links are closed here.
    swallow->AddComponent<HoleEdibleRegisterTrigger>()->player = player;
    attractor->player = player;

    auto* rig = hole->AddComponent<Sdk::CameraRig::VirtualCamera>();
    rig->Follow = hole->transform();
    rig->Priority = 10;
    // Without a config the camera starts at a distance of 12.
    rig->body.cameraDistance = config ? config->BaseCameraDistance : 12.0f;
    player->cam = rig;

    // The time boosters work on the stage countdown; a hole built alone gets a timer of its own.
    auto timer = stageTimer ? std::move(stageTimer) : std::make_shared<IntVariable>();
    // Each call makes a new variable, so no two boosters share a duration or a running timer.
    auto makeFloat = [](const char* name, float value) { return std::make_shared<Sdk::Channels::FloatVariable>(name, value); };
    auto* size = hole->AddComponent<SizeBooster>();
    size->boosterName = "Size Up!";
    size->duration = makeFloat("sizeDuration", 10.0f);
    auto* magnetBooster = hole->AddComponent<MagnetBooster>();
    magnetBooster->boosterName = "Magnet!";
    magnetBooster->duration = makeFloat("magnetDuration", 10.0f);
    magnetBooster->magnetFieldAttractor = magnet;
    auto* navigation = hole->AddComponent<NavigationBooster>();
    navigation->boosterName = "Navigation!";
    navigation->duration = makeFloat("navigationDuration", 8.0f);
    auto* freeze = hole->AddComponent<FreezeBooster>();
    freeze->boosterName = "Freeze!";
    freeze->duration = makeFloat("freezeDuration", 10.0f);
    // The same timer object goes to the time power-up and the freeze power-up below, so all three
    // act on one countdown.
    freeze->levelTimer = timer;
    // The list order becomes the index in `player->boosters`: size 0, magnet 1, navigation 2,
    // freeze 3. Each turn makes a separate timer and a separate count of 3, so spending one
    // booster leaves the others' counts alone.
    for (Booster* b : std::initializer_list<Booster*>{size, magnetBooster, navigation, freeze}) {
        b->player = player;
        b->boosterTimer = makeFloat("boosterTimer", -1.0f);
        b->boosterCount = std::make_shared<IntVariable>("boosterCount", 3);
        player->boosters.emplace_back(b);
    }
    auto* expPowerUp = hole->AddComponent<ExpPowerUp>();
    expPowerUp->powerUpName = "Exp Up!";
    auto* timePowerUp = hole->AddComponent<TimePowerUp>();
    timePowerUp->powerUpName = "+Time!";
    timePowerUp->stageTimer = timer;
    auto* freezePowerUp = hole->AddComponent<FreezePowerUp>();
    freezePowerUp->powerUpName = "Freeze!";
    freezePowerUp->levelTimer = timer;
    freezePowerUp->powerUpTimer = makeFloat("freezeTimer", -1.0f);
    freezePowerUp->duration = makeFloat("freezePowerUpDuration", 6.0f);
    // The order again sets the indices: experience 0, time 1, freeze 2. Power-ups get the player
    // but no count, unlike the boosters.
    for (PowerUp* p : std::initializer_list<PowerUp*>{expPowerUp, timePowerUp, freezePowerUp}) {
        p->player = player;
        player->powerUps.emplace_back(p);
    }
    return hole;
}

// Builds the stage's fixed surfaces and stores pointers to them in the `Stage`; no level is read
// here. The database is moved into the stage.
Stage* StageAssets::BuildStage(Engine::Transform* parent, std::shared_ptr<Database> database) {
    Engine::GameObject* root = Engine::GameObject::Create("Stage", parent);
    Stage* stage = root->AddComponent<Stage>();
    stage->database = std::move(database);
    Engine::GameObject* mapParent = Engine::GameObject::Create("Map", root->transform());
    stage->mapParent = mapParent->transform();
    // Roads and pavements around the grass blocks.
    const Engine::Color backdrops[] = {Engine::Color(0.50f, 0.50f, 0.54f), Engine::Color(0.58f, 0.53f, 0.45f),
                                       Engine::Color(0.46f, 0.52f, 0.50f)};
    int index = 0;
    for (const Engine::Color& c : backdrops) {
        // Each backdrop gets a material of its own, not one from `SharedMaterial`, so a change to
        // one leaves the others as they are.
        auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("Ground"));
        material->SetColor(c);
        material->SetVector("_Scale", {0, 0, 0, 0});
        stage->groundMaterials.push_back(material);
        Engine::GameObject* map = Engine::GameObject::Create("Backdrop" + std::to_string(index++), mapParent->transform());
        // 200 × 200 units before the fit (the plane is 10 × 10).
        map->transform()->SetLocalScale({20, 1, 20});
        map->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::PrimitiveMeshes::Plane());
        auto* r = map->AddComponent<Engine::MeshRenderer>();
        r->SetSharedMaterial(material);
        r->SetCastShadows(false);
        r->SetReceiveShadows(true);
        // Backdrops and materials are pushed in step, so `maps[i]` wears `groundMaterials[i]`.
        stage->maps.emplace_back(map);
    }
    // The field around the map: the view never shows past the ground's edge, at any camera distance.
    auto fieldMaterial = std::make_shared<Engine::Material>(Engine::Shader::Find("Ground"));
    fieldMaterial->name = "Field";
    fieldMaterial->SetColor(Engine::Color(0.36f, 0.58f, 0.30f));
    fieldMaterial->SetVector("_Scale", {0, 0, 0, 0});
    // Comes after the three backdrops and so sits at index 3, with no matching entry in `maps`.
    stage->groundMaterials.push_back(fieldMaterial);
    Engine::GameObject* field = Engine::GameObject::Create("Surround", root->transform());
    // Lies slightly below the backdrops at y 0, since two surfaces at one height would flicker
    // where they overlap.
    field->transform()->SetLocalPosition({0, -0.02f, 0});
    // The plane mesh is 10 units wide, so the wanted width is divided by 10 to get a scale. The
    // 200 is the backdrops' width, 20 × 10, and has to change along with their scale.
    const float fieldScale = Stage::SurroundSize(200.0f) / 10.0f;
    field->transform()->SetLocalScale({fieldScale, 1, fieldScale});
    field->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::PrimitiveMeshes::Plane());
    auto* fieldRenderer = field->AddComponent<Engine::MeshRenderer>();
    fieldRenderer->SetSharedMaterial(fieldMaterial);
    fieldRenderer->SetCastShadows(false);
    fieldRenderer->SetReceiveShadows(true);
    stage->surround = field->transform();
    // Carries a collider but no mesh: what is seen comes from the backdrops and the field, while
    // this object bears the weight.
    Engine::GameObject* ground = Engine::GameObject::Create("Ground", root->transform());
    ground->SetLayer(PhysicsLayers::Ground);
    ground->AddComponent<Engine::BoxCollider>();
    stage->ground = ground->transform();
    // Below the out-of-bounds line (-150): an edible lost under the ground is put back where it stood.
    Engine::GameObject* floor = Box("SafetyFloor", root->transform(), {0, -200, 0}, {2000, 1, 2000}, 0, false);
    (void)floor;
    return stage;
}

} // namespace Quenza::Gulmora
