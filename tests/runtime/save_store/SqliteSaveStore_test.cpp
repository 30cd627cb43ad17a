/*
 * Tests the SQLite save store on real files in temporary folders, and the static SaveStore calls
 * that forward to a bound store. The usual path is to prepare or damage a file, open a store on
 * it, count the log lines it wrote, and then reopen the file or query it with a plain SQLite
 * connection to see what landed. Stores sit in inner blocks where closing them matters, because
 * the close also waits for writes still being retried. The last test moves the writer into a
 * second process and kills it at work.
 */
#include "runtime/save_store/SqliteSaveStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/log.h"
#include "platform/save_store.h"

namespace {

namespace fs = std::filesystem;
using wh::LogCapture;
using wh::LogLevel;
using wh::SqliteSaveStore;

// A fresh folder per test: ctest runs tests in parallel processes.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = ::testing::TempDir() + "wildhaul-save-XXXXXX";
        // mkdtemp replaces the X characters in place and creates the folder, so pattern holds the
        // real name afterwards. If it fails, path_ stays empty, ok() is false and the destructor
        // removes nothing.
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    // The error_code form reports a failure without throwing from the destructor. Tests declare
    // the folder before their stores, so the stores are closed first and the folder goes last.
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool ok() const { return !path_.empty(); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Fault tests log errors on purpose; keep them out of the test output.
class QuietLog {
public:
    // Only the echo is switched off; LogCapture still receives the lines that the fault tests
    // count.
    QuietLog() { wh::Log::setEcho(false); }
    ~QuietLog() { wh::Log::setEcho(true); }
};

// A file that cannot be opened gives an empty string, which is why the damage test asserts that
// its copy of the file is not empty.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes have been handed over
    // when the function returns. Truncating drops the old content, so the file takes exactly the
    // new length.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs one single-column query on the file with a plain SQLite connection.
std::string queryText(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    // The fallback texts match no expected answer, so a failed open or a query without a row shows
    // up as a readable mismatch. Without the create flag a missing file stays missing.
    std::string result = "<cannot open>";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        result = "<no row>";
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            // Copied into the string before finalize, because SQLite's text pointer dies with the
            // statement.
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
    }
    // SQLite wants a handle closed even after a failed open. Closing the last connection to a WAL
    // database normally also copies its log into the main file and removes it.
    sqlite3_close(db);
    return result;
}

TEST(SqliteSaveStore, MissingKeyReadsZero) {
    TempFolder dir;
    ASSERT_TRUE(dir.ok());
    LogCapture log;
    SqliteSaveStore store(dir.file("save.db"));

    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(store.read("Vehicle 0"), 0);
    EXPECT_FALSE(store.has("Vehicle 0"));
    EXPECT_TRUE(store.entries().empty());
    // Opening a new save is not a fault.
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

TEST(SqliteSaveStore, ValuesSurviveReopen) {
    TempFolder dir;
    ASSERT_TRUE(dir.ok());
    // Nested folders that do not exist yet: the store creates them.
    const std::string path = dir.file("data/wildhaul/save.db");
    // Listed in key order, since entries() is compared with this list as a whole. The values
    // include both ends of the int range and a stored 0, which has() must tell from a missing key.
    const std::vector<std::pair<std::string, int>> cases = {
        {"Coins", INT32_MAX}, {"Debt", INT32_MIN}, {"Level", 42}, {"Temperature", -1}, {"Zero", 0},
    };
    {
        SqliteSaveStore store(path);
        ASSERT_TRUE(store.persistent());
        // Each key first gets a stale value so the update path is what must persist.
        for (const auto& [key, value] : cases)
            store.write(key, value ^ 0x5a5a);
        // XOR with a non-zero mask never gives the same value back, so each of these writes
        // changes a stored row: Zero first holds 23130 and then 0.
        for (const auto& [key, value] : cases)
            store.write(key, value);
        for (const auto& [key, value] : cases)
            EXPECT_EQ(store.read(key), value) << key;
    }
    SqliteSaveStore reopened(path);
    ASSERT_TRUE(reopened.persistent());
    for (const auto& [key, value] : cases) {
        EXPECT_TRUE(reopened.has(key)) << key;
        EXPECT_EQ(reopened.read(key), value) << key;
    }
    EXPECT_EQ(reopened.entries(), cases);  // sorted by key, nothing extra
    EXPECT_EQ(queryText(path, "PRAGMA journal_mode"), "wal");
}

TEST(SqliteSaveStore, KeysAreByteExact) {
    TempFolder dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.file("save.db");
    // Case, extra spaces, an embedded zero byte, non-ASCII letters and an empty name all make
    // separate keys. The explicit length of 10 keeps the zero byte, at which a plain C string
    // would end after 7 characters. If two keys were folded together, the later value would be
    // read under the earlier key.
    const std::vector<std::pair<std::string, int>> cases = {
        {"Vehicle 0", 1},
        {"Vehicle0", 2},
        {"vehicle 0", 3},
        {"Vehicle 0 ", 4},
        {"Vehicle  0", 5},
        {"VEHICLE 0", 6},
        {std::string("Vehicle\0 0", 10), 7},
        {"Fahrzeug Größe", 8},
        {"", 9},
    };
    {
        SqliteSaveStore store(path);
        ASSERT_TRUE(store.persistent());
        for (const auto& [key, value] : cases)
            store.write(key, value);
        for (const auto& [key, value] : cases)
            EXPECT_EQ(store.read(key), value) << key;
    }
    SqliteSaveStore reopened(path);
    for (const auto& [key, value] : cases)
        EXPECT_EQ(reopened.read(key), value) << key;
    EXPECT_EQ(reopened.entries().size(), cases.size());
}

// The cases share one expected course: the damaged file is moved aside with its bytes unchanged, a
// new save starts at the old path with the keys that could still be read, and a single error line
// reports it.
TEST(SqliteSaveStore, DamagedFileIsMovedAsideAndFreshStoreStarts) {
    struct Case {
        const char* name;
        // Leaves a damaged save at path; returns the -wal bytes it left, if any.
        std::optional<std::string> (*damage)(const std::string& path);
        // Keys the new save carries over from the damaged one.
        std::size_t carried;
    };
    const Case cases[] = {
        {"not a database",
         [](const std::string& path) -> std::optional<std::string> {
             writeBytes(path, "These bytes were never a save file.\n" + std::string(3000, '\x7f'));
             const std::string wal = "leftover log " + std::string(500, '\x01');
             writeBytes(path + "-wal", wal);
             return wal;
         },
         0},
        {"damaged pages",
         [](const std::string& path) -> std::optional<std::string> {
             {
                 // The inner block closes the store, so that its rows are in the main file before
                 // the bytes are read and overwritten.
                 SqliteSaveStore store(path);
                 for (int i = 0; i < 500; ++i)
                     store.write("Crate " + std::to_string(i), i);
             }
             // Keep the header page, scribble over every page after it.
             std::string bytes = readBytes(path);
             // Byte 4096 is the end of the first page at SQLite's default page size. With that
             // page intact the file still looks like a database, and the damage is met further in.
             for (std::size_t i = 4096; i < bytes.size(); ++i)
                 bytes[i] = char(i * 31);
             writeBytes(path, bytes);
             return std::nullopt;
         },
         0},
        // The key index alone: loading scans the table and would never notice, but the
        // next write of an existing key would. Every key is still in the table.
        {"damaged key index",
         [](const std::string& path) -> std::optional<std::string> {
             {
                 SqliteSaveStore store(path);
                 for (int i = 0; i < 500; ++i)
                     store.write("Crate " + std::to_string(i), i);
             }
             const std::size_t pageSize = std::stoul(queryText(path, "PRAGMA page_size"));
             // SQLite numbers its pages from 1, so page root starts at byte (root - 1) * pageSize:
             // a root of 3 with 4096 byte pages covers bytes 8192 to 12287.
             const std::size_t root = std::stoul(
                 queryText(path, "SELECT rootpage FROM sqlite_schema WHERE type = 'index'"));
             std::string bytes = readBytes(path);
             for (std::size_t i = (root - 1) * pageSize; i < root * pageSize; ++i) {
                 bytes[i] = char(i * 31);
             }
             writeBytes(path, bytes);
             return std::nullopt;
         },
         500},
    };
    QuietLog quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        ASSERT_TRUE(dir.ok());
        const std::string path = dir.file("save.db");
        const std::optional<std::string> wal = c.damage(path);
        const std::string original = readBytes(path);
        ASSERT_FALSE(original.empty());

        LogCapture log;
        {
            SqliteSaveStore store(path);
            EXPECT_TRUE(store.persistent());
            const auto kept = store.entries();
            EXPECT_EQ(kept.size(), c.carried);
            // Crate i was stored with the value i, so the key can be rebuilt from the value and a
            // mixed-up pair is caught.
            for (const auto& [key, value] : kept)
                EXPECT_EQ("Crate " + std::to_string(value), key);
            store.write("Vehicle 0", 11);
        }
        std::vector<std::string> asides;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("save.db.corrupt-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm")) {
                asides.push_back(entry.path().string());
            }
        }
        ASSERT_EQ(asides.size(), 1u);
        EXPECT_EQ(readBytes(asides[0]), original);
        if (wal) {
            EXPECT_EQ(readBytes(asides[0] + "-wal"), *wal);
        }

