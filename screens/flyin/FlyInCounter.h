#pragma once

#include <memory>

namespace Engine {
class Image;
class Sprite;
class Transform;
} // namespace Engine

namespace Zandu::UI {
class PanelController;
}

namespace LiveOps::UI {

// What the reward fly-ins need of the counters they land on. The counters themselves live in the rooms of
// what the player sees (coin and lives counters, chest buttons, the collection bar); each implements the
// interface of its kind, and the effect manager finds them through it. A counter shows decreases at once
// and leaves increases to the fly-ins: its pending value is what the icons in the air are still bringing.

/// A counter that fly-ins bring up to a saved value piece by piece.
class IFlyInCounter {
public:
    virtual ~IFlyInCounter() = default;
    /// The number shown.
    virtual int CurrentValue() const = 0;
    /// The saved value the fly-ins in the air are bringing; 0 when none.
    virtual int ProcessingValue() const = 0;
    virtual void SetProcessingValue(int value) = 0;
    /// Shows `value` (a chest button also clears its pending value).
    virtual void SetValue(int value) = 0;
    /// Adds `value` to the number shown (an arriving share).
    virtual void AddValue(int value) = 0;
    /// Shows the saved value at once and clears the pending value.
    virtual void RefreshNow() = 0;
    /// The icon the fly-ins aim at (null: none).
    virtual Engine::Image* ImgIcon() const = 0;
};

/// The lives counter: lives, plus the infinite-lives time it shows with its own icon.
class ILivesCounter : public virtual IFlyInCounter {
public:
    /// Seconds of infinite lives shown.
    virtual int CurInfLiveDuration() const = 0;
    /// Seconds of infinite lives the fly-ins are bringing; 0 when none.
    virtual int ProcessingInfLiveDuration() const = 0;
    virtual void SetProcessingInfLiveDuration(int seconds) = 0;
    /// Shows `seconds` of infinite lives.
    virtual void SetInfDuration(int seconds) = 0;
};

/// A progress chest: its points fly in, and when full its chest flies out and opens.
class IChestCounter : public virtual IFlyInCounter {
public:
    /// Where the chest's point fly-ins start.
    virtual Engine::Transform* FxPosition() const = 0;
    /// The large chest picture that flies to the middle of the screen.
    virtual const std::shared_ptr<Engine::Sprite>& BigIcon() const = 0;
    /// Presses the chest: a full one is claimed and its reward popup opens. Answers the popup (or null).
    virtual Zandu::UI::PanelController* Open() = 0;
};

/// The collection bar: one item flies in at a time and the bar fills by itself afterwards.
class ICollectionCounter : public IFlyInCounter {
public:
    /// Whether the bar is still filling.
    virtual bool Processing() const = 0;
};

} // namespace LiveOps::UI
