#include "runtime/save_store/SqliteSaveStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <system_error>

#include "platform/log.h"
#include "runtime/save_store/SaveSyncWorker.h"

namespace wh {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, int>>;
using KeyMap = std::map<std::string, int, std::less<>>;

// While the save opens another process (a second copy of the game, a backup tool) may hold
// the write lock for a moment; wait a little rather than fail.
constexpr int kOpenBusyTimeoutMs = 100;
// Once running, the game's thread barely waits: a write that meets another program's lock
// is queued and the worker thread retries it, so the frame never stalls for long.
constexpr int kWriteBusyTimeoutMs = 10;
// Marks a file as this game's save ("WHS1"), so a database of another program is told
// apart even when it happens to hold a table of the same name.
constexpr int kApplicationId = 0x57485331;
// A failure line lists at most this many keys; the rest are counted.
constexpr std::size_t kMaxKeysNamed = 50;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS keys(name TEXT PRIMARY KEY, value INTEGER NOT NULL)";
constexpr const char* kUpsert =
    "INSERT INTO keys(name, value) VALUES(?1, ?2) "
    "ON CONFLICT(name) DO UPDATE SET value = excluded.value";

// Damaged files are moved aside and replaced; a database of another program is left
// alone; anything else (permissions, missing folder, I/O) means the location is unusable.
// Either way but Ok and Damaged, the game falls back to memory.
enum class Outcome { Ok, Damaged, Foreign, Unusable };

bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

Outcome classify(int rc) {
    return isDamage(rc) ? Outcome::Damaged : Outcome::Unusable;
}

struct Opened {
    Outcome outcome = Outcome::Unusable;
    std::string reason;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    Entries entries;
};

Opened fail(sqlite3* db, Outcome outcome, std::string reason, Entries salvaged = {}) {
    sqlite3_close(db);
    Opened o;
    o.outcome = outcome;
    o.reason = std::move(reason);
    o.entries = std::move(salvaged);
    return o;
}

Opened failWith(sqlite3* db, int rc) {
    std::string reason = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return fail(db, classify(rc), std::move(reason));
}

std::string columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text != nullptr ? std::string(text, std::size_t(sqlite3_column_bytes(stmt, column)))
                           : std::string();
}

// Keys may hold any byte; a log line must stay one readable line.
std::string printable(std::string_view key) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (const char c : key) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

// Keys whose stored value is no 32-bit integer, with what they hold instead.
using BadKeys = std::map<std::string, std::string>;

// Reads rows of the keys table into out until the scan ends; returns SQLITE_DONE, or the
// code that stopped it (what was read before the fault is kept).
int scanKeys(sqlite3* db, const char* sql, KeyMap& out, BadKeys& bad) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &select, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        if (sqlite3_column_type(select, 0) == SQLITE_NULL) {
            bad.emplace("", "an entry without a name");
            continue;
        }
        // Asked before the text is read: reading converts the value and its type with it.
        const int nameType = sqlite3_column_type(select, 0);
        std::string name = columnText(select, 0);
        // The game writes names as text; a name stored as bytes would never match one.
        if (nameType != SQLITE_TEXT) {
            bad.emplace(std::move(name), "a value under a name that is not text");
            continue;
        }
        switch (sqlite3_column_type(select, 1)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 value = sqlite3_column_int64(select, 1);
                if (value < INT_MIN || value > INT_MAX) {
                    bad.emplace(std::move(name),
                                std::to_string(value) + ", outside the 32-bit range");
                } else {
                    out.insert_or_assign(std::move(name), int(value));
                }
                break;
            }
            case SQLITE_FLOAT:
                bad.emplace(std::move(name), "a real number");
                break;
            case SQLITE_TEXT:
                bad.emplace(std::move(name), "text");
                break;
            case SQLITE_BLOB:
                bad.emplace(std::move(name), "raw bytes");
                break;
            default:
                bad.emplace(std::move(name), "no value");
                break;
        }
    }
    sqlite3_finalize(select);
    return rc;
}

void warnBadKeys(const std::string& path, const BadKeys& bad) {
    for (const auto& [name, what] : bad) {
        Log::warning("Save file \"" + path + "\": key \"" + printable(name) + "\" holds " + what +
                     ", not a whole number; reading it as absent");
    }
}

