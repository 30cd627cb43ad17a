#include <atomic>
#include <string>

#include "platform/log.h"
#include "platform/save_store.h"
#include "runtime/save_store/SqliteSaveStore.h"

namespace wh {
namespace {
// Bound once by the Application, read by gameplay on every access; atomic so a worker
// thread that reads a flag never sees a torn pointer.
std::atomic<SqliteSaveStore*> g_store{nullptr};

void reportUnbound(const char* call, std::string_view key) {
    Log::error(std::string("SaveStore::") + call + "(\"" + std::string(key) +
               "\") called with no save store bound");
}
}  // namespace

void bindSaveStore(SqliteSaveStore* store) {
    g_store.store(store, std::memory_order_release);
}

SqliteSaveStore* boundSaveStore() {
    return g_store.load(std::memory_order_acquire);
}

int SaveStore::ReadInt(std::string_view key) {
    if (SqliteSaveStore* store = boundSaveStore()) return store->read(key);
    reportUnbound("ReadInt", key);
    return 0;
}

void SaveStore::WriteInt(std::string_view key, int value) {
    if (SqliteSaveStore* store = boundSaveStore()) return store->write(key, value);
    reportUnbound("WriteInt", key);
}

bool SaveStore::HasKey(std::string_view key) {
    if (SqliteSaveStore* store = boundSaveStore()) return store->has(key);
    reportUnbound("HasKey", key);
    return false;
}

}  // namespace wh
