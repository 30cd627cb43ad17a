#pragma once
// One run of the game. Owns the save store, the clock, the object registry, the
// scheduler (delays and routines), the scene manager, the device state and the
// services. Exactly one Application is current at a time; the game reaches it
// through the platform/ functions. Tests make a fresh one per test; "restarting
// the app" is a new Application on the same save file.
//
// Frame order (frame()):
//   1. pending scene loads are applied
//   2. onStart for components enabled since the last frame
//   3. services' onFrameBegin
//   4. physics steps of 0.02 s scaled time: onPhysicsStep for all, then services
//   5. onUpdate for all, then services' onUpdate
//   6. timed calls that are due, then routines whose wait is over
//   7. onLateUpdate for all, then services' onLateUpdate
//   8. destructions that are due
//   9. services' onRender
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine.h"
#include "runtime/core/Service.h"
#include "runtime/save_store/SqliteSaveStore.h"

namespace wh {

struct SceneEntry {
    std::string name;
    /// Creates the scene's objects (CreateObject, CreateTemplate, Instantiate).
    std::function<void()> build;
};
using BuildList = std::vector<SceneEntry>;

struct DeviceState {
    int memoryMB = 4096;
    bool networkReachable = true;
    int screenWidth = 1280;
    int screenHeight = 720;
    int qualityLevel = 2;
    bool cursorLocked = false;
    bool cursorVisible = true;
    bool quitRequested = false;
    /// Addresses passed to openURL, in order.
    std::vector<std::string> openedAddresses;
    /// Opens an address on the desktop; headless leaves it empty.
    std::function<void(const std::string&)> opener;
};

struct AppConfig {
    BuildList buildList;
    /// Save file; empty keeps the store in memory.
    std::string savePath;
    DeviceState device;
    /// Frame delta used by frames()/advance() (seconds of real time).
    float frameDelta = 1.0f / 60.0f;
    std::uint64_t randomSeed = 20261223;
};

class Application {
public:
    explicit Application(AppConfig config);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The current Application; asserts there is one.
    static Application& current();
    /// The current Application, or nullptr.
    static Application* currentOrNull();

    /// Loads build index 0, or the named scene, right now.
    void start(const std::string& scene = {});
    /// Runs one frame of realDelta seconds of real time.
    void frame(float realDelta);
    /// Runs n frames of the fixed frame delta.
    void frames(int n);
    /// Runs frames of the fixed frame delta for seconds of real (unscaled) time.
    void advance(double seconds);

    float frameDelta() const { return config_.frameDelta; }
    SqliteSaveStore& saves() { return *saves_; }
    DeviceState& device() { return config_.device; }
    const BuildList& buildList() const { return config_.buildList; }

    /// Adds a service; the Application owns it.
    template <class S>
    S& addService(std::unique_ptr<S> s) {
        S& ref = *s;
        insertService(std::move(s));
        return ref;
    }
    /// The service of type S, created (default-constructed) and added on first use.
    template <class S>
    S& serviceOrCreate() {
        if (S* s = service<S>()) return *s;
        return addService(std::make_unique<S>());
    }
    /// The first service of type S, or nullptr. Remembered per type until the services
    /// change, so a per-call lookup (an agent's velocity, a ray) costs no scan.
    template <class S>
    S* service() const {
        ServiceSlot& slot = serviceSlot<S>();
        if (slot.run == run_ && slot.epoch == servicesEpoch_ && slot.service)
            return static_cast<S*>(slot.service);
        for (auto& s : services_)
            if (auto* t = dynamic_cast<S*>(s.get())) {
                slot = {run_, servicesEpoch_, t};
                return t;
            }
        return nullptr;
    }

    // ---- used by the platform/ functions ----
    struct Clock {
        double time = 0, unscaledTime = 0;
        float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
        std::uint64_t frameCount = 0;
        /// Physics steps begun since this Application started.
        std::uint64_t physicsStepCount = 0;
        double physicsAccumulator = 0;
        bool inPhysicsStep = false;
    };
    Clock& clock() { return clock_; }

