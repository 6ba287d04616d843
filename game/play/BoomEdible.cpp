#include "game/play/BoomEdible.h"

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "game/play/AudioLibrary.h"
#include "game/play/Player.h"

namespace Quenza::Gulmora {

namespace {

/// A short orange flash where the bomb went off.
Engine::IEnumerator FadeAndDestroy(Engine::GameObject* self) {
    co_yield Engine::WaitForSeconds(0.6f);
    Engine::Object::Destroy(self);
}

/// Takes the flash away 0.6 s after it shows.
class ExplosionFlash : public Engine::Cloneable<ExplosionFlash, Engine::MonoBehaviour> {
protected:
    void Start() override { StartCoroutine(FadeAndDestroy(gameObject())); }
};

/// The explosion shown when a bomb carries no effect of its own: an orange flash that fades away.
Engine::GameObject* DefaultExplosionEffect() {
    static Engine::Ref<Engine::GameObject> made;
    if (made) return made.Get();
    Engine::GameObject* root = Engine::GameObject::CreatePrefab("Explosion");
    root->AddComponent<ExplosionFlash>();
    Engine::GameObject* flash = Engine::GameObject::Create("Flash", root->transform());
    flash->transform()->SetLocalPosition({0, 0.3f, 0});
    flash->transform()->SetLocalScale({1.0f, 0.4f, 1.0f});
    flash->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::PrimitiveMeshes::Sphere());
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("Unlit"));
    material->SetColor(Engine::Color(1.0f, 0.55f, 0.1f));
    flash->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
    made = root;
    return root;
}

} // namespace

void BoomEdible::OnEat(Player* eater) {
    Edible::OnEat(eater);
    player = eater;
    Explode(eater);
}

void BoomEdible::Explode(Player* eater) {
    if (eater == nullptr) return;
    // The blast is drawn at three times the opening so that it covers the hole at any size.
    ExplodeAsync(Engine::Ref<Player>(eater), explosionEffect, eater->transform()->localScale().x * 3.0f).Forget();
}

Engine::Task<> BoomEdible::ExplodeAsync(Engine::Ref<Player> player, Engine::Ref<Engine::GameObject> explosionEffect,
                                        float size) {
    // The hole blows up 200 ms after the swallow, long enough to see the bomb drop in.
    co_await Engine::Tasks::Delay(0.2f);
    if (!player) co_return;
    AudioLibrary::PlayClipAtPoint(AudioLibrary::Shared().explosionSound, player->transform()->position());
    const Engine::GameObject* effect = explosionEffect ? explosionEffect.Get() : DefaultExplosionEffect();
    Engine::GameObject* copy =
        Instantiate(effect, player->transform()->position(), effect->transform()->rotation());
    copy->transform()->SetLocalScale({size, size, size});
    player->OnPlayerExplode();
}

} // namespace Quenza::Gulmora
