#pragma once

namespace Engine {

/// A keyboard key or a mouse button. Letters and digits carry their ASCII codes.
enum class KeyCode : int {
    None = 0,        ///< no key
    Backspace = 8,   ///< backspace
    Tab = 9,         ///< tab
    Return = 13,     ///< return / enter
    Escape = 27,     ///< escape (also the Android back key)
    Space = 32,      ///< space bar
    Comma = 44,      ///< ','
    Minus = 45,      ///< '-'
    Period = 46,     ///< '.'
    Slash = 47,      ///< '/'
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9, ///< digit row
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,  ///< letters
    Delete = 127,    ///< delete
    UpArrow = 273,   ///< arrow up
    DownArrow,       ///< arrow down
    RightArrow,      ///< arrow right
    LeftArrow,       ///< arrow left
    Insert,          ///< insert
    Home,            ///< home
    End,             ///< end
    PageUp,          ///< page up
    PageDown,        ///< page down
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, ///< function keys
    RightShift = 303, ///< right shift
    LeftShift,        ///< left shift
    RightControl,     ///< right control
    LeftControl,      ///< left control
    RightAlt,         ///< right alt
    LeftAlt,          ///< left alt
    Mouse0 = 323,     ///< left mouse button
    Mouse1,           ///< right mouse button
    Mouse2,           ///< middle mouse button
};

/// Number of key slots tracked by the input state (every KeyCode is below it).
inline constexpr int kKeyCodeCount = 330;

} // namespace Engine
