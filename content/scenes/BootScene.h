#pragma once
// The boot scene (build index 0): title, the timed loading bar that brings up the
// menu, and the background music's first home. Every return to the menu passes here.
namespace wh::content {

/// Builds the boot scene's objects.
void buildBoot();

}  // namespace wh::content
