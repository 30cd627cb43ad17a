#include "runtime/save_store/SqliteSaveStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/log.h"

namespace wh {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, int>>;

// Another process (a second copy of the game, a backup tool) may hold the write lock for a
// moment; wait a little rather than fail, but never long enough to stall the game for real.
constexpr int kBusyTimeoutMs = 100;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS keys(name TEXT PRIMARY KEY, value INTEGER NOT NULL)";
constexpr const char* kSelectAll = "SELECT name, value FROM keys";
constexpr const char* kUpsert =
    "INSERT INTO keys(name, value) VALUES(?1, ?2) "
    "ON CONFLICT(name) DO UPDATE SET value = excluded.value";

// Damaged files are moved aside and replaced; anything else (permissions, missing folder,
// I/O) means the location is unusable and the game falls back to memory.
enum class Outcome { Ok, Damaged, Unusable };

Outcome classify(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? Outcome::Damaged
                                                                 : Outcome::Unusable;
}

struct Opened {
    Outcome outcome = Outcome::Unusable;
    std::string reason;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    Entries entries;
};

Opened fail(sqlite3* db, Outcome outcome, std::string reason) {
    sqlite3_close(db);
    Opened o;
    o.outcome = outcome;
    o.reason = std::move(reason);
    return o;
}

Opened failWith(sqlite3* db, int rc) {
    std::string reason = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return fail(db, classify(rc), std::move(reason));
}

Opened openFile(const std::string& path) {
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(db, Outcome::Unusable, sqlite3_errstr(rc));
    sqlite3_extended_result_codes(db, 1);
    // SQLite quietly opens a write-protected file read-only; every save would then fail.
    if (sqlite3_db_readonly(db, "main") == 1) {
        return fail(db, Outcome::Unusable, "the file is read-only");
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Until the file is known to be sound, closing must not checkpoint or delete a -wal:
    // a damaged save is moved aside exactly as found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Checked before anything writes to the file (switching to WAL rewrites the header).
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return failWith(db, rc);
    rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        std::string verdict = text != nullptr ? text : "";
        sqlite3_finalize(check);
        if (verdict != "ok") return fail(db, Outcome::Damaged, verdict);
    } else {
        sqlite3_finalize(check);
        return failWith(db, rc);
    }

    sqlite3_stmt* mode = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &mode, nullptr);
    if (rc != SQLITE_OK) return failWith(db, rc);
    rc = sqlite3_step(mode);
    if (rc != SQLITE_ROW) {
        sqlite3_finalize(mode);
        return failWith(db, rc);
    }
    const auto* modeText = reinterpret_cast<const char*>(sqlite3_column_text(mode, 0));
    const std::string journal = modeText != nullptr ? modeText : "";
    sqlite3_finalize(mode);
    if (journal != "wal") {
        // Saves still persist, only a kill mid-write is less well guarded.
        Log::warning("Save file \"" + path + "\" cannot use a write-ahead log (journal mode " +
                     journal + ")");
    }

    // With WAL, NORMAL syncs at checkpoints only: a commit survives the game being killed,
    // which is what matters here, without paying an fsync per write.
    rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failWith(db, rc);
    rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failWith(db, rc);

    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(db, kSelectAll, -1, &select, nullptr);
    // A "keys" table of another shape is no save of ours: treat it like damage.
    if (rc != SQLITE_OK) {
        return fail(db, (rc & 0xff) == SQLITE_ERROR ? Outcome::Damaged : classify(rc),
                    sqlite3_errmsg(db));
    }
    Entries entries;
    int skipped = 0;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        const int size = sqlite3_column_bytes(select, 0);
        const sqlite3_int64 value = sqlite3_column_int64(select, 1);
        if (name == nullptr || value < INT_MIN || value > INT_MAX) {
            ++skipped;
            continue;
        }
        entries.emplace_back(std::string(name, std::size_t(size)), int(value));
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return failWith(db, rc);
    if (skipped > 0) {
        Log::warning("Save file \"" + path + "\": ignored " + std::to_string(skipped) +
                     " entries that are not 32-bit integers");
    }

    sqlite3_stmt* upsert = nullptr;
    rc = sqlite3_prepare_v3(db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    if (rc != SQLITE_OK) {
        return fail(db, (rc & 0xff) == SQLITE_ERROR ? Outcome::Damaged : classify(rc),
                    sqlite3_errmsg(db));
    }
    // Sound: a normal close may checkpoint and tidy up the -wal again.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    Opened o;
    o.outcome = Outcome::Ok;
    o.db = db;
    o.upsert = upsert;
    o.entries = std::move(entries);
    return o;
}

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
    return text;
}