        // There is one error in total and each search below finds one, so the same line names the
        // save, the place it was moved to and the number of keys carried.
        ASSERT_EQ(log.count(LogLevel::Error), 1);
        EXPECT_EQ(log.count(LogLevel::Error, path), 1);
        EXPECT_EQ(log.count(LogLevel::Error, asides[0]), 1);
        EXPECT_EQ(log.count(LogLevel::Error, "carrying the " + std::to_string(c.carried) + " keys"),
                  1);
        EXPECT_EQ(log.count(LogLevel::Warning), 0);

        SqliteSaveStore reopened(path);
        EXPECT_EQ(reopened.read("Vehicle 0"), 11);
        EXPECT_EQ(reopened.entries().size(), c.carried + 1);
        EXPECT_EQ(queryText(path, "PRAGMA integrity_check"), "ok");
    }
}

TEST(SqliteSaveStore, UnwritableLocationRunsInMemory) {
    struct Case {
        const char* name;
        // Blocks the location and returns the save path inside it.
        std::string (*block)(const TempFolder& dir);
    };
    // A folder cannot be created below a plain file, and a folder cannot be opened as a database.
    // Both fail whatever rights the user has, whereas a removed write permission would not stop
    // root.
    const Case cases[] = {
        {"parent is a file",
         [](const TempFolder& dir) {
             writeBytes(dir.file("blocker"), "not a folder");
             return dir.file("blocker/wildhaul/save.db");
         }},
        {"path is a folder",
         [](const TempFolder& dir) {
             fs::create_directory(dir.file("save.db"));
             return dir.file("save.db");
         }},
    };
    QuietLog quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        ASSERT_TRUE(dir.ok());
        const std::string path = c.block(dir);

        LogCapture log;
        SqliteSaveStore store(path);
        EXPECT_FALSE(store.persistent());
        EXPECT_EQ(log.count(LogLevel::Error), 1);
        EXPECT_EQ(log.count(LogLevel::Error, path), 1);
        EXPECT_EQ(log.count(LogLevel::Warning), 1);
        EXPECT_EQ(log.count(LogLevel::Warning, "Progress will not be kept"), 1);

        store.write("Vehicle 0", -7);
        store.write("Vehicle 0", 8);
        EXPECT_EQ(store.read("Vehicle 0"), 8);
        EXPECT_TRUE(store.has("Vehicle 0"));
        // Running in memory is reported once, not on every write.
        EXPECT_EQ(log.lines().size(), 2u);
        // Whatever was in the way is left alone.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    }
}

