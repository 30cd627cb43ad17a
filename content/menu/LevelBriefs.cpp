#include "content/menu/LevelBriefs.h"

namespace wh::content::menu {

namespace {
constexpr const char* kRegions[] = {
    "Dry riverbed",    "Acacia plains", "Red canyon", "Baobab ridge",  "Salt flats",
    "Misty highlands", "Thorn valley",  "Old quarry", "Fern lowlands", "Volcanic rim"};
constexpr const char* kTimes[] = {"morning", "midday", "afternoon", "dusk", "night"};
constexpr const char* kBands[] = {"Easy", "Medium", "Hard", "Expert", "Legend"};
}  // namespace

std::array<std::string, 3> HuntingLevelLines(int number) {
    int i = number < 1 ? 0 : number - 1;
    return {"LEVEL " + std::to_string(i + 1),
            std::string(kRegions[i % 10]) + " - " + kTimes[(i / 2) % 5],
            std::string("Difficulty: ") + kBands[(i / 10) % 5]};
}

}  // namespace wh::content::menu
