// The save-value matrix: every saved key and key family is given hostile values
// (-1, INT_MIN, INT_MAX, 0 and one past its own list) and the real game is played
// through its main flows headless. Each flow must end on its next screen, log no
// error line, and never write a value that is out of its key's range (a write may
// only keep a damaged value or move it towards the range).
//
// Cost: the menu flows run once per key that the flow reads and per value; the
// level flows (complete and NEXT of each kind) run once per value with every key
// damaged at once. One test per value, so ctest can spread the rows over cores.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/BuildList.h"
#include "game/hunting/MasterController.h"
#include "game/menu/MainMenuControllerScript.h"
#include "game/progress/SaveKeys.h"
#include "game/transport/GameManager_DinoTransport.h"
#include "runtime/scenario/ScenarioRunner.h"

namespace wh::test {
namespace {

constexpr int kGuns = 6;
constexpr int kTrucks = 4;
// The menus and most levels are played on a coarse fixed step: their bars, tweens
// and intros go by time, and the matrix stays fast under the sanitizers.
constexpr float kLevelFrameDelta = 1.0f / 20.0f;

enum Flow { Boot, Settings, HuntingList, TransportList, OpenWorldList, FreeModeStore };
const char* flowName(Flow f) {
    switch (f) {
        case Boot:
            return "boot";
        case Settings:
            return "settings";
        case HuntingList:
            return "hunting list";
        case TransportList:
            return "transport list";
        case OpenWorldList:
            return "open-world list";
        case FreeModeStore:
            return "free-mode store";
    }
    return "?";
}

// A key, or a family (the prefix with `family` members), the range of a value the
// game may write into it, the value one past its list and the flows that read it.
struct SavedKey {
    std::string name;
    int family;  // 0: a single key
    int lo, hi;
    int onePast;
    std::vector<Flow> flows;
    bool neverWritten = false;
};

const std::vector<SavedKey>& savedKeys() {
    static const std::vector<SavedKey> all = {
        {"FirstTime", 0, 0, 1, 2, {Boot}},
        {"Cash", 0, 0, INT_MAX, -1000, {HuntingList, TransportList}},
        {"CurrentGun_Purchased_", kGuns, 0, 1, 2, {HuntingList}},
        {"Vehicle ", kTrucks, 0, 1, 2, {TransportList, FreeModeStore}},
        {"SelectedVehicle", 0, 0, kTrucks - 1, kTrucks, {TransportList, FreeModeStore}},
        {"all_guns_rewardedvideo", kGuns, 0, INT_MAX, -2, {HuntingList}},
        {"firstTimeGameLaunch", 0, 0, 1, 2, {HuntingList}},
        {"ModeSelected", 0, 0, 3, 4, {HuntingList, OpenWorldList}},
        {"Carrier_Total_Levels", 0, 0, INT_MAX, 51, {HuntingList}},
        {"Carrier_Level_Index", 0, 0, 50, 51, {HuntingList}},
        {"DinoTransport_Total_Levels", 0, 0, INT_MAX, 11, {TransportList}},
        {"LevelsClearedDino", 0, 0, 10, 11, {TransportList}},
        {"DinoTransport_Mode_CurrentLevel", 0, 0, 9, 10, {TransportList}},
        {"glumode_Level_Index", 0, 0, 20, 21, {OpenWorldList}},
        {"Glu_Mode_CurrentLevel", 0, 0, 20, 21, {OpenWorldList}},
        {"Glumode_Total_Level_Index", 0, 0, 0, 21, {OpenWorldList}, true},
        {"Graphics", 0, 0, 4, 5, {Settings, Boot}},
        {"PlayerChangeQualitySettings", 0, 0, 1, 2, {Settings, Boot}},
        {"Rcc_cont", 0, 0, 2, 3, {TransportList}},
        {"zImage", 0, 0, 1, 2, {HuntingList}},
        {"J_hand_showed", 0, 0, 1, 2, {FreeModeStore}},
        {"PauseAdCallDB", 0, 0, 1, 2, {Settings, HuntingList}},
        {"LvlCompleteAdCallDB", 0, 0, 1, 2, {Settings}},
        {"LvlFailedAdCallDB", 0, 0, 1, 2, {Settings}},
        {"RewardAdCallDB", 0, 0, 1, 2, {Settings}},
        {"CallRvFor", 0, 0, 2, 3, {Settings}},
        {"RewardWacthed", 0, 0, 3, 4, {Settings}},
        {"AdScreenShow", 0, 0, 1, 2, {Settings}},
        {"npa", 0, 0, 0, 2, {Boot}, true},
        {"PServicesDB", 0, 0, 0, 2, {Boot}, true},
        {"LowerDvc", 0, 0, 0, 2, {Boot}, true},
    };
    return all;
}

std::vector<std::string> keyNames(const SavedKey& k) {
    if (k.family == 0) return {k.name};
    std::vector<std::string> names;
    for (int i = 0; i < k.family; ++i)
        names.push_back(k.name + std::to_string(i));
    return names;
}

enum Row { MinusOne, IntMin, IntMax, Zero, OnePast };
const char* rowName(Row r) {
    switch (r) {
        case MinusOne:
            return "MinusOne";
        case IntMin:
            return "IntMin";
        case IntMax:
            return "IntMax";
        case Zero:
            return "Zero";
        case OnePast:
            return "OnePast";
    }
    return "?";
}
int rowValue(Row r, const SavedKey& k) {
    switch (r) {
        case MinusOne:
            return -1;
        case IntMin:
            return INT_MIN;
        case IntMax:
            return INT_MAX;
        case Zero:
            return 0;
        case OnePast:
            return k.onePast;
    }
    return 0;
}

// A save after a normal first launch, on a 4 GB device.
std::map<std::string, int> normalSave() {
    return {{"FirstTime", 1},
            {"Cash", 1000},
            {"CurrentGun_Purchased_0", 1},
            {"Vehicle 0", 1},
            {"DinoTransport_Total_Levels", 10},
            {"Carrier_Total_Levels", 50},
            {"Graphics", 2},
            {"PlayerChangeQualitySettings", 0}};
}

// One step of a flow: a scenario line, one that may fail (a button that a value may
// legitimately hide), or a call into the game.
struct Step {
    std::string line;
    bool optional = false;
    std::function<std::optional<std::string>()> call;
    std::vector<std::string> alternatives;
};
Step must(std::string line) {
    return {std::move(line), false, {}, {}};
}
Step maybe(std::string line) {
    return {std::move(line), true, {}, {}};
}
Step call(std::string what, std::function<std::optional<std::string>()> fn) {
    return {std::move(what), false, std::move(fn), {}};
}
// The first of lines that succeeds (a value may scroll one button out of reach).
Step firstOf(std::vector<std::string> lines) {
    std::string what = lines.front();
    for (std::size_t i = 1; i < lines.size(); ++i)
        what += " or " + lines[i];
    return {std::move(what), false, {}, std::move(lines)};
}

std::vector<Step> storeSteps() {
    // BUY is only offered for a model that is not owned; with a damaged ownership key
    // the free first model is bought again, and a dialog for too little cash is closed.
    return {must("click \"NEXT\""),     maybe("click \"BUY\""), maybe("click \"OK\""),
            must("click \"PREVIOUS\""), maybe("click \"BUY\""), maybe("click \"OK\"")};
}

struct FlowScript {
    std::string startScene;
    std::vector<Step> steps;
    /// Seconds per frame: the level flows wait through intros on a coarser fixed step
    /// (physics keeps its own 0.02 s steps), which keeps the matrix fast.
    float frameDelta = 1.0f / 60.0f;
};

FlowScript menuFlow(Flow f) {
    FlowScript s{"MainMenu", {must("frames 2")}, kLevelFrameDelta};
    auto add = [&s](std::vector<Step> more) {
        for (Step& m : more)
            s.steps.push_back(std::move(m));
    };
    switch (f) {
        case Boot:
            s.startScene = "";
            add({must("advance 10.5"), must("frames 2"), must("expect scene MainMenu"),
                 must("expect active Canvas/MainMenuPanel true")});
            break;
        case Settings:
            add({must("click \"SETTINGS\""), must("click \"NEXT\""), must("click \"PREVIOUS\""),
                 must("frames 2"), must("click \"BACK\""),
                 must("expect active Canvas/MainMenuPanel true")});
            break;
        case HuntingList:
            add({must("click \"PLAY\""), must("click \"HUNTING\""), must("frames 30"),
                 must("click \"PLAY\""), must("expect active Canvas/GunSelectionPanel true")});
            add(storeSteps());
            add({must("click \"PLAY\""), must("advance 10.5"), must("frames 2"),
                 must("expect scene Level_Vistarig")});
            break;
        case TransportList:
            add({must("click \"PLAY\""), must("click \"TRANSPORT\""), must("click \"1\""),
                 must("click \"PLAY\""), must("expect active Canvas/VehicleSelectionPanel true")});
            add(storeSteps());
            add({must("click \"PLAY\""), must("advance 10.5"), must("frames 2"),
                 must("expect scene ProtoType_DinoTransportaion")});
            break;
        case OpenWorldList:
            // The list scrolls to the player's progress first; the first level, or the
            // last one where the list came to rest at its end, is picked.
            add({must("click \"PLAY\""), must("click \"OPEN WORLD\""), must("advance 4"),
                 firstOf({"click \"1\"", "click \"20\""}), must("click \"PLAY\""), must("frames 2"),
                 must("expect scene OpenWorldLevel")});
            break;
        case FreeModeStore:
            add({must("click \"PLAY\""), must("click \"FREE MODE\""),
                 must("expect active Canvas/VehicleSelectionPanel true")});
            add(storeSteps());
            add({must("click \"PLAY\""), must("advance 10.5"), must("frames 2"),
                 must("expect scene FreeMode")});
            break;
    }
    return s;
}

std::optional<std::string> completeHunting() {
    MasterController* mc = MasterController::Instance->get();
    if (!mc) return std::string("found no hunting level controller");
    mc->CallLevelComplete_Method();
    return std::nullopt;
}

std::optional<std::string> completeTransport() {
    GameManager_DinoTransport* gm = GameManager_DinoTransport::Instance->get();
    if (!gm) return std::string("found no transport level controller");
    if (!gm->CurrentTruck_Player) return std::string("found no truck placed");
    gm->CallLevelComplete_Method();
    return std::nullopt;
}

// After NEXT the next level, or one drawn when the level count is damaged, is shown.
std::optional<std::string> oneLevelShown() {
    const int level = MainMenuControllerScript::Carrier_LevelIndex.get();
    if (level < 1 || level > 50) return "found level number " + std::to_string(level);
    GameObject* levels = FindIncludingInactive("Levels");
    if (!levels) return std::string("found no Levels object");
    int shown = 0;
    for (Transform* child : levels->transform().children())
        if (child->gameObject().activeSelf()) ++shown;
    if (shown != 1) return "found " + std::to_string(shown) + " levels shown";
    GameObject* picked = FindIncludingInactive("Levels/Level " + std::to_string(level));
    if (!picked || !picked->activeSelf())
        return "found \"Levels/Level " + std::to_string(level) + "\" not shown";
    return std::nullopt;
}

// The level flows: each kind of level starts, completes and goes on with NEXT.
// levelIndexValid: the transport level index is kept in the list (a damaged index
// places no level at all, which its own flow covers).
std::vector<FlowScript> levelFlows() {
    return {
        {"Level_Vistarig",
         {must("advance 10.5"), call("complete the hunting level", completeHunting),
          must("click \"NEXT\""), must("frames 2"), must("advance 1.5"),
          must("expect scene Level_Vistarig"), call("one hunting level is shown", oneLevelShown)}},
        {"ProtoType_DinoTransportaion",
         {must("advance 4"), call("complete the transport level", completeTransport),
          must("advance 1"), must("click \"NEXT\""), must("frames 2"),
          must("expect scene ProtoType_DinoTransportaion"), must("advance 1"),
          call("a truck is placed again",
               []() -> std::optional<std::string> {
                   GameManager_DinoTransport* gm = GameManager_DinoTransport::Instance->get();
                   if (!gm || !gm->CurrentTruck_Player) return std::string("found no truck");
                   return std::nullopt;
               })}},
        {"FreeMode",
         {must("advance 10.5"), must("expect active HudCanvas/Gameplay true"),
          must("click \"ANIMAL\""), must("advance 1"), must("click \"TRUCK\""),
          must("expect active HudCanvas/Gameplay/VehicleControls true")}},
        {"OpenWorldLevel", {must("frames 30"), must("expect scene OpenWorldLevel")}},
    };
}

// A transport level whose saved index is outside the list places no level; the
// player still leaves it through the pause panel.
FlowScript transportWithoutLevel() {
    return {"ProtoType_DinoTransportaion",
            {must("advance 15"), must("click \"PAUSE\""), must("click \"MAIN MENU\""),
             must("frames 2"), must("expect scene Boot")}};
}

struct Range {
    int lo, hi;
    bool neverWritten;
};

// A write that leaves the value in range, or moves a damaged one towards the range.
bool writeAllowed(int before, int after, const Range& r) {
    if (after == before) return true;
    if (r.neverWritten) return false;
    if (after >= r.lo && after <= r.hi) return true;
    if (before < r.lo) return after > before && after <= r.hi;
    if (before > r.hi) return after < before && after >= r.lo;
    return false;
}

class SaveValueMatrix : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override {
        Log::setEcho(false);
        for (const SavedKey& k : savedKeys())
            for (const std::string& name : keyNames(k))
                ranges_[name] = {k.lo, k.hi, k.neverWritten};
    }

