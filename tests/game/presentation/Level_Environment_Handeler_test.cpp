/*
 * Checks how the handler dresses a level: a lighting preset chosen by flags, a terrain set with
 * its matching sky and effects, rain strength, and a fallback for devices with little memory. The
 * handler works twice at start, on its first enable and again on its first frame, and later
 * enables draw the terrain anew. The fixture builds a small stage with known "before" colours, so
 * a test can tell what was applied from what was left alone. The last tests load the real
 * environment scene and probe its ground.
 */
#include "game/presentation/Level_Environment_Handeler.h"

#include <functional>
#include <optional>
#include <set>

#include "content/environment/TerrainSets.h"
#include "content/scenes/Enviroment.h"
#include "game/presentation/EnvironmentManager.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

// Preset flags in the order the handler checks them.
enum Flag : unsigned {
    // Powers of two, so a case can combine several presets with | and setFlags() can take them
    // apart again.
    Day = 1,
    RainyDayAndFog = 2,
    DayWithRain = 4,
    Night = 8,
    NightRainyAndFog = 16,
    NightWithRain = 32,
};

// Every colour here differs from the others, so a day value used at night, or fog colour used as
// ambient, fails the comparison.
constexpr Color kDaySky{0.1f, 0.2f, 0.3f, 1};
constexpr Color kNightSky{0.02f, 0.03f, 0.04f, 1};
constexpr Color kFogDay{0.7f, 0.71f, 0.72f, 1};
constexpr Color kFogNight{0.2f, 0.21f, 0.22f, 1};
constexpr Color kAmbientDay{0.6f, 0.5f, 0.4f, 1};
constexpr Color kAmbientNight{0.15f, 0.1f, 0.05f, 1};
// What the scene shows before the handler touches it.
constexpr Color kFogBefore{0.9f, 0.1f, 0.9f, 1};
constexpr Color kAmbientBefore{0.3f, 0.9f, 0.3f, 1};
constexpr Color kTintBefore{0.25f, 0.25f, 0.25f, 1};

// Writes all six flags, so the unnamed ones are cleared whatever the component's defaults are.
void setFlags(Level_Environment_Handeler& h, unsigned flags) {
    h.isDay = flags & Day;
    h.isRainyDayAndFog = flags & RainyDayAndFog;
    h.isDayWithRain = flags & DayWithRain;
    h.isNight = flags & Night;
    h.isNightRainyAndFog = flags & NightRainyAndFog;
    h.isNightWithRain = flags & NightWithRain;
}

struct Options {
    unsigned flags = Day;
    bool withManager = true;
    bool rainHasEmitter = true;
    int memoryMB = 4096;
    // Runs after the stage has set its own values and before the handler is switched on, so it can
    // override any of them.
    std::function<void(Level_Environment_Handeler&)> configure = {};
};

// Three terrain sets with their effects, a manager, a rain object, three skies and the
// handler, configured before its first enable as scene data would be.
class EnvironmentStage : public TestWorld {
protected:
    Ref<GameObject> forest, snowy, desert, leaves, snow, rain, handlerObject;
    Ref<Level_Environment_Handeler> handler;
    Material skyForest{"SkyForest"}, skySnowy{"SkySnowy"}, skyDesert{"SkyDesert"};

