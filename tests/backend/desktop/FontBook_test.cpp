#include "runtime/backend/desktop/FontBook.h"

#include <gtest/gtest.h>
#include <imgui/imgui.h>

#include <cmath>
#include <cstdio>
#include <fstream>

#include "support/TestWorld.h"

namespace wh::test {
namespace {

// Baking needs a UI context, not a window: the atlas is built on the CPU.
class Fonts : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        context = ImGui::CreateContext();
        ImGui::SetCurrentContext(context);
    }
    void TearDown() override {
        ImGui::DestroyContext(context);
        TestWorld::TearDown();
    }
    // Loads the packaged face, or skips where the font package is missing.
    void loadPackaged() {
        for (const std::string& p : FontBook::candidates())
            if (std::ifstream(p).good()) {
                ASSERT_TRUE(book.loadFile(p)) << p;
                return;
            }
        GTEST_SKIP() << "no packaged TrueType font on this machine";
    }
    ImGuiContext* context = nullptr;
    FontBook book;
};

TEST(FontBookSize, RoundsAndClampsTheDrawnSize) {
    struct Case {
        float asked;
        int baked;
    };
    const Case cases[] = {{24.0f, 24}, {24.49f, 24},  {24.5f, 25}, {5.0f, 6},
                          {0.0f, 6},   {161.0f, 160}, {1e9f, 160}, {NAN, 6}};
    for (const Case& c : cases)
        EXPECT_EQ(FontBook::bakeSize(c.asked), c.baked) << c.asked;
}

TEST_F(Fonts, StartsWithTheUsualLabelSizes) {
    loadPackaged();
    EXPECT_EQ(book.bakedSizes(), (std::vector<int>{14, 18, 22, 24, 28, 32, 36, 48}));
    ImFont* f = book.font(28);
    ASSERT_NE(f, nullptr);
    EXPECT_FLOAT_EQ(f->FontSize, 28.0f);
    // Every size asked for is in the atlas: nothing to bake.
    EXPECT_FALSE(book.refresh());
}

TEST_F(Fonts, ASizeNotBakedIsBakedByTheNextRefresh) {
    loadPackaged();
    // 41 px is between 36 and 48: the nearest face stands in for one frame.
    ImFont* standIn = book.font(41.2f);
    ASSERT_NE(standIn, nullptr);
    EXPECT_FLOAT_EQ(standIn->FontSize, 36.0f);
    book.font(24);
    EXPECT_TRUE(book.refresh());
    // Only what was drawn since the last bake stays.
    EXPECT_EQ(book.bakedSizes(), (std::vector<int>{24, 41}));
    EXPECT_FLOAT_EQ(book.font(41.2f)->FontSize, 41.0f);
    EXPECT_TRUE(ImGui::GetIO().Fonts->IsBuilt());
}

TEST_F(Fonts, AFileThatIsNoFontIsRefused) {
    const std::string path = ::testing::TempDir() + "not-a-font.ttf";
    {
        std::ofstream out(path, std::ios::binary);
        out << "tiny";
    }
    EXPECT_FALSE(book.loadFile(path));
    EXPECT_FALSE(book.loaded());
    EXPECT_EQ(book.font(24), nullptr);
    EXPECT_TRUE(log.contains("too short to be a TrueType font"));
    EXPECT_FALSE(book.loadFile(path + ".missing"));
    std::remove(path.c_str());
}

}  // namespace
}  // namespace wh::test

namespace wh::test {
namespace {

TEST_F(Fonts, ReservedSizesAreBakedOnceAndKeptAcrossLaterBakes) {
    loadPackaged();
    // A hidden panel's 41 px title and a 30 px label, reserved before they ever draw.
    book.reserve({41.2f, 30.0f, 24.0f, NAN, -3.0f});
    EXPECT_TRUE(book.refresh());
    EXPECT_EQ(book.bakedSizes(), (std::vector<int>{24, 30, 41}));
    // Opening the panel finds its faces baked: nothing to bake then.
    EXPECT_FLOAT_EQ(book.font(41.2f)->FontSize, 41.0f);
    EXPECT_FLOAT_EQ(book.font(30.0f)->FontSize, 30.0f);
    EXPECT_FALSE(book.refresh());
    // A size first drawn later is baked beside the reserved ones, which stay.
    book.font(55.0f);
    EXPECT_TRUE(book.refresh());
    EXPECT_EQ(book.bakedSizes(), (std::vector<int>{24, 30, 41, 55}));
    // Reserving what is already baked changes nothing.
    book.reserve({30.0f, 41.0f});
    EXPECT_FALSE(book.refresh());
}

}  // namespace
}  // namespace wh::test