    // Plays one flow on a save of `values` (in memory); reports every failure with
    // what: the flow's own name and the damaged key.
    void play(const FlowScript& flow, const std::map<std::string, int>& values,
              const std::string& what, int carrierLevel = 0) {
        AppConfig config;
        config.buildList = content::buildList();
        config.frameDelta = flow.frameDelta;
        // The damaged values are in place before the first scene is built, as if the
        // game had been started on such a save.
        auto pending = std::make_shared<bool>(true);
        const int startIndex =
            flow.startScene.empty() ? 0 : buildIndexOf(config.buildList, flow.startScene);
        ASSERT_GE(startIndex, 0) << what;
        SceneEntry& entry = config.buildList[std::size_t(startIndex)];
        entry.build = [pending, values, carrierLevel, build = entry.build] {
            if (*pending) {
                *pending = false;
                for (const auto& [key, value] : values)
                    SaveStore::WriteInt(key, value);
                MainMenuControllerScript::Carrier_LevelIndex = carrierLevel;
            }
            build();
        };
        const auto began = std::chrono::steady_clock::now();
        ScenarioRunner runner(config);
        runner.startApp(flow.startScene);
        std::map<std::string, int> seen = snapshot(*runner.app());
        for (const Step& step : flow.steps) {
            std::optional<std::string> failure;
            if (step.call) {
                failure = step.call();
            } else if (!step.alternatives.empty()) {
                for (const std::string& line : step.alternatives)
                    if (!(failure = runner.runLine(line))) break;
            } else {
                failure = runner.runLine(step.line);
            }
            if (failure && !step.optional) {
                ADD_FAILURE() << what << ": " << step.line << ": " << *failure;
                break;
            }
            checkWrites(seen, snapshot(*runner.app()), what + ", " + step.line);
        }
        for (const LogLine& line : runner.log().lines())
            if (line.level == LogLevel::Error) ADD_FAILURE() << what << ": logged " << line.text;
        if (std::getenv("WH_MATRIX_TIMES"))
            std::printf(
                "%8.3f s  %s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(),
                what.c_str());
    }

