#pragma once
// The rifle-and-scope kit: what a sniper level is played with.
//
//   FirstPersonBody   the hunter: look (yaw on the body, pitch on the camera), walk on a
//                     capsule character controller, jump, boost, breath hold (steadies sway)
//   Gun               one rifle or pistol: damage, push, fire rate, magazine, zoom lens list
//   GunHandler        the guns on the body: shoot, zoom toggle and steps, reload, switch,
//                     aim offset; runs the sight test and drives the scope HUD every frame
//   Bullet            the record a shot carries to what it strikes
//   BulletHitReceiver a collider's component that a bullet calls (hit zones derive from it)
//   BulletTimeCamera  the slowed follow-the-bullet shot for zones that ask for it
//   TargetRegistry    scene objects by tag, cached per tag (a service)
//   ScopeHud          what the gun handler calls on the game's aiming HUD
//   PointerLock       the mouse captured for looking (desktop), free on every panel
//
// Game code reaches the HUD only through ScopeHud: the kit knows nothing of the game.
//
// Rays: bullets and the sight test leave from the body's view along its forward
// direction turned by the aim offset, ignore trigger colliders (hit zones must be solid
// colliders) and pass through the hunter's own colliders (the body's object tree).
// Units: metres, seconds of scaled game time unless a field says otherwise, degrees
// for angles and fields of view.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/action_list.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace wh {

class GameObject;
class Camera;
class CameraBrain;
class VirtualCamera;
class AudioSource;
class ParticleSystem;

/// The layer the animated gun's sight test looks for (animals' hit zones).
inline constexpr int kSightTargetLayer = 12;
/// Sight test reach of the plain gun (looks for objects tagged "Target"), metres.
inline constexpr float kPlainSightReach = 600.0f;
/// Sight test reach of the animated gun (looks for layer 12), metres.
inline constexpr float kAnimatedSightReach = 4000.0f;

/// The hunter's body: a capsule character controller on the object, the view camera a child.
class FirstPersonBody : public Component {
    WH_COMPONENT(FirstPersonBody)
public:
    /// The view: camera object, child of this one; pitch turns it, yaw turns the body.
    Ref<GameObject> cameraObject;
    /// The first-person gun view (arms and rifle); hidden during kill-cams and on death.
    Ref<GameObject> gunViewObject;
    /// The brain on the view camera (the kit's first-person camera brain).
    Ref<CameraBrain> brain;
    /// Degrees turned per unit of look input, each axis (the scope HUD lowers it when zoomed).
    float sensitivityX = 2.0f;
    float sensitivityY = 2.0f;
    /// Pitch limits, degrees (negative looks down).
    float minPitch = -80.0f;
    float maxPitch = 80.0f;
    /// Walking speed, metres per second; multiplied by the boost multiplier.
    float walkSpeed = 4.0f;
    /// Upward speed of a jump, metres per second.
    float jumpSpeed = 5.0f;
    /// False: look only (aim-only levels); move() does nothing.
    bool canWalk = true;
    /// Sway of the view while the breath is not held, degrees (0 = no sway).
    float swayDegrees = 0.0f;
    /// Downward acceleration while airborne, metres per second squared (usually 9.81).
    float gravity = 9.81f;

    /// Look input (axis units, usually -5..5), applied at once: yaw += x × sensitivityX,
    /// pitch += y × sensitivityY (pointer up looks up), pitch clamped to the limits.
    /// Ignored while the game is paused (time scale 0.001 or less).
    void setLookInput(float x, float y);
    /// Jump when grounded while held.
    void setJumpInput(bool held);
    /// Speed multiplier for this frame (1 = walk; 1.7 = boost); resets to 1 every frame.
    void setBoostMultiplier(float m);
    /// Breath hold target 0..1 (1 = breathing, 0 = held: no sway); eased at 2 per second.
    void setBreathHoldTarget(float target);
    /// Move input for this frame in body axes (x right, z forward), each -1..1 (longer
    /// inputs are shortened to 1). Jump, boost and move inputs are used late in the
    /// frame, whichever component set them, and then reset.
    void move(Vec3 input);
    /// Turns body and view so the view looks at a world point (the `aim` scenario command).
    void lookAt(Vec3 worldPoint);

