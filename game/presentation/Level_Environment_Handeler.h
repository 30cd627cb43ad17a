#pragma once
// Sets the shared environment scene's look: which terrain set shows (fixed or drawn
// at random) with its sky, and one of six lighting presets (sky tint, ambient light,
// fog and rain).
//
// It acts each time it is enabled and again on its first frame. The first frame
// also reads the device memory; from then on a device with more than 2048 MB keeps
// the preset it got at the first enable, while a smaller device has its fog switched
// off and then gets the preset again (a fog preset turns fog back on).
#include "platform/engine.h"
#include "platform/render.h"

namespace wh {

/// How hard the rain falls: 300, 600 or 800 particles per second.
enum class RainIntesity { Low = 0, Medium = 1, Heavy = 2 };

class Level_Environment_Handeler : public Component {
    WH_COMPONENT(Level_Environment_Handeler)
public:
    /// Preset flags; the first one set, in this order, applies.
    bool isDay = false;
    bool isRainyDayAndFog = false;
    bool isDayWithRain = false;
    bool isNight = false;
    bool isNightRainyAndFog = false;
    bool isNightWithRain = false;

    /// Sky tint ("_Tint" of the current sky) by day and by night.
    Color daySkyColor = Color::clear();
    Color nightSkyColor = Color::clear();
    /// Fog colour by day and by night.
    Color fogDayColor = Color::clear();
    Color fogNightColor = Color::clear();
    /// Ambient light by day and by night.
    Color skyBoxAmbientColorForDay = Color::clear();
    Color skyBoxAmbientColorForNight = Color::clear();

    /// Draws the terrain set at random on every initialise.
    bool RandomEnviroment = false;
    /// Fixed terrain choice when not random: snowy first, then desert, else forest.
    bool showSnowyTerrain = false;
    bool showDessertTerrain = false;

    /// The sky material of each terrain set.
    Material SkyboxForest;
    Material SkyBoxSnowy;
    Material SkyboxDessert;

    /// The rain effect: an object carrying a ParticleSystem, shown by the rain presets.
    Ref<GameObject> RainVFX;
    RainIntesity rainIntensity = RainIntesity::Low;

    /// Device memory in MB, read on the first frame (0 until then).
    int systemMemory = 0;

    /// Initialises the environment (terrain, sky and, while allowed, the preset).
    void onEnable() override;
    /// Sets the rain rate, reads the device memory (switching fog off at 2048 MB or
    /// less) and initialises again.
    void onStart() override;
    /// The preset, terrain mode and memory, for the scenario dump.
    void describe(std::vector<std::string>& lines) const override;

private:
    void initialise();
    void applyTerrainAndSky();
    /// Applies the first preset whose flag is set; nothing when none is.
    void applyPreset();
    void applyLook(bool fog, const Color* fogColor, Color sky, Color ambient, bool rain);
};

}  // namespace wh
