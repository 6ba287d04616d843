/*
 * Keeps a small scene with the player's slime on one layer and films it with its own camera into a
 * texture that the home UI can show. BuildPlayerProjector assembles the objects while inactive;
 * GetTexture gives the camera a target and only then switches it on. The enter-gameplay channel
 * hides the slime while a stage runs and, when one ends, shows it and keeps the ids of the edibles
 * eaten. ShowStageCompleteAnimation later turns those ids into a shower of falling copies, whose
 * objects and asset handles ReleaseItems gives back.
 */
#include "screens/home/PlayerProjector.h"

#include <algorithm>

#include "engine/assets/Addressables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/ShapePainter.h"
#include "framework/runtime/EventDispatcher.h"
#include "game/level/Database.h"
#include "game/play/Edible.h"
#include "game/play/PlayerEffects.h"
#include "game/progress/DataManager.h"
#include "screens/art/UIKit.h"
#include "liveops/assets/AssetsCollection.h"
#include "liveops/models/ModelEvents.h"
#include "liveops/models/SaveDataCollection.h"

namespace Quenza::Gulmora::Home {

namespace {

// Set from outside through SetCurrent; a projector does not make itself current when it wakes.
Engine::Ref<PlayerProjector> g_current;

/// Puts `go` and everything under it on `layer`.
void SetLayerRecursively(Engine::GameObject* go, int layer) {
    go->SetLayer(layer);
    Engine::Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) SetLayerRecursively(t->GetChild(i)->gameObject(), layer);
}

/// The slime's island seen from above: a grassy disc with an outline and the dark mouth the skin's rim
/// goes around (the rim's inner edge lies at 0.3 of the skin picture's width, inside the mouth's edge).
const std::shared_ptr<Engine::Sprite>& PlatformSprite() {
    // Painted on the first call and kept for the rest of the run, so each later projector shares
    // the same picture.
    static const auto sprite = [] {
        namespace Shapes = Engine::Shapes;
        // Half the 256 picture, so the shapes are centred; the disc of radius 118 leaves 10 to the
        // border for its outline of 4.
        constexpr float c = 128.0f;
        Engine::ShapePainter painter(256);
        const Engine::Color grass(0.45f, 0.83f, 0.5f, 1.0f);
        painter.Outlined(Shapes::Circle({c, c}, 118.0f), grass, UIKit::Palette::Ink, 4.0f);
        painter.Fill(Shapes::Ring({c, c}, 104.0f, 6.0f), Shapes::Shade(grass, 1.18f));
        painter.Fill(Shapes::Circle({c, c}, 48.0f), Shapes::Shade(grass, 0.8f));
        // The mouth: darker towards its middle, as a shaft going down.
        const Engine::Color deep(0.04f, 0.05f, 0.12f, 1.0f);
        // The three discs shrink from 42 to 34 to 24 and must be painted in that order, as each
        // covers the middle of the one before.
        painter.Fill(Shapes::Circle({c, c}, 42.0f), Shapes::Shade(UIKit::Palette::Ink, 1.4f));
        painter.Fill(Shapes::Circle({c, c}, 34.0f), Shapes::Shade(UIKit::Palette::Ink, 0.9f));
        painter.Fill(Shapes::Circle({c, c}, 24.0f), deep);
        return painter.ToSprite("home_slime_island");
    }();
    return sprite;
}

/// A flat picture lying on the ground (its local XY plane turned onto XZ).
Engine::SpriteRenderer* FlatPicture(const char* name, Engine::Transform* parent, std::shared_ptr<Engine::Sprite> sprite,
                                    float height, int order) {
    Engine::GameObject* go = Engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition({0.0f, height, 0.0f});
    go->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    // The projector's camera draws this layer only; on another layer the picture would be missing
    // from the texture.
    go->SetLayer(PlayerProjector::kSlimeLayer);
    auto* renderer = go->AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->SetSortingOrder(order);
    return renderer;
}

} // namespace

// The item lists, the listener token and the eaten ids are not copied. They belong to the
// projector that made them, and a clone holding them would destroy copies and release handles it
// does not own.
PlayerProjector::PlayerProjector(const PlayerProjector& other)
    : Cloneable(other), m_camera(other.m_camera), m_container(other.m_container),
      m_sRendererPlayer(other.m_sRendererPlayer), m_itemSpawnPoint(other.m_itemSpawnPoint),
      m_enterGameplaySE(other.m_enterGameplaySE), database(other.database), playerModel(other.playerModel) {}