// Every key of a damaged file that can still be read: the table is walked from both ends,
// so one bad page costs only the keys on it.
Entries salvage(sqlite3* db, const std::string& path) {
    KeyMap found;
    BadKeys bad;
    scanKeys(db, "SELECT name, value FROM keys", found, bad);
    scanKeys(db, "SELECT name, value FROM keys ORDER BY rowid DESC", found, bad);
    for (const auto& entry : found)
        bad.erase(entry.first);
    warnBadKeys(path, bad);
    return {found.begin(), found.end()};
}

// An integrity report is many lines; the first problem, on one line, says enough.
std::string firstProblem(std::string report) {
    constexpr std::string_view kPrefix = "*** in database main ***";
    if (report.starts_with(kPrefix)) report.erase(0, kPrefix.size());
    std::replace(report.begin(), report.end(), '\n', ' ');
    const auto first = report.find_first_not_of(' ');
    return first == std::string::npos ? "the integrity check failed" : report.substr(first);
}

// Runs a one-row pragma; returns SQLITE_ROW with its first column in text.
int pragmaText(sqlite3* db, const char* sql, std::string& text) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) text = columnText(stmt, 0);
    sqlite3_finalize(stmt);
    return rc;
}

std::string quotedList(const std::vector<std::string>& names) {
    std::string list;
    for (std::size_t i = 0; i < names.size() && i < kMaxKeysNamed; ++i) {
        if (i > 0) list += ", ";
        list += '"';
        list += printable(names[i]);
        list += '"';
    }
    if (names.size() > kMaxKeysNamed) {
        list += " and " + std::to_string(names.size() - kMaxKeysNamed) + " more";
    }
    return list;
}

// Why the file is not one of our saves, or empty when it is one (or holds nothing yet).
// Sets hasTable when the keys table exists.
int foreignReason(sqlite3* db, std::string& reason, bool& hasTable) {
    sqlite3_stmt* schema = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT type, name FROM sqlite_schema ORDER BY name", -1,
                                &schema, nullptr);
    if (rc != SQLITE_OK) return rc;
    std::vector<std::string> strangers;
    hasTable = false;
    while ((rc = sqlite3_step(schema)) == SQLITE_ROW) {
        const std::string type = columnText(schema, 0);
        const std::string name = columnText(schema, 1);
        if (type == "table" && name == "keys") {
            hasTable = true;
        } else if (!(type == "index" && name == "sqlite_autoindex_keys_1")) {
            strangers.push_back(name);
        }
    }
    sqlite3_finalize(schema);
    if (rc != SQLITE_DONE) return rc;
    if (!strangers.empty()) {
        reason = "it holds " + quotedList(strangers) + ", so it is no save of this game";
        return SQLITE_OK;
    }

    std::string id;
    rc = pragmaText(db, "PRAGMA application_id", id);
    if (rc != SQLITE_ROW) return rc;
    if (id != "0" && id != std::to_string(kApplicationId)) {
        reason = "it belongs to another program (application id " + id + ")";
        return SQLITE_OK;
    }
    if (!hasTable) return SQLITE_OK;

    sqlite3_stmt* columns = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('keys')",
                            -1, &columns, nullptr);
    if (rc != SQLITE_OK) return rc;
    std::string shape;
    while ((rc = sqlite3_step(columns)) == SQLITE_ROW) {
        shape += columnText(columns, 0) + " " + columnText(columns, 1) + " " +
                 columnText(columns, 2) + " " + columnText(columns, 3) + ";";
    }
    sqlite3_finalize(columns);
    if (rc != SQLITE_DONE) return rc;
    if (shape != "name TEXT 0 1;value INTEGER 1 0;") {
        reason = "its \"keys\" table has another shape, so it is no save of this game";
    }
    return SQLITE_OK;
}