// Renames path (and its -wal/-shm, which belong to it) to a free "<path>.corrupt-<UTC>" name.
// Never deletes anything: the player may want the old file back.
bool moveAside(const std::string& path, std::string& aside, std::string& error) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        error = "it is not a regular file";
        return false;
    }
    const std::string base = path + ".corrupt-" + utcStamp();
    aside = base;
    for (int n = 2; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    fs::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    // A -wal left next to a fresh file would be replayed into it, so failing to move one
    // makes the location unusable.
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string from = path + suffix;
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, aside + suffix, ec);
        if (ec) {
            error =
                "moved the file to \"" + aside + "\" but not its " + suffix + ": " + ec.message();
            return false;
        }
    }
    return true;
}

bool fallBackToMemory(const std::string& path, const std::string& reason) {
    Log::error("Cannot save to \"" + path + "\": " + reason);
    Log::warning("Progress will not be kept after the game closes: saving to memory only");
    return false;
}

}  // namespace

SqliteSaveStore::SqliteSaveStore(std::string path) : path_(std::move(path)) {
    open();
}

SqliteSaveStore::SqliteSaveStore() = default;

SqliteSaveStore::~SqliteSaveStore() {
    close();
}

bool SqliteSaveStore::open() {
    if (path_.empty())
        return fallBackToMemory(path_, "no save location is known (HOME is not set)");

    std::error_code ec;
    const fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (ec) {
        return fallBackToMemory(
            path_, "cannot create folder \"" + parent.string() + "\": " + ec.message());
    }
    if (fs::is_directory(path_, ec)) return fallBackToMemory(path_, "it is a folder, not a file");

    Opened o = openFile(path_);
    if (o.outcome == Outcome::Damaged) {
        std::string aside;
        std::string moveError;
        if (!moveAside(path_, aside, moveError)) {
            return fallBackToMemory(path_, "the file is damaged (" + o.reason +
                                               ") and could not be moved aside: " + moveError);
        }
        Log::error("Save file \"" + path_ + "\" is damaged (" + o.reason + "); moved it to \"" +
                   aside + "\" and started a fresh save");
        o = openFile(path_);
        if (o.outcome == Outcome::Damaged) o.outcome = Outcome::Unusable;
    }
    if (o.outcome != Outcome::Ok) return fallBackToMemory(path_, o.reason);

    db_ = o.db;
    upsert_ = o.upsert;
    cache_.reserve(o.entries.size());
    for (auto& [key, value] : o.entries)
        cache_.emplace(std::move(key), value);
    return true;
}

void SqliteSaveStore::close() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

int SqliteSaveStore::read(std::string_view key) const {
    const auto it = cache_.find(key);
    return it != cache_.end() ? it->second : 0;
}

bool SqliteSaveStore::has(std::string_view key) const {
    return cache_.find(key) != cache_.end();
}

std::vector<std::pair<std::string, int>> SqliteSaveStore::entries() const {
    std::vector<std::pair<std::string, int>> sorted(cache_.begin(), cache_.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

bool SqliteSaveStore::persist(std::string_view key, int value) {
    // A default-constructed string_view has a null data pointer, which SQLite would bind
    // as NULL rather than as the empty key.
    const char* text = key.data() != nullptr ? key.data() : "";
    sqlite3_bind_text(upsert_, 1, text, int(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, value);
    const int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return rc == SQLITE_DONE;
}

void SqliteSaveStore::write(std::string_view key, int value) {
    ++writeCount_;
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        // Games write the same counter every frame; an unchanged, already saved value
        // needs no disk write.
        if (it->second == value && !unsaved_.contains(key)) return;
        it->second = value;
    } else {
        cache_.emplace(std::string(key), value);
    }
    if (db_ == nullptr) return;

    if (!persist(key, value)) {
        // One line per run of failures: a full disk would otherwise log every frame.
        if (unsaved_.empty()) {
            Log::error("Could not save \"" + std::string(key) + "\" to \"" + path_ +
                       "\": " + sqlite3_errmsg(db_) + "; keeping it in memory for now");
        }
        if (!unsaved_.contains(key)) unsaved_.emplace(key);
        return;
    }
    if (unsaved_.empty()) return;

    // The disk works again: write what earlier failures left in memory only.
    if (auto done = unsaved_.find(key); done != unsaved_.end()) unsaved_.erase(done);
    for (auto pending = unsaved_.begin(); pending != unsaved_.end();) {
        pending = persist(*pending, read(*pending)) ? unsaved_.erase(pending) : std::next(pending);
    }
    if (unsaved_.empty()) Log::info("Saving to \"" + path_ + "\" works again");
}

std::string SqliteSaveStore::defaultPath() {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and would tie the save to
    // whatever folder the game was started from.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/wildhaul/save.db";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return std::string(home) + "/.local/share/wildhaul/save.db";
    }
    return {};
}

}  // namespace wh
