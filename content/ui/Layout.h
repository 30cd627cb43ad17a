#pragma once
// Layout helpers for the menu and loading screens: every screen is laid out for a
// 1280×720 reference canvas with the origin at the parent's centre, so a button, its
// label and what it does fit on one line of scene code.
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui.h"

namespace wh::content::layout {

/// Reference resolution of every screen canvas, in canvas units.
inline constexpr Vec2 kReference{1280, 720};

/// Colours of the menu, r g b a 0..1.
namespace colors {
inline constexpr Vec4 kBackdrop{0.07f, 0.09f, 0.08f, 1};
inline constexpr Vec4 kPanel{0.08f, 0.11f, 0.1f, 0.86f};
inline constexpr Vec4 kModal{0.02f, 0.03f, 0.03f, 0.92f};
inline constexpr Vec4 kButton{0.85f, 0.55f, 0.12f, 1};
inline constexpr Vec4 kButtonQuiet{0.28f, 0.34f, 0.3f, 1};
inline constexpr Vec4 kBarTrack{0.15f, 0.17f, 0.16f, 1};
inline constexpr Vec4 kBarFill{0.96f, 0.76f, 0.2f, 1};
inline constexpr Vec4 kLock{0.1f, 0.1f, 0.1f, 0.78f};
inline constexpr Vec4 kHighlight{1.0f, 0.92f, 0.35f, 0.55f};
inline constexpr Vec4 kText{0.96f, 0.95f, 0.9f, 1};
}  // namespace colors

/// A root screen canvas on the 1280×720 reference, matching width and height equally.
Canvas& ScreenCanvas(std::string name, int sortingOrder = 0);

/// Stretches element over its whole parent (anchors 0..1, no margin).
void Stretch(RectTransform& element);

/// A full-parent panel with a coloured background; shown sets its starting activity.
GameObject& Panel(Transform& parent, std::string name, bool shown, Vec4 color = colors::kPanel);

/// A centred box of size canvas units at position (from the parent's centre), drawn as
/// a coloured rectangle; for dialogs and groups.
GameObject& Box(Transform& parent, std::string name, Vec2 size, Vec2 position,
                Vec4 color = colors::kPanel);

/// A text label of fontSize canvas units, centred in its rectangle.
Text& Label(Transform& parent, std::string name, std::string text, Vec2 size, Vec2 position,
            int fontSize = 28);

/// A labelled button whose click calls Method on target with the fixed argument.
template <auto Method, class T>
Button& ActionButton(Transform& parent, std::string name, std::string label, Vec2 size,
                     Vec2 position, const Ref<T>& target, MessageArg arg = {}) {
    Button& b = ui::MakeButton(parent, std::move(name), std::move(label), size, position);
    b.onClick.add<Method>(target, std::move(arg));
    return b;
}

/// A labelled button with no action yet (the caller adds to onClick).
Button& PlainButton(Transform& parent, std::string name, std::string label, Vec2 size,
                    Vec2 position);

/// A horizontal bar: a track image with a child "Fill" image of type Filled that starts at
/// fill (0..1). Returns the fill image, the one scripts drive.
Image& FillBar(Transform& parent, std::string name, Vec2 size, Vec2 position, float fill = 0,
               Vec4 fillColor = colors::kBarFill);

/// A picture-only child drawing a built-in icon on a see-through square (the pointer
/// passes through it), size and position in parent units.
Image& IconMark(Transform& parent, std::string name, Icon icon, Vec2 size, Vec2 position,
                Vec4 color = {1, 1, 1, 1});

/// Puts icon (a child "Icon", pointer passing through) at the left of button and moves
/// its label into the room to the icon's right; the label text stays as it was.
Image& IconOnButton(Button& button, Icon icon, Vec4 color = {1, 1, 1, 1});

/// A round gauge: a dark disc with a round radial fill over it (the Image scripts drive,
/// fill starting at 0, filling clockwise from the top) and a smaller dark disc in the
/// middle that makes the fill a ring; the returned fill carries the backing colour.
Image& RoundGauge(Transform& parent, std::string name, float diameter, Vec2 position,
                  Vec4 fillColor = colors::kBarFill);

/// Pins the elements near the sides of a full-screen parent to those sides, so on a
/// window wider or taller than 16:9 a HUD's corner controls stay in the corners. An
/// element lying wholly in the outer 30 % of the reference width (or height) on one
/// side gets its anchor on that side, keeping its place on the 1280 x 720 reference;
/// elements nearer the middle stay centred. Children that stretch over the parent are
/// searched too; other elements carry their children with them. Subtrees in keep stay
/// as they are (a centred sight and its surround).
void PinToEdges(Transform& parent, const std::vector<const Transform*>& keep = {});

/// Centre of cell index in a grid of columns, cells of pitch canvas units, first cell's
/// centre at first; rows go downwards.
Vec2 GridCell(int index, int columns, Vec2 pitch, Vec2 first);

}  // namespace wh::content::layout
