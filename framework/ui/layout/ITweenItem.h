#pragma once

namespace Zandu::UI {

/// Implemented by a child component that wants to know when a tweened arrangement of its container moves it.
class ITweenItem {
public:
    virtual ~ITweenItem() = default;
    virtual void OnStart() = 0;
    virtual void OnFinish() = 0;
};

} // namespace Zandu::UI