    void build(Options options) {
        // Has to be in place before boot(), because the handler reads the device memory on its
        // first frame.
        config_.device.memoryMB = options.memoryMB;
        // Options are captured by value: the scene can be loaded again after build() has returned,
        // and each load points the fixture's refs at the new objects.
        boot({scene("Stage", [this, options] {
            // The materials belong to the fixture and outlive a scene load, so a tint left by an
            // earlier run has to be undone here.
            for (Material* sky : {&skyForest, &skySnowy, &skyDesert})
                sky->setColor("_Tint", kTintBefore);
            RenderSettings::fog = true;
            RenderSettings::fogColor = kFogBefore;
            RenderSettings::ambientLight = kAmbientBefore;
            forest = CreateObject("Forest");
            snowy = CreateObject("Snowy");
            desert = CreateObject("Desert");
            leaves = CreateObject("Leaves");
            snow = CreateObject("Snow");
            if (options.withManager) {
                auto& m = CreateObject("Manager").addComponent<EnvironmentManager>();
                m.forestEnv = forest;
                m.snowyEnv = snowy;
                m.desertEnv = desert;
                m.LeavesVFX = leaves;
                m.SnowVFX = snow;
            }
            GameObject& r = CreateObject("Rain");
            if (options.rainHasEmitter) r.addComponent<ParticleSystem>();
            rain = r;

            GameObject& o = CreateObject("Handler");
            // Kept off until everything is filled in; on an active object the component would
            // enable at once with its defaults.
            o.setActive(false);
            auto& h = o.addComponent<Level_Environment_Handeler>();
            setFlags(h, options.flags);
            h.daySkyColor = kDaySky;
            h.nightSkyColor = kNightSky;
            h.fogDayColor = kFogDay;
            h.fogNightColor = kFogNight;
            h.skyBoxAmbientColorForDay = kAmbientDay;
            h.skyBoxAmbientColorForNight = kAmbientNight;
            h.SkyboxForest = skyForest;
            h.SkyBoxSnowy = skySnowy;
            h.SkyboxDessert = skyDesert;
            h.RainVFX = rain;
            if (options.configure) options.configure(h);
            handlerObject = o;
            handler = h;
            o.setActive(true);
        })});
    }

    // Goes through the enable path alone, without a frame, so a test can read the result straight
    // afterwards.
    void reenable() {
        handlerObject->setActive(false);
        handlerObject->setActive(true);
    }

    Material currentSky() const { return RenderSettings::skybox; }

    // The one terrain set showing, and that the sky and effects belong to it.
    std::string shownSet() const {
        // Leaves go with the forest and snow with the snowy set, while the desert has neither. The
        // checks are EXPECT, not ASSERT, because a fatal assertion needs a function that returns
        // void.
        int shown =
            int(forest->activeSelf()) + int(snowy->activeSelf()) + int(desert->activeSelf());
        EXPECT_EQ(shown, 1) << "exactly one terrain set shows";
        EXPECT_EQ(leaves->activeSelf(), forest->activeSelf());
        EXPECT_EQ(snow->activeSelf(), snowy->activeSelf());
        if (forest->activeSelf()) {
            EXPECT_EQ(currentSky(), skyForest);
            return "forest";
        }
        if (snowy->activeSelf()) {
            EXPECT_EQ(currentSky(), skySnowy);
            return "snowy";
        }
        EXPECT_EQ(currentSky(), skyDesert);
        return "desert";
    }
};

// ---- presets ----

enum class Preset {
    None,
    Day,
    RainyDayAndFog,
    DayWithRain,
    Night,
    RainyNightAndFog,
    NightWithRain
};

struct Look {
    bool fog;
    Color fogColor;
    Color tint;
    Color ambient;
    bool rain;
};

// Fog and its colour are separate: every preset but Day writes the fog colour, even those that
// leave fog off. Day leaves the colour as the scene had it.
Look expectedLook(Preset p) {
    switch (p) {
        case Preset::Day:
            return {false, kFogBefore, kDaySky, kAmbientDay, false};
        case Preset::RainyDayAndFog:
            return {true, kFogDay, kDaySky, kAmbientDay, true};
        case Preset::DayWithRain:
            return {false, kFogDay, kDaySky, kAmbientDay, true};
        case Preset::Night:
            return {false, kFogNight, kNightSky, kAmbientNight, false};
        case Preset::RainyNightAndFog:
            return {true, kFogNight, kNightSky, kAmbientNight, true};
        case Preset::NightWithRain:
            return {false, kFogNight, kNightSky, kAmbientNight, true};
        case Preset::None:
            break;
    }
    // Nothing applied: the scene keeps what it had.
    return {true, kFogBefore, kTintBefore, kAmbientBefore, true};
}

struct PriorityCase {
    const char* name;
    unsigned flags;
    Preset applied;
};

class PresetPriority : public EnvironmentStage,
                       public ::testing::WithParamInterface<PriorityCase> {};

