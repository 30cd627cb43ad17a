#include "content/scenes/Enviroment.h"

#include "content/environment/TerrainSets.h"
#include "game/presentation/AnimatedUVs.h"
#include "game/presentation/EnvironmentManager.h"
#include "game/presentation/Level_Environment_Handeler.h"
#include "game/presentation/SynchronizeLights.h"
#include "game/presentation/WaterAnimator.h"
#include "platform/render.h"

namespace wh::content {

namespace {

using environment::kPondCentre;
using environment::kPondRadius;

// A falling-particle effect above the clear square, pointing down.
GameObject& weather(const std::string& name, Color color, float rate, float speed, float lifetime,
                    float size, float height) {
    GameObject& o = CreateObject(name);
    o.transform().setPosition({0, height, 0});
    o.transform().setEulerAngles({90, 0, 0});
    auto& p = o.addComponent<ParticleSystem>();
    p.startColor = color;
    p.emission.rateOverTime = rate;
    p.startSpeed = MinMaxFloat(speed * 0.8f, speed * 1.2f);
    p.startLifetime = MinMaxFloat(lifetime);
    p.startSize = MinMaxFloat(size * 0.7f, size * 1.3f);
    p.coneAngle = 70.0f;
    p.maxParticles = 5000;
    return o;
}

// Each set's pond: scrolling water with the sun fed to its shader in the forest,
// drifting snow and sand elsewhere.
GameObject& pond(GameObject& set, const char* name, Color color, bool water) {
    GameObject& o = CreateObject(name, &set.transform());
    o.transform().setLocalPosition(kPondCentre + Vec3(0, 0.03f, 0));
    o.transform().setLocalScale({2 * kPondRadius, 1, 2 * kPondRadius});
    o.addComponent<MeshRenderer>(PrimitiveShape::Plane, Material(name, color));
    if (water) {
        o.addComponent<WaterAnimator>();
    } else {
        auto& drift = o.addComponent<AnimatedUVs>();
        drift.speedY = 0.04f;
        drift.speedx = 0.02f;
    }
    return o;
}

// The handler tints only the sky showing at its first enable, and the first frame may
// draw another one, so every sky starts with the day tint.
Material sky(const char* name, Color base, Color tint) {
    Material m(name, base);
    m.setColor("_Tint", tint);
    return m;
}

}  // namespace

void buildEnviroment() {
    GameObject& sun = CreateObject("Directional Light");
    sun.transform().setEulerAngles({50, -30, 0});
    auto& light = sun.addComponent<Light>();
    light.type = LightType::Directional;
    light.color = Color{1.0f, 0.95f, 0.86f};
    light.intensity = 1.1f;

    GameObject& forest = environment::buildTerrainSet(environment::forestLook());
    GameObject& snowy = environment::buildTerrainSet(environment::snowyLook());
    GameObject& desert = environment::buildTerrainSet(environment::desertLook());
    GameObject& water = pond(forest, "Water", Color{0.18f, 0.36f, 0.5f, 0.85f}, true);
    water.addComponent<SynchronizeLights>().light0 = Ref<Light>(light);
    pond(snowy, "SnowDrift", Color{0.93f, 0.95f, 1.0f, 0.6f}, false);
    pond(desert, "SandDrift", Color{0.9f, 0.78f, 0.55f, 0.6f}, false);

    GameObject& leaves = weather("LeavesVFX", Color{0.7f, 0.45f, 0.15f}, 40, 1.5f, 12, 0.25f, 20);
    GameObject& snow = weather("SnowVFX", Color{0.97f, 0.98f, 1.0f}, 300, 2.5f, 10, 0.12f, 25);

    // The manager registers on creation, and the handler's first enable already
    // shows a terrain set through it, so it comes first.
    GameObject& managerObject = CreateObject("EnvironmentManager");
    auto& manager = managerObject.addComponent<EnvironmentManager>();
    manager.forestEnv = Ref<GameObject>(forest);
    manager.snowyEnv = Ref<GameObject>(snowy);
    manager.desertEnv = Ref<GameObject>(desert);
    manager.LeavesVFX = Ref<GameObject>(leaves);
    manager.SnowVFX = Ref<GameObject>(snow);

    GameObject& rain =
        weather("RainVFX", Color{0.7f, 0.76f, 0.86f, 0.6f}, 300, 22.0f, 2.5f, 0.06f, 45);
    rain.getComponent<ParticleSystem>()->coneAngle = 60.0f;
    rain.setActive(false);

    // Built inactive so every field is set before its first enable.
    GameObject& handlerObject = CreateObject("Level_Environment_Handeler");
    handlerObject.setActive(false);
    auto& handler = handlerObject.addComponent<Level_Environment_Handeler>();
    handler.isDay = true;
    handler.daySkyColor = Color{0.55f, 0.6f, 0.66f, 1};
    handler.nightSkyColor = Color{0.08f, 0.1f, 0.2f, 1};
    handler.fogDayColor = Color{0.72f, 0.76f, 0.8f, 1};
    handler.fogNightColor = Color{0.1f, 0.12f, 0.18f, 1};
    handler.skyBoxAmbientColorForDay = Color{0.56f, 0.58f, 0.62f, 1};
    handler.skyBoxAmbientColorForNight = Color{0.12f, 0.14f, 0.22f, 1};
    handler.RandomEnviroment = true;
    handler.SkyboxForest = sky("SkyForest", Color{0.45f, 0.66f, 0.9f, 1}, handler.daySkyColor);
    handler.SkyBoxSnowy = sky("SkySnowy", Color{0.74f, 0.8f, 0.88f, 1}, handler.daySkyColor);
    handler.SkyboxDessert = sky("SkyDesert", Color{0.85f, 0.74f, 0.56f, 1}, handler.daySkyColor);
    handler.RainVFX = Ref<GameObject>(rain);
    handler.rainIntensity = RainIntesity::Medium;
    handlerObject.setActive(true);
}

}  // namespace wh::content
