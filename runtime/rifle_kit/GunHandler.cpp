// The guns on the hunter. Firing is limited by scaled game time since the last shot (not
// by a countdown in the update), so a shot asked for by any component in any order
// within the frame sees the same limit. The lens follows the zoom state every frame;
// the scope HUD is driven after the sight test so it shows this frame's result.
#include <cmath>
#include <sstream>
#include <string>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/save_store.h"
#include "platform/virtual_camera.h"
#include "runtime/rifle_kit/RifleKitRegistry.h"

namespace wh {

namespace {

// How many times closer a zoom step shows things than the unzoomed view (1 when either
// field of view is unusable).
float magnification(float unzoomedFov, float zoomedFov) {
    // Written as negated comparisons so that NaN, which fails every ordering test, also ends up at
    // 1. With usable values, 60 unzoomed over 15 zoomed gives 4.
    if (!(zoomedFov > 0.0f) || !(unzoomedFov > 0.0f) || !std::isfinite(unzoomedFov)) return 1.0f;
    return unzoomedFov / zoomedFov;
}

}  // namespace

Gun* GunHandler::currentGun() const {
    // Null stands for an index outside the list as well as for an empty slot, so callers test the
    // pointer and not the index.
    if (currentIndex < 0 || currentIndex >= int(guns.size())) return nullptr;
    return guns[std::size_t(currentIndex)].get();
}

GunHandler* GunHandler::find() {
    return rifle_kit::first(rifle_kit::handlers);
}

float GunHandler::cooldown() const {
    const Gun* gun = currentGun();
    if (!gun) return 0;
    // With an interval of 1.5 and the last shot at 10, a call at 10.5 gives 1.0 left, and from
    // 11.5 on it gives 0. The subtraction is done in double, and only the small remainder becomes
    // a float.
    const double left = double(gun->fireInterval) - (Time::time() - lastShot_);
    return left > 0 ? float(left) : 0.0f;
}

void GunHandler::onCreate() {
    rifle_kit::add(rifle_kit::handlers, *this);
}

void GunHandler::onDestroy() {
    rifle_kit::remove(rifle_kit::handlers, *this);
}

bool GunHandler::selectGun(int index) {
    // A refused index changes nothing: the gun in hand, a running reload and the zoom stay as they
    // were.
    if (index < 0 || index >= int(guns.size()) || !guns[std::size_t(index)]) {
        Log::warning("GunHandler: gun " + std::to_string(index) + " is outside the list of " +
                     std::to_string(guns.size()) + " guns; keeping gun " +
                     std::to_string(currentIndex));
        return false;
    }
    currentIndex = index;
    for (std::size_t i = 0; i < guns.size(); ++i) {
        Gun* g = guns[i].get();
        if (!g) continue;
        // Guns sharing one object stay as they are; separate gun objects show the one
        // in hand only.
        if (&g->gameObject() != &guns[std::size_t(index)]->gameObject())
            g->gameObject().setActive(false);
    }
    guns[std::size_t(index)]->gameObject().setActive(true);
    // Switching drops a reload in progress without filling the old gun, and keeps the timer from
    // filling the new one.
    reloadLeft_ = 0;
    // The zoom step carries over as far as the new gun allows: step 4 on a gun with 3 steps
    // becomes 2. A gun with no steps gives 0, as the upper bound would otherwise be -1.
    zoomStep_ = glm::clamp(zoomStep_, 0,
                           std::max(0, int(guns[std::size_t(index)]->zoomFieldOfViews.size()) - 1));
    applyZoom();
    // Sent last, so listeners already see the new index, active object and lens.
    onGunChanged.invoke();
    SendNamedMessage(gameObject(), "updateCharacterAnimator");
    return true;
}

void GunHandler::onStart() {
    if (!virtualCamera && body && body->cameraObject)
        virtualCamera = body->cameraObject->getComponent<VirtualCamera>();
    if (!std::isfinite(bulletRange) || bulletRange <= 0) {
        Log::warning("GunHandler: bullet range " + std::to_string(bulletRange) +
                     " is not a distance; using 4000");
        bulletRange = 4000.0f;
    }
    if (!guns.empty() && !currentGun()) {
        Log::warning("GunHandler: starting gun " + std::to_string(currentIndex) +
                     " is outside the list of " + std::to_string(guns.size()) +
                     " guns; starting with gun 0");
        currentIndex = 0;
    }
    // Tested again because slot 0 may be empty too. Selecting the gun that is already current
    // still matters: it hides the other gun objects and tells the listeners.
    if (currentGun()) selectGun(currentIndex);
    // -1 means no choice from the menu and is passed over silently; other negative values get the
    // warning below. A valid index is taken only if the store holds 1 for that gun, and otherwise
    // the starting gun stays without a message.
    if (menuGunIndex >= 0 || menuGunIndex < -1) {
        if (menuGunIndex >= int(guns.size()) || menuGunIndex < 0) {
            Log::warning("GunHandler: the menu's gun " + std::to_string(menuGunIndex) +
                         " is outside the list of " + std::to_string(guns.size()) +
                         " guns; keeping gun " + std::to_string(currentIndex));
        } else if (SaveStore::ReadInt("CurrentGun_Purchased_" + std::to_string(menuGunIndex)) ==
                   1) {
            selectGun(menuGunIndex);
        }
    }
    applyZoom();
}

void GunHandler::onUpdate() {
    const float dt = Time::deltaTime();
    if (reloadLeft_ > 0) {
        reloadLeft_ -= dt;
        if (reloadLeft_ <= 0) {
            reloadLeft_ = 0;
            // The magazine fills when the timer runs out, not when the reload starts. The timer
            // runs on scaled time, so slow motion stretches a reload.
            if (Gun* gun = currentGun()) gun->ammo = gun->magazineSize;
        }
    }
    cooldown_ = cooldown();
    // On frames without a due test, the last stored result is published again.
    RifleKit::setEnemyInSight(sightTestDue() ? runSightTest() : sightOnTarget_);
    if (ScopeHud* hud = ScopeHud::current()) {
        // A slider that moved takes the zoom to its step; the wheel and ZoomAdjust move
        // the zoom between slider moves.
        const int slider = hud->sliderStep();
        // Only a change of the slider counts. If it rests at 2 and the wheel moves the zoom to 3,
        // the slider still equals lastSliderStep_ and the zoom stays at 3.
        if (slider >= 0 && slider != lastSliderStep_ && currentGun()) {
            const int last = int(currentGun()->zoomFieldOfViews.size()) - 1;
            if (last >= 0) zoomStep_ = glm::clamp(slider, 0, last);
        }
        // Negative readings are stored as well, so a slider going 2, -1, 2 counts as moved when it
        // comes back.
        lastSliderStep_ = slider;
    }
    applyZoom();
    driveHud();
}

void GunHandler::applyZoom() {
    VirtualCamera* vc = virtualCamera.get();
    Gun* gun = currentGun();
    if (!vc || !gun) return;
    const auto& fovs = gun->zoomFieldOfViews;
    float fov = gun->unzoomedFieldOfView;
    if (zoomed_ && !fovs.empty())
        fov = fovs[std::size_t(glm::clamp(zoomStep_, 0, int(fovs.size()) - 1))];
    // An unusable angle leaves the lens at its previous value.
    if (std::isfinite(fov) && fov > 0 && fov < 180) vc->lens.fieldOfView = fov;
}

void GunHandler::driveHud() {
    ScopeHud* hud = ScopeHud::current();
    if (!hud) return;
    BulletTimeCamera* action = BulletTimeCamera::find();
    const FirstPersonBody* b = body.get();
    // A missing body or camera object counts as on, so the HUD still shows the aim or the scope in
    // such a setup.
    const bool rifleCameraOn = !b || !b->cameraObject || b->cameraObject->activeInHierarchy();
    if ((action && action->inAction()) || !rifleCameraOn) {
        hud->ActionCamera();
    } else if (zoomed_) {
        hud->showScopeAndBackground();
    } else {
        hud->showAim();
    }
    hud->showAim_AlertMethod(sightOnTarget_);
    hud->showScope_AlertMethod(sightOnTarget_);
    Gun* gun = currentGun();
    if (zoomed_ && gun && !gun->zoomFieldOfViews.empty()) {
        const int slider = hud->sliderStep();
        const int step = slider >= 0 ? slider : zoomStep_;
        const auto& fovs = gun->zoomFieldOfViews;
        const float fov = fovs[std::size_t(glm::clamp(step, 0, int(fovs.size()) - 1))];
        // The HUD prints this as "<n>X": a magnification, which grows as the view
        // narrows. Handing it the raw field of view read "40X" fully out, "2X" fully in.
        hud->scopZoomLimitMethod(magnification(gun->unzoomedFieldOfView, fov));
    }
}

// Returns whether a shot was fired, not whether it hit: a miss, or a hit on something without a
// receiver, is still true. False means nothing was spent.
bool GunHandler::Shoot() {
    Gun* gun = currentGun();
    if (!gun || reloadLeft_ > 0) return false;
    if (Time::time() - lastShot_ < double(gun->fireInterval)) return false;
    // A magazine size of 0 or less means the gun needs no ammo, so neither this test nor the
    // decrement below applies to it.
    if (gun->magazineSize > 0 && gun->ammo <= 0) return false;
    // Time and ammo are spent before the ray is cast, so a miss costs the same as a hit.
    lastShot_ = Time::time();
    if (gun->magazineSize > 0) --gun->ammo;
    ++shotsFired_;
    if (ParticleSystem* flash = gun->muzzleFlash.get()) flash->play();
    if (AudioSource* sound = gun->shotSound.get()) sound->play();

    Bullet bullet;
    bullet.Damage = gun->Damage;
    bullet.HitForce = gun->HitForce;
    bullet.pointShoot = aimOrigin();
    bullet.direction = aimDirection();
    RaycastHit hit;
    if (!castAim(bulletRange, bulletLayers, hit)) return true;
    BulletHitReceiver* receiver = nullptr;
    // Climbs from the object that was hit towards the root and takes the nearest enabled receiver,
    // so a hit on a child part reaches the receiver on its parent. The break leaves only the inner
    // loop; the outer one stops because receiver is set.
    for (Transform* t = &hit.transform(); t && !receiver; t = t->parent())
        for (BulletHitReceiver* r : t->gameObject().getComponents<BulletHitReceiver>())
            if (r->enabled()) {
                receiver = r;
                break;
            }
    if (!receiver) return true;
    BulletTimeCamera* action = BulletTimeCamera::find();
    // Once play accepts the shot, the bullet time camera delivers the hit itself, so returning
    // here prevents a second OnHit. If it declines, the hit is delivered directly below.
    if (receiver->HasAction && action && action->isActiveAndEnabled() && !action->isPlayingShot() &&
        action->play(bullet, hit))
        return true;
    receiver->OnHit(hit, bullet);
    return true;
}

void GunHandler::Zoom() {
    zoomed_ = !zoomed_;
    applyZoom();
}

void GunHandler::ZoomAdjust(int step) {
    Gun* gun = currentGun();
    const int last = gun ? int(gun->zoomFieldOfViews.size()) - 1 : 0;
    // Limiting the step first keeps the sum from overflowing on a huge input. On a gun with 4
    // steps, going from 1 by 5 gives 6, which is cut to 3.
    const long next = long(zoomStep_) + glm::clamp(step, -1000, 1000);
    zoomStep_ = int(glm::clamp(next, 0L, long(std::max(0, last))));
    applyZoom();
}

void GunHandler::Reload() {
    Gun* gun = currentGun();
    if (!gun || reloadLeft_ > 0 || gun->magazineSize <= 0 || gun->ammo >= gun->magazineSize) return;
    // An endless reload time would keep reloadLeft_ above 0 and block Shoot, so times that are not
    // finite and positive fill the magazine at once.
    if (!std::isfinite(gun->reloadSeconds) || gun->reloadSeconds <= 0) {
        gun->ammo = gun->magazineSize;
        return;
    }
    reloadLeft_ = gun->reloadSeconds;
}

void GunHandler::SwitchGun() {
    if (guns.size() < 2) return;
    const int n = int(guns.size());
    // Tries each other slot once, wrapping round and passing over empty ones: with 3 guns and
    // index 2 it tries 0, then 1. If the rest are empty, the current gun stays.
    for (int k = 1; k < n; ++k) {
        const int i = ((currentIndex < 0 ? 0 : currentIndex) + k) % n;
        if (guns[std::size_t(i)]) {
            selectGun(i);
            return;
        }
    }
}

void GunHandler::OffsetAdjust(int x, int y) {
    // Only the sign of the input matters, so a call with 7 moves the aim by one offsetStepDegrees,
    // the same as a call with 1.
    offset_.x += float(glm::clamp(x, -1, 1)) * offsetStepDegrees;
    offset_.y += float(glm::clamp(y, -1, 1)) * offsetStepDegrees;
    // More than a few degrees off the crosshair is no longer an adjustment.
    offset_ = glm::clamp(offset_, Vec2(-5.0f), Vec2(5.0f));
}

void GunHandler::describe(std::vector<std::string>& lines) const {
    std::ostringstream o;
    o << "currentIndex: " << currentIndex << " of " << guns.size()
      << ", zoomed: " << (zoomed_ ? "true" : "false") << ", zoomStep: " << zoomStep_
      << ", reloading: " << (reloadLeft_ > 0 ? "true" : "false") << ", shotsFired: " << shotsFired_;
    lines.push_back(o.str());
    o.str("");
    o << "sightOnTarget: " << (sightOnTarget_ ? "true" : "false")
      << ", sightObject: " << (sightObject_ ? sightObject_->path() : std::string("none"))
      << ", aimOffset: " << offset_.x << ", " << offset_.y;
    lines.push_back(o.str());
}

}  // namespace wh
