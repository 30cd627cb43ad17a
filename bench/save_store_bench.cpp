// Save store costs as gameplay sees them: reads happen every frame, writes on every pickup.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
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

}  // namespace