    GameObject& createObject(std::string name, Transform* parent, bool asTemplate);
    GameObject& instantiate(const GameObject& source, Transform* parent,
                            std::optional<std::pair<Vec3, Quat>> placement = {});
    void destroyLater(HandleId target, bool isObject, float delay);
    void destroyNow(GameObject& object);
    void destroyComponentNow(Component& component);
    void keepAcrossLoads(GameObject& object);
    std::vector<GameObject*> sceneObjects(bool includeInactive) const;
    /// Gives object a new tag and keeps the tag index in step.
    void retag(GameObject& object, std::string tag);
    /// Active scene objects with tag, in creation order (only the first when firstOnly):
    /// read from the tag index, so the cost follows the objects with that tag, not all.
    std::vector<GameObject*> objectsWithTag(std::string_view tag, bool firstOnly) const;
    GameObject* findPath(std::string_view path, bool includeInactive) const;

    void attachComponent(GameObject& object, std::unique_ptr<Component> c);
    void setActive(GameObject& object, bool active);
    void setComponentEnabled(Component& c, bool enabled);
    /// Lets c sit out its next steps physics-step hooks (0 ends a rest); see
    /// Component::skipPhysicsSteps.
    void restPhysicsSteps(Component& c, int steps) { rest(0, c, steps); }
    /// Lets c sit out its next frames onUpdate calls (0 ends a rest); see
    /// Component::skipUpdates.
    void restUpdates(Component& c, int frames) { rest(1, c, frames); }
    /// Physics-step hooks c will still skip (0 when it is not resting or not listed).
    int restingSteps(const Component& c) const { return resting(0, c); }
    /// onUpdate calls c will still skip (0 when it is not resting or not listed).
    int restingUpdates(const Component& c) const { return resting(1, c); }
    void reparent(Transform& t, Transform* parent, bool keepWorld);

    void callAfter(Component& owner, std::string_view name, float seconds, bool realtime,
                   std::function<void()> fn);
    void cancelCalls(Component& owner, std::string_view name, bool all);
    bool isCallPending(const Component& owner, std::string_view name) const;
    RoutineId startRoutine(Component& owner, Routine routine);
    void stopRoutine(Component& owner, RoutineId id);
    void stopRoutines(Component& owner);

    void requestLoad(int buildIndex, std::string name, LoadMode mode, bool async);
    SceneInfo activeScene() const;
    std::vector<SceneInfo> loadedScenes() const;
    int buildIndexOf(std::string_view name) const;

    /// Calls fn inside the fault boundary: a throw logs one line naming the object,
    /// the component and the hook.
    template <class F>
    void guarded(Component& c, const char* hook, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            reportFault(c, hook, e.what());
        } catch (...) {
            reportFault(c, hook, "unknown exception");
        }
    }
    void reportFault(Component& c, const char* hook, const char* what);

    /// Objects alive in this run (tests and dumps).
    std::size_t objectCount() const { return liveObjects_; }
    /// Seconds of wall time per part of the frame, summed while profiling is on (benches).
    struct FrameProfile {
        double starts = 0, physicsHooks = 0, updateHooks = 0, timersAndRoutines = 0, lateHooks = 0,
               destructions = 0;
        /// Per service, in service order: its class name and seconds over all its passes.
        std::vector<std::pair<std::string, double>> services;
    };
    /// Turns the frame profile on or off; turning it on starts from zero.
    void setProfiling(bool on);
    /// The profile summed since profiling was turned on.
    FrameProfile profile() const;

