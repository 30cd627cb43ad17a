#include "runtime/save_store/SaveSyncWorker.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>

#include "platform/log.h"

namespace wh {
namespace {

using Clock = std::chrono::steady_clock;

// A commit reaches the disk at most this long after it returned (plus one fdatasync);
// well inside the one second a player may lose to a power cut.
constexpr auto kSyncPeriod = std::chrono::milliseconds(200);
// While a long log is not yet fully copied: soon enough to land in the game's next pause.
constexpr auto kCatchUpPeriod = std::chrono::milliseconds(2);
// Between retries of writes another program's lock or a full disk holds back.
constexpr auto kRetryPeriod = std::chrono::milliseconds(100);
// The worker may wait for another program's write lock; the game's thread never does.
constexpr int kWorkerBusyTimeoutMs = 250;

constexpr const char* kUpsert =
    "INSERT INTO keys(name, value) VALUES(?1, ?2) "
    "ON CONFLICT(name) DO UPDATE SET value = excluded.value";

}  // namespace

SaveSyncWorker::SaveSyncWorker(std::string path) : path_(std::move(path)) {
    thread_ = std::thread([this] { run(); });
}

SaveSyncWorker::~SaveSyncWorker() {
    if (thread_.joinable()) {
        std::string reason;
        stop(0, reason);
    }
}

bool SaveSyncWorker::queueIfPending(std::string_view key, int value) {
    std::lock_guard lock(mutex_);
    if (pending_.empty()) return false;
    auto it = pending_.find(key);
    if (it != pending_.end()) {
        it->second = value;
    } else {
        pending_.emplace(std::string(key), value);
    }
    return true;
}

bool SaveSyncWorker::queueFailed(std::string_view key, int value, std::string reason) {
    bool startsRun = false;
    {
        std::lock_guard lock(mutex_);
        auto it = pending_.find(key);
        if (it != pending_.end()) {
            it->second = value;
        } else {
            pending_.emplace(std::string(key), value);
        }
        lastReason_ = std::move(reason);
        startsRun = !failing_;
        failing_ = true;
    }
    wake_.notify_one();
    return startsRun;
}

void SaveSyncWorker::noteCommit(int walFrames) {
    unsynced_.store(true, std::memory_order_release);
    walFrames_.store(walFrames, std::memory_order_relaxed);
    // Wake the worker once per crossing rather than on every write: a notify costs a
    // system call while the worker sleeps.
    if (walFrames >= kCheckpointFrames && !checkpointAsked_.exchange(true)) {
        wake_.notify_one();
    }
}

std::size_t SaveSyncWorker::pendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

std::vector<std::string> SaveSyncWorker::stop(double waitSeconds, std::string& reason) {
    if (!std::isfinite(waitSeconds) || waitSeconds < 0) waitSeconds = 0;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        stopWaitSeconds_ = std::min(waitSeconds, 10.0);
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();

    std::lock_guard lock(mutex_);
    std::vector<std::string> left;
    left.reserve(pending_.size());
    for (const auto& entry : pending_)
        left.push_back(entry.first);
    reason = lastReason_;
    return left;
}

bool SaveSyncWorker::openConnection() {
    if (db_ != nullptr) return true;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    sqlite3_extended_result_codes(db, 1);
    // The store closing last checkpoints; the worker's own connection must not, nor may
    // its retries checkpoint on commit outside the worker's own schedule.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_wal_autocheckpoint(db, 0);
    // NORMAL makes a checkpoint sync the log before and the file after copying.
    if (sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) !=
            SQLITE_OK) {
        sqlite3_finalize(upsert_);
        upsert_ = nullptr;
        sqlite3_close(db);
        return false;
    }
    db_ = db;
    return true;
}

void SaveSyncWorker::closeConnection() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

