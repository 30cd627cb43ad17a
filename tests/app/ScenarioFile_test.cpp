/*
 * Checks that ReadScenarioFile returns a file's bytes unchanged up to a size limit, and gives a
 * readable error for anything larger, a folder or a missing file. The fixture writes the inputs
 * into a folder of its own and removes it afterwards.
 */
#include "app/ScenarioFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace wh::app {
namespace {
namespace fs = std::filesystem;

class ScenarioFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("wildhaul-scnfile-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string write(const char* name, const std::string& bytes) {
        const fs::path p = dir / name;
        // Binary mode keeps line ends as given, and the temporary stream closes at the end of the
        // statement, so the file is complete before its path is returned.
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    fs::path dir;
    std::string text, error;
};

TEST_F(ScenarioFile, ReadsAFileUpToTheLimitWhole) {
    const std::string full(1048576, 'a');
    ASSERT_TRUE(ReadScenarioFile(write("full.scn", full), text, error)) << error;
    EXPECT_EQ(text.size(), 1048576u);
    // A NUL byte is read like any other; the script reader reports it with its line.
    ASSERT_TRUE(ReadScenarioFile(write("nul.scn", std::string("start\n\0x", 8)), text, error))
        << error;
    // The length must be spelled out: six characters, the NUL and the x make 8, while a plain
    // literal would stop at the NUL.
    EXPECT_EQ(text, std::string("start\n\0x", 8));
}

TEST_F(ScenarioFile, RefusesAFileOneBytePastTheLimit) {
    EXPECT_FALSE(ReadScenarioFile(write("big.scn", std::string(1048577, 'a')), text, error));
    EXPECT_NE(error.find("larger than 1048576 bytes (1 MiB)"), std::string::npos) << error;
    // A refused file leaves no partial text behind.
    EXPECT_EQ(text, "");
}

TEST_F(ScenarioFile, RefusesADeviceThatNeverEndsAfterTheLimit) {
    // This device never reports an end, so only the limit can stop the read.
    EXPECT_FALSE(ReadScenarioFile("/dev/zero", text, error));
    EXPECT_NE(error.find("scenario /dev/zero is larger than 1048576 bytes"), std::string::npos)
        << error;
    EXPECT_EQ(text, "");
}

TEST_F(ScenarioFile, RefusesAFolderAndAMissingFile) {
    EXPECT_FALSE(ReadScenarioFile(dir.string(), text, error));
    EXPECT_NE(error.find("it is a directory"), std::string::npos) << error;
    EXPECT_FALSE(ReadScenarioFile((dir / "missing.scn").string(), text, error));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

TEST_F(ScenarioFile, ReadsAnEmptyFileAsNothing) {
    ASSERT_TRUE(ReadScenarioFile(write("empty.scn", ""), text, error)) << error;
    EXPECT_EQ(text, "");
}

}  // namespace
}  // namespace wh::app
