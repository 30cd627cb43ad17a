#pragma once
// The persistent integer key-value store that holds all progress.
#include <string_view>

namespace wh {

/// Game-facing access to the running Application's store.
class SaveStore {
public:
    /// The integer stored under key (case-sensitive, byte-exact), 0 when absent.
    static int ReadInt(std::string_view key);
    /// Stores value under key; visible at once and persisted before returning.
    static void WriteInt(std::string_view key, int value);
    /// True when key was ever written.
    static bool HasKey(std::string_view key);
};

}  // namespace wh