// Only references into the projector's own object tree are remapped; the channel, catalogue and
// player model stay shared with the source.
void PlayerProjector::OnRemap(const Engine::RefRemap& remap) {
    remap(m_camera);
    remap(m_container);
    remap(m_sRendererPlayer);
    remap(m_itemSpawnPoint);
}

PlayerProjector* PlayerProjector::Current() { return g_current.Get(); }

void PlayerProjector::SetCurrent(PlayerProjector* projector) { g_current = projector; }

// An explicitly set model wins over the save collection. The result is not owned and may be null,
// so callers also test its data.
LiveOps::Data::PlayerModel* PlayerProjector::Model() const {
    if (playerModel != nullptr) return playerModel;
    auto* collection = LiveOps::Data::SaveDataCollection::Instance();
    return collection != nullptr ? &collection->player : nullptr;
}

std::shared_ptr<Database> PlayerProjector::Catalogue() const {
    if (database) return database;
    DataManager* manager = DataManager::Instance();
    return manager != nullptr ? manager->database : nullptr;
}

// Listening starts here rather than in Start, so a record raised between the two is not missed.
// The listener captures `this`, so OnDestroy has to remove it.
void PlayerProjector::Awake() {
    if (m_enterGameplaySE)
        m_enterToken = m_enterGameplaySE->AddListener(
            [this](const std::shared_ptr<CompleteStageParameter>& record) { OnEnterGameplay(record); });
}

void PlayerProjector::Start() {
    Zandu::EventDispatcher::AddListener(this, &PlayerProjector::OnSkinChanged);
    m_subscribed = true;
    LiveOps::Data::PlayerModel* model = Model();
    // Start only ever shows the slime, from level 3 on; below that it stays as built, hidden,
    // until a finished stage shows it.
    if (m_container && model != nullptr && model->data && model->data->Level() > 2) m_container->SetActive(true);
    RefreshSkin();
}

void PlayerProjector::OnDestroy() {
    // A token of 0 means no listener was added.
    if (m_enterGameplaySE && m_enterToken != 0) m_enterGameplaySE->RemoveListener(m_enterToken);
    m_enterToken = 0;
    if (m_subscribed) Zandu::EventDispatcher::RemoveListener(this, &PlayerProjector::OnSkinChanged);
    m_subscribed = false;
    ReleaseItems();
    if (m_camera && m_camera->targetTexture) m_camera->targetTexture->Release();
    // Cleared only if this projector is the current one, so a replacement set earlier stays in
    // place.
    if (g_current.Get() == this) g_current = nullptr;
}

void PlayerProjector::OnSkinChanged(const LiveOps::Config::PlayerSkinChangedEvent&) { RefreshSkin(); }

void PlayerProjector::RefreshSkin() {
    if (!m_sRendererPlayer) return;
    LiveOps::Data::PlayerModel* model = Model();
    // Skin 0 is used when there is no player record. A skin without an asset clears the picture
    // instead of leaving the previous one on show.
    const int skin = model != nullptr && model->data ? model->data->selectedSkin : 0;
    const LiveOps::Config::SkinAsset* asset = LiveOps::Config::AssetsCollection::Instance()->GetSkinIcon(skin);
    m_sRendererPlayer->SetSprite(asset != nullptr ? asset->skin3D.Sprite() : nullptr);
}

std::shared_ptr<Engine::RenderTexture> PlayerProjector::GetTexture() {
    if (!m_camera) {
        Engine::Log::Error("PlayerProjector.GetTexture: the projector has no camera");
        return nullptr;
    }
    // Each call replaces the target, so a texture handed out earlier is released and its user must
    // take the new one. The size is that of the screen at the time of the call; after a resize the
    // texture has to be asked for again.
    if (m_camera->targetTexture) m_camera->targetTexture->Release();
    auto texture = std::make_shared<Engine::RenderTexture>(Engine::Screen::width(), Engine::Screen::height(), 24);
    texture->name = "PlayerProjector";
    texture->Create();
    m_camera->targetTexture = texture;
    // Without a target the camera would draw over the screen: it runs only once it has one.
    m_camera->SetEnabled(true);
    return texture;
}

