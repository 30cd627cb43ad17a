// Process-wide handle table. Slots are reused with a new generation, so a stale
// handle from an earlier object (or an earlier Application) never resolves to a
// later one.
#include <cassert>
#include <unordered_map>
#include <vector>

#include "platform/engine/ref.h"
#include "runtime/core/Handles.h"

namespace wh {
namespace {
using handles::table::Slot;
std::vector<Slot> g_slots(1);  // slot 0 stays unused so that id 0 means none
std::vector<std::uint32_t> g_free;
thread_local const std::unordered_map<HandleId, HandleId>* g_remap = nullptr;

// The inline resolve reads the table through these; kept in step with every growth.
void publish() {
    handles::table::slots = g_slots.data();
    handles::table::slotCount = std::uint32_t(g_slots.size());
}

HandleId pack(std::uint32_t index, std::uint32_t generation) {
    return (HandleId(generation) << 32) | index;
}
}  // namespace

// Empty until the first reserve publishes the table: until then every id reads released.
const Slot* handles::table::slots = nullptr;
std::uint32_t handles::table::slotCount = 0;

HandleId handles::reserve() {
    std::uint32_t index;
    if (!g_free.empty()) {
        index = g_free.back();
        g_free.pop_back();
    } else {
        index = std::uint32_t(g_slots.size());
        g_slots.push_back({});
        publish();
    }
    return pack(index, g_slots[index].generation);
}

HandleId handles::allocate(void* target) {
    HandleId id = reserve();
    bind(id, target);
    return id;
}

void handles::bind(HandleId id, void* target) {
    Slot& s = g_slots[std::uint32_t(id)];
    assert(s.generation == std::uint32_t(id >> 32));
    s.target = target;
}

void handles::release(HandleId id) {
    auto index = std::uint32_t(id);
    if (index == 0 || index >= g_slots.size()) return;
    Slot& s = g_slots[index];
    if (s.generation != std::uint32_t(id >> 32)) return;
    s.target = nullptr;
    ++s.generation;
    g_free.push_back(index);
}

HandleId handles::remap(HandleId id) {
    if (!g_remap || id == 0) return id;
    auto it = g_remap->find(id);
    return it == g_remap->end() ? id : it->second;
}

RemapScope::RemapScope(const std::unordered_map<HandleId, HandleId>& map) : previous_(g_remap) {
    g_remap = &map;
}
RemapScope::~RemapScope() {
    g_remap = previous_;
}

}  // namespace wh