    static int buildIndexOf(const BuildList& list, const std::string& name) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].name == name) return int(i);
        return -1;
    }

    static std::map<std::string, int> snapshot(Application& app) {
        std::map<std::string, int> out;
        for (const auto& [key, value] : app.saves().entries())
            out[key] = value;
        return out;
    }

    void checkWrites(std::map<std::string, int>& seen, const std::map<std::string, int>& now,
                     const std::string& where) {
        for (const auto& [key, after] : now) {
            auto was = seen.find(key);
            const int before = was == seen.end() ? 0 : was->second;
            auto range = ranges_.find(key);
            if (range == ranges_.end()) {
                ADD_FAILURE() << where << ": wrote an unknown key \"" << key << "\" = " << after;
            } else if (!writeAllowed(before, after, range->second)) {
                ADD_FAILURE() << where << ": wrote \"" << key << "\" = " << after << " (was "
                              << before << ", range " << range->second.lo << ".."
                              << range->second.hi << ")";
            }
        }
        seen = now;
    }

    std::map<std::string, Range> ranges_;
};

TEST_P(SaveValueMatrix, MenuFlowsReachTheirNextScreenWithEachKeyDamaged) {
    const Row row = GetParam();
    for (const SavedKey& k : savedKeys()) {
        std::map<std::string, int> values = normalSave();
        const int v = rowValue(row, k);
        for (const std::string& name : keyNames(k))
            values[name] = v;
        for (Flow f : k.flows)
            play(menuFlow(f), values,
                 std::string(flowName(f)) + " with \"" + k.name + "\" = " + std::to_string(v));
    }
}