    /// Current yaw (about world up) and pitch, degrees.
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }
    /// Current breath value 0..1.
    float breath() const { return breath_; }
    /// The view's world position and forward direction (unit).
    Vec3 viewPosition() const;
    Vec3 viewForward() const;
    /// True when the last move touched the ground (always true without a controller).
    bool isGrounded() const { return grounded_; }
    /// Current sway offset of the view (yaw, pitch), degrees.
    Vec2 swayOffset() const { return sway_; }

    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;
    void describe(std::vector<std::string>& lines) const override;

private:
    float yaw_ = 0, pitch_ = 0, breath_ = 1, breathTarget_ = 1;
    float lookX_ = 0, lookY_ = 0, boost_ = 1;
    bool jump_ = false;
    Vec3 moveInput_{0, 0, 0};
    float verticalSpeed_ = 0;
    bool grounded_ = true;
    bool started_ = false;
    Vec2 sway_{0, 0};
    float swayClock_ = 0;
    void applyView();
};

/// One gun, usually a child of the body's gun view. Fields are the gun's tuning.
class Gun : public Component {
    WH_COMPONENT(Gun)
public:
    std::string gunName = "Rifle";
    /// Damage points a bullet carries (hit zones multiply it).
    int Damage = 40;
    /// Push given to the struck part, newtons-ish (bullet direction × HitForce).
    int HitForce = 20;
    /// Seconds between shots (0.2 = five a second at most).
    float fireInterval = 0.6f;
    /// Rounds in a full magazine; 0 = never needs a reload.
    int magazineSize = 5;
    /// Rounds left in the magazine.
    int ammo = 5;
    /// Seconds a reload takes.
    float reloadSeconds = 1.5f;
    /// Fields of view of the zoom steps, degrees, widest first (slider step = index).
    std::vector<float> zoomFieldOfViews{40, 25, 15, 8, 4, 2};
    /// Field of view when not zoomed, degrees.
    float unzoomedFieldOfView = 60.0f;
    /// Crosshair colour on the HUD.
    Color crosshairColor{1, 1, 1, 1};
    /// A pistol (the third-person animator holds no rifle).
    bool isPistol = false;
    /// Animated gun: its sight test reaches 4000 m and looks for layer 12; plain gun: 600 m
    /// and objects tagged "Target".
    bool animated = true;
    /// Where bullets leave (optional; the view position when empty).
    Ref<GameObject> muzzle;
    /// Muzzle flash played on each shot (optional).
    Ref<ParticleSystem> muzzleFlash;
    /// Shot sound (optional).
    Ref<AudioSource> shotSound;

    void describe(std::vector<std::string>& lines) const override;
};

/// What a shot carries to the receiver it strikes.
struct Bullet {
    int Damage = 0;
    int HitForce = 0;
    /// World point the shot was fired from.
    Vec3 pointShoot{0, 0, 0};
    /// Unit direction of flight.
    Vec3 direction{0, 0, 1};
    /// The forward direction of the bullet (same as direction).
    Vec3 forward() const { return direction; }
};

/// The receiver a bullet calls on the collider it strikes (a component on the collider's
/// object). Hit zones derive from it.
class BulletHitReceiver : public Component {
    WH_COMPONENT(BulletHitReceiver)
public:
    /// Hit-zone suffix: 0 body, 1 head, 2 front leg, 3 back leg, 4 rear.
    int Suffix = 0;
    /// When set, a bullet whose path is seen striking this receiver gets the bullet-time shot.
    bool HasAction = false;
    /// Impact puff copied at the hit point (optional template).
    Ref<GameObject> impactEffect;

