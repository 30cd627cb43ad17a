#pragma once
// Draws the UI canvases of the current Application into an ImGui draw list: images
// as coloured quads (with their fill), texts in ImGui's default font scaled to their
// size, and the hover, pressed and disabled tints of buttons.
#include <string>

#include "platform/ui.h"

struct ImDrawList;

namespace wh {

class UiRenderer {
public:
    /// Draws every canvas, bottom first, into list. The game area is width x height
    /// pixels with its top-left corner at (left, top) of the list's space.
    static void draw(ImDrawList& list, float left, float top, int width, int height);

    /// The tint a button's graphic gets: 1 normal, below 1 hovered, pressed or
    /// disabled (rgb factor; disabled also halves alpha in the returned w).
    static Vec4 buttonTint(const Graphic& graphic);
};

}  // namespace wh
