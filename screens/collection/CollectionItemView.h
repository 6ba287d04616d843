#pragma once

#include <memory>
#include <optional>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "framework/runtime/EventDispatcher.h"
#include "liveops/config/ConfigRecords.h"

namespace Engine {
class GameObject;
class Image;
class Sprite;
class TextLabel;
} // namespace Engine

namespace LiveOps::Data {
class QuestsModel;
}

namespace LiveOps::UI {

/// One milestone of the collection panel's list: its number, its reward, and its state against the record's
/// current milestone (locked ahead, activated from the current one on, completed behind it, the glow on the
/// current one). The last milestone's reward sits on a background of its own.
class CollectionItemView : public Engine::Cloneable<CollectionItemView, Engine::MonoBehaviour> {
public:
    Data::QuestsModel* m_questsModel = nullptr;          ///< the quest model (the save collection's when null)
    Engine::Ref<Engine::GameObject> m_goActivated;       ///< shown from the current milestone on
    Engine::Ref<Engine::GameObject> m_goCompleted;       ///< shown once the milestone is claimed
    Engine::Ref<Engine::GameObject> m_goLock;            ///< shown while the milestone is ahead
    Engine::Ref<Engine::TextLabel> m_txtLevel;           ///< the milestone number
    Engine::Ref<Engine::Image> m_imgRwIcon;              ///< the reward's icon
    Engine::Ref<Engine::TextLabel> m_txtRwValue;         ///< the reward's value
    Engine::Ref<Engine::Image> m_availableEffect;        ///< the glow of the current milestone
    Engine::Ref<Engine::Image> m_imgRwBg;                ///< the reward's background
    std::shared_ptr<Engine::Sprite> m_sptFinalRwBg;      ///< the background of the last milestone's reward

    CollectionItemView() = default;
    CollectionItemView(const CollectionItemView& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    /// Shows milestone `config`.
    void Init(const Config::CollectionMilestoneConfig& config);
    /// Redraws the state objects from the record; nothing without a milestone.
    void Refresh();
    /// Turns the glow's drawing on or off (the panel turns it off outside the visible list).
    void SetVisibility(bool visible);
    const std::optional<Config::CollectionMilestoneConfig>& Config() const { return m_config; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Data::QuestsModel* Model() const;

    std::optional<Config::CollectionMilestoneConfig> m_config;
    std::shared_ptr<Engine::Sprite> m_sptRwBg; // the background of every other milestone
    bool m_bgKept = false;
    Zandu::EventSubscription m_updated;
};

} // namespace LiveOps::UI
