#include "content/hunting/PlayerRig.h"

#include "content/hunting/ViewTakeover.h"

#include <string>

#include "content/menu/DisplayModels.h"
#include "content/menu/StoreTables.h"
#include "game/hunting/DamageManager.h"
#include "game/hunting/FPSInputController.h"
#include "game/hunting/HealthBarManager.h"
#include "game/menu/MainMenuControllerScript.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/rifle_kit.h"
#include "platform/virtual_camera.h"

namespace wh::content::hunting {

namespace {

using menu::Part;

// The store's guns in its order; better guns hit harder, fire faster, hold more rounds,
// reload sooner and zoom closer (the store's bars say the same).
constexpr std::array<GunTuning, 6> kGunTuning{{
    {30, 0.8f, 5, 1.8f, {40, 30, 22, 16, 12, 9}},
    {40, 0.7f, 5, 1.6f, {40, 28, 19, 13, 9, 6}},
    {50, 0.65f, 6, 1.5f, {40, 26, 17, 11, 7, 5}},
    {65, 0.6f, 6, 1.4f, {40, 24, 15, 9, 6, 4}},
    {80, 0.55f, 7, 1.2f, {40, 22, 13, 8, 5, 3}},
    {100, 0.45f, 8, 1.0f, {40, 20, 11, 6, 4, 2}},
}};
static_assert(kGunTuning.size() == menu::kGuns.size());

/// Hunter's eye height above the ground, metres.
constexpr float kEyeHeight = 1.7f;

AnimatorController hunterController() {
    AnimatorController c;
    c.addTrigger("Dead");
    c.addBool("Rifle", true);
    c.addState("Idle", 1.0f, true);
    c.addState("Dead", 1.2f, false);
    c.addAnyStateTransition("Dead", {AnimatorCondition::trigger("Dead")}, 0.1f);
    c.defaultState = "Idle";
    return c;
}

// The hunter as the death camera sees him; he stands behind the eye so the first-person
// view never looks through his own head.
GameObject& hunterBody(Transform& player) {
    GameObject& body = CreateObject("Body", &player);
    body.transform().setLocalPosition({0, 0, -0.7f});
    Transform& t = body.transform();
    const Color cloth{0.32f, 0.36f, 0.22f};
    const Color skin{0.86f, 0.66f, 0.5f};
    const Color boots{0.2f, 0.14f, 0.1f};
    Part(t, "LegLeft", PrimitiveShape::Capsule, {-0.13f, 0.45f, 0}, {0.2f, 0.45f, 0.2f}, cloth);
    Part(t, "LegRight", PrimitiveShape::Capsule, {0.13f, 0.45f, 0}, {0.2f, 0.45f, 0.2f}, cloth);
    Part(t, "BootLeft", PrimitiveShape::Box, {-0.13f, 0.06f, 0.05f}, {0.16f, 0.12f, 0.3f}, boots);
    Part(t, "BootRight", PrimitiveShape::Box, {0.13f, 0.06f, 0.05f}, {0.16f, 0.12f, 0.3f}, boots);
    Part(t, "Torso", PrimitiveShape::Box, {0, 1.2f, 0}, {0.5f, 0.65f, 0.3f}, cloth);
    Part(t, "Head", PrimitiveShape::Sphere, {0, 1.68f, 0}, {0.26f, 0.28f, 0.26f}, skin);
    Part(t, "Hat", PrimitiveShape::Cylinder, {0, 1.82f, 0}, {0.42f, 0.04f, 0.42f},
         Color{0.45f, 0.33f, 0.18f});
    Part(t, "Rifle", PrimitiveShape::Box, {0.3f, 1.2f, 0.2f}, {0.06f, 0.06f, 1.0f},
         Color{0.16f, 0.16f, 0.17f});
    body.addComponent<Animator>(hunterController());
    return body;
}

Gun& gun(Transform& gunView, int index) {
    const menu::GunEntry& entry = menu::kGuns[std::size_t(index)];
    const GunTuning& tune = kGunTuning[std::size_t(index)];
    GameObject& model = menu::BuildGunModel(&gunView, entry, index);
    model.transform().setLocalPosition({0.2f, -0.24f, 0.5f});
    auto& g = model.addComponent<Gun>();
    g.gunName = entry.name;
    g.Damage = tune.damage;
    g.HitForce = 10 + tune.damage / 2;
    g.fireInterval = tune.fireInterval;
    g.magazineSize = tune.magazine;
    g.ammo = tune.magazine;
    g.reloadSeconds = tune.reloadSeconds;
    g.zoomFieldOfViews.assign(tune.zoom.begin(), tune.zoom.end());
    g.unzoomedFieldOfView = 60.0f;
    g.crosshairColor = index == 0 ? Color{1, 1, 1, 1} : Color{0.65f, 1.0f, 0.65f, 1};
    g.isPistol = false;
    g.animated = true;
    if (Transform* flash = model.transform().find("Flash")) {
        GameObject& f = flash->gameObject();
        f.setActive(true);
        if (auto* p = f.getComponent<ParticleSystem>()) g.muzzleFlash = *p;
        if (auto* s = f.getComponent<AudioSource>()) g.shotSound = *s;
    }
    // Only the gun in hand shows; the handler shows the one it takes.
    model.setActive(index == 0);
    return g;
}

// The menu's gun index comes from outside the scene: a value the store could never
// have written keeps the starter gun.
int menuGun() {
    const int chosen = MainMenuControllerScript::CurrentGun_Index;
    if (chosen < 0 || chosen >= int(menu::kGuns.size())) {
        Log::warning("Hunting: the menu's gun " + std::to_string(chosen) +
                     " is not in the store; the hunter keeps the starter gun");
        return -1;
    }
    return chosen;
}

}  // namespace

const GunTuning& GunTuningOf(int index) {
    if (index < 0 || index >= int(kGunTuning.size())) return kGunTuning[0];
    return kGunTuning[std::size_t(index)];
}

PlayerRig BuildPlayerRig() {
    PlayerRig out;

    // The scene's one real camera; the virtual cameras (intro, hunter's view, kill-cam,
    // death view) take turns through its brain.
    GameObject& mainCamera = CreateObject("Main Camera");
    mainCamera.setTag("MainCamera");
    auto& camera = mainCamera.addComponent<Camera>();
    camera.farClipPlane = 1500.0f;
    auto& brain = mainCamera.addComponent<CameraBrain>();
    brain.defaultBlend = CameraBlend{BlendStyle::EaseInOut, 1.5f};
    out.mainCamera = mainCamera;
    out.brain = brain;

    // Built inactive so every field is in place before the components start.
    GameObject& player = CreateObject("Player");
    player.setActive(false);
    player.setTag("Player");
    // Bullets leave from inside the hunter's capsule: they must pass through it.
    player.setLayer(Physics::kIgnoreRaycastLayer);
    auto& capsule = player.addComponent<CharacterController>();
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    capsule.center = {0, 0.9f, 0};

    GameObject& view = CreateObject("View", &player.transform());
    view.transform().setLocalPosition({0, kEyeHeight, 0});
    auto& lens = view.addComponent<VirtualCamera>();
    lens.priority = 10;
    lens.lens.fieldOfView = 60.0f;
    lens.lens.farClipPlane = 1500.0f;
    out.view = lens;

    GameObject& gunView = CreateObject("GunView", &view.transform());
    auto& handler = player.addComponent<GunHandler>();
    for (int i = 0; i < int(menu::kGuns.size()); ++i)
        handler.guns.emplace_back(gun(gunView.transform(), i));
    handler.virtualCamera = lens;
    handler.menuGunIndex = menuGun();

    auto& body = player.addComponent<FirstPersonBody>();
    body.cameraObject = view;
    body.gunViewObject = gunView;
    body.brain = brain;
    body.swayDegrees = 0.25f;
    handler.body = body;

    auto& input = player.addComponent<FPSInputController>();
    input.FPSmotor = body;
    input.gunHanddle = handler;

    auto& health = player.addComponent<DamageManager>();
    health.IsPlayer = true;
    health.hp = kHunterHealth;

    GameObject& hunter = hunterBody(player.transform());

    // The death view: above and in front of the fallen hunter, looking down at him.
    GameObject& death = CreateObject("DeathCamera", &player.transform());
    death.transform().setLocalPosition({0, 5, 4});
    auto& deathLens = death.addComponent<VirtualCamera>();
    deathLens.priority = 60;
    deathLens.lookAt = hunter;
    deathLens.lookAtOffset = {0, 0.5f, 0};
    death.setActive(false);

    auto& bar = player.addComponent<HealthBarManager>();
    bar.thirdPersonCharacter = hunter;
    bar.Vmcamera = death;

    // The slowed follow-the-bullet shot draws over the main camera while it plays.
    GameObject& bulletTime = CreateObject("BulletTime");
    auto& shot = bulletTime.addComponent<BulletTimeCamera>();
    GameObject& shotView = CreateObject("BulletTimeView", &bulletTime.transform());
    auto& shotCamera = shotView.addComponent<Camera>();
    shotCamera.depth = 5;
    shotCamera.fieldOfView = 40.0f;
    shotView.addComponent<ViewTakeover>().mainCamera = camera;
    shotView.setActive(false);
    shot.cameraObject = shotView;
    shot.slowTimeScale = 0.2f;

    out.player = player;
    out.body = body;
    out.guns = handler;
    out.input = input;
    out.health = health;
    out.healthBar = bar;
    out.bulletTime = shot;
    return out;
}

}  // namespace wh::content::hunting
