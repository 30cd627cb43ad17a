#pragma once
// Facts about the device and the few things the game asks of it.
#include <string>
#include <string_view>

namespace wh::Device {

/// Installed memory in MB (set by the runner or a scenario's "set memory").
int memoryMB();
/// True when the network can be reached.
bool networkReachable();
/// Screen size in pixels.
int screenWidth();
int screenHeight();
/// The engine's quality level index (0 lowest).
int qualityLevel();
void setQualityLevel(int level);
/// Cursor lock and visibility (desktop: captures the mouse for looking).
bool cursorLocked();
void setCursorLocked(bool locked);
bool cursorVisible();
void setCursorVisible(bool visible);
/// Opens an address (store page) with the platform's opener; the address is passed
/// as one argument and never through a shell.
void openURL(std::string_view address);
/// Asks the application to quit after this frame.
void quit();

}  // namespace wh::Device
