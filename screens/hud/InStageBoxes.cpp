#include "screens/hud/InStageBoxes.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/format/NumberFormat.h"
#include "engine/log/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/SimpleTMPButton.h"
#include "game/play/AudioLibrary.h"
#include "game/play/Edible.h"
#include "screens/hud/HudCommon.h"
#include "liveops/config/DataConfigCollection.h"
#include "liveops/models/SaveDataCollection.h"
#include "sdk/tween/Shortcuts.h"
#include "services/analytics/TrackerManager.h"
#include "services/purchases/IAPManager.h"

namespace Quenza::Gulmora {

using Sdk::Tween::Tweens;

namespace {

LiveOps::Data::PlayerData* PlayerRecord(LiveOps::Data::PlayerModel* model) {
    if (model == nullptr) {
        LiveOps::Data::SaveDataCollection* save = LiveOps::Data::SaveDataCollection::Instance();
        model = save ? &save->player : nullptr;
    }
    return model ? model->data.get() : nullptr;
}

/// Bounces `bg` (1 → 1.2 → 1 in 0.2 s) as a landing icon hits its box.
void Bounce(Engine::Image* bg) {
    if (bg == nullptr) return;
    Engine::Transform* t = bg->transform();
    Tweens::Kill(t);
    t->SetLocalScale(Engine::Vector3::one());
    const Engine::Ref<Engine::Transform> ref(t);
    Sdk::Tween::Scale(t, 1.2f, 0.1f).OnComplete([ref] {
        if (Engine::Transform* back = ref.Get()) Sdk::Tween::Scale(back, 1.0f, 0.1f);
    });
}

} // namespace

// --- BoxCollectionGameplayUI --------------------------------------------------------------------------------

void BoxCollectionGameplayUI::OnRemap(const Engine::RefRemap& remap) {
    remap(icon);
    remap(collectedText);
    remap(edibleCollectedEffect);
    remap(effectParent);
    remap(bg);
    remap(collectParticle);
}

void BoxCollectionGameplayUI::UpdateCollectionProgress(std::shared_ptr<Engine::Sprite> pIcon, int collectedCount,
                                                       Engine::Transform* mouth) {
    if (collectedCount == 0) {
        gameObject()->SetActive(false);
        if (Engine::TextLabel* text = collectedText.Get()) text->SetText("0");
        return;
    }
    gameObject()->SetActive(true);
    if (Engine::Image* image = icon.Get()) image->SetSprite(pIcon);
    Engine::Image* original = edibleCollectedEffect.Get();
    Engine::RectTransform* parent = effectParent.Get();
    if (mouth == nullptr || original == nullptr || parent == nullptr) {
        if (Engine::TextLabel* text = collectedText.Get()) text->SetText(std::to_string(collectedCount));
        return;
    }
    Engine::Image* flying = Engine::Object::Instantiate(original, parent);
    flying->SetSprite(pIcon);
    Engine::RectTransform* rect = flying->rectTransform();
    Hud::PlaceAtScreenPointOf(rect, mouth->position());
    flying->gameObject()->SetActive(true);
    const int power = Engine::Random::Range(-600, 20);
    const Engine::Ref<BoxCollectionGameplayUI> self(this);
    const Engine::Ref<Engine::GameObject> go(flying->gameObject());
    Sdk::Tween::LocalJump(rect, Engine::Vector3::zero(), static_cast<float>(power), kFlight).OnComplete([self, go, collectedCount] {
        if (BoxCollectionGameplayUI* box = self.Get()) box->OnIconLanded(go.Get(), collectedCount);
        else if (Engine::GameObject* g = go.Get()) Engine::Object::Destroy(g);
    });
    if (Engine::Image* target = icon.Get())
        Sdk::Tween::SizeDelta(rect, target->rectTransform()->rect().size(), kFlight);
    if (Hud::QualityLevel() > 0) {
        rect->SetLocalScale(Engine::Vector3::zero());
        Sdk::Tween::Scale(rect, 1.0f, kFlight).SetEase(scaleEffectCurve);
    }
}

void BoxCollectionGameplayUI::OnIconLanded(Engine::GameObject* flying, int count) {
    Bounce(bg.Get());
    if (Engine::ParticleSystem* particle = collectParticle.Get()) particle->Play();
    if (Engine::TextLabel* text = collectedText.Get()) text->SetText(std::to_string(count));
    if (flying) Engine::Object::Destroy(flying);
}

// --- BlindBoxAnimation --------------------------------------------------------------------------------------

void BlindBoxAnimation::OnRemap(const Engine::RefRemap& remap) {
    remap(upper);
    remap(under);
    remap(middle);
    remap(upperPivot);
}

void BlindBoxAnimation::Init(int tier) {
    const std::shared_ptr<Engine::Sprite>* sprites[3][3] = {{&upperTier1, &underTier1, &middleTier1},
                                                            {&upperTier2, &underTier2, &middleTier2},
                                                            {&upperTier3, &underTier3, &middleTier3}};
    if (tier < 1 || tier > 3) return;
    const auto& set = sprites[tier - 1];
    if (Engine::Image* image = upper.Get()) image->SetSprite(*set[0]);
    if (Engine::Image* image = under.Get()) image->SetSprite(*set[1]);
    if (Engine::Image* image = middle.Get()) image->SetSprite(*set[2]);
}

void BlindBoxAnimation::OnEnable() { StartCoroutine(PlayLid()); }

Engine::IEnumerator BlindBoxAnimation::PlayLid() {
    co_yield Engine::WaitForSeconds(0.5f);
    if (Engine::Transform* lid = upperPivot.Get()) {
        Sdk::Tween::Tween open = Sdk::Tween::LocalRotate(lid, Engine::Vector3(0, 0, 110.0f), 0.3f);
        co_yield Engine::WaitForSeconds(0.3f);
        open.Kill(true);
    }
    co_yield Engine::WaitForSeconds(0.5f);
    if (Engine::Transform* lid = upperPivot.Get()) Sdk::Tween::LocalRotate(lid, Engine::Vector3::zero(), 0.3f);
}

// --- CanvasFollowObject -------------------------------------------------------------------------------------

void CanvasFollowObject::Start() { originalRot = Engine::Quaternion::Euler(Engine::Vector3(90.0f, 0.0f, 0.0f)); }

void CanvasFollowObject::LateUpdate() {
    Engine::Transform* target = targetTransform.Get();
    if (target == nullptr) {
        Engine::Object::Destroy(gameObject());
        return;
    }
    Engine::Vector3 position = target->position();
    position.y = 0.0001f;
    transform()->SetPositionAndRotation(position, originalRot);
}

// --- NoAdsDisabler ------------------------------------------------------------------------------------------

void NoAdsDisabler::Update() {
    const LiveOps::Data::PlayerData* player = PlayerRecord(playerModel);
    if (player && player->noAds) gameObject()->SetActive(false);
}

// --- UIButtonEffect -----------------------------------------------------------------------------------------

void UIButtonEffect::Start() {
    auto* button = GetComponent<Engine::Button>();
    if (button == nullptr) return;
    m_button = button;
    m_token = button->onClick.Add([this] { OnClick(); });
}

void UIButtonEffect::OnDestroy() {
    if (auto* button = static_cast<Engine::Button*>(m_button.Get())) button->onClick.Remove(m_token);
}

void UIButtonEffect::OnClick() {
    const AudioLibrary& library = audioLib ? *audioLib : AudioLibrary::Shared();
    const Engine::Camera* camera = Engine::Camera::main();
    AudioLibrary::PlayClipAtPoint(library.buttonTap, camera ? camera->transform()->position() : Engine::Vector3::zero(), 1.0f);
    if (!useGenericButtonEffect) return;
    Engine::Transform* t = transform();
    Tweens::Kill(t);
    const Engine::Ref<Engine::Transform> ref(t);
    const bool unscaled = deltaTimeIndependent;
    Sdk::Tween::Scale(t, 0.9f, 0.1f).SetUpdate(unscaled).OnComplete([ref, unscaled] {
        if (Engine::Transform* back = ref.Get()) Sdk::Tween::Scale(back, 1.0f, 0.1f).SetUpdate(unscaled);
    });
    const LiveOps::Data::PlayerData* player = PlayerRecord(playerModel);
    if (player && player->hapticOn) Engine::Haptics::Impact(Engine::HapticImpact::Light);
}

// --- ShopItemAllSkins ---------------------------------------------------------------------------------------

void ShopItemAllSkins::OnRemap(const Engine::RefRemap& remap) {
    remap(m_btnBuy);
    remap(m_txtName);
}

bool ShopItemAllSkins::AllSkinsOwned() const {
    const LiveOps::Config::DataConfigCollection* config = LiveOps::Config::DataConfigCollection::Instance();
    const auto item = config ? config->GetShopItem(m_packId) : std::nullopt;
    if (!item) return true;
    const LiveOps::Data::PlayerData* player = PlayerRecord(playerModel);
    for (const auto& reward : item->GetRewards()) {
        if (reward.rwType != LiveOps::IDs::RwType::r_Skin) continue;
        const bool owned = player && std::find(player->unlockedSkins.begin(), player->unlockedSkins.end(), reward.rwId) !=
                                         player->unlockedSkins.end();
        if (!owned) return false;
    }
    return true;
}

void ShopItemAllSkins::Start() {
    const LiveOps::Config::DataConfigCollection* config = LiveOps::Config::DataConfigCollection::Instance();
    const auto item = config ? config->GetShopItem(m_packId) : std::nullopt;
    if (!item) {
        Engine::Log::Error("Shop pack '" + Engine::Log::Escape(m_packId) + "' is not in the shop table; its item is hidden");
        gameObject()->SetActive(false);
        return;
    }
    if (Zandu::UI::SimpleTMPButton* buy = m_btnBuy.Get()) {
        std::optional<std::string> price;
        if (Zandu::Service::IAPManager* iap = Zandu::Service::IAPManager::Instance()) price = iap->GetProductLocalizedPrice(item->PackId());
        if (Engine::TextLabel* label = buy->Label())
            label->SetText(price && !price->empty() ? *price : "$" + Engine::NumberFormat::ToString(item->price));
        m_token = buy->onClick.Add([this] { OnBuy(); });
    }
    if (Engine::TextLabel* name = m_txtName.Get()) name->SetText(item->name);
    if (AllSkinsOwned()) gameObject()->SetActive(false);
}

void ShopItemAllSkins::OnDestroy() {
    if (Zandu::UI::SimpleTMPButton* buy = m_btnBuy.Get()) buy->onClick.Remove(m_token);
}

void ShopItemAllSkins::OnBuy() {
    const LiveOps::Config::DataConfigCollection* config = LiveOps::Config::DataConfigCollection::Instance();
    const auto item = config ? config->GetShopItem(m_packId) : std::nullopt;
    Zandu::Service::IAPManager* iap = Zandu::Service::IAPManager::Instance();
    if (!item || iap == nullptr) return;
    const Engine::Ref<ShopItemAllSkins> self(this);
    iap->Purchase(
        item->PackId(),
        [self](const auto&) {
            if (ShopItemAllSkins* shop = self.Get()) shop->OnPurchased();
        },
        {}, {}, m_placement);
    if (TrackerManager::instance) TrackerManager::instance->TrackButtonIAP(item->PackId());
}

void ShopItemAllSkins::OnPurchased() {
    const LiveOps::Config::DataConfigCollection* config = LiveOps::Config::DataConfigCollection::Instance();
    const auto item = config ? config->GetShopItem(m_packId) : std::nullopt;
    // The purchase service has granted the pack by its product id before this runs: claiming it here again
    // would grant it twice. What it held decides the popup.
    if (item) {
        const auto rewards = item->GetRewards();
        const bool notOnlySkins = std::any_of(rewards.begin(), rewards.end(), [](const auto& r) {
            return r.rwType != LiveOps::IDs::RwType::r_Skin;
        });
        if (notOnlySkins && showPopupReward) showPopupReward(rewards);
    }
    gameObject()->SetActive(false);
}

// --- Getsprite ----------------------------------------------------------------------------------------------

void Getsprite::OnRemap(const Engine::RefRemap& remap) { remap(listObj); }

void Getsprite::SetSprite() {
    for (const auto& edible : listObj) (void)edible;
}

} // namespace Quenza::Gulmora
