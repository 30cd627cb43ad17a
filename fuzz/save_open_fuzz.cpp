// Fuzz target: opening the save from arbitrary bytes. The bytes become the save file, the
// store opens it (checks it, salvages it, refuses it or adopts it), reads and writes a few
// keys and closes; a store that kept the file must then give back what was written when
// opened again. A crash, a sanitizer report, a hang or a lost write is a fault; an error
// line about a damaged or foreign file is the expected outcome.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/log.h"
#include "runtime/save_store/SqliteSaveStore.h"

namespace {

namespace fs = std::filesystem;

// One folder per process, emptied after every input: a damaged file is moved aside under
// a new name each time, and those must not pile up.
const std::string& folder() {
    static const std::string path = [] {
        const char* tmp = getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr && tmp[0] != '\0' ? tmp : "/tmp") +
                              "/wildhaul-save-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("save_open_fuzz: cannot create a temporary folder");
            std::abort();
        }
        return pattern;
    }();
    return path;
}

void empty(const std::string& dir) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        fs::remove_all(entry.path(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        wh::Log::setEcho(false);
        return true;
    }();
    (void)quiet;
    const std::string& dir = folder();
    const std::string path = dir + "/save.db";
    empty(dir);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }

    bool kept = false;
    {
        wh::SqliteSaveStore store(path);
        store.setCloseWait(0);
        // Whatever was read must be a plain value; touching every entry lets the
        // sanitizers see any bad key or length that came out of the file.
        std::size_t bytes = 0;
        for (const auto& [key, value] : store.entries())
            bytes += key.size() + std::size_t(value != 0);
        (void)bytes;
        (void)store.read("Cash");
        store.write("Cash", 5);
        store.write("Vehicle 0", 1);
        if (store.read("Cash") != 5 || !store.has("Vehicle 0")) std::abort();
        kept = store.persistent() && store.pendingCount() == 0;
    }
    if (kept) {
        wh::SqliteSaveStore reopened(path);
        reopened.setCloseWait(0);
        if (reopened.read("Cash") != 5 || reopened.read("Vehicle 0") != 1) {
            std::fprintf(stderr, "save_open_fuzz: a kept save lost a write\n");
            std::abort();
        }
    }
    empty(dir);
    return 0;
}
