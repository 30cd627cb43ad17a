// The game-facing free functions of platform/engine/, routed to the current Application.
#include <algorithm>

#include "runtime/core/Application.h"

namespace wh {
namespace {
Application& app() {
    // Looked up afresh on each call, so no function here holds on to an Application that has since
    // been replaced as current.
    return Application::current();
}
}  // namespace

// ---- objects ----
GameObject& CreateObject(std::string name, Transform* parent) {
    return app().createObject(std::move(name), parent, false);
}
GameObject& CreateTemplate(std::string name) {
    // The last argument is what sets a template apart from CreateObject's plain object; a template
    // is also made with no parent.
    return app().createObject(std::move(name), nullptr, true);
}
GameObject& Instantiate(const GameObject& source, Transform* parent) {
    return app().instantiate(source, parent);
}
GameObject& Instantiate(const GameObject& source, Vec3 position, Quat rotation, Transform* parent) {
    return app().instantiate(source, parent, std::make_pair(position, rotation));
}
void Destroy(GameObject& object, float delaySeconds) {
    // Hands over the handle rather than the reference, as the object may already be gone when the
    // delay ends. The flag says whether the handle names an object (true) or a component (false).
    app().destroyLater(object.handle(), true, delaySeconds);
}
void Destroy(Component& component, float delaySeconds) {
    app().destroyLater(component.handle(), false, delaySeconds);
}
void DestroyImmediate(GameObject& object) {
    app().destroyNow(object);
}
void KeepAcrossLoads(GameObject& object) {
    app().keepAcrossLoads(object);
}
GameObject* Find(std::string_view path) {
    return app().findPath(path, false);
}
GameObject* FindIncludingInactive(std::string_view path) {
    return app().findPath(path, true);
}
GameObject* FindWithTag(std::string_view tag) {
    std::vector<GameObject*> found = app().objectsWithTag(tag, true);
    return found.empty() ? nullptr : found.front();
}
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
    return app().objectsWithTag(tag, false);
}
std::vector<GameObject*> detail::allSceneObjects(bool includeInactive) {
    return app().sceneObjects(includeInactive);
}

// ---- routines ----
double detail::routineNow(Routine::Wait kind) {
    auto& c = app().clock();
    // RealSeconds reads the unscaled clock; every other kind gets scaled time.
    return kind == Routine::Wait::RealSeconds ? c.unscaledTime : c.time;
}
std::uint64_t detail::routineFrame() {
    return app().clock().frameCount;
}

// ---- time ----
static_assert(Time::detail::kStepSeconds == kFixedStep, "one physics step length");
float Time::unscaledDeltaTime() {
    return app().clock().unscaledDeltaTime;
}
float Time::timeScale() {
    return app().clock().timeScale;
}
void Time::setTimeScale(float scale) {
    // A negative scale is stored as 0, so -0.5 has the same effect as 0.
    app().clock().timeScale = std::max(0.0f, scale);
}
double Time::time() {
    return app().clock().time;
}
double Time::unscaledTime() {
    return app().clock().unscaledTime;
}
float Time::fixedDeltaTime() {
    // A constant, so it stays the same whatever the time scale.
    return kFixedStep;
}
std::uint64_t Time::frameCount() {
    return app().clock().frameCount;
}

// ---- scenes ----
void Scenes::Load(std::string_view name, LoadMode mode) {
    // -1 only fills the index slot: requestLoad replaces it with the index found for the name. An
    // empty name leaves -1 in place, and the request is then refused with a logged error.
    app().requestLoad(-1, std::string(name), mode, false);
}
void Scenes::Load(int buildIndex, LoadMode mode) {
    // The empty name makes requestLoad keep the given index.
    app().requestLoad(buildIndex, {}, mode, false);
}
void Scenes::LoadAsync(std::string_view name, LoadMode mode) {
    // The true flag makes the load due one frame later than Load's: asked for in frame 100, it is
    // due in frame 102, not 101.
    app().requestLoad(-1, std::string(name), mode, true);
}
void Scenes::LoadAsync(int buildIndex, LoadMode mode) {
    app().requestLoad(buildIndex, {}, mode, true);
}
SceneInfo Scenes::Active() {
    return app().activeScene();
}
std::vector<SceneInfo> Scenes::Loaded() {
    return app().loadedScenes();
}
int Scenes::BuildCount() {
    return int(app().buildList().size());
}
int Scenes::BuildIndexOf(std::string_view name) {
    return app().buildIndexOf(name);
}

// ---- device ----
int Device::memoryMB() {
    return app().device().memoryMB;
}
bool Device::networkReachable() {
    return app().device().networkReachable;
}
int Device::screenWidth() {
    return app().device().screenWidth;
}
int Device::screenHeight() {
    return app().device().screenHeight;
}
int Device::qualityLevel() {
    return app().device().qualityLevel;
}
void Device::setQualityLevel(int level) {
    app().device().qualityLevel = level;
}
bool Device::cursorLocked() {
    return app().device().cursorLocked;
}
void Device::setCursorLocked(bool locked) {
    app().device().cursorLocked = locked;
}
bool Device::cursorVisible() {
    return app().device().cursorVisible;
}
void Device::setCursorVisible(bool visible) {
    app().device().cursorVisible = visible;
}
void Device::openURL(std::string_view address) {
    auto& d = app().device();
    std::string a(address);
    // Recorded before the opener runs, so the address is on the list even when no opener is set.
    d.openedAddresses.push_back(a);
    Log::info("Opening address: " + a);
    if (d.opener) d.opener(a);
}
void Device::quit() {
    // Only raises a flag and returns, so the caller's code after quit() still runs.
    app().device().quitRequested = true;
}

}  // namespace wh