bool SaveSyncWorker::retryPending(int busyMs) {
    std::vector<std::pair<std::string, int>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.assign(pending_.begin(), pending_.end());
    }
    if (batch.empty()) return true;

    std::string reason;
    bool landed = openConnection();
    if (!landed) reason = "cannot open the file again";
    if (landed) sqlite3_busy_timeout(db_, busyMs);
    if (landed && sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        landed = false;
        reason = sqlite3_errmsg(db_);
    }
    if (landed) {
        for (const auto& [key, value] : batch) {
            sqlite3_bind_text(upsert_, 1, key.data(), int(key.size()), SQLITE_STATIC);
            sqlite3_bind_int(upsert_, 2, value);
            const int rc = sqlite3_step(upsert_);
            sqlite3_reset(upsert_);
            sqlite3_clear_bindings(upsert_);
            if (rc != SQLITE_DONE) {
                landed = false;
                reason = sqlite3_errmsg(db_);
                break;
            }
        }
        if (landed && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            landed = false;
            reason = sqlite3_errmsg(db_);
        }
        if (!landed) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    if (landed) unsynced_.store(true, std::memory_order_release);

    std::size_t saved = 0;
    bool drained = false;
    {
        std::lock_guard lock(mutex_);
        if (!landed) {
            lastReason_ = std::move(reason);
            return false;
        }
        // A key the game wrote again meanwhile keeps its newer value for the next round.
        for (const auto& [key, value] : batch) {
            auto it = pending_.find(key);
            if (it != pending_.end() && it->second == value) {
                pending_.erase(it);
                ++saved;
            }
        }
        drained = pending_.empty();
        if (drained) failing_ = false;
    }
    if (drained) {
        Log::info("Saving to \"" + path_ + "\" works again: " + std::to_string(saved) +
                  " waiting keys were saved");
    }
    return drained;
}

bool SaveSyncWorker::syncLog(bool behind) {
    const bool dirty = unsynced_.exchange(false, std::memory_order_acq_rel);
    const bool asked = checkpointAsked_.exchange(false, std::memory_order_acq_rel);
    if (!dirty && !asked && !behind) return false;
    if ((asked || behind || walFrames_.load(std::memory_order_relaxed) >= kCheckpointFrames) &&
        openConnection()) {
        int logFrames = 0;
        int copied = 0;
        // Passive: copies what it can without taking the write lock, so the game's next
        // write never waits; it syncs the log before copying and the file after.
        int rc =
            sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
        if (rc == SQLITE_OK && copied < logFrames && logFrames >= kForceFrames) {
            // The game never paused long enough: copy the rest with its writes held back,
            // so the log can start over instead of growing for as long as writes go on.
            std::lock_guard gate(gate_);
            rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, &logFrames,
                                           &copied);
        }
        // Everything copied: the game's next write starts the log over. Otherwise try
        // again soon, to land in the next pause between the game's writes.
        if (rc == SQLITE_OK && copied == logFrames) return false;
        if (rc == SQLITE_OK) return true;
    }
    if (!dirty) return false;
    // Reopened each time: a descriptor kept open would pin a log the store may delete.
    const std::string wal = path_ + "-wal";
    const int fd = ::open(wal.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    ::fdatasync(fd);
    ::close(fd);
    return false;
}

void SaveSyncWorker::run() {
    std::unique_lock lock(mutex_);
    Clock::time_point deadline{};
    bool behind = false;
    for (;;) {
        const bool retrying = !pending_.empty();
        if (stopping_) {
            if (deadline == Clock::time_point{}) {
                deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(stopWaitSeconds_));
            }
            if (!retrying || Clock::now() >= deadline) break;
        } else {
            const auto period = behind ? kCatchUpPeriod : retrying ? kRetryPeriod : kSyncPeriod;
            wake_.wait_for(lock, period, [this, retrying] {
                return stopping_ || (!retrying && !pending_.empty()) ||
                       checkpointAsked_.load(std::memory_order_relaxed);
            });
        }
        lock.unlock();
        bool landed = true;
        if (retrying || pendingCount() > 0) {
            // While closing, no wait for the lock may outlast the time the store allows.
            int busyMs = kWorkerBusyTimeoutMs;
            if (deadline != Clock::time_point{}) {
                const auto left =
                    std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
                busyMs = int(std::clamp<std::int64_t>(left.count(), 0, kWorkerBusyTimeoutMs));
            }
            landed = retryPending(busyMs);
        }
        behind = syncLog(behind);
        lock.lock();
        if (!landed && stopping_) {
            // Keep the retries a little apart while waiting to close, never past the end.
            wake_.wait_until(lock, std::min(deadline, Clock::now() + kRetryPeriod));
        }
    }
    lock.unlock();
    syncLog(false);
    closeConnection();
}

}  // namespace wh