void PlayerProjector::OnEnterGameplay(const std::shared_ptr<CompleteStageParameter>& completeStageParameter) {
    if (completeStageParameter) {
        if (m_container) m_container->SetActive(true);
        // Only kept here; nothing falls until ShowStageCompleteAnimation is called.
        m_lastEdibleItems = completeStageParameter->ediblesEatenThisStage;
    } else {
        if (m_container) m_container->SetActive(false);
        m_lastEdibleItems.reset();
    }
}

// Copies are destroyed before the handles of their templates are released, so no copy loses assets
// it still uses. Emptying both lists makes a repeated call harmless, and the shower relies on that
// by calling it at its start and end.
void PlayerProjector::ReleaseItems() {
    for (auto& copy : m_edibleInstances)
        if (copy) Engine::Object::Destroy(copy.Get());
    for (auto& handle : m_edibleHandles) Engine::Addressables::Release(handle);
    // Copies and templates are freed as they go: there is no collector to ask.
    m_edibleInstances.clear();
    m_edibleHandles.clear();
}

// Waits briefly, loads the templates one after another, drops random copies of them, then clears
// up. With 10 copies the delays would add up to 0.1 + 10 * 0.08 + 1.0 = 1.9, plus the loading
// time.
Engine::Task<> PlayerProjector::ShowStageCompleteAnimation() {
    if (!m_lastEdibleItems || m_lastEdibleItems->empty()) co_return;
    // A copy of the list, because OnEnterGameplay may reset or replace m_lastEdibleItems while
    // this task is suspended.
    const std::vector<std::string> ids = *m_lastEdibleItems;
    // The projector can be destroyed during any wait, so `self` is tested after each one before a
    // member is touched.
    Engine::Ref<PlayerProjector> self(this);
    ReleaseItems();
    co_await Engine::Tasks::Delay(0.1f);
    if (!self) co_return;

    const std::shared_ptr<Database> catalogue = Catalogue();
    std::vector<Edible*> templates;
    for (const std::string& id : ids) {
        auto definition = catalogue ? catalogue->FindEdible(id) : nullptr;
        // Unknown ids are skipped. An id listed twice is loaded twice and weighs double in the
        // draw: from A, A, B the choice falls on A two times in three.
        if (!definition) continue;
        auto handle = Engine::Addressables::LoadAssetAsync<Edible>(definition->prefabAssetReference);
        co_await handle;
        if (!self) {
            // The handle is not in m_edibleHandles yet, and OnDestroy has already run
            // ReleaseItems, so it must be released here or nobody would do it.
            Engine::Addressables::Release(handle);
            co_return;
        }
        // Recorded before the status is checked, so a failed load is given back by the next
        // ReleaseItems as well.
        m_edibleHandles.push_back(handle.Untyped());
        Edible* prototype = handle.Status() == Engine::AsyncOperationStatus::Succeeded ? handle.Result() : nullptr;
        if (prototype == nullptr) {
            Engine::Log::Error("PlayerProjector: the template of edible '" + Engine::Log::Escape(id) + "' cannot be loaded");
            co_return;
        }
        templates.push_back(prototype);
    }
    if (templates.empty() || !m_itemSpawnPoint) co_return;

    for (int i = 0; i < kShowerCopies; ++i) {
        // The index relies on the integer Range leaving out its upper bound; the list is known to
        // hold at least one template here.
        Edible* prototype = templates[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(templates.size())))];
        Edible* copy = Engine::Object::Instantiate(prototype, m_itemSpawnPoint.Get());
        if (copy == nullptr) continue;
        if (Engine::Rigidbody* body = copy->Body()) body->SetIsKinematic(false);
        // Every part's collider is off (the rule names one; ours have one per part) so the copy falls freely.
        for (auto* collider : copy->GetComponentsInChildren<Engine::Collider>(true)) collider->SetEnabled(false);
        // Switches off the Edible component alone; the object stays active, so its body goes on
        // falling.
        copy->SetEnabled(false);
        copy->SetActualSize(1.0f);
        // Scatters the copies by up to 0.25 on each axis, so they do not all start from one point.
        const Engine::Vector3 offset(Engine::Random::Range(-0.25f, 0.25f), Engine::Random::Range(-0.25f, 0.25f),
                                     Engine::Random::Range(-0.25f, 0.25f));
        copy->transform()->SetPosition(m_itemSpawnPoint->position() + offset);
        // The whole copy goes to the slime's layer: our models keep their shapes a level below the first children.
        SetLayerRecursively(copy->gameObject(), kSlimeLayer);
        // Noted before the wait below, so that OnDestroy finds and destroys this copy if the
        // projector goes away meanwhile.
        m_edibleInstances.emplace_back(copy->gameObject());
        co_await Engine::Tasks::Delay(0.08f);
        if (!self) co_return;
    }
    // Gives the last copies time to fall before everything is removed.
    co_await Engine::Tasks::Delay(1.0f);
    if (!self) co_return;
    ReleaseItems();
}

