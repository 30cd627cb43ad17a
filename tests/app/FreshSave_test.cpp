/*
 * Checks that RemoveFreshSave deletes a game save together with its side files, and refuses other
 * things without touching them. The fixture gives each test a folder with a path for the save, and
 * the tests put a real save, an empty file, a foreign database or something that is no regular
 * file there. Refusals are judged both by the message and by what is still on disk afterwards.
 */
#include "app/FreshSave.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/log.h"
#include "runtime/save_store/SqliteSaveStore.h"

namespace wh::app {
namespace {
namespace fs = std::filesystem;

class FreshSave : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir = fs::path(::testing::TempDir()) / ("wildhaul-fresh-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        path = (dir / "save.db").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    // Opening creates the database at path if there is none, so one statement is enough to set up
    // a case.
    void sql(const char* statement) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, statement, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    fs::path dir;
    std::string path, error;
};

TEST_F(FreshSave, RemovesTheGamesSaveAndItsJournal) {
    {
        // The inner scope destroys the store before the removal is tried.
        SqliteSaveStore store(path);
        store.write("Cash", 500);
    }
    std::ofstream(path + "-wal") << "old journal";
    std::ofstream(path + "-shm") << "old index";
    ASSERT_TRUE(RemoveFreshSave(path, error)) << error;
    for (const char* suffix : {"", "-wal", "-shm"})
        EXPECT_FALSE(fs::exists(path + suffix)) << suffix;
}

TEST_F(FreshSave, RemovesAnEmptyFileAndAcceptsNoFile) {
    std::ofstream(path).close();
    ASSERT_TRUE(RemoveFreshSave(path, error)) << error;
    EXPECT_FALSE(fs::exists(path));
    // The file went in the call above, so this one finds nothing and must still succeed.
    EXPECT_TRUE(RemoveFreshSave(path, error)) << error;
}

struct Refusal {
    const char* what;
    const char* error;
};

TEST_F(FreshSave, RefusesAnythingButASaveAndRemovesNothing) {
    // Each case makes something at path (and a journal beside it) that must survive.
    const std::pair<std::function<void()>, Refusal> cases[] = {
        {[&] { fs::create_directory(path); }, {"a folder", "is a directory: nothing removed"}},
        {[&] { std::ofstream(path) << "my notes\n"; },
         {"a text file", "is not one: it is not an SQLite database"}},
        {[&] { sql("CREATE TABLE photos(id INTEGER)"); },
         {"another program's database", "a database of other tables (photos)"}},
        {[&] { sql("CREATE TABLE keys(name TEXT PRIMARY KEY, value INTEGER); CREATE TABLE t(x)"); },
         {"a save with more tables", "a database of other tables (keys, t)"}},
        {[&] { sql("PRAGMA user_version=3"); }, {"an empty database", "a database with no tables"}},
        {[&] { fs::create_symlink("/dev/null", path); }, {"a link", "is a symbolic link"}},
    };
    // The table called keys shows that a familiar table is not enough when another stands beside
    // it; setting user_version gives a database file that has content but no tables.
    for (const auto& [make, want] : cases) {
        SCOPED_TRACE(want.what);
        make();
        std::ofstream(path + "-wal") << "journal";
        EXPECT_FALSE(RemoveFreshSave(path, error));
        EXPECT_NE(error.find(want.error), std::string::npos) << error;
        // symlink_status looks at the link itself, not at the device it points to.
        EXPECT_TRUE(fs::exists(fs::symlink_status(path)));
        EXPECT_TRUE(fs::exists(path + "-wal"));
        // Clears the path for the next case, whether it holds a file, a folder or a link.
        fs::remove_all(path);
        fs::remove(path + "-wal");
    }
}

TEST_F(FreshSave, RefusesADeviceAndAFolderBesideASave) {
    EXPECT_FALSE(RemoveFreshSave("/dev/null", error));
    EXPECT_NE(error.find("/dev/null is a device: nothing removed"), std::string::npos) << error;
    EXPECT_TRUE(fs::exists("/dev/null"));
    {
        SqliteSaveStore store(path);
        store.write("Cash", 1);
    }
    // The save is genuine but a side file's name is taken by a folder. The save must survive, so
    // the side files have to be checked before anything is deleted.
    fs::create_directory(path + "-shm");
    EXPECT_FALSE(RemoveFreshSave(path, error));
    EXPECT_NE(error.find("save.db-shm is a directory"), std::string::npos) << error;
    EXPECT_TRUE(fs::exists(path));
}

}  // namespace
}  // namespace wh::app
