#pragma once
// Player input as the game reads it: keys by code, the pointer (mouse), touches,
// and named axes and buttons. The keyboard and mouse of the desktop, the
// on-screen touch controls and scenario scripts all feed the same state.
//
// "Down" and "up" are edges of one frame: a press that arrives before frame N
// (between frames, or while the UI routes pointer events at the start of frame N)
// reads down during frame N only; a press and release between two frames read
// as both down and up in the next frame.
#include <string_view>

#include "platform/engine/math.h"

namespace wh {

/// Key codes (letters are their lower-case ASCII codes, digits '0'..'9').
namespace KeyCode {
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Return = 13;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int Alpha0 = 48;  ///< Alpha0 + d for digit d
inline constexpr int A = 97;       ///< A + i for the i-th letter, up to Z = 122
inline constexpr int D = 100;
inline constexpr int S = 115;
inline constexpr int W = 119;
inline constexpr int Z = 122;
inline constexpr int Delete = 127;
inline constexpr int UpArrow = 273;
inline constexpr int DownArrow = 274;
inline constexpr int RightArrow = 275;
inline constexpr int LeftArrow = 276;
inline constexpr int F1 = 282;  ///< F1 + i up to F12
inline constexpr int RightShift = 303;
inline constexpr int LeftShift = 304;
inline constexpr int RightControl = 305;
inline constexpr int LeftControl = 306;
inline constexpr int RightAlt = 307;
inline constexpr int LeftAlt = 308;
}  // namespace KeyCode

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen this frame.
struct Touch {
    int fingerId = 0;
    /// Pixels, origin bottom-left.
    Vec2 position{0, 0};
    /// Pixels moved since the last frame.
    Vec2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Stationary;
};

namespace Input {

/// True while the key with code is held.
bool getKey(int code);
/// True in the frame the key went down.
bool getKeyDown(int code);
/// True in the frame the key went up.
bool getKeyUp(int code);
/// True while any key or mouse button is held.
bool anyKey();
/// True in a frame where any key or mouse button went down.
bool anyKeyDown();

/// Pointer (mouse) position in pixels, origin bottom-left like screen space.
Vec2 mousePosition();
/// Mouse button 0 (left/primary), 1 (right), 2 (middle) held.
bool getMouseButton(int button);
/// True in the frame the mouse button went down.
bool getMouseButtonDown(int button);
/// True in the frame the mouse button went up.
bool getMouseButtonUp(int button);
/// Scroll wheel movement this frame (y: positive away from the player), in notches.
Vec2 mouseScrollDelta();

/// Fingers on the screen this frame.
int touchCount();
/// Finger i (0-based, below touchCount()); a default Touch when out of range.
Touch getTouch(int index);

/// A named axis, -1..1 for "Horizontal"/"Vertical" (keys ease in and out at 3 units
/// per second), pointer units for "Mouse X", "Mouse Y" (pixels x 0.1 this frame) and
/// "Mouse ScrollWheel" (notches x 0.1 this frame). A value set by the touch controls or
/// a script wins until it is released. An unknown axis reads 0.
float getAxis(std::string_view name);
/// As getAxis without easing: -1, 0 or 1 for keys.
float getAxisRaw(std::string_view name);
/// A named button held: "Fire1" (left ctrl, mouse 0), "Fire2" (left alt, mouse 1),
/// "Jump" (space), or any name fed by the touch controls or a script.
bool getButton(std::string_view name);
/// True in the frame the named button went down.
bool getButtonDown(std::string_view name);
/// True in the frame the named button went up.
bool getButtonUp(std::string_view name);

}  // namespace Input
}  // namespace wh
