// Save store costs as gameplay sees them: reads happen every frame, writes on every pickup.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/log.h"
#include "platform/save_store.h"
#include "runtime/save_store/SqliteSaveStore.h"

namespace {

// A throw-away folder so the benchmark never touches the player's own save.
class BenchFolder {
public:
    BenchFolder() {
        const char* tmp = getenv("TMPDIR");
        std::string pattern =
            std::string(tmp != nullptr && tmp[0] != '\0' ? tmp : "/tmp") + "/wildhaul-bench-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    bool ok() const { return !path_.empty(); }
    std::string file(const char* name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Roughly the key count of a save late in the game.
std::vector<std::string> makeKeys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i)
        keys.push_back("Vehicle " + std::to_string(i));
    return keys;
}

void ReadInt(benchmark::State& state) {
    wh::Log::setEcho(false);
    BenchFolder dir;
    if (!dir.ok()) return state.SkipWithError("cannot create a temporary folder");
    wh::SqliteSaveStore store(dir.file("save.db"));
    const std::vector<std::string> keys = makeKeys(1000);
    for (std::size_t i = 0; i < keys.size(); ++i)
        store.write(keys[i], int(i));
    wh::bindSaveStore(&store);

    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(wh::SaveStore::ReadInt(keys[i]));
        i = (i + 1) % keys.size();
    }
    wh::bindSaveStore(nullptr);
}
BENCHMARK(ReadInt)->Repetitions(5)->ReportAggregatesOnly(true);

void WriteInt(benchmark::State& state) {
    wh::Log::setEcho(false);
    BenchFolder dir;
    if (!dir.ok()) return state.SkipWithError("cannot create a temporary folder");
    wh::SqliteSaveStore store(dir.file("save.db"));
    if (!store.persistent()) return state.SkipWithError("the store fell back to memory");
    const std::vector<std::string> keys = makeKeys(1000);
    for (std::size_t i = 0; i < keys.size(); ++i)
        store.write(keys[i], int(i));
    wh::bindSaveStore(&store);

    // Every value differs from the stored one, so each iteration really reaches the disk.
    int value = 1'000'000;
    std::size_t i = 0;
    for (auto _ : state) {
        wh::SaveStore::WriteInt(keys[i], ++value);
        i = (i + 1) % keys.size();
    }
    wh::bindSaveStore(nullptr);
}
BENCHMARK(WriteInt)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

// The tail is what drops a frame: 100,000 writes, each timed on its own, reported as
// median, p99, p99.9 and max (microseconds), and the size the log reached (MB). The log is
// checkpointed by the store's worker thread, so no write on this thread runs one; only a
// writer that hardly pauses waits for the end of one now and then (it shows in max).
// Arg 0 writes back to back without a pause; Arg N writes in bursts of N with 4 ms between
// bursts, the way a game writes (a burst in one frame, then the rest of the frame).
void WriteTail(benchmark::State& state) {
    wh::Log::setEcho(false);
    BenchFolder dir;
    if (!dir.ok()) return state.SkipWithError("cannot create a temporary folder");
    constexpr int kWrites = 100'000;
    const int burst = int(state.range(0));
    std::vector<double> micros(kWrites);
    double logMB = 0;
    for (auto _ : state) {
        const std::string path = dir.file("tail.db");
        wh::SqliteSaveStore store(path);
        if (!store.persistent()) return state.SkipWithError("the store fell back to memory");
        const std::vector<std::string> keys = makeKeys(300);
        for (std::size_t i = 0; i < keys.size(); ++i)
            store.write(keys[i], int(i));
        int value = 1'000'000;
        for (int i = 0; i < kWrites; ++i) {
            if (burst > 0 && i % burst == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(4));
            }
            const auto start = std::chrono::steady_clock::now();
            store.write(keys[std::size_t(i) % keys.size()], ++value);
            const auto end = std::chrono::steady_clock::now();
            micros[std::size_t(i)] = std::chrono::duration<double, std::micro>(end - start).count();
        }
        std::error_code ec;
        const auto size = std::filesystem::file_size(path + "-wal", ec);
        if (!ec) logMB = double(size) / (1024.0 * 1024.0);
    }
    std::sort(micros.begin(), micros.end());
    const auto at = [&micros](double q) {
        return micros[std::min(micros.size() - 1, std::size_t(q * double(micros.size())))];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["p999_us"] = at(0.999);
    state.counters["max_us"] = micros.back();
    state.counters["log_MB"] = logMB;
}
BENCHMARK(WriteTail)->Arg(0)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);

// Opening checks the whole file (not only its structure); this is what that costs on a
// save of keys entries: Arg 300 is a late-game save, 3000 a very large one.
void OpenSave(benchmark::State& state) {
    wh::Log::setEcho(false);
    BenchFolder dir;
    if (!dir.ok()) return state.SkipWithError("cannot create a temporary folder");
    const std::string path = dir.file("open.db");
    {
        wh::SqliteSaveStore store(path);
        const std::vector<std::string> keys = makeKeys(int(state.range(0)));
        for (std::size_t i = 0; i < keys.size(); ++i)
            store.write(keys[i], int(i));
    }
    for (auto _ : state) {
        wh::SqliteSaveStore store(path);
        benchmark::DoNotOptimize(store.read("Vehicle 0"));
    }
}
BENCHMARK(OpenSave)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

// The full check alone, on the same files, next to the quick check it replaced.
void IntegrityCheck(benchmark::State& state) {
    wh::Log::setEcho(false);
    BenchFolder dir;
    if (!dir.ok()) return state.SkipWithError("cannot create a temporary folder");
    const std::string path = dir.file("check.db");
    {
        wh::SqliteSaveStore store(path);
        const std::vector<std::string> keys = makeKeys(int(state.range(0)));
        for (std::size_t i = 0; i < keys.size(); ++i)
            store.write(keys[i], int(i));
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return state.SkipWithError("cannot open the save");
    }
    const char* sql = state.range(1) != 0 ? "PRAGMA integrity_check" : "PRAGMA quick_check";
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        benchmark::DoNotOptimize(sqlite3_step(stmt));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
}
BENCHMARK(IntegrityCheck)
    ->ArgNames({"keys", "full"})
    ->Args({300, 0})
    ->Args({300, 1})
    ->Args({3000, 0})
    ->Args({3000, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
