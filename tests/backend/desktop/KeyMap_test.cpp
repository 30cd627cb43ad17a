/*
 * Runs a table of SDL keycodes through desktopKeyCode and compares each result with the number the
 * game uses for that key.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/input.h"
#include "runtime/backend/desktop/DesktopBackend.h"

namespace wh::test {
namespace {

TEST(DesktopKeys, MapToGameKeyCodes) {
    struct Case {
        int sdl;
        int game;
    };
    // Letters, digits and Space keep SDL's own value, both Enter keys share 13, right Shift sits
    // one below left, and -1 marks a key without a game code.
    const Case cases[] = {
        {SDLK_a, 97},           {SDLK_d, 100},       {SDLK_z, 122},     {SDLK_SPACE, 32},
        {SDLK_LSHIFT, 304},     {SDLK_RSHIFT, 303},  {SDLK_ESCAPE, 27}, {SDLK_RETURN, 13},
        {SDLK_KP_ENTER, 13},    {SDLK_UP, 273},      {SDLK_DOWN, 274},  {SDLK_RIGHT, 275},
        {SDLK_LEFT, 276},       {SDLK_0, 48},        {SDLK_9, 57},      {SDLK_F1, 282},
        {SDLK_F12, 293},        {SDLK_BACKSPACE, 8}, {SDLK_LCTRL, 306}, {SDLK_CAPSLOCK, -1},
        {SDLK_PRINTSCREEN, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(desktopKeyCode(c.sdl), c.game) << SDL_GetKeyName(c.sdl);
}

}  // namespace
}  // namespace wh::test
