/*
 * Checks how a level button swaps its picture when it starts: the replacer goes through its
 * flagged candidates and the last flagged one wins. With no flag set, the original sprite stays.
 * The parameter table holds one flag list and its expected sprite per case.
 */
#include "game/menu/LevelButtonImageReplacerScript.h"

#include "support/TestWorld.h"

namespace wh::test {
namespace {

struct ReplaceCase {
    const char* name;
    std::vector<bool> flags;  // one entry per candidate "ui/level<i>"
    const char* shown;
};

class ButtonImage : public TestWorld, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(ButtonImage, LastFlaggedEntryWinsWhenTheButtonStarts) {
    boot();
    Canvas& canvas = ui::MakeCanvas("Canvas");
    Image& image = ui::MakeImage(canvas.transform(), "Level", {80, 80});
    image.sprite = "ui/original";
    auto& replacer = image.gameObject().addComponent<LevelButtonImageReplacerScript>();
    // Entry i offers the sprite "ui/level<i>", so the flags {true, false, true} must end on
    // "ui/level2", not on the first match.
    for (std::size_t i = 0; i < GetParam().flags.size(); ++i)
        replacer.LevelImages.push_back({GetParam().flags[i], "ui/level" + std::to_string(i)});
    EXPECT_EQ(image.sprite, "ui/original") << "nothing changes before the first frame";
    frames(1);
    EXPECT_EQ(image.sprite, GetParam().shown);
    EXPECT_EQ(replacer.replacingImage.get(), &image);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, ButtonImage,
    ::testing::Values(ReplaceCase{"NoEntries", {}, "ui/original"},
                      ReplaceCase{"NoneFlagged", {false, false, false}, "ui/original"},
                      ReplaceCase{"OneFlagged", {false, true, false}, "ui/level1"},
                      ReplaceCase{"LaterFlagWins", {true, false, true}, "ui/level2"},
                      ReplaceCase{"AllFlagged", {true, true, true, true}, "ui/level3"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace wh::test
