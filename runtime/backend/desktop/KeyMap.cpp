/*
 * Translates an SDL keycode into the game's own key number: letters, digits and function keys go
 * by their offset within a run, other keys one by one, and an unlisted key gives -1.
 */
#include <SDL.h>

#include "platform/input.h"
#include "runtime/backend/desktop/DesktopBackend.h"

namespace wh {

int desktopKeyCode(int sdlKey) {
    // SDL's printable keys already use the game's numbers (lower-case letters).
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) return KeyCode::A + (sdlKey - SDLK_a);
    // Relies on both sides numbering the digits consecutively: SDLK_7 is 7 above SDLK_0, so it
    // gives Alpha0 + 7. Keypad digits have other codes and end at -1.
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) return KeyCode::Alpha0 + (sdlKey - SDLK_0);
    if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12) return KeyCode::F1 + (sdlKey - SDLK_F1);
    switch (sdlKey) {
        case SDLK_SPACE:
            return KeyCode::Space;
        // Both Enter keys give one code, so callers cannot tell them apart.
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        // Punctuation also lands here; -1 must not be used as an index.
        default:
            return -1;
    }
}

}  // namespace wh