    /// Called by the bullet that strikes this receiver's collider. The base plays the
    /// impact effect at the hit point.
    virtual void OnHit(const RaycastHit& hit, const Bullet& bullet);
    /// Plays the impact sound at a world point (a copy of impactSound, removed after
    /// impactSeconds).
    void AddAudio(Vec3 point);
    /// Impact sound template (an object with an AudioSource; optional).
    Ref<GameObject> impactSound;
    /// Seconds an impact effect copy lives before it is removed.
    float impactSeconds = 2.0f;
    /// Times OnHit of this receiver ran (the base counts; tests and dumps read it).
    int hitsReceived() const { return hits_; }

    void describe(std::vector<std::string>& lines) const override;

private:
    int hits_ = 0;
};

/// The slowed follow-the-bullet shot. One per scene (usually under the player rig, on an
/// active object; disabling the component is how a pause stops it).
///
/// A shot: the time scale drops to slowTimeScale, cameraObject is activated and follows
/// the bullet from followDistance behind it; the bullet flies from pointShoot to the hit
/// point in shotSeconds of real time; on arrival the hit is delivered to the struck
/// receiver (its OnHit) once; the camera lingers lingerSeconds of real time looking at
/// the struck part (or the look target), then the time scale in force before the shot is
/// restored and cameraObject deactivated. Disabled mid-shot: the hit is delivered at once
/// (never lost, never twice), the time scale restored and the camera object hidden.
class BulletTimeCamera : public Component {
    WH_COMPONENT(BulletTimeCamera)
public:
    /// The camera object the shot is seen through (activated during a shot).
    Ref<GameObject> cameraObject;
    /// Time scale during the shot (usually 0.1..0.3).
    float slowTimeScale = 0.2f;
    /// Real seconds the shot lasts at most before the bullet strikes.
    float shotSeconds = 1.5f;
    /// Real seconds the camera lingers on the struck part after the hit.
    float lingerSeconds = 1.0f;
    /// Metres behind the bullet the camera follows.
    float followDistance = 1.5f;

    /// True from the start of a shot until the camera has handed back (the shot plays).
    bool isPlayingShot() const { return playing_; }
    /// True while the bullet-time camera owns the view (same span; the HUD reads it).
    bool inAction() const { return playing_; }
    /// Points the camera at a part (the struck part flying off); empty clears.
    void setLookTarget(Ref<GameObject> target) { lookTarget_ = std::move(target); }
    Ref<GameObject> lookTarget() const { return lookTarget_; }

    /// Starts a shot of a bullet flying from `from` to the hit; the hit is delivered to
    /// the receiver when the slowed bullet arrives. Does nothing while disabled.
    bool play(const Bullet& bullet, const RaycastHit& hit);
    /// The scene's bullet-time camera, or nullptr.
    static BulletTimeCamera* find();
    /// Shots played since the scene started.
    int shotsPlayed() const { return shots_; }
    /// Where the bullet of the running shot is now (world), meaningful while playing.
    Vec3 bulletPosition() const { return bulletAt_; }

    void onCreate() override;
    void onUpdate() override;
    void onDisable() override;
    void onDestroy() override;
    void describe(std::vector<std::string>& lines) const override;

private:
    bool playing_ = false;
    Bullet bullet_;
    RaycastHit hit_;
    float elapsed_ = 0;
    bool delivered_ = false;
    float restoreTimeScale_ = 1;
    Ref<GameObject> lookTarget_;
    int shots_ = 0;
    Vec3 bulletAt_{0, 0, 0};
    Ref<BulletHitReceiver> receiver_;
    void deliver();
    void finish();
    void placeCamera();
};

/// The game's aiming HUD as the gun handler sees it: a component deriving from this and
/// calling registerHud() while alive is called every frame (at most one at a time).
class ScopeHud : public Component {
public:
    /// The rifle's camera is active and not zoomed.
    virtual void showAim() {}
    /// The rifle's camera is active and zoomed.
    virtual void showScopeAndBackground() {}
    /// The bullet-time camera has taken the view.
    virtual void ActionCamera() {}
    /// Result of every sight test, for the crosshair.
    virtual void showAim_AlertMethod(bool /*onTarget*/) {}
    /// Result of every sight test, for the scope overlay.
    virtual void showScope_AlertMethod(bool /*onTarget*/) {}
    /// Every frame while zoomed: the magnification of the slider's step (unzoomed field of
    /// view over the step's field of view; 1.5 to 30 with the usual lists).
    virtual void scopZoomLimitMethod(float /*value*/) {}
    /// The zoom step the HUD's slider asks for (0..5), or -1 when it has no slider.
    virtual int sliderStep() const { return -1; }

