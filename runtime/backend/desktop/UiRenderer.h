#pragma once
// Draws the UI canvases of the current Application into an ImGui draw list: images
// as coloured quads or discs (with their fill and a gauge's backing) and their
// built-in vector icons, texts in TrueType faces baked at their drawn size (with a
// dark outline so light text reads over the 3D view), and the hover, pressed and
// disabled tints of buttons.
#include <string>
#include <vector>

#include "platform/ui.h"

struct ImDrawList;

namespace wh {

class FontBook;

class UiRenderer {
public:
    /// Draws every canvas, bottom first, into list. The game area is width x height
    /// pixels with its top-left corner at (left, top) of the list's space.
    /// fonts gives the faces per drawn size; without it texts use ImGui's current font.
    static void draw(ImDrawList& list, float left, float top, int width, int height,
                     FontBook* fonts = nullptr);

    /// Width in pixels of the dark outline drawn on every side of text drawn
    /// pixelSize tall (0: none); dark text gets none, it sits on light backgrounds.
    static float textShadowOffset(float pixelSize, Vec4 color);
    /// Pixel sizes of every text on a canvas (hidden ones too) at the canvases'
    /// current scale, ascending, each once: what the font atlas must hold.
    static std::vector<float> textSizesInUse();

    /// The tint a button's graphic gets: 1 normal, below 1 hovered, pressed or
    /// disabled (rgb factor; disabled also halves alpha in the returned w).
    static Vec4 buttonTint(const Graphic& graphic);

    /// How a graphic shows as a button: None when it is no button's face; Selected
    /// (chosen) before Disabled before Pressed before Hovered before Normal.
    enum class ButtonLook { None, Normal, Hovered, Pressed, Disabled, Selected };
    static ButtonLook buttonLook(const Graphic& graphic);
    /// The face colour of a button whose own colour is base, drawn in look: a plain
    /// white face takes the game's amber palette (green when chosen, grey when
    /// disabled); any other colour is lightened, darkened or faded by the look.
    static Vec4 buttonFace(Vec4 base, ButtonLook look);
};

}  // namespace wh
