// The heap a run grows into is marked for large pages, so passes over thousands of
// scattered components do not pay a page-table walk for each one.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/TestWorld.h"

#if defined(__linux__)
#include <unistd.h>
#endif

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WH_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define WH_TEST_ASAN 1
#endif

namespace wh::test {
namespace {

class HeapPages : public TestWorld {};

#if defined(__linux__) && !defined(WH_TEST_ASAN)
// Bytes of heap mappings whose flags carry the large-page mark ("hg"), and of all heap
// mappings, from this process's own memory map.
struct HeapMarks {
    long marked = 0, total = 0;
};
HeapMarks heapMarks() {
    HeapMarks out;
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inHeap = false;
    long size = 0;
    while (std::getline(smaps, line)) {
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
            line.find('-') != std::string::npos && line.find(' ') != std::string::npos) {
            inHeap = line.find("[heap]") != std::string::npos;
            size = 0;
        } else if (inHeap && line.rfind("Size:", 0) == 0) {
            size = std::atol(line.c_str() + 5);
            out.total += size;
        } else if (inHeap && line.rfind("VmFlags:", 0) == 0 &&
                   line.find(" hg") != std::string::npos) {
            out.marked += size;
        }
    }
    return out;
}

// True when this kernel offers large pages to a mapping that asks for them.
bool largePagesOffered() {
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string line;
    return std::getline(setting, line) && line.find("[never]") == std::string::npos;
}
#endif

TEST_F(HeapPages, HeapGrownDuringARunIsMarkedForLargePages) {
#if !defined(__linux__) || defined(WH_TEST_ASAN)
    GTEST_SKIP() << "only the system allocator's heap on Linux is marked";
#else
    if (!largePagesOffered()) GTEST_SKIP() << "this kernel offers no large pages";
    boot();
    const HeapMarks before = heapMarks();
    // Blocks until the heap has grown by 16 MiB (the spare room it had is used first).
    const auto start = reinterpret_cast<std::uintptr_t>(sbrk(0));
    std::vector<std::unique_ptr<char[]> > blocks;
    while (reinterpret_cast<std::uintptr_t>(sbrk(0)) < start + (16u << 20) && blocks.size() < 2048)
        blocks.emplace_back(new char[256 << 10]);
    frames(1);
    const HeapMarks after = heapMarks();
    ASSERT_GT(after.total, before.total) << "the heap did not grow";
    // Nearly all of what grew carries the mark (the part before the first look does not).
    EXPECT_GE(after.marked - before.marked, (after.total - before.total) * 9 / 10);
#endif
}

}  // namespace
}  // namespace wh::test