PlayerProjector* BuildPlayerProjector(std::shared_ptr<ScriptableEventCompleteStageParameter> enterGameplay,
                                      Engine::Vector3 position, Engine::Transform* parent) {
    Engine::GameObject* root = Engine::GameObject::Create("PlayerProjector", parent);
    root->SetActive(false); // its components wake once their fields are set
    root->transform()->SetPosition(position);
    root->SetLayer(PlayerProjector::kSlimeLayer);

    // The slime sits in a child of its own, so hiding it leaves the root, with the projector and
    // its listener, active.
    Engine::GameObject* container = Engine::GameObject::Create("Slime", root->transform());
    container->SetLayer(PlayerProjector::kSlimeLayer);
    container->transform()->SetLocalScale({1.6f, 1.6f, 1.6f});
    FlatPicture("Island", container->transform(), PlatformSprite(), 0.0f, 0);
    // Lifted by 0.01 and given a higher sorting order than the island, so that the skin is drawn
    // on top of it.
    Engine::SpriteRenderer* skin = FlatPicture("Skin", container->transform(), nullptr, 0.01f, 1);
    // The slime on its island stands in its menu pose: facing the camera, its picture whole.
    auto* slime = container->AddComponent<SlimeSkin>();
    slime->slimeRenderer = skin;
    slime->slimeBaseModel = skin->gameObject();
    slime->SetMenuRenderMode();
    Engine::GameObject* spawn = Engine::GameObject::Create("ItemSpawnPoint", container->transform());
    // The container's scale of 1.6 applies here too, so the items appear 1.6 * 1.6 = 2.56 above
    // the island when the parent is unscaled.
    spawn->transform()->SetLocalPosition({0.0f, 1.6f, 0.0f});
    container->SetActive(false); // shown from level 3, and again after each stage

    Engine::GameObject* eye = Engine::GameObject::Create("ProjectorCamera", root->transform());
    eye->SetLayer(PlayerProjector::kSlimeLayer);
    // Looking down at 50 degrees from 22 units, aimed in front of the slime so that it sits above the middle
    // of the screen, clear of the play button.
    eye->transform()->SetLocalPosition({0.0f, 16.9f, -14.1f});
    // LookAt takes a world point, so the projector's position is added, while the camera itself is
    // placed locally. The offsets give sqrt(16.9² + 14.1²), about 22, and atan(16.9 / 14.1), about
    // 50 degrees.
    eye->transform()->LookAt(position + Engine::Vector3(0.0f, 0.0f, -1.6f));
    auto* camera = eye->AddComponent<Engine::Camera>();
    camera->fieldOfView = 30.0f;
    camera->depth = -10.0f;
    // A mask holds one bit per layer: layer 3, for example, would give 1 << 3 = 8.
    camera->cullingMask = 1 << PlayerProjector::kSlimeLayer;
    camera->clearFlags = Engine::CameraClearFlags::SolidColor;
    // The alpha of 0 leaves the texture transparent around the slime, so whatever lies behind it
    // in the UI shows through.
    camera->backgroundColor = Engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    camera->SetEnabled(false);

    auto* projector = root->AddComponent<PlayerProjector>();
    projector->m_camera = camera;
    projector->m_container = container;
    projector->m_sRendererPlayer = skin;
    projector->m_itemSpawnPoint = spawn->transform();
    projector->m_enterGameplaySE = std::move(enterGameplay);
    // Clears just the slime layer's bit, so the main camera does not draw the slime in the scene
    // as well; its other layers are untouched. Without a main camera at this moment, no mask is
    // changed.
    if (Engine::Camera* main = Engine::Camera::main()) main->cullingMask &= ~(1 << PlayerProjector::kSlimeLayer);
    // Activated last, because Awake needs m_enterGameplaySE to be set in order to register its
    // listener.
    root->SetActive(true);
    return projector;
}

} // namespace Quenza::Gulmora::Home