Opened openFile(const std::string& path) {
    std::error_code ec;
    // A database of another program must be left as found, side files included.
    const bool hadWal = fs::exists(path + "-wal", ec);
    const bool hadShm = fs::exists(path + "-shm", ec);

    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(db, Outcome::Unusable, sqlite3_errstr(rc));
    sqlite3_extended_result_codes(db, 1);
    // SQLite quietly opens a write-protected file read-only; every save would then fail.
    if (sqlite3_db_readonly(db, "main") == 1) {
        return fail(db, Outcome::Unusable, "the file is read-only");
    }
    sqlite3_busy_timeout(db, kOpenBusyTimeoutMs);
    // Until the file is known to be a sound save, closing must not checkpoint or delete a
    // -wal: a damaged save is moved aside exactly as found, a foreign one left alone.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Reading a file in WAL mode creates its side files; a file we do not keep gets them
    // removed again (with nothing written, a new -wal is empty).
    const auto leave = [&](Outcome outcome, std::string reason, Entries kept = {}) {
        sqlite3_close(db);
        db = nullptr;
        if (!hadWal) fs::remove(path + "-wal", ec);
        if (!hadShm) fs::remove(path + "-shm", ec);
        return fail(nullptr, outcome, std::move(reason), std::move(kept));
    };

    // Checked before anything writes to the file (switching to WAL rewrites the header).
    std::string foreign;
    bool hasTable = false;
    rc = foreignReason(db, foreign, hasTable);
    if (rc != SQLITE_OK) {
        if (isDamage(rc)) return leave(Outcome::Damaged, sqlite3_errmsg(db));
        return failWith(db, rc);
    }
    if (!foreign.empty()) return leave(Outcome::Foreign, foreign);

    // The full check, not the quick one: an index entry lost to one flipped bit, or a file
    // cut short by a byte, passes the quick check and would make later writes fail.
    std::string verdict;
    rc = pragmaText(db, "PRAGMA integrity_check(1)", verdict);
    if (rc != SQLITE_ROW) {
        if (!isDamage(rc)) return failWith(db, rc);
        verdict = sqlite3_errmsg(db);
    }
    if (verdict != "ok") {
        Entries kept = hasTable ? salvage(db, path) : Entries{};
        return leave(Outcome::Damaged, firstProblem(verdict), std::move(kept));
    }

    KeyMap loaded;
    if (hasTable) {
        BadKeys bad;
        rc = scanKeys(db, "SELECT name, value FROM keys", loaded, bad);
        if (rc != SQLITE_DONE) {
            if (!isDamage(rc)) return failWith(db, rc);
            std::string reason = sqlite3_errmsg(db);
            Entries kept = salvage(db, path);
            return leave(Outcome::Damaged, std::move(reason), std::move(kept));
        }
        warnBadKeys(path, bad);
    }

    std::string journal;
    rc = pragmaText(db, "PRAGMA journal_mode=WAL", journal);
    if (rc != SQLITE_ROW) return failWith(db, rc);
    if (journal != "wal") {
        // Saves still persist, only a kill mid-write is less well guarded.
        Log::warning("Save file \"" + path + "\" cannot use a write-ahead log (journal mode " +
                     journal + ")");
    }

    // With WAL, NORMAL syncs at checkpoints only: a commit survives the game being killed
    // without an fsync per write; the worker thread syncs the log within a second.
    rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failWith(db, rc);
    if (!hasTable) {
        rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failWith(db, rc);
    }
    std::string id;
    if (pragmaText(db, "PRAGMA application_id", id) == SQLITE_ROW && id == "0") {
        // Best effort: a save from before the mark is ours all the same, and another
        // program holding the lock for a moment must not cost the player the save.
        const std::string mark = "PRAGMA application_id=" + std::to_string(kApplicationId);
        sqlite3_exec(db, mark.c_str(), nullptr, nullptr, nullptr);
    }

    sqlite3_stmt* upsert = nullptr;
    rc = sqlite3_prepare_v3(db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    if (rc != SQLITE_OK) return failWith(db, rc);
    // Sound: a normal close may checkpoint and tidy up the -wal again.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_busy_timeout(db, kWriteBusyTimeoutMs);

    Opened o;
    o.outcome = Outcome::Ok;
    o.db = db;
    o.upsert = upsert;
    o.entries.assign(loaded.begin(), loaded.end());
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

// Writes the keys carried over from a damaged save into the new one, in one transaction.
bool writeAll(sqlite3* db, sqlite3_stmt* upsert, const Entries& entries) {
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    for (const auto& [key, value] : entries) {
        sqlite3_bind_text(upsert, 1, key.data(), int(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, value);
        const int rc = sqlite3_step(upsert);
        sqlite3_reset(upsert);
        sqlite3_clear_bindings(upsert);
        if (rc != SQLITE_DONE) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

int onCommit(void* worker, sqlite3* /*db*/, const char* /*schema*/, int walFrames) {
    static_cast<SaveSyncWorker*>(worker)->noteCommit(walFrames);
    return SQLITE_OK;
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
    // Whatever could be read stays playable this session, even when no file can hold it.
    const auto keep = [this](Entries& entries) {
        cache_.reserve(entries.size());
        for (auto& [key, value] : entries)
            cache_.insert_or_assign(std::move(key), value);
    };
    if (o.outcome == Outcome::Foreign) {
        return fallBackToMemory(path_, o.reason + "; the file is left untouched");
    }
    if (o.outcome == Outcome::Damaged) {
        Entries carried = std::move(o.entries);
        const std::string damage = o.reason;
        std::string aside;
        std::string moveError;
        if (!moveAside(path_, aside, moveError)) {
            keep(carried);
            return fallBackToMemory(path_, "the file is damaged (" + damage +
                                               ") and could not be moved aside: " + moveError);
        }
        o = openFile(path_);
        if (o.outcome != Outcome::Ok) {
            keep(carried);
            return fallBackToMemory(path_, "the damaged save was moved to \"" + aside +
                                               "\" but a new one cannot start: " + o.reason);
        }
        if (!writeAll(o.db, o.upsert, carried)) {
            const std::string why = sqlite3_errmsg(o.db);
            keep(carried);
            sqlite3_finalize(o.upsert);
            sqlite3_close(o.db);
            return fallBackToMemory(path_,
                                    "the damaged save was moved to \"" + aside +
                                        "\" but its keys cannot be written to a new one: " + why);
        }
        Log::error("Save file \"" + path_ + "\" is damaged (" + damage + "); kept it as \"" +
                   aside + "\" and started a new save carrying the " +
                   std::to_string(carried.size()) + " keys that could still be read");
        o.entries = std::move(carried);
    }
    if (o.outcome != Outcome::Ok) return fallBackToMemory(path_, o.reason);

    db_ = o.db;
    upsert_ = o.upsert;
    keep(o.entries);
    worker_ = std::make_unique<SaveSyncWorker>(path_);
    // Replaces SQLite's own checkpoint on commit, which would run on the game's thread.
    sqlite3_wal_hook(db_, onCommit, worker_.get());
    // Opening may have written (a new table, keys carried over from a damaged save):
    // those reach the disk on the worker's first round like any later write.
    worker_->noteCommit(0);
    return true;
}

void SqliteSaveStore::close() {
    if (worker_) {
        std::string reason;
        const std::vector<std::string> lost = worker_->stop(closeWaitSeconds_, reason);
        worker_.reset();
        if (!lost.empty()) {
            Log::error("Could not save " + quotedList(lost) + " to \"" + path_ +
                       "\" before closing (" + reason + "): that progress is lost");
        }
    }
    if (db_ != nullptr) sqlite3_wal_hook(db_, nullptr, nullptr);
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

std::size_t SqliteSaveStore::pendingCount() const {
    return worker_ ? worker_->pendingCount() : 0;
}

void SqliteSaveStore::setCloseWait(double seconds) {
    if (!std::isfinite(seconds)) {
        Log::warning("Save store close wait must be a finite number of seconds; keeping " +
                     std::to_string(closeWaitSeconds_));
        return;
    }
    closeWaitSeconds_ = std::clamp(seconds, 0.0, 10.0);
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
        // Games write the same counter every frame; an unchanged value needs no disk write
        // (when it is still waiting for a retry, the queue holds this same value).
        if (it->second == value) return;
        it->second = value;
    } else {
        cache_.emplace(std::string(key), value);
    }
    if (db_ == nullptr) return;

    // Behind writes that wait for a retry, so the file sees every key's latest value last.
    if (worker_->queueIfPending(key, value)) return;
    bool saved = false;
    {
        std::lock_guard gate(worker_->writeGate());
        saved = persist(key, value);
    }
    if (saved) return;

    std::string reason = sqlite3_errmsg(db_);
    // One line per run of failures, however many keys fail: a full disk would otherwise
    // log every frame.
    if (worker_->queueFailed(key, value, reason)) {
        Log::error("Could not save \"" + printable(key) + "\" to \"" + path_ + "\": " + reason +
                   "; progress is not being kept until saving works again (retrying)");
    }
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
