/*
 * Turns a level number or index into three finished lines of text. Hunting lines cycle through
 * fixed word lists, while transport lines read the level table; both bring input that is too low
 * up to the first level.
 */
#include "content/menu/LevelBriefs.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "content/animals/AnimalTemplates.h"
#include "content/levels/TransportLevels.h"

namespace wh::content::menu {

namespace {
constexpr const char* kRegions[] = {
    "Dry riverbed",    "Acacia plains", "Red canyon", "Baobab ridge",  "Salt flats",
    "Misty highlands", "Thorn valley",  "Old quarry", "Fern lowlands", "Volcanic rim"};
constexpr const char* kTimes[] = {"morning", "midday", "afternoon", "dusk", "night"};
constexpr const char* kBands[] = {"Easy", "Medium", "Hard", "Expert", "Legend"};
}  // namespace

// Regions repeat every ten levels, the time moves on every two and the band every ten: level 13
// gives i 12, so Red canyon, midday, Medium. Past level 50 the bands start over at Easy.
std::array<std::string, 3> HuntingLevelLines(int number) {
    int i = number < 1 ? 0 : number - 1;
    return {"LEVEL " + std::to_string(i + 1),
            std::string(kRegions[i % 10]) + " - " + kTimes[(i / 2) % 5],
            std::string("Difficulty: ") + kBands[(i / 10) % 5]};
}

std::array<std::string, 3> TransportLevelLines(int index) {
    const int i = std::clamp(index, 0, levels::kLevelCount - 1);
    const levels::TransportLevel& lv = levels::Levels()[std::size_t(i)];
    std::string animal = animals::AnimalName(lv.animal);
    for (char& c : animal)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    // Whole seconds, so the clock never reads "1:60".
    const float limit = std::isfinite(lv.timeLimit) ? std::clamp(lv.timeLimit, 0.0f, 5999.0f) : 0;
    // Rounding comes before the split, so 119.6 becomes 120 and reads 2:00. A non-finite limit
    // reads 0:00, and the cap reads 99:59.
    const int seconds = int(std::lround(limit));
    std::string clock = std::to_string(seconds / 60) + ":";
    if (seconds % 60 < 10) clock += "0";
    clock += std::to_string(seconds % 60);
    std::string route = lv.animalFirst ? "Load by the truck" : "Drive to the pickup, then load";
    if (!lv.checkpoints.empty())
        route += std::string(", ").append(std::to_string(lv.checkpoints.size())).append(" gates");
    return {std::string("LEVEL ").append(std::to_string(i + 1)).append(": ").append(animal),
            std::string("TIME LIMIT ").append(clock), route};
}

}  // namespace wh::content::menu