    /// The registered HUD, or nullptr.
    static ScopeHud* current();
    /// Makes this the registered HUD (it stays until it is destroyed or another registers).
    void registerHud();

protected:
    ScopeHud() = default;
    ScopeHud(const ScopeHud&) = default;
};

/// The guns on the hunter, usually on the same object as FirstPersonBody.
class GunHandler : public Component {
    WH_COMPONENT(GunHandler)
public:
    /// The guns, in menu-store order (gun i is the menu's gun i).
    std::vector<Ref<Gun>> guns;
    /// Index into guns of the gun in hand.
    int currentIndex = 0;
    /// The body whose view the shots leave from.
    Ref<FirstPersonBody> body;
    /// The view camera's virtual camera, whose field of view the zoom sets.
    Ref<VirtualCamera> virtualCamera;
    /// The gun the menu chose (set by the game before the first frame; -1 = none): at start,
    /// when "CurrentGun_Purchased_<menuGunIndex>" reads 1, that gun is taken in hand.
    int menuGunIndex = -1;
    /// Aim offset per OffsetAdjust step, degrees.
    float offsetStepDegrees = 0.05f;
    /// Layers bullets strike.
    std::uint32_t bulletLayers = Physics::kDefaultRaycastLayers;
    /// Farthest a bullet flies, metres.
    float bulletRange = 4000.0f;
    /// Called after every change of the gun in hand (scene data wires the third-person
    /// animator's update here).
    ActionList onGunChanged;
    /// Layers the sight test sees (blocking objects hide a target behind them).
    std::uint32_t sightLayers = Physics::kDefaultRaycastLayers;

    /// Fires when the fire interval has passed, the gun has rounds and no reload runs.
    /// Returns true when a bullet left.
    bool Shoot();
    /// Zoom on / off.
    void Zoom();
    /// Steps the zoom (−1 wider, +1 closer), clamped to the gun's list.
    void ZoomAdjust(int step);
    /// Starts a reload when the magazine is not full.
    void Reload();
    /// Takes the next gun in the list in hand (wraps).
    void SwitchGun();
    /// Moves the aim offset by one step along x and y (each −1, 0 or 1).
    void OffsetAdjust(int x, int y);
    /// Takes gun index in hand (out of range: one warning, nothing changes). After every
    /// change of gun, onGunChanged runs and the named message "updateCharacterAnimator"
    /// goes to this object.
    bool selectGun(int index);

    /// Where shots and the sight ray leave from: the body's view (the crosshair's line;
    /// the muzzle only places the flash).
    Vec3 aimOrigin() const;
    /// Unit direction shots fly: the body's view forward turned by the aim offset.
    Vec3 aimDirection() const;
    /// Casts the aim ray through layers up to range, skipping the hunter's own colliders;
    /// true with the nearest hit.
    bool castAim(float range, std::uint32_t layers, RaycastHit& hit) const;
    /// Runs the sight test now; returns the result. The handler runs it every frame, but a
    /// frame without a physics step and with the aim unmoved keeps the last answer.
    bool runSightTest();
    /// Result of the last sight test.
    bool sightOnTarget() const { return sightOnTarget_; }
    /// The object the last sight ray struck (empty when it struck nothing).
    Ref<GameObject> sightObject() const { return sightObject_; }
    /// Seconds left before the gun may fire again (0 = ready).
    float cooldown() const;