// A save of count keys "Vehicle i" = i * 7, closed so that everything is in the main file.
void makeSave(const std::string& path, int count) {
    {
        SqliteSaveStore store(path);
        for (int i = 0; i < count; ++i)
            store.write("Vehicle " + std::to_string(i), i * 7);
    }
    // TRUNCATE copies the log into the main file and empties it, so tests that read or damage the
    // file's bytes find all the rows there.
    queryText(path, "PRAGMA wal_checkpoint(TRUNCATE)");
}

// Another program holding the write lock (a backup or sync tool) until release().
class LockHolder {
public:
    explicit LockHolder(const std::string& path) {
        if (sqlite3_open(path.c_str(), &db_) == SQLITE_OK) {
            // BEGIN IMMEDIATE takes the write lock at once rather than at the first write, while
            // in WAL mode other connections can still read. Tests assert held(), since without the
            // lock they would prove nothing.
            held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        }
    }
    ~LockHolder() {
        release();
        sqlite3_close(db_);
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    bool held() const { return held_; }
    // Can be called twice: held_ is cleared, so the destructor does not roll back again after an
    // explicit release.
    void release() {
        if (held_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        held_ = false;
    }

private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

// Waits (generously) until the store has no write left to retry.
bool drained(const SqliteSaveStore& store) {
    // At most 1000 waits of 10 ms, so about 10 seconds. The count is read once more at the end,
    // and a timeout returns false instead of hanging the test.
    for (int i = 0; i < 1000 && store.pendingCount() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return store.pendingCount() == 0;
}

TEST(SqliteSaveStore, FullCheckFindsDamageTheQuickCheckMisses) {
    struct Case {
        const char* name;
        void (*damage)(const std::string& path);
    };
    const Case cases[] = {
        // One bit of a key in an index page: the index now names a key the table lacks.
        {"flipped bit in the key index",
         [](const std::string& path) {
             std::string bytes = readBytes(path);
             const std::size_t pageSize = std::stoul(queryText(path, "PRAGMA page_size"));
             // The key is stored twice, in a table page and in an index leaf (page type 10).
             for (std::size_t at = bytes.find("Vehicle 150"); at != std::string::npos;
                  at = bytes.find("Vehicle 150", at + 1)) {
                 // Integer division rounds down to the start of the page, where the type byte
                 // stands: offset 9000 with 4096 byte pages gives 8192.
                 if (bytes[at / pageSize * pageSize] == 10) {
                     // Byte 10 is the last digit of the key. 0x30 with bit 0x04 flipped is 0x34,
                     // so this entry now reads Vehicle 154 while its row still says Vehicle 150.
                     bytes[at + 10] = char(bytes[at + 10] ^ 0x04);
                     break;
                 }
             }
             writeBytes(path, bytes);
         }},
        {"cut by one byte",
         [](const std::string& path) { fs::resize_file(path, fs::file_size(path) - 1); }},
    };
    QuietLog quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        ASSERT_TRUE(dir.ok());
        const std::string path = dir.file("save.db");
        makeSave(path, 300);
        const std::string sound = readBytes(path);
        c.damage(path);
        const std::string damaged = readBytes(path);
        // Fails if the search met no index leaf and so changed nothing.
        ASSERT_NE(damaged, sound);
        // The damage is of the kind only the full check sees.
        ASSERT_EQ(queryText(path, "PRAGMA quick_check"), "ok");
        ASSERT_NE(queryText(path, "PRAGMA integrity_check"), "ok");

        LogCapture log;
        {
            SqliteSaveStore store(path);
            ASSERT_TRUE(store.persistent());
            const auto kept = store.entries();
            ASSERT_EQ(kept.size(), 300u);
            EXPECT_EQ(store.read("Vehicle 0"), 0);
            EXPECT_EQ(store.read("Vehicle 150"), 1050);
            EXPECT_EQ(store.read("Vehicle 299"), 2093);
            // The carried keys are written again without a fault.
            store.write("Vehicle 150", 1);
            store.write("Vehicle 300", 2);
        }
        EXPECT_EQ(log.count(LogLevel::Error), 1);
        EXPECT_EQ(log.count(LogLevel::Error, "carrying the 300 keys"), 1);
        EXPECT_EQ(log.count(LogLevel::Warning), 0);
        int asides = 0;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            if (!name.starts_with("save.db.corrupt-") || name.ends_with("-wal") ||
                name.ends_with("-shm")) {
                continue;
            }
            ++asides;
            EXPECT_EQ(readBytes(entry.path().string()), damaged);
            EXPECT_EQ(log.count(LogLevel::Error, entry.path().string()), 1);
        }
        EXPECT_EQ(asides, 1);

        EXPECT_EQ(queryText(path, "PRAGMA integrity_check"), "ok");
        SqliteSaveStore reopened(path);
        EXPECT_EQ(reopened.entries().size(), 301u);
        EXPECT_EQ(reopened.read("Vehicle 150"), 1);
        EXPECT_EQ(reopened.read("Vehicle 300"), 2);
        EXPECT_EQ(reopened.read("Vehicle 7"), 49);
    }
}

TEST(SqliteSaveStore, DamagedTablePageLosesOnlyItsOwnKeys) {
    TempFolder dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.file("save.db");
    makeSave(path, 2000);
    // Scribble over one leaf page of the table (type 13) in the middle of the file.
    std::string bytes = readBytes(path);
    const std::size_t pageSize = std::stoul(queryText(path, "PRAGMA page_size"));
    const std::size_t pages = bytes.size() / pageSize;
    std::size_t victim = 0;
    // Pages count from 0 here. The search begins a third of the way into the file, so page 0 is no
    // candidate and a victim of 0 can mean that none was found.
    for (std::size_t page = pages / 3; page < pages && victim == 0; ++page) {
        if (bytes[page * pageSize] == 13) victim = page;
    }
    ASSERT_NE(victim, 0u);
    // The first 8 bytes are the leaf's header and stay as they are, so the page still passes for a
    // leaf with its cell count while its cells are garbage.
    for (std::size_t i = victim * pageSize + 8; i < (victim + 1) * pageSize; ++i)
        bytes[i] = char(i * 31);
    writeBytes(path, bytes);

    QuietLog quiet;
    LogCapture log;
    SqliteSaveStore store(path);
    ASSERT_TRUE(store.persistent());
    const auto kept = store.entries();
    // A leaf holds a few dozen keys; everything before and after it is carried over.
    EXPECT_LT(kept.size(), 2000u);
    EXPECT_GT(kept.size(), 1800u);
    // Keys were saved with i * 7, so dividing by 7 gives i back, and a garbage row carried over as
    // a key would be noticed.
    for (const auto& [key, value] : kept)
        EXPECT_EQ(key, "Vehicle " + std::to_string(value / 7)) << value;
    EXPECT_EQ(store.read("Vehicle 0"), 0);
    EXPECT_EQ(store.read("Vehicle 1999"), 13993);
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_EQ(log.count(LogLevel::Error, "carrying the " + std::to_string(kept.size()) + " keys"),
              1);
}

// Each file is a valid SQLite database but not a save of this store, which has to see that, leave
// the file alone and keep its values in memory. What gives the file away differs: other tables, a
// keys table with another column type, or a foreign application_id.
TEST(SqliteSaveStore, DatabaseOfAnotherProgramIsLeftUntouched) {
    struct Case {
        const char* name;
        const char* sql;
    };
    const Case cases[] = {
        {"other tables",
         "CREATE TABLE scores(player TEXT, points INTEGER);"
         "INSERT INTO scores VALUES('ann', 12);"},
        {"other tables in WAL mode",
         "PRAGMA journal_mode=WAL;"
         "CREATE TABLE notes(body TEXT); INSERT INTO notes VALUES('x');"},
        {"a keys table of another shape",
         "CREATE TABLE keys(name TEXT, value TEXT);"
         "INSERT INTO keys VALUES('Cash', 'lots');"},
        {"our table under another program's id",
         "PRAGMA application_id=1234;"
         "CREATE TABLE keys(name TEXT PRIMARY KEY, value INTEGER NOT NULL);"
         "INSERT INTO keys VALUES('Cash', 5);"},
    };
    QuietLog quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        ASSERT_TRUE(dir.ok());
        const std::string path = dir.file("other.db");
        {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
        // This query opens and closes the file before its bytes are copied, so anything a plain
        // connection might change is already part of the copy.
        const std::string journal = queryText(path, "PRAGMA journal_mode");
        const std::string before = readBytes(path);

        LogCapture log;
        {
            SqliteSaveStore store(path);
            EXPECT_FALSE(store.persistent());
            EXPECT_FALSE(store.has("Cash"));
            store.write("Cash", 9);
            EXPECT_EQ(store.read("Cash"), 9);
        }
        EXPECT_EQ(log.count(LogLevel::Error), 1);
        EXPECT_EQ(log.count(LogLevel::Error, path), 1);
        EXPECT_EQ(log.count(LogLevel::Error, "left untouched"), 1);
        EXPECT_EQ(log.count(LogLevel::Warning, "Progress will not be kept"), 1);
        EXPECT_EQ(log.lines().size(), 2u);

        EXPECT_EQ(readBytes(path), before);
        // Nothing added beside it either: no log or lock files of ours, nothing moved aside.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
        EXPECT_EQ(queryText(path, "PRAGMA journal_mode"), journal);
        // The expected count is taken from the case name: a name containing "keys" or "our table"
        // stands for a file that brings its own keys table, hence 1, and the other two must still
        // have 0. Renaming a case can change what is expected.
        EXPECT_EQ(queryText(path, "SELECT count(*) FROM sqlite_schema WHERE name = 'keys'"),
                  std::string(c.name).find("keys") != std::string::npos ||
                          std::string(c.name).find("our table") != std::string::npos
                      ? "1"
                      : "0");
    }
}

TEST(SqliteSaveStore, ValuesThatAreNoIntegersReadAsAbsent) {
    TempFolder dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.file("save.db");
    {
        SqliteSaveStore store(path);
        store.write("Vehicle 0", 1);
        store.write("Coins", 250);
    }
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        // SQLite accepts values of other types even in an INTEGER column: '12abc' stays text and
        // 2.5 stays a real. Huge is 2^32 and Tiny is one below INT32_MIN, both outside the int
        // range, while Edge is INT32_MIN itself and must be accepted.
        ASSERT_EQ(sqlite3_exec(db,
                               "INSERT INTO keys VALUES('Cash', 'lots'), ('Level', '12abc'), "
                               "('Speed', 2.5), ('Crate', x'0102'), ('Huge', 4294967296), "
                               "('Tiny', -2147483649), ('Edge', -2147483648), (x'426c6f62', 7)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    // "Blob" is a name stored as bytes rather than text.
    const char* bad[] = {"Cash", "Level", "Speed", "Crate", "Huge", "Tiny", "Blob"};

    QuietLog quiet;
    LogCapture log;
    {
        SqliteSaveStore store(path);
        ASSERT_TRUE(store.persistent());
        for (const char* key : bad) {
            EXPECT_FALSE(store.has(key)) << key;
            EXPECT_EQ(store.read(key), 0) << key;
            EXPECT_EQ(log.count(LogLevel::Warning, std::string("\"") + key + "\""), 1) << key;
        }
        EXPECT_EQ(store.read("Edge"), INT32_MIN);
        EXPECT_EQ(store.read("Coins"), 250);
        EXPECT_EQ(store.entries().size(), 3u);
        EXPECT_EQ(log.count(LogLevel::Warning), 7);
        EXPECT_EQ(log.count(LogLevel::Error), 0);
        // The game's own write replaces the damaged value.
        store.write("Cash", 5);
    }
    log.clear();
    SqliteSaveStore reopened(path);
    EXPECT_EQ(reopened.read("Cash"), 5);
    EXPECT_EQ(log.count(LogLevel::Warning), 6);
    EXPECT_EQ(log.count(LogLevel::Warning, "\"Cash\""), 0);
}

TEST(SqliteSaveStore, LockedWriteIsRetriedUntilItLands) {
    TempFolder dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.file("save.db");
    QuietLog quiet;
    LogCapture log;
    SqliteSaveStore store(path);
    ASSERT_TRUE(store.persistent());
    store.write("Coins", 1);

    // The second round shows that the store has recovered fully: it must fail, report and retry
    // again as it did the first time, so the log counts equal the round number.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        {
            LockHolder other(path);
            ASSERT_TRUE(other.held());
            store.write("Fuel", 10 * round);
            store.write("Crates", 10 * round + 1);
            store.write("Fuel", 10 * round + 2);
            EXPECT_EQ(store.read("Fuel"), 10 * round + 2);
            // Fuel was written twice but waits once, with its newest value. In round 1 the two
            // pending keys are Fuel with 12 and Crates with 11.
            EXPECT_EQ(store.pendingCount(), 2u);
            // Held for longer than any wait for the lock.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            EXPECT_EQ(store.pendingCount(), 2u);
        }
        // No later write: the retry alone lands them.
        ASSERT_TRUE(drained(store));
        EXPECT_EQ(queryText(path, "SELECT value FROM keys WHERE name = 'Fuel'"),
                  std::to_string(10 * round + 2));
        EXPECT_EQ(queryText(path, "SELECT value FROM keys WHERE name = 'Crates'"),
                  std::to_string(10 * round + 1));
        // One line per run of failures, naming the key that failed first.
        EXPECT_EQ(log.count(LogLevel::Error), round);
        EXPECT_EQ(log.count(LogLevel::Error, "\"Fuel\""), round);
        EXPECT_EQ(log.count(LogLevel::Error, "\"Crates\""), 0);
        EXPECT_EQ(log.count(LogLevel::Error, "progress is not being kept"), round);
        EXPECT_EQ(log.count(LogLevel::Info, "works again"), round);
    }
}

TEST(SqliteSaveStore, CloseWaitsForWritesStillBeingRetried) {
    TempFolder dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.file("save.db");
    QuietLog quiet;
    LogCapture log;
    {
        // The optional lets reset() run the store's destructor while other is still in scope and
        // holding the lock.
        std::optional<SqliteSaveStore> store(std::in_place, path);
        ASSERT_TRUE(store->persistent());
        LockHolder other(path);
        ASSERT_TRUE(other.held());
        store->write("Fuel", 2);
        ASSERT_EQ(store->pendingCount(), 1u);
        // The release has to come from another thread, because this one is blocked inside reset().
        // The join stands before the end of the block, so other outlives the thread that refers to
        // it.
        std::thread releaser([&other] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            other.release();
        });
        // Closing while the lock is still held: the store waits for the retry to land.
        store.reset();
        releaser.join();
    }
    SqliteSaveStore reopened(path);
    EXPECT_EQ(reopened.read("Fuel"), 2);
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_EQ(log.count(LogLevel::Error, "lost"), 0);
}

TEST(SqliteSaveStore, CloseNamesWritesThatCouldNotLand) {
    TempFolder dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.file("save.db");
    // The save is made before the lock is taken: an existing one can be opened beside the lock,
    // whereas creating its table would need to write.
    makeSave(path, 1);
    QuietLog quiet;
    LogCapture log;
    LockHolder other(path);
    {
        SqliteSaveStore store(path);
        ASSERT_TRUE(store.persistent());
        ASSERT_TRUE(other.held());
        // The lock is held past the end of the block, so after 0.3 s the store gives up with both
        // writes still pending.
        store.setCloseWait(0.3);
        store.write("Fuel", 2);
        store.write("Crates", 3);
    }
    other.release();
    // The first error reports the failing writes, the second the loss at close. The second names
    // its keys in key order, Crates before Fuel, although Fuel was written first.
    EXPECT_EQ(log.count(LogLevel::Error), 2);
    EXPECT_EQ(log.count(LogLevel::Error, "\"Crates\", \"Fuel\""), 1);
    EXPECT_EQ(log.count(LogLevel::Error, "that progress is lost"), 1);
    SqliteSaveStore reopened(path);
    EXPECT_FALSE(reopened.has("Fuel"));
    EXPECT_FALSE(reopened.has("Crates"));
}

TEST(SqliteSaveStore, LogIsCopiedIntoTheFileWhileTheGameRuns) {
    TempFolder dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.file("save.db");
    SqliteSaveStore store(path);
    ASSERT_TRUE(store.persistent());
    // More commits than the log may hold before the worker copies it back.
    for (int i = 1; i <= 2500; ++i)
        store.write("Coins", i);
    // Read the main file alone, ignoring the log.
    const std::string fileOnly = "file:" + path + "?immutable=1";
    std::string seen;
    for (int i = 0; i < 1000; ++i) {
        // Each round opens a new connection: with immutable set, SQLite takes the file as
        // unchanging, so one kept open might go on serving old pages. Until the table has reached
        // the main file the prepare fails and the loop tries again.
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(fileOnly.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                            nullptr) == SQLITE_OK) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT value FROM keys WHERE name = 'Coins'", -1, &stmt,
                                   nullptr) == SQLITE_OK &&
                sqlite3_step(stmt) == SQLITE_ROW) {
                seen = std::to_string(sqlite3_column_int(stmt, 0));
            }
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
        if (seen == "2500") break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(seen, "2500");
}

