#pragma once
// --fresh-save: start as a fresh install by removing the save file and its journal
// companions (PATH-wal, PATH-shm). Only a file that is a save is removed: a directory,
// a device, a link or any file that is not this game's save is left untouched, and
// nothing at all is removed then.
#include <string>

namespace wh::app {

/// Removes the save at path and its companions; true when they are gone (or never
/// existed). False with error set (one line naming path) and nothing removed when path
/// or a companion is not a regular file, or path is not this game's save: a save is an
/// empty file, or an SQLite database whose only table is the game's keys table.
bool RemoveFreshSave(const std::string& path, std::string& error);

}  // namespace wh::app