    /// The gun in hand, or nullptr when the list is empty or the index is outside it.
    Gun* currentGun() const;
    bool isZoomed() const { return zoomed_; }
    /// Zoom step 0..size−1 of the gun's zoom list.
    int zoomStep() const { return zoomStep_; }
    bool isReloading() const { return reloadLeft_ > 0; }
    /// Shots fired since the level started (bullets that left).
    int shotsFired() const { return shotsFired_; }
    /// Aim offset, degrees.
    Vec2 aimOffset() const { return offset_; }
    /// The handler of the scene (first found), or nullptr.
    static GunHandler* find();

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;
    void describe(std::vector<std::string>& lines) const override;

private:
    bool zoomed_ = false;
    int zoomStep_ = 0;
    float cooldown_ = 0;
    float reloadLeft_ = 0;
    int shotsFired_ = 0;
    Vec2 offset_{0, 0};
    bool sightOnTarget_ = false;
    Ref<GameObject> sightObject_;
    double lastShot_ = -1e9;
    int lastSliderStep_ = -1;
    void applyZoom();
    void driveHud();
    // What the last sight test looked along, so a frame that moved neither the aim nor
    // the physics can keep its answer instead of casting again.
    struct SightKey {
        Vec3 origin{0, 0, 0};
        Vec3 direction{0, 0, 0};
        float reach = 0;
        std::uint32_t layers = 0;
        HandleId gun = 0;
        std::uint64_t step = 0;
        std::uint64_t frame = 0;
        bool struck = false;
        bool valid = false;
    };
    SightKey sightKey_;
    bool sightTestDue() const;
};

namespace RifleKit {
/// True when the last sight test of the gun in hand was on a target (auto-fire reads it).
bool enemyInSight();
/// Sets the flag (the gun handler's sight test; tests).
void setEnemyInSight(bool onTarget);
}  // namespace RifleKit

/// Scene objects by tag, cached: a lookup returns the list made at the last refresh
/// (entries may have been destroyed since: test each Ref). Lists of tags looked up are
/// refreshed every `refreshSeconds` of scaled time; a tag looked up for the first time is
/// gathered at once. Only active objects are listed. The returned pointer stays valid
/// until the next refresh: use it at once, never keep it.
class TargetRegistry {
public:
    /// The scene's registry, or nullptr when the scene has none (content enables it).
    static TargetRegistry* find();
    /// Creates the registry for the active scene (a hunting scene does this); a replacing
    /// scene load ends it (find() then reads nullptr until the next scene enables one).
    static TargetRegistry& enable();
    /// The cached list for tag, or nullptr when no object carried the tag at the last refresh.
    virtual const std::vector<Ref<GameObject>>* lookup(std::string_view tag) = 0;
    /// Seconds between refreshes of the looked-up tags (usually 0.5; 0.02..60 accepted).
    virtual void setRefreshSeconds(float seconds) = 0;
    /// Scene scans made so far (each refresh or first lookup is one; tests, benchmarks).
    virtual int scans() const = 0;

protected:
    virtual ~TargetRegistry() = default;
};

/// The pointer captured for looking. The game asks for it where the mouse steers the view
/// (the hunting rifle); the kit holds it only while all of these are true:
///   - the game asked (setLocked(true)) in the active scene: a scene change forgets it;
///   - Esc has not freed it: Esc frees it until the player clicks into the view (a left
///     press over no control: button, slider, pad) or a panel closes;
///   - no panel is up: a panel is a drawn, raycast-target graphic covering the whole game
///     area with an active interactable button below it in its tree (pause, complete,
///     failed, wasted). While one is up the pointer is free to click its buttons.
/// When held, the Device cursor is locked (the desktop hides the cursor, uses relative
/// mouse mode and reports motion as "Mouse X"/"Mouse Y"); headless it is the same flag.
namespace PointerLock {
/// Asks for (true) or gives up (false) the pointer lock.
void setLocked(bool locked);
/// True while the lock is held (the Device cursor is locked).
bool locked();
/// True while the game asks for the lock (whether or not it is held now).
bool requested();
}  // namespace PointerLock

}  // namespace wh