TEST(SqliteSaveStore, DefaultPathFollowsXdgDataHome) {
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    Saved saved[] = {{"HOME", {}}, {"XDG_DATA_HOME", {}}};
    for (Saved& s : saved) {
        // Copied into a string because the pointer from getenv need not survive a setenv. An empty
        // optional records that the variable was unset, so it is unset again rather than set to an
        // empty value.
        if (const char* v = getenv(s.name)) s.value = v;
    }
    struct Case {
        const char* xdg;  // nullptr: unset
        const char* expected;
    };
    const Case cases[] = {
        {"/data/player", "/data/player/wildhaul/save.db"},
        {"", "/home/player/.local/share/wildhaul/save.db"},
        {nullptr, "/home/player/.local/share/wildhaul/save.db"},
        {"relative/data", "/home/player/.local/share/wildhaul/save.db"},
    };
    setenv("HOME", "/home/player", 1);
    // EXPECT rather than ASSERT lets a failing case go on to the restoring loop below; the
    // environment belongs to the whole process, later tests included.
    for (const Case& c : cases) {
        if (c.xdg != nullptr) {
            setenv("XDG_DATA_HOME", c.xdg, 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        EXPECT_EQ(SqliteSaveStore::defaultPath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
    for (const Saved& s : saved) {
        if (s.value) {
            setenv(s.name, s.value->c_str(), 1);
        } else {
            unsetenv(s.name);
        }
    }
}

// Unbinds whatever a test bound, even when an assertion returns early.
class BindingGuard {
public:
    ~BindingGuard() { wh::bindSaveStore(nullptr); }
};

TEST(SaveStoreFacade, RoutesToBoundStore) {
    BindingGuard guard;
    SqliteSaveStore store;
    store.write("Vehicle 0", 5);
    wh::bindSaveStore(&store);
    ASSERT_EQ(wh::boundSaveStore(), &store);

    EXPECT_EQ(wh::SaveStore::ReadInt("Vehicle 0"), 5);
    EXPECT_TRUE(wh::SaveStore::HasKey("Vehicle 0"));
    wh::SaveStore::WriteInt("Vehicle0", -3);
    EXPECT_EQ(store.read("Vehicle0"), -3);
    EXPECT_EQ(wh::SaveStore::ReadInt("Vehicle0"), -3);
    EXPECT_FALSE(wh::SaveStore::HasKey("vehicle 0"));
}

TEST(SaveStoreFacade, UnboundLogsErrorAndReadsZero) {
    BindingGuard guard;
    SqliteSaveStore store;
    store.write("Vehicle 0", 5);
    wh::bindSaveStore(&store);
    // Bound first and then unbound, so the calls below would reach this store if the old pointer
    // stayed in place.
    wh::bindSaveStore(nullptr);
    const std::uint64_t writesBefore = store.writeCount();

    QuietLog quiet;
    LogCapture log;
    EXPECT_EQ(wh::SaveStore::ReadInt("Vehicle 0"), 0);
    EXPECT_EQ(log.count(LogLevel::Error, "Vehicle 0"), 1);
    wh::SaveStore::WriteInt("Vehicle 0", 9);
    EXPECT_EQ(log.count(LogLevel::Error), 2);
    EXPECT_FALSE(wh::SaveStore::HasKey("Vehicle 0"));
    EXPECT_EQ(log.count(LogLevel::Error), 3);
    EXPECT_EQ(log.lines().size(), 3u);
    // The unbound write went nowhere.
    EXPECT_EQ(store.writeCount(), writesBefore);
    EXPECT_EQ(store.read("Vehicle 0"), 5);
}

std::string crashKey(std::int32_t i) {
    return "Crash " + std::to_string(i);
}
std::int32_t crashValue(std::int32_t i) {
    // The product is formed in unsigned arithmetic, which wraps, since signed overflow is
    // undefined: i = 1 gives -1640531535. Parent and child compute the same value from i, so the
    // number i is all that has to travel through the pipe.
    return std::int32_t(std::uint32_t(i) * 2654435761u);
}

// A read may return fewer bytes than asked for, so this loops until the number is complete. An
// interrupted call is repeated; end of file or an error gives false, even when part of a number
// has arrived.
bool readAck(int fd, std::int32_t& ack) {
    char* out = reinterpret_cast<char*>(&ack);
    std::size_t got = 0;
    while (got < sizeof ack) {
        const ssize_t n = ::read(fd, out + got, sizeof ack - got);
        if (n > 0) {
            got += std::size_t(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return false;
        }
    }
    return true;
}

// Kills and reaps the writer if the test stops early, so no process outlives it.
class ChildGuard {
public:
    explicit ChildGuard(pid_t pid) : pid_(pid) {}
    ~ChildGuard() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    ChildGuard(const ChildGuard&) = delete;
    ChildGuard& operator=(const ChildGuard&) = delete;
    int reap() {
        int status = 0;
        waitpid(pid_, &status, 0);
        // Marks the process as reaped, so the destructor does not signal a pid that the system may
        // have given to another process.
        pid_ = -1;
        return status;
    }

private:
    pid_t pid_;
};

// A forked child writes and acknowledges over a pipe until SIGKILL ends it, which leaves it no
// chance to close the store. A number in the pipe stands for writes that had returned, so those
// must be in the file. This covers the death of the process, not a power cut, since data handed to
// the kernel outlives the process.
TEST(SqliteSaveStore, AcknowledgedWritesSurviveKill) {
    TempFolder dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.file("save.db");
    constexpr std::int32_t kAcksBeforeKill = 400;

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // Forked before the parent opens a store, because SQLite connections must not be carried
    // across a fork.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The writer: no gtest here, and it must never return into the test runner.
        close(fds[0]);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        wh::Log::setEcho(false);
        SqliteSaveStore store(path);
        // _exit leaves at once, without running the exit handlers inherited from the test runner.
        if (!store.persistent()) _exit(2);
        for (std::int32_t i = 0; i < 10'000'000; ++i) {
            store.write(crashKey(i), crashValue(i));
            store.write("Progress", i);
            // Acknowledged only once both writes have returned.
            if (::write(fds[1], &i, sizeof i) != ssize_t(sizeof i)) _exit(3);
        }
        _exit(4);
    }
    // The parent has to drop its copy of the write end; otherwise the pipe would stay open after
    // the kill and the draining loop below would wait for ever.
    close(fds[1]);
    ChildGuard child(pid);

    std::int32_t last = -1;
    std::int32_t ack = 0;
    // last begins at -1, so 0 is the first number expected. The loop ends with last at 399, or
    // earlier if the writer is gone.
    while (last + 1 < kAcksBeforeKill && readAck(fds[0], ack)) {
        ASSERT_EQ(ack, last + 1);
        last = ack;
    }
    ASSERT_EQ(last + 1, kAcksBeforeKill) << "the writer stopped before it was killed";
    kill(pid, SIGKILL);
    // Acks already in the pipe when the kill landed count as well.
    while (readAck(fds[0], ack)) {
        ASSERT_EQ(ack, last + 1);
        last = ack;
    }
    close(fds[0]);
    const int status = child.reap();
    // Death by SIGKILL is required; a writer that had exited by itself would not have been
    // interrupted in its work.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    EXPECT_EQ(queryText(path, "PRAGMA integrity_check"), "ok");
    SqliteSaveStore reopened(path);
    ASSERT_TRUE(reopened.persistent());
    for (std::int32_t i = 0; i <= last; ++i) {
        ASSERT_EQ(reopened.read(crashKey(i)), crashValue(i)) << crashKey(i);
    }
    // The write after the last ack may or may not have landed; nothing older may be lost.
    const int progress = reopened.read("Progress");
    // last + 1 occurs when the kill fell after the Progress write but before its acknowledgement.
    EXPECT_TRUE(progress == last || progress == last + 1) << progress << " vs " << last;
}

}  // namespace