TEST_P(PresetPriority, FirstSetFlagDecidesFogSkyAmbientAndRain) {
    // Memory stays at the default 4096 MB, so the small-device fallback cannot change the fog
    // being checked here.
    build({.flags = GetParam().flags});
    frames(2);
    Look want = expectedLook(GetParam().applied);
    EXPECT_EQ(RenderSettings::fog.get(), want.fog);
    EXPECT_EQ(RenderSettings::fogColor.get(), want.fogColor);
    EXPECT_EQ(currentSky().getColor("_Tint"), want.tint);
    EXPECT_EQ(RenderSettings::ambientLight.get(), want.ambient);
    EXPECT_EQ(rain->activeSelf(), want.rain);
    EXPECT_EQ(shownSet(), "forest");
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

// The combined rows pair an earlier flag with a later one, and the earlier has to win. 63 is all
// six bits: 1 + 2 + 4 + 8 + 16 + 32.
INSTANTIATE_TEST_SUITE_P(
    Flags, PresetPriority,
    ::testing::Values(PriorityCase{"Day", Day, Preset::Day},
                      PriorityCase{"RainyDayAndFog", RainyDayAndFog, Preset::RainyDayAndFog},
                      PriorityCase{"DayWithRain", DayWithRain, Preset::DayWithRain},
                      PriorityCase{"Night", Night, Preset::Night},
                      PriorityCase{"NightRainyAndFog", NightRainyAndFog, Preset::RainyNightAndFog},
                      PriorityCase{"NightWithRain", NightWithRain, Preset::NightWithRain},
                      PriorityCase{"DayOverNight", Day | Night, Preset::Day},
                      PriorityCase{"RainyDayOverNightWithRain", RainyDayAndFog | NightWithRain,
                                   Preset::RainyDayAndFog},
                      PriorityCase{"DayWithRainOverRainyNight", DayWithRain | NightRainyAndFog,
                                   Preset::DayWithRain},
                      PriorityCase{"NightOverNightWithRain", Night | NightWithRain, Preset::Night},
                      PriorityCase{"RainyNightOverNightWithRain", NightRainyAndFog | NightWithRain,
                                   Preset::RainyNightAndFog},
                      PriorityCase{"AllSet", 63, Preset::Day},
                      PriorityCase{"NoneSet", 0, Preset::None}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// ---- device memory ----

struct MemoryCase {
    int memoryMB;
    unsigned flags;
    // Whether the first frame applies the preset a second time, which the test sees by its ambient
    // colour coming back.
    bool presetAgainOnFirstFrame;
    bool fogAfter;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter instead of
// its raw bytes.
void PrintTo(const MemoryCase& c, std::ostream* os) {
    *os << c.memoryMB << " MB, flags " << c.flags;
}

class FirstFrameMemory : public EnvironmentStage,
                         public ::testing::WithParamInterface<MemoryCase> {};

// On a small device the first frame switches fog off and then applies the preset again. Day leaves
// it off, while RainyDayAndFog turns it back on. Larger devices do neither, so the fog set by the
// test stays.
TEST_P(FirstFrameMemory, SmallDevicesLoseFogThenGetThePresetAgain) {
    const MemoryCase& c = GetParam();
    build({.flags = c.flags, .memoryMB = c.memoryMB});
    // Between the first enable and the first frame the scene changes under the handler.
    RenderSettings::fog = true;
    // Overwrites what the first enable applied, so the day ambient can only return if the preset
    // runs again.
    RenderSettings::ambientLight = kAmbientBefore;
    // Memory is not read on enable; it stays 0 until the first frame.
    EXPECT_EQ(handler->systemMemory, 0);
    frames(1);
    EXPECT_EQ(handler->systemMemory, c.memoryMB);
    EXPECT_EQ(RenderSettings::fog.get(), c.fogAfter);
    // kAmbientDay is enough because every row that expects the preset again uses a day flag; a
    // night row would need its own colour.
    Color wantAmbient = c.presetAgainOnFirstFrame ? kAmbientDay : kAmbientBefore;
    EXPECT_EQ(RenderSettings::ambientLight.get(), wantAmbient);
}

// The limit is inclusive: 2048 MB counts as small and 2049 MB does not. The row with no flags
// loses its fog and has no preset to restore anything.
INSTANTIATE_TEST_SUITE_P(Devices, FirstFrameMemory,
                         ::testing::Values(MemoryCase{1024, RainyDayAndFog, true, true},
                                           MemoryCase{2048, RainyDayAndFog, true, true},
                                           MemoryCase{2048, Day, true, false},
                                           MemoryCase{2048, 0, false, false},
                                           MemoryCase{2049, Day, false, true},
                                           MemoryCase{3072, RainyDayAndFog, false, true}));

struct ReenableCase {
    int memoryMB;
    bool presetAgain;
};

void PrintTo(const ReenableCase& c, std::ostream* os) {
    *os << c.memoryMB << " MB";
}

class Reenable : public EnvironmentStage, public ::testing::WithParamInterface<ReenableCase> {};

TEST_P(Reenable, DrawsTheTerrainAgainAndThePresetOnlyOnSmallDevices) {
    build({.flags = Night,
           .memoryMB = GetParam().memoryMB,
           .configure = [](Level_Environment_Handeler& h) { h.RandomEnviroment = true; }});
    // The first frame fills systemMemory, which has to be known before the re-enables below can be
    // judged by device size.
    frames(1);
    std::set<std::string> seen;
    for (int i = 0; i < 30; ++i) {
        // Reset on each round, so the night ambient shows that this very enable applied the preset
        // and not an earlier one.
        RenderSettings::ambientLight = kAmbientBefore;
        reenable();
        seen.insert(shownSet());
        Color want = GetParam().presetAgain ? kAmbientNight : kAmbientBefore;
        ASSERT_EQ(RenderSettings::ambientLight.get(), want) << "re-enable " << i;
    }
    // Thirty even draws from three sets would all agree with a chance of only 3 / 3^30, so a
    // single set means that nothing is being redrawn.
    EXPECT_GT(seen.size(), 1u) << "the terrain set is drawn again on each enable";
}

INSTANTIATE_TEST_SUITE_P(Devices, Reenable,
                         ::testing::Values(ReenableCase{1024, true}, ReenableCase{2048, true},
                                           ReenableCase{2049, false}, ReenableCase{3072, false}));

// ---- terrain choice ----

class TerrainChoice : public EnvironmentStage {};

TEST_F(TerrainChoice, RandomDrawShowsOnlyConfiguredSetsWithTheirSky) {
    build({.configure = [](Level_Environment_Handeler& h) { h.RandomEnviroment = true; }});
    frames(1);
    std::set<std::string> seen;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        // Seeding before every enable makes the 40 draws the same on each run, so the full set of
        // three is a fixed result.
        Random::Seed(seed);
        reenable();
        seen.insert(shownSet());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"desert", "forest", "snowy"}));
}

// The terrain is drawn on the enable and again on the first frame, and the second draw has to be
// the one that shows. The test looks ahead at both draws of a seed, seeds again so that the
// handler gets the same two, and repeats until each set has been the deciding one.
TEST_F(TerrainChoice, FirstFrameDrawDecides) {
    // A load in a later frame, so both draws of one seed land in one frame.
    std::set<int> decidedBy;
    for (std::uint64_t seed = 1; decidedBy.size() < 3 && seed < 200; ++seed) {
        // Drops the running app so that build() can boot a fresh one for the next seed.
        app_.reset();
        build({.configure = [](Level_Environment_Handeler& h) { h.RandomEnviroment = true; }});
        // Seeded after build(), since the stage booted there has a handler that draws as well.
        Random::Seed(seed);
        int first = Random::Range(0, 3);
        int second = Random::Range(0, 3);
        // Equal draws could not show which of the two decided, and a set already proven needs no
        // second load.
        if (first == second || decidedBy.count(second)) continue;
        Random::Seed(seed);
        Scenes::Load("Stage");
        frames(1);
        SCOPED_TRACE(seed);
        // In the order of the drawn number: 0 is forest, 1 snowy, 2 desert.
        const char* names[] = {"forest", "snowy", "desert"};
        EXPECT_EQ(shownSet(), names[second]);
        decidedBy.insert(second);
    }
    EXPECT_EQ(decidedBy.size(), 3u);
}

// Without a manager nothing hides the terrain objects, so shownSet() does not apply and the sky's
// name stands in for the choice. This path logs no error, unlike the fixed choice below.
TEST_F(TerrainChoice, RandomWithoutManagerStillSetsTheSky) {
    build({.withManager = false,
           .configure = [](Level_Environment_Handeler& h) { h.RandomEnviroment = true; }});
    frames(1);
    std::set<std::string> skies;
    for (int i = 0; i < 20; ++i) {
        reenable();
        skies.insert(currentSky().name());
    }
    EXPECT_EQ(skies, (std::set<std::string>{"SkyDesert", "SkyForest", "SkySnowy"}));
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

struct FixedCase {
    bool showSnowy;
    bool showDesert;
    const char* shown;
};

class FixedTerrain : public EnvironmentStage, public ::testing::WithParamInterface<FixedCase> {};

// Snowy wins when both flags are set, and forest is what remains when neither is. Checking before
// and after the frames shows that the first-frame pass keeps the same choice.
TEST_P(FixedTerrain, SnowyBeatsDesertBeatsForest) {
    build({.configure = [](Level_Environment_Handeler& h) {
        h.showSnowyTerrain = GetParam().showSnowy;
        h.showDessertTerrain = GetParam().showDesert;
    }});
    EXPECT_EQ(shownSet(), GetParam().shown) << "at the first enable";
    frames(2);
    EXPECT_EQ(shownSet(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Choices, FixedTerrain,
                         ::testing::Values(FixedCase{false, false, "forest"},
                                           FixedCase{true, false, "snowy"},
                                           FixedCase{false, true, "desert"},
                                           FixedCase{true, true, "snowy"}));

// A missing manager is not fatal: the error is logged on each of the two passes, and the sky and
// ambient light are still set.
TEST_F(TerrainChoice, FixedChoiceWithoutManagerLogsAndStillLights) {
    build({.flags = Night, .withManager = false, .configure = [](Level_Environment_Handeler& h) {
               h.showDessertTerrain = true;
           }});
    frames(1);
    EXPECT_EQ(log.count(LogLevel::Error, "no EnvironmentManager"), 2) << "first enable and frame";
    EXPECT_EQ(currentSky(), skyDesert);
    EXPECT_EQ(RenderSettings::ambientLight.get(), kAmbientNight);
}

// ---- rain ----

struct RainCase {
    RainIntesity intensity;
    float rate;
};

class RainRate : public EnvironmentStage, public ::testing::WithParamInterface<RainCase> {};

// The rate is checked after a frame because that is when it is set. NightWithRain brings rain with
// fog off, so the fog check also confirms which preset ran.
TEST_P(RainRate, FirstFrameSetsTheEmissionRate) {
    build({.flags = NightWithRain, .configure = [](Level_Environment_Handeler& h) {
               h.rainIntensity = GetParam().intensity;
           }});
    frames(1);
    EXPECT_EQ(rain->getComponent<ParticleSystem>()->emission.rateOverTime, GetParam().rate);
    EXPECT_TRUE(rain->activeSelf());
    EXPECT_FALSE(RenderSettings::fog.get());
}

INSTANTIATE_TEST_SUITE_P(Intensities, RainRate,
                         ::testing::Values(RainCase{RainIntesity::Low, 300},
                                           RainCase{RainIntesity::Medium, 600},
                                           RainCase{RainIntesity::Heavy, 800}));

TEST_F(EnvironmentStage, RainWithoutEmitterIsReportedOnce) {
    build({.flags = DayWithRain, .rainHasEmitter = false});
    frames(3);
    // The warning comes once over three frames, so it is not repeated per frame.
    EXPECT_EQ(log.count(LogLevel::Warning, "RainVFX has no ParticleSystem"), 1);
    EXPECT_TRUE(rain->activeSelf()) << "the rest of the preset still applies";
    EXPECT_EQ(RenderSettings::ambientLight.get(), kAmbientDay);
}

// ---- the real environment scene ----

class EnvironmentScene : public TestWorld {
protected:
    // "Empty" stays the active scene while the environment is added to it, so the handler has to
    // set the global render settings from a scene that is not active. Two frames take it past its
    // first-frame pass.
    void loadOverEmptyScene() {
        boot({scene("Empty"), {"Enviroment", content::buildEnviroment}});
        Scenes::Load("Enviroment", LoadMode::Additive);
        frames(2);
    }
};

TEST_F(EnvironmentScene, LoadedAdditivelyItShowsOneTerrainSetAndAppliesItsPreset) {
    loadOverEmptyScene();
    EXPECT_EQ(Scenes::Active().name, "Empty");
    auto* h = FindObjectOfType<Level_Environment_Handeler>();
    ASSERT_NE(h, nullptr);
    // The expectations below describe the day preset, so a scene saved with other flags should
    // stop here with a clear cause.
    ASSERT_TRUE(h->isDay);
    EXPECT_FALSE(RenderSettings::fog.get());
    EXPECT_EQ(RenderSettings::ambientLight.get(), h->skyBoxAmbientColorForDay);
    Material sky = RenderSettings::skybox;
    EXPECT_EQ(sky.getColor("_Tint"), h->daySkyColor);
    EXPECT_FALSE(h->RainVFX->activeSelf());

    EnvironmentManager* m = EnvironmentManager::Instance.get().get();
    ASSERT_NE(m, nullptr);
    const std::pair<GameObject*, Material> sets[] = {{m->forestEnv.get(), h->SkyboxForest},
                                                     {m->snowyEnv.get(), h->SkyBoxSnowy},
                                                     {m->desertEnv.get(), h->SkyboxDessert}};
    // The test does not assume which set is chosen; it looks for the one showing and compares the
    // sky with that set's own.
    int shown = 0;
    for (const auto& [set, setSky] : sets) {
        ASSERT_NE(set, nullptr);
        if (set->activeSelf()) {
            ++shown;
            EXPECT_EQ(sky, setSky);
        }
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

TEST_F(EnvironmentScene, DrivableSquareIsFlatClearAndWalkable) {
    loadOverEmptyScene();
    // Stays 10 units inside the clear square, so obstacles standing along its border do not count.
    const float half = content::environment::kClearHalfSize - 10.0f;
    for (float x = -half; x <= half; x += 10.0f)
        for (float z = -half; z <= half; z += 10.0f) {
            RaycastHit hit;
            // Cast from 60 up over a length of 100, the ray meets flat ground at y = 0 after 60
            // units; anything in the way would give a higher point.
            ASSERT_TRUE(Physics::raycast({x, 60, z}, {0, -1, 0}, hit, 100)) << x << ", " << z;
            ASSERT_NEAR(hit.point.y, 0.0f, 1e-3f) << "something stands at " << x << ", " << z;
        }
    // The centre and two opposite corners. The mesh may lie slightly off the ground, hence 0.3 of
    // tolerance on height.
    for (Vec3 p : {Vec3(0, 0, 0), Vec3(half, 0, half), Vec3(-half, 0, -half)}) {
        auto onMesh = NavMesh::samplePosition(p, 1.0f);
        ASSERT_TRUE(onMesh.has_value()) << p.x << ", " << p.z;
        EXPECT_NEAR(onMesh->position.y, 0.0f, 0.3f);
    }
    // Outside the square, the obstacles are solid.
    int blocked = 0;
    // Each obstacle is probed from 60 above its own position. A hit over 0.5 means its top and not
    // the ground, so the count has to match the whole layout, and an obstacle that low or without
    // a collider fails the test.
    for (const auto& p : content::environment::layout()) {
        RaycastHit hit;
        if (Physics::raycast(p.position + Vec3(0, 60, 0), {0, -1, 0}, hit, 100) &&
            hit.point.y > 0.5f)
            ++blocked;
    }
    EXPECT_EQ(blocked, int(content::environment::layout().size()));
}

}  // namespace
}  // namespace wh::test
