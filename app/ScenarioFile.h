#pragma once
// Reading a scenario file the player or CI names: only a readable file of text up to
// the script size limit is read, so a directory, a device that never ends
// (/dev/zero) or a huge file is refused with one line instead of being read whole.
#include <string>

namespace wh::app {

/// Reads the file at path into text; false with error set (one line naming path) when
/// it is a directory, cannot be read, or holds more than the scenario size limit
/// (1 MiB), in which case no more than the limit and one byte is read.
bool ReadScenarioFile(const std::string& path, std::string& text, std::string& error);

}  // namespace wh::app
