#pragma once
// The save store's background thread. The game's thread commits each write to the
// write-ahead log itself (so a write survives a kill the moment it returns); this
// thread makes those commits survive power loss within a second (fdatasync of the
// log), copies the log back into the file once it has grown (a passive checkpoint,
// which never blocks the game's writes), and retries writes that failed until they
// land.
//
// The log can only start over from its beginning once all of it has been copied and
// the game pauses its writes for as long as the copy's fsyncs take. Games write in short
// bursts, so that mostly happens on its own; a log that keeps growing makes every write
// slower (new file blocks, more dirty pages), so past kForceFrames the worker copies the
// rest while holding gate_, which the game's thread holds around each of its writes: one
// wait of about two fsyncs per 2,000 writes or more, never more than one in a thousand.
//
// Shared state, all guarded by mutex_: the pending map, the stop flag, the failure
// episode flag and the last failure reason. Three atomics carry the per-write signals
// without a lock: unsynced_ (a commit since the last sync), walFrames_ (log size after
// the last commit) and checkpointAsked_. The worker's SQLite connection and its
// statements are touched by the worker thread only.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace wh {

class SaveSyncWorker {
public:
    /// Starts the thread for the save file at path (already open and in WAL mode).
    explicit SaveSyncWorker(std::string path);
    /// Stops the thread without waiting for pending writes (stop() waits).
    ~SaveSyncWorker();
    SaveSyncWorker(const SaveSyncWorker&) = delete;
    SaveSyncWorker& operator=(const SaveSyncWorker&) = delete;

    /// Log frames after which the worker copies the log back into the file (about 8 MB).
    static constexpr int kCheckpointFrames = 2000;
    /// Log frames after which the worker holds the game's writes back to finish the copy
    /// (about 16 MB; only a writer that hardly ever pauses gets there).
    static constexpr int kForceFrames = 4000;

    /// When writes are waiting for a retry, queues this one behind them (so the file sees
    /// writes in order) and returns true; false when the caller may write directly.
    bool queueIfPending(std::string_view key, int value);
    /// Queues a write that failed; reason is SQLite's message. True when this starts a new
    /// run of failures (the caller tells the player once per run).
    bool queueFailed(std::string_view key, int value, std::string reason);
    /// Called after every commit on the game's connection with the log's frame count.
    void noteCommit(int walFrames);
    /// Held by the game's thread around each direct write, and by the worker while it
    /// finishes copying a long log back into the file.
    std::mutex& writeGate() { return gate_; }
    /// Number of keys waiting for a retry.
    std::size_t pendingCount() const;
    /// Stops the thread after retrying pending writes for at most waitSeconds (seconds of
    /// wall time, usually 2); returns the keys that could still not be written, sorted,
    /// and the last failure reason in reason.
    std::vector<std::string> stop(double waitSeconds, std::string& reason);

private:
    void run();
    bool openConnection();
    void closeConnection();
    // Writes every pending entry in one transaction, waiting at most busyMs for another
    // program's lock; true when they all landed.
    bool retryPending(int busyMs);
    // Syncs the log, or copies it back into the file once it is long; true while a long
    // log is still not fully copied (behind: the last call returned true).
    bool syncLog(bool behind);

    const std::string path_;
    std::thread thread_;

    std::mutex gate_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::map<std::string, int, std::less<>> pending_;
    bool stopping_ = false;
    double stopWaitSeconds_ = 0;
    bool failing_ = false;
    std::string lastReason_;

    std::atomic<bool> unsynced_{false};
    std::atomic<int> walFrames_{0};
    std::atomic<bool> checkpointAsked_{false};

    // Worker thread only.
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

}  // namespace wh
