#include "app/FreshSave.h"

#include <sqlite3.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <vector>

namespace wh::app {
namespace {
namespace fs = std::filesystem;

// What kind of thing is at p, for a refusal ("a directory"); empty for a regular file
// or nothing at all.
std::string notAFile(const fs::path& p) {
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(p, ec);
    if (ec || st.type() == fs::file_type::not_found || st.type() == fs::file_type::regular)
        return {};
    switch (st.type()) {
        case fs::file_type::directory:
            return "a directory";
        case fs::file_type::symlink:
            return "a symbolic link";
        case fs::file_type::block:
        case fs::file_type::character:
            return "a device";
        case fs::file_type::fifo:
            return "a pipe";
        case fs::file_type::socket:
            return "a socket";
        default:
            return "not a regular file";
    }
}

// Why the regular file at path is not this game's save, or empty when it is one.
std::string notASave(const std::string& path) {
    std::error_code ec;
    if (fs::file_size(path, ec) == 0 && !ec) return {};
    std::array<char, 16> head{};
    {
        std::ifstream in(path, std::ios::binary);
        if (!in.read(head.data(), head.size())) return "it is not an SQLite database";
    }
    if (std::string(head.data(), head.size()) != std::string("SQLite format 3\0", 16))
        return "it is not an SQLite database";
    // Read-only: looking must not change another program's file.
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::string why = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return "it cannot be opened (" + why + ")";
    }
    std::vector<std::string> tables;
    sqlite3_stmt* list = nullptr;
    int rc = sqlite3_prepare_v2(
        db,
        "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' "
        "ESCAPE '\\'",
        -1, &list, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(list)) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(list, 0);
        tables.emplace_back(name ? reinterpret_cast<const char*>(name) : "");
        rc = SQLITE_OK;
    }
    std::string why = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db);
    sqlite3_finalize(list);
    sqlite3_close(db);
    if (!why.empty()) return "its tables cannot be read (" + why + ")";
    if (tables == std::vector<std::string>{"keys"}) return {};
    std::string names;
    for (const std::string& t : tables)
        names += (names.empty() ? "" : ", ") + t;
    return tables.empty() ? "it is a database with no tables"
                          : "it is a database of other tables (" + names + ")";
}
}  // namespace

bool RemoveFreshSave(const std::string& path, std::string& error) {
    const std::string companions[] = {path + "-wal", path + "-shm"};
    for (const std::string& p : {path, companions[0], companions[1]})
        if (std::string kind = notAFile(p); !kind.empty()) {
            error = "--fresh-save removes only a save file, and " + p + " is " + kind +
                    ": nothing removed";
            return false;
        }
    std::error_code ec;
    const bool exists = fs::exists(fs::symlink_status(path, ec));
    if (exists) {
        if (std::string why = notASave(path); !why.empty()) {
            error = "--fresh-save removes only a save file, and " + path + " is not one: " + why +
                    "; nothing removed";
            return false;
        }
    }
    // Companions without their save are left from a save that is gone; a new save would
    // replay an old journal, so they go too.
    for (const std::string& p : {path, companions[0], companions[1]}) {
        fs::remove(p, ec);
        if (ec) {
            error = "--fresh-save cannot remove " + p + ": " + ec.message();
            return false;
        }
    }
    return true;
}

}  // namespace wh::app