    /// Per-frame hook passes, for hookListSize.
    enum class HookPass : int { PhysicsStep = 0, Update = 1, LateUpdate = 2 };
    /// Components a pass would visit now: started, live, and not yet known to lack the
    /// hook (tests and benches).
    std::size_t hookListSize(HookPass pass) const {
        const auto& list = hookLists_[int(pass)];
        return std::size_t(std::count_if(list.begin(), list.end(),
                                         [](const HookEntry& e) { return e.c != nullptr; }));
    }

private:
    struct PendingLoad {
        int buildIndex;
        LoadMode mode;
        std::uint64_t dueFrame;
    };
    struct LoadedScene {
        SceneId id;
        int buildIndex;
        std::string name;
    };
    struct Timer {
        RefBase owner;
        std::string name;
        std::function<void()> fn;
        std::uint32_t nameEpoch = 0;
        bool live = false;
        std::uint32_t generation = 0;
    };
    struct TimerKey {
        double due;
        std::uint64_t seq;
        std::uint32_t slot;
        std::uint32_t generation;
        bool operator>(const TimerKey& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    using TimerHeap = std::priority_queue<TimerKey, std::vector<TimerKey>, std::greater<>>;
    struct RoutineSlot {
        RoutineId id;
        // Order of joining routines_, which stays sorted by it: an owner finds its own
        // routines by binary search (a routine started inside another's first run joins
        // before it, so the id alone is not in order).
        std::uint64_t seq = 0;
        RefBase owner;
        Routine::Handle handle;
        bool stopped = false;
        // Its wait as of its last suspension, kept here so a frame tells a sleeping
        // routine by its slot alone, without touching its owner or its frame.
        Routine::Wait wait = Routine::Wait::None;
        double wakeAt = 0;  // game or real seconds, or the frame number
    };
    static void noteWait(RoutineSlot& slot);
    struct PendingDestroy {
        double due;
        RefBase target;
        bool isObject;
    };

    void applyLoads();
    void loadNow(int buildIndex, LoadMode mode);
    void runStarts();
    void physicsSteps();
    void runTimers();
    void runRoutines();
    void runDestructions();
    void compactComponents();
    void refresh(Component& c);
    void refreshActivity(GameObject& root);
    void flushAwaken();
    void registerComponent(GameObject& o, std::unique_ptr<Component> c, HandleId id);
    void queueStart(Component& c);
    // Brings c's kept isActiveAndEnabled answer in line with its flags and its object's;
    // called wherever one of them changes.
    static void noteActivity(Component& c);
    void stopRoutineSlot(RoutineSlot& slot);
    // The slot with order number seq, or nullptr once it left routines_.
    RoutineSlot* routineBySeq(std::uint64_t seq);
    template <class Hook>
    void forEachRunning(int list, const char* hookName, std::uint8_t hookBit, Hook hook);
    // The per-frame hook lists hold only started, live components that may override the
    // hook; enlist() puts c on each it may use, delist() takes it off all of them.
    void enlist(Component& c);
    void delist(Component& c);
    static constexpr int kMaxRestSteps = 64;
    void mergeHookLists();
    // services_ is kept in phase order (ties in creation order). A hook may create a
    // service (serviceOrCreate), which lands at its phase's place, possibly before
    // the one running; every service not yet run this pass still runs, so the new
    // one joins the same pass and none runs twice.
    template <class F>
    void forEachService(F f) {
        std::vector<const Service*> done;
        done.reserve(services_.size());
        for (std::size_t i = 0; i < services_.size();) {
            Service* s = services_[i].get();
            if (std::find(done.begin(), done.end(), s) != done.end()) {
                ++i;
                continue;
            }
            done.push_back(s);
            const std::size_t before = services_.size();
            const double began = profiling_ ? profileClock() : 0.0;
            f(*s);
            if (profiling_) serviceTimes_[s] += profileClock() - began;
            // A new service may sit before this one: look again from the front.
            i = services_.size() == before ? i + 1 : 0;
        }
    }
    void insertService(std::unique_ptr<Service> s);
    struct ServiceSlot {
        std::uint64_t run = 0, epoch = 0;
        Service* service = nullptr;
    };
    template <class S>
    static ServiceSlot& serviceSlot() {
        static ServiceSlot slot;
        return slot;
    }
    static double profileClock();
    // Destroys every root object of a scene whose builder threw and forgets the scene.
    void unloadFailedScene(SceneId id);

    AppConfig config_;
    // Which run this is (never reused) and a number that grows whenever services_
    // changes: together they validate the per-type service lookups.
    std::uint64_t run_ = 0;
    std::uint64_t servicesEpoch_ = 0;
    std::unique_ptr<SqliteSaveStore> saves_;
    bool profiling_ = false;
    FrameProfile profile_;
    std::unordered_map<const Service*, double> serviceTimes_;
    Clock clock_;
    std::vector<std::unique_ptr<Service>> services_;

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; nullptr once freed
    // Objects by tag ("Untagged" is left out: nearly everything has it, and a search for it
    // walks objects_). A list is in creation order unless sorted is false; removal swaps
    // the last entry in, and the next search sorts again by registry index.
    struct TagList {
        std::vector<GameObject*> objects;
        bool sorted = true;
    };
    mutable std::map<std::string, TagList, std::less<>> tagged_;
    void indexTag(GameObject& o);
    void unindexTag(GameObject& o);
    bool objectsDirty_ = false;
    std::size_t liveObjects_ = 0;
    std::vector<Component*> running_;  // every attached component; nullptr once removed
    bool runningDirty_ = false;
    std::vector<RefBase> pendingStart_;
    // One list per per-frame hook (physics step, update, late update), sorted by hookSeq_;
    // a removed entry keeps its seq with a null component until the end of the frame.
    // resumeStep is the first physics step (physics list) or frame (update list) whose
    // hook runs again after a rest (0: no rest). It sits beside the pointer so a pass walks
    // past a resting component without fetching it.
    struct HookEntry {
        std::uint64_t seq;
        Component* c;
        std::uint64_t resumeStep = 0;
    };
    static constexpr int kHookLists = 3;
    std::vector<HookEntry> hookLists_[kHookLists];
    // c's physics-step entry (in the list or joined during this pass), or nullptr; tells
    // whether its turn in the running step is still to come.
    HookEntry* entryOf(int list, const Component& c, bool& turnToCome);
    // The step (physics list) or frame (update lists) of c's next turn on list.
    std::uint64_t nextTurn(int list, bool turnToCome) const;
    std::uint64_t passCounter(int list) const {
        return list == 0 ? clock_.physicsStepCount : clock_.frameCount;
    }
    void rest(int list, Component& c, int count);
    int resting(int list, const Component& c) const;
    // Joined while a pass walks the lists; merged in order once it ends.
    std::vector<HookEntry> hookPending_[kHookLists];
    bool hookDirty_[kHookLists] = {false, false, false};
    int hookPassDepth_ = 0;
    // The list a pass is walking and the entry it is at (-1 and 0 between passes): a rest
    // asked during the pass tells from it whether the component's turn in this step is
    // still to come.
    int passList_ = -1;
    std::size_t passIndex_ = 0;
    // Per list, the largest resumeStep ever given (once the count passes it, no entry
    // rests and a pass takes the plain walk), and the count its latest pass began at.
    std::uint64_t latestResume_[kHookLists] = {0, 0, 0};
    std::uint64_t passBegan_[kHookLists] = {0, 0, 0};
    std::uint64_t nextHookSeq_ = 1;

    std::vector<Timer> timers_;
    std::vector<std::uint32_t> freeTimers_;
    TimerHeap scaledTimers_, realTimers_;
    std::uint64_t timerSeq_ = 0;

    std::vector<RoutineSlot> routines_;
    RoutineId nextRoutine_ = 1;
    RoutineId resumingRoutine_ = 0;
    std::uint64_t nextRoutineSeq_ = 1;

    std::vector<PendingDestroy> pendingDestroy_;

    std::vector<LoadedScene> scenes_;
    std::vector<PendingLoad> pendingLoads_;
    SceneId activeScene_ = 0;
    SceneId buildingScene_ = 0;
    SceneId nextSceneId_ = 1;
    int buildDepth_ = 0;
    std::vector<RefBase> awakenQueue_;
    // Freed objects and components wait here until no hook can still be running on them.
    std::vector<std::unique_ptr<GameObject>> objectGraveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
};

}  // namespace wh
