/*
 * Sets the look of a level: terrain set, sky, fog, ambient light and rain. Both onEnable and
 * onStart go through initialise(), which settles terrain and sky first and the weather preset
 * second, because applyLook() tints whichever skybox the first step left in RenderSettings.
 * onStart also sets the rain's emission rate and reads the device memory that decides whether the
 * preset is applied again.
 */
#include "game/presentation/Level_Environment_Handeler.h"

#include <string>

#include "game/presentation/EnvironmentManager.h"

namespace wh {

namespace {
float rainRate(RainIntesity intensity) {
    switch (intensity) {
        case RainIntesity::Heavy:
            return 800.0f;
        case RainIntesity::Medium:
            return 600.0f;
        case RainIntesity::Low:
            break;
    }
    // Low shares this result with values outside the enum, so an unexpected setting still gets a
    // valid rate.
    return 300.0f;
}
}  // namespace

void Level_Environment_Handeler::onEnable() {
    initialise();
}

void Level_Environment_Handeler::onStart() {
    GameObject* rain = RainVFX.get();
    if (ParticleSystem* particles = rain ? rain->getComponent<ParticleSystem>() : nullptr)
        particles->emission.rateOverTime = rainRate(rainIntensity);
    else
        Log::warning("Level_Environment_Handeler: RainVFX has no ParticleSystem");

    // From here on initialise() can tell devices apart: 2048 applies the preset again, 4096 skips
    // it.
    systemMemory = Device::memoryMB();
    if (systemMemory <= 2048) RenderSettings::fog = false;
    initialise();
}

void Level_Environment_Handeler::initialise() {
    applyTerrainAndSky();
    // Larger devices keep the preset from the first enable; systemMemory is still 0
    // then, so every device gets it once.
    if (systemMemory > 2048) return;
    applyPreset();
}

void Level_Environment_Handeler::applyTerrainAndSky() {
    EnvironmentManager* manager = EnvironmentManager::Instance.get().get();
    int pick = 0;
    if (RandomEnviroment) {
        // The upper end is exclusive, so the draw gives 0 (forest), 1 (snowy) or 2 (desert).
        pick = Random::Range(0, 3);
    } else {
        if (!manager)
            Log::error("Level_Environment_Handeler: no EnvironmentManager to show the terrain set");
        // Snow wins when both flags are set, and forest is the choice when neither is.
        pick = showSnowyTerrain ? 1 : showDessertTerrain ? 2 : 0;
    }
    // The sky changes even without a manager; only the terrain switch is left out then.
    switch (pick) {
        case 2:
            if (manager) manager->SetDesertEnvironment();
            RenderSettings::skybox = SkyboxDessert;
            break;
        case 1:
            if (manager) manager->SetSnowyEnvironment();
            RenderSettings::skybox = SkyBoxSnowy;
            break;
        default:
            if (manager) manager->SetForestEnvironment();
            RenderSettings::skybox = SkyboxForest;
            break;
    }
}

void Level_Environment_Handeler::applyPreset() {
    // The first true flag wins, so isDay together with isNight gives day. With no flag set, fog,
    // sky tint, ambient light and rain stay as they are.
    if (isDay) {
        applyLook(false, nullptr, daySkyColor, skyBoxAmbientColorForDay, false);
    } else if (isRainyDayAndFog) {
        applyLook(true, &fogDayColor, daySkyColor, skyBoxAmbientColorForDay, true);
    } else if (isDayWithRain) {
        applyLook(false, &fogDayColor, daySkyColor, skyBoxAmbientColorForDay, true);
    } else if (isNight) {
        applyLook(false, &fogNightColor, nightSkyColor, skyBoxAmbientColorForNight, false);
    } else if (isNightRainyAndFog) {
        applyLook(true, &fogNightColor, nightSkyColor, skyBoxAmbientColorForNight, true);
    } else if (isNightWithRain) {
        applyLook(false, &fogNightColor, nightSkyColor, skyBoxAmbientColorForNight, true);
    }
}

void Level_Environment_Handeler::applyLook(bool fog, const Color* fogColor, Color sky,
                                           Color ambient, bool rain) {
    RenderSettings::fog = fog;
    // A null colour, as plain day passes, keeps the fog colour set earlier.
    if (fogColor) RenderSettings::fogColor = *fogColor;
    Material skybox = RenderSettings::skybox;
    // A missing sky costs only the tint; ambient light and rain are still set below.
    if (skybox)
        skybox.setColor("_Tint", sky);
    else
        Log::warning("Level_Environment_Handeler: no sky material to tint");
    RenderSettings::ambientLight = ambient;
    if (GameObject* rainObject = RainVFX.get())
        rainObject->setActive(rain);
    else
        Log::warning("Level_Environment_Handeler: RainVFX is not set");
}

void Level_Environment_Handeler::describe(std::vector<std::string>& lines) const {
    // Tests the flags in the same order as applyPreset(), so the name matches the preset chosen
    // there; change both together.
    const char* preset = isDay                ? "day"
                         : isRainyDayAndFog   ? "rainy day and fog"
                         : isDayWithRain      ? "day with rain"
                         : isNight            ? "night"
                         : isNightRainyAndFog ? "rainy night and fog"
                         : isNightWithRain    ? "night with rain"
                                              : "none";
    lines.push_back(std::string("preset: ") + preset);
    lines.push_back(std::string("RandomEnviroment: ") + (RandomEnviroment ? "true" : "false"));
    lines.push_back("rainIntensity: " + std::to_string(int(rainIntensity)));
    lines.push_back("systemMemory: " + std::to_string(systemMemory));
}

}  // namespace wh
