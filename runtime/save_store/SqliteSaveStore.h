#pragma once
// SQLite-backed save store. Reads come from an in-memory copy; each write is one
// autocommit upsert in WAL mode (synchronous=NORMAL), so an acknowledged write
// survives the process being killed. A worker thread (SaveSyncWorker) syncs the
// log to disk within a second, checkpoints it off the game's thread and retries
// writes that failed. Faults never stop the game: a damaged file is moved aside
// and a new save starts with every key that could still be read; a database of
// another program is left untouched and, like an unwritable location, makes the
// game run on memory with a warning that progress will not be kept.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace wh {

class SaveSyncWorker;

class SqliteSaveStore {
public:
    /// Opens or creates the store file at path (parent folders are created).
    explicit SqliteSaveStore(std::string path);
    /// A store that lives in memory only (nothing persists).
    SqliteSaveStore();
    ~SqliteSaveStore();
    SqliteSaveStore(const SqliteSaveStore&) = delete;
    SqliteSaveStore& operator=(const SqliteSaveStore&) = delete;

    /// The value under key, 0 when absent.
    int read(std::string_view key) const;
    /// Stores value under key and persists it before returning.
    void write(std::string_view key, int value);
    /// True when key was ever written.
    bool has(std::string_view key) const;
    /// Every key and value, sorted by key.
    std::vector<std::pair<std::string, int>> entries() const;

    /// False when the store runs in memory only (no file, or the file could not be written).
    bool persistent() const { return db_ != nullptr; }
    /// The file this store was opened on (empty for an in-memory store).
    const std::string& path() const { return path_; }
    /// Number of write() calls since opening, for tests that check "writes nothing".
    std::uint64_t writeCount() const { return writeCount_; }

    /// Number of keys whose latest value is not in the file yet (a write failed and is being
    /// retried in the background); 0 while saving works.
    std::size_t pendingCount() const;
    /// Longest wait when the store closes for writes that are still being retried, in seconds
    /// (usually 2; clamped to 0..10).
    void setCloseWait(double seconds);

    /// $XDG_DATA_HOME/wildhaul/save.db, else ~/.local/share/wildhaul/save.db.
    static std::string defaultPath();

private:
    bool open();
    void close();
    // Runs the prepared upsert once; false (with the statement reset) when SQLite refused it.
    bool persist(std::string_view key, int value);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    // Looks keys up by string_view without building a std::string.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };
    // Gameplay reads every frame and keys share long prefixes ("Vehicle 12"), which makes
    // an ordered tree walk slow; a hash lookup keeps ReadInt cheap. entries() sorts instead.
    std::unordered_map<std::string, int, KeyHash, std::equal_to<>> cache_;
    std::uint64_t writeCount_ = 0;
    // Syncs, checkpoints and retries off the game's thread; null for an in-memory store.
    std::unique_ptr<SaveSyncWorker> worker_;
    double closeWaitSeconds_ = 2.0;
};

/// Points the game-facing SaveStore at a store (the Application does this); nullptr unbinds.
void bindSaveStore(SqliteSaveStore* store);
/// The store SaveStore currently reads and writes, or nullptr.
SqliteSaveStore* boundSaveStore();

}  // namespace wh
