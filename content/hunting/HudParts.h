#pragma once
// Shared pieces of the hunting HUD builders (the gameplay HUD and the panels).
#include <string>

#include "content/hunting/HuntingHud.h"
#include "content/ui/Layout.h"

namespace wh::content::hunting::hudparts {

/// Size of a dialog button, canvas units.
inline constexpr Vec2 kButton{240, 64};
/// Size of a small square button ("<", ">").
inline constexpr Vec2 kSmall{96, 64};

/// A see-through element covering its parent, for grouping.
GameObject& Group(Transform& parent, std::string name);
/// A picture the pointer passes through (overlays, marks).
Image& Mark(Transform& parent, std::string name, Vec2 size, Vec2 position, Vec4 color);
/// A label the pointer passes through.
Text& Caption(Transform& parent, std::string name, std::string text, Vec2 size, Vec2 position,
              int fontSize);
/// A dialog box centred in a full-screen panel, with a title; returns the box.
Transform& Dialog(GameObject& panel, const std::string& title, Vec2 size = {760, 540});

/// The pause, complete, failed and wasted panels, wired to the controller and the score
/// keeper. The pause panel is built last so it draws over the result panels.
void BuildPanels(Transform& canvas, const HudTargets& t, HuntingHud& out);

}  // namespace wh::content::hunting::hudparts
