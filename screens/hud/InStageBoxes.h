#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/AnimationCurve.h"
#include "liveops/config/ConfigRecords.h"

namespace Engine {
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class Sprite;
class TextLabel;
class Transform;
} // namespace Engine

namespace LiveOps::Data {
class PlayerModel;
} // namespace LiveOps::Data

namespace Zandu::UI {
class SimpleTMPButton;
}

namespace Quenza::Gulmora {

class AudioLibrary;
class Edible;

/// A HUD counter (collection item or coins): shows the icon and count, and flies the swallowed item's icon
/// from the hole's mouth into the box; the count changes when that icon lands.
class BoxCollectionGameplayUI : public Engine::Cloneable<BoxCollectionGameplayUI, Engine::MonoBehaviour> {
public:
    /// Seconds of an icon's flight.
    static constexpr float kFlight = 0.89f;

    Engine::Ref<Engine::Image> icon;                  ///< the item's icon in the box
    Engine::Ref<Engine::TextLabel> collectedText;     ///< the count
    Engine::Ref<Engine::Image> edibleCollectedEffect; ///< template of the flying icon (inactive)
    Engine::Ref<Engine::RectTransform> effectParent;  ///< where flying icons live; they land at its origin
    Engine::Ref<Engine::Image> bg;                    ///< the box's back, bounced when an icon lands
    Engine::Ref<Engine::ParticleSystem> collectParticle; ///< played when an icon lands
    Engine::AnimationCurve scaleEffectCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1); ///< the icon's growth

    /// Count 0 hides the box (text "0"); else shows it with `pIcon`, and flies an icon from `mouth` when given
    /// (the text changes when it lands) or sets the text at once without one.
    void UpdateCollectionProgress(std::shared_ptr<Engine::Sprite> pIcon, int collectedCount, Engine::Transform* mouth);

    void OnRemap(const Engine::RefRemap& remap) override;

private:
    void OnIconLanded(Engine::GameObject* flying, int count);
};

/// The win-streak bonus box: its art by tier, and the lid that opens and closes once when it shows.
class BlindBoxAnimation : public Engine::Cloneable<BlindBoxAnimation, Engine::MonoBehaviour> {
public:
    std::shared_ptr<Engine::Sprite> upperTier1, upperTier2, upperTier3;
    std::shared_ptr<Engine::Sprite> underTier1, underTier2, underTier3;
    std::shared_ptr<Engine::Sprite> middleTier1, middleTier2, middleTier3;
    Engine::Ref<Engine::Image> upper, under, middle;
    Engine::Ref<Engine::Transform> upperPivot; ///< the lid's hinge

    /// Tier 1, 2 or 3 takes that tier's sprites; any other tier changes nothing.
    void Init(int tier);

    void OnRemap(const Engine::RefRemap& remap) override;

protected:
    void OnEnable() override;

private:
    Engine::IEnumerator PlayLid();
};

/// Keeps a world-space canvas lying flat on the ground under `targetTransform`; destroys itself once the
/// target is gone.
class CanvasFollowObject : public Engine::Cloneable<CanvasFollowObject, Engine::MonoBehaviour> {
public:
    Engine::Ref<Engine::Transform> targetTransform;
    Engine::Quaternion originalRot = Engine::Quaternion::identity();

    void OnRemap(const Engine::RefRemap& remap) override { remap(targetTransform); }

protected:
    void Start() override;
    void LateUpdate() override;
};

/// Hides its object once the player owns ad removal.
class NoAdsDisabler : public Engine::Cloneable<NoAdsDisabler, Engine::MonoBehaviour> {
public:
    /// The player's model (none: the shared save data's).
    LiveOps::Data::PlayerModel* playerModel = nullptr;

protected:
    void Update() override;
};

/// Click sound, press bounce and a light haptic for the button on its object.
class UIButtonEffect : public Engine::Cloneable<UIButtonEffect, Engine::MonoBehaviour> {
public:
    AudioLibrary* audioLib = nullptr;      ///< the clips (none: the shared library)
    bool useGenericButtonEffect = true;    ///< bounce and haptic as well as the sound
    bool deltaTimeIndependent = true;      ///< the bounce runs on unscaled time
    LiveOps::Data::PlayerModel* playerModel = nullptr; ///< haptics setting (none: the shared save data's)

    void OnClick();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Component> m_button;
    int m_token = 0;
};

/// A store pack that sells every skin of its pack; hidden once they are all owned.
class ShopItemAllSkins : public Engine::Cloneable<ShopItemAllSkins, Engine::MonoBehaviour> {
public:
    std::string m_placement;                 ///< the purchase placement
    std::string m_packId;                    ///< the shop item's id
    Engine::Ref<Zandu::UI::SimpleTMPButton> m_btnBuy;
    Engine::Ref<Engine::TextLabel> m_txtName;
    LiveOps::Data::PlayerModel* playerModel = nullptr; ///< owned skins (none: the shared save data's)
    /// Shows the reward popup for non-skin rewards (the hub's; none: nothing is shown).
    std::function<void(const std::vector<LiveOps::Config::RewardConfig>&)> showPopupReward;

    /// Whether every skin among the item's rewards is unlocked (also when it has none).
    bool AllSkinsOwned() const;
    /// Starts the store purchase and logs the button.
    void OnBuy();
    /// A successful purchase: claim, popup for non-skin rewards, hide.
    void OnPurchased();

    void OnRemap(const Engine::RefRemap& remap) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    int m_token = 0;
};

/// Holds a list of edibles and one of sprites; `SetSprite` walks the first and changes nothing.
class Getsprite : public Engine::Cloneable<Getsprite, Engine::MonoBehaviour> {
public:
    std::vector<Engine::Ref<Edible>> listObj;
    std::vector<std::shared_ptr<Engine::Sprite>> sp;
    void SetSprite();
    void OnRemap(const Engine::RefRemap& remap) override;
};

} // namespace Quenza::Gulmora
