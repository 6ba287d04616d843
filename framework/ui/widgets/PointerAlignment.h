#pragma once

namespace Zandu::UI {

/// The side of a target control on which a hint's arrow or message box sits.
enum class PointerAlignment {
    TopLeft = 0,
    Top = 1,
    TopRight = 2,
    Left = 3,
    Center = 4,
    Right = 5,
    BotLeft = 6,
    Bot = 7,
    BotRight = 8,
};

} // namespace Zandu::UI