TEST_P(SaveValueMatrix, BootAndMenuWithEveryKeyDamaged) {
    const Row row = GetParam();
    std::map<std::string, int> values;
    for (const SavedKey& k : savedKeys())
        for (const std::string& name : keyNames(k))
            values[name] = rowValue(row, k);
    for (Flow f : {Boot, Settings, HuntingList, TransportList, OpenWorldList, FreeModeStore})
        play(menuFlow(f), values, std::string(flowName(f)) + " with every key " + rowName(row));
}

TEST_P(SaveValueMatrix, LevelsCompleteAndGoOnWithEveryKeyDamaged) {
    const Row row = GetParam();
    std::map<std::string, int> values;
    for (const SavedKey& k : savedKeys())
        for (const std::string& name : keyNames(k))
            values[name] = rowValue(row, k);
    std::map<std::string, int> placed = values;
    // Level 9 goes on to a drawn level, so NEXT reads the damaged level count too.
    placed[keys::DinoTransport_Mode_CurrentLevel] = 9;
    for (FlowScript& flow : levelFlows()) {
        // Free mode's briefing types a letter a frame, so it keeps the usual step.
        if (flow.startScene != "FreeMode") flow.frameDelta = kLevelFrameDelta;
        play(flow, placed, flow.startScene + " with every key " + rowName(row), 1);
    }
    FlowScript withoutLevel = transportWithoutLevel();
    withoutLevel.frameDelta = kLevelFrameDelta;
    if (values[keys::DinoTransport_Mode_CurrentLevel] != 0)
        play(withoutLevel, values,
             std::string("transport level without a level, every key ") + rowName(row));
}

INSTANTIATE_TEST_SUITE_P(Values, SaveValueMatrix,
                         ::testing::Values(MinusOne, IntMin, IntMax, Zero, OnePast),
                         [](const ::testing::TestParamInfo<Row>& p) {
                             return std::string(rowName(p.param));
                         });

}  // namespace
}  // namespace wh::test
