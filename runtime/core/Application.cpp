// Object lifecycle and the frame loop. The rules that gameplay relies on:
// - a component's state is derived, never toggled blindly: refresh() compares
//   "should be live" (created, enabled, object active in hierarchy) with "is live"
//   and runs onCreate/onEnable/onDisable for the difference, so every path
//   (activation, enabling, re-parenting, copying) shares one rule;
// - while a scene builds or a tree is copied (buildDepth_ > 0) hooks are held back
//   and run once the whole tree exists, so references are wired before onCreate;
// - destroyed objects and components are freed only at the end of the frame,
//   so a hook may destroy its own object.
#include "runtime/core/Application.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <ctime>
#include <type_traits>
#include <typeinfo>

#include "runtime/core/Handles.h"

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace wh {

// Tag index: a list slot value for an object in no list, and for one whose tree was freed.
namespace {
constexpr std::string_view kUntagged = "Untagged";
constexpr std::uint32_t kUnlisted = 0xFFFFFFFFu, kFreed = 0xFFFFFFFEu;
}  // namespace
namespace {
// Objects and components live on the heap, thousands of animals' worth spread over tens
// of megabytes: with 4 KiB pages nearly every component a pass visits is also a miss in
// the address translation cache, which costs about as much as the memory fetch itself.
// The heap is therefore grown in large steps and each new stretch is marked for 2 MiB
// pages before it is touched (where the system allows it; elsewhere nothing changes).
#if defined(__linux__) && defined(__GLIBC__)
constexpr std::uintptr_t kLargePage = std::uintptr_t(2) << 20, kPage = 4096;
std::uintptr_t g_heapMarked = 0;  // the heap's end as of the last look
void markHeapGrowth() {
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    if (end == std::uintptr_t(-1) || end == g_heapMarked) return;
    // The first look only notes where the heap ends: what is below is in use already.
    // After a shrink the next growth is marked from the new end.
    const bool first = g_heapMarked == 0;
    const std::uintptr_t from = first ? (end + kLargePage - 1) & ~(kLargePage - 1)
                                      : (g_heapMarked + kPage - 1) & ~(kPage - 1);
    g_heapMarked = end;
    if (first || from >= end) return;
    // Advice only: without large pages on this system it fails, and nothing changes.
    (void)madvise(reinterpret_cast<void*>(from), end - from, MADV_HUGEPAGE);
}
void growHeapInLargeSteps() {
    // Each growth of the heap leaves this much room beyond the request, marked at once;
    // the heap is not handed back in small steps only to grow again; and blocks up to
    // 32 MiB (a large list) come from it too, not each from its own mapping (the limit
    // the allocator would reach by itself, which setting the first two turns off).
    (void)mallopt(M_TOP_PAD, 64 << 20);
    (void)mallopt(M_TRIM_THRESHOLD, 256 << 20);
    (void)mallopt(M_MMAP_THRESHOLD, 32 << 20);
    markHeapGrowth();
}
#else
void markHeapGrowth() {}
void growHeapInLargeSteps() {}
#endif

Application* g_current = nullptr;
std::uint64_t g_runs = 0;
constexpr int kMaxStepsPerFrame = 8;
}  // namespace

Application::Application(AppConfig config) : config_(std::move(config)) {
    assert(!g_current && "only one Application at a time");
    g_current = this;
    growHeapInLargeSteps();
    Time::detail::frameDelta = &clock_.deltaTime;
    Time::detail::inPhysicsStep = &clock_.inPhysicsStep;
    Time::detail::physicsSteps = &clock_.physicsStepCount;
    run_ = ++g_runs;
    AppStaticBase::resetAll();
    Random::Seed(config_.randomSeed);
    saves_ = config_.savePath.empty() ? std::make_unique<SqliteSaveStore>()
                                      : std::make_unique<SqliteSaveStore>(config_.savePath);
    bindSaveStore(saves_.get());
}

Application::~Application() {
    ++buildDepth_;  // teardown: no new hooks get queued
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (o && !o->destroyed_ && !o->transform_.parent_) destroyNow(*o);
    }
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    objectGraveyard_.clear();
    componentGraveyard_.clear();
    objects_.clear();
    ++servicesEpoch_;
    services_.clear();
    bindSaveStore(nullptr);
    Time::detail::frameDelta = nullptr;
    Time::detail::inPhysicsStep = nullptr;
    Time::detail::physicsSteps = nullptr;
    g_current = nullptr;
}

void Application::insertService(std::unique_ptr<Service> s) {
    // After every service of the same or an earlier phase: phase order, ties kept in
    // creation order.
    const int phase = static_cast<int>(s->phase());
    auto at = std::find_if(services_.begin(), services_.end(), [phase](const auto& other) {
        return static_cast<int>(other->phase()) > phase;
    });
    services_.insert(at, std::move(s));
    ++servicesEpoch_;
}

double Application::profileClock() {
    // This thread's processor time: on a shared machine the split then adds up to the
    // frame's own cost, not to the time other programs took.
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

void Application::setProfiling(bool on) {
    profiling_ = on;
    if (on) {
        profile_ = FrameProfile{};
        serviceTimes_.clear();
    }
}

Application::FrameProfile Application::profile() const {
    FrameProfile out = profile_;
    for (const auto& s : services_) {
        auto it = serviceTimes_.find(s.get());
        out.services.emplace_back(typeid(*s).name(), it != serviceTimes_.end() ? it->second : 0.0);
    }
    return out;
}

Application& Application::current() {
    assert(g_current && "no Application is running");
    return *g_current;
}
Application* Application::currentOrNull() {
    return g_current;
}

void Application::reportFault(Component& c, const char* hook, const char* what) {
    std::string where = c.owner_ ? c.owner_->path() : std::string("?");
    Log::error(where + ": " + c.typeName() + "." + hook + " failed: " + what);
}

// ---- frames ----

void Application::start(const std::string& scene) {
    int index = scene.empty() ? 0 : buildIndexOf(scene);
    if (index < 0 || index >= int(config_.buildList.size())) {
        Log::error("Scene '" + scene + "' is not in the build list; nothing loaded.");
        return;
    }
    loadNow(index, LoadMode::Replace);
}

void Application::frame(float realDelta) {
    clock_.frameCount++;
    clock_.unscaledDeltaTime = realDelta;
    clock_.deltaTime = realDelta * clock_.timeScale;
    clock_.unscaledTime += realDelta;
    clock_.time += clock_.deltaTime;

    // Each part's time goes to the profile when it is on; the services time themselves.
    double mark = profiling_ ? profileClock() : 0.0;
    auto lap = [&](double& into) {
        if (!profiling_) return;
        const double now = profileClock();
        into += now - mark;
        mark = now;
    };
    double services = 0;
    applyLoads();
    runStarts();
    lap(profile_.starts);
    forEachService([&](Service& s) { s.onFrameBegin(); });
    lap(services);
    physicsSteps();
    lap(services);
    forEachRunning(1, "onUpdate", Component::kUpdateHook, [](Component& c) { c.onUpdate(); });
    lap(profile_.updateHooks);
    forEachService([&](Service& s) { s.onUpdate(clock_.deltaTime); });
    lap(services);
    runTimers();
    runRoutines();
    lap(profile_.timersAndRoutines);
    forEachRunning(2, "onLateUpdate", Component::kLateUpdateHook,
                   [](Component& c) { c.onLateUpdate(); });
    lap(profile_.lateHooks);
    forEachService([&](Service& s) { s.onLateUpdate(clock_.deltaTime); });
    lap(services);
    runDestructions();
    compactComponents();
    // Any system may have grown the heap this frame.
    markHeapGrowth();
    lap(profile_.destructions);
    (void)services;  // service time is summed per service, in forEachService
    forEachService([&](Service& s) { s.onRender(); });
}

void Application::frames(int n) {
    for (int i = 0; i < n; ++i)
        frame(config_.frameDelta);
}

void Application::advance(double seconds) {
    int n = int(std::ceil(seconds / config_.frameDelta - 1e-6));
    frames(std::max(0, n));
}

template <class Hook>
void Application::forEachRunning(int list, const char* hookName, std::uint8_t hookBit, Hook hook) {
    // Joins during the pass wait in hookPending_, so the list neither grows nor moves
    // while it is walked; leaving only clears an entry.
    ++hookPassDepth_;
    const int outerList = passList_;
    const std::size_t outerIndex = passIndex_;
    passList_ = list;
    std::vector<HookEntry>& entries = hookLists_[list];
    const std::size_t n = entries.size();
    const std::uint64_t step = passCounter(list);
    passBegan_[list] = step;
    // Components live apart in memory: fetching a few ahead hides most of the wait for
    // each one's first cache line, which is most of a pass's cost. Its flags sit in the
    // first line, a subclass's own fields often in the next; objects start anywhere in a
    // line, so the end of the second is asked too.
    constexpr std::size_t kAhead = 16;
    auto fetch = [](const Component* c) {
        const char* p = reinterpret_cast<const char*>(c);
        __builtin_prefetch(p);
        __builtin_prefetch(p + 64);
        __builtin_prefetch(p + 120);
    };
    // Two forms of one walk, differing only in what they fetch ahead: with resting
    // entries about, the distance is counted in components that will run, so resting ones
    // are neither fetched nor let the fetches fall behind; without, the plain next ones.
    // Both look at every entry's rest: one may be asked during the pass.
    auto walk = [&](auto withRests) {
        constexpr bool kRests = decltype(withRests)::value;
        auto wakes = [&](const HookEntry& e) { return e.c != nullptr && e.resumeStep <= step; };
        std::size_t ahead = 0, fetched = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if constexpr (kRests) {
                for (; fetched < kAhead && ahead < n; ++ahead)
                    if (wakes(entries[ahead])) {
                        fetch(entries[ahead].c);
                        ++fetched;
                    }
            } else if (i + kAhead < n) {
                fetch(entries[i + kAhead].c);
            }
            HookEntry& e = entries[i];
            if (!wakes(e)) continue;
            // A hook may rest or drop a later entry after it was fetched: the count only
            // steers the fetching, so it is merely kept from wrapping.
            if (kRests && fetched > 0) --fetched;
            Component* c = e.c;
            passIndex_ = i;
            // A listed component is started and live: enlist() and delist() keep it so.
            assert(c->started_ && c->live_);
            if (!(c->unusedHooks_ & hookBit)) guarded(*c, hookName, [&] { hook(*c); });
            // A component without its own hook marks itself on the first call: it leaves
            // the list for good, so idle components cost nothing from then on.
            if (e.c == c && (c->unusedHooks_ & hookBit)) {
                e.c = nullptr;
                e.resumeStep = 0;
                c->listedHooks_ &= std::uint8_t(~hookBit);
                hookDirty_[list] = true;
            }
        }
    };
    // No entry rests once the latest rest asked has run out (short of one asked now).
    if (latestResume_[list] > step)
        walk(std::true_type{});
    else
        walk(std::false_type{});
    passList_ = outerList;
    passIndex_ = outerIndex;
    if (--hookPassDepth_ == 0) mergeHookLists();
}

namespace {
// Puts e at its seq's place; an emptied entry with the same seq is reused.
template <class Entry>
void insertBySeq(std::vector<Entry>& list, const Entry& e) {
    if (list.empty() || list.back().seq < e.seq) {
        list.push_back(e);
        return;
    }
    auto at = std::lower_bound(list.begin(), list.end(), e.seq,
                               [](const Entry& x, std::uint64_t seq) { return x.seq < seq; });
    if (at != list.end() && at->seq == e.seq)
        *at = e;
    else
        list.insert(at, e);
}
}  // namespace

void Application::enlist(Component& c) {
    if (!c.started_ || !c.live_ || c.destroyed_) return;
    for (int h = 0; h < kHookLists; ++h) {
        const auto bit = std::uint8_t(1u << h);
        if ((c.unusedHooks_ & bit) || (c.listedHooks_ & bit)) continue;
        c.listedHooks_ |= bit;
        // A rest asked before the component started covers its first turns.
        std::uint8_t& asked = h == 0 ? c.restAsked_ : c.updateRestAsked_;
        const std::uint64_t resume = h < 2 && asked ? nextTurn(h, false) + asked : 0;
        if (h < 2) asked = 0;
        latestResume_[h] = std::max(latestResume_[h], resume);
        const HookEntry e{c.hookSeq_, &c, resume};
        auto& list = hookLists_[h];
        // Back on within the frame it left: its emptied entry still holds its place,
        // even in the middle of a pass, so it runs when its turn comes as before.
        auto at =
            std::lower_bound(list.begin(), list.end(), e.seq,
                             [](const HookEntry& x, std::uint64_t seq) { return x.seq < seq; });
        if (at != list.end() && at->seq == e.seq)
            *at = e;
        else if (hookPassDepth_ > 0)
            hookPending_[h].push_back(e);
        else
            list.insert(at, e);
    }
}

void Application::delist(Component& c) {
    // Leaving ends a rest: a component that comes back starts with a full step.
    c.restAsked_ = c.updateRestAsked_ = 0;
    for (int h = 0; h < kHookLists; ++h) {
        const auto bit = std::uint8_t(1u << h);
        if (!(c.listedHooks_ & bit)) continue;
        c.listedHooks_ &= std::uint8_t(~bit);
        auto& list = hookLists_[h];
        auto at =
            std::lower_bound(list.begin(), list.end(), c.hookSeq_,
                             [](const HookEntry& x, std::uint64_t seq) { return x.seq < seq; });
        if (at != list.end() && at->c == &c) {
            at->c = nullptr;
            at->resumeStep = 0;
            hookDirty_[h] = true;
        }
        for (HookEntry& e : hookPending_[h])
            if (e.c == &c) e = HookEntry{e.seq, nullptr};
    }
}

void Application::mergeHookLists() {
    for (int h = 0; h < kHookLists; ++h) {
        auto& pending = hookPending_[h];
        if (pending.empty()) continue;
        std::sort(pending.begin(), pending.end(),
                  [](const HookEntry& a, const HookEntry& b) { return a.seq < b.seq; });
        for (const HookEntry& e : pending)
            if (e.c) insertBySeq(hookLists_[h], e);
        pending.clear();
    }
}

Application::HookEntry* Application::entryOf(int list, const Component& c, bool& turnToCome) {
    turnToCome = false;
    if (!(c.listedHooks_ & (1u << list))) return nullptr;
    auto& entries = hookLists_[list];
    // Asked from its own hook, the common case: the pass is at its entry.
    if (passList_ == list && passIndex_ < entries.size() && entries[passIndex_].c == &c)
        return &entries[passIndex_];
    auto at = std::lower_bound(entries.begin(), entries.end(), c.hookSeq_,
                               [](const HookEntry& x, std::uint64_t seq) { return x.seq < seq; });
    if (at != entries.end() && at->c == &c) {
        turnToCome = passList_ == list && std::size_t(at - entries.begin()) > passIndex_;
        return &*at;
    }
    // Joined during a pass: it first runs in the list's next pass.
    for (HookEntry& e : hookPending_[list])
        if (e.c == &c) return &e;
    return nullptr;
}

std::uint64_t Application::nextTurn(int list, bool turnToCome) const {
    const std::uint64_t now = passCounter(list);
    if (passList_ == list) return turnToCome ? now : now + 1;
    // Outside the list's pass: this step's (this frame's) pass either ran or is to come.
    return passBegan_[list] == now ? now + 1 : now;
}

void Application::rest(int list, Component& c, int count) {
    if (count < 0 || count > kMaxRestSteps) {
        Log::warning((c.owner_ ? c.owner_->path() : std::string("?")) + ": " + c.typeName() +
                     " asked to skip " + std::to_string(count) +
                     (list == 0 ? " physics steps" : " updates") + "; a rest is 0 to " +
                     std::to_string(kMaxRestSteps) + ", so it is held to that.");
        count = std::clamp(count, 0, kMaxRestSteps);
    }
    if (c.destroyed_ || !c.live_) return;
    bool turnToCome = false;
    if (HookEntry* e = entryOf(list, c, turnToCome)) {
        // The rest covers its next turn and the ones after it.
        e->resumeStep = count == 0 ? 0 : nextTurn(list, turnToCome) + std::uint64_t(count);
        latestResume_[list] = std::max(latestResume_[list], e->resumeStep);
        return;
    }
    // Live but not started yet: the entry made at its start takes the rest.
    if (!c.started_ && !(c.unusedHooks_ & (1u << list)))
        (list == 0 ? c.restAsked_ : c.updateRestAsked_) = std::uint8_t(count);
}

int Application::resting(int list, const Component& c) const {
    if (c.destroyed_ || !c.live_) return 0;
    if (!c.started_) return list == 0 ? c.restAsked_ : c.updateRestAsked_;
    bool turnToCome = false;
    const HookEntry* e = const_cast<Application*>(this)->entryOf(list, c, turnToCome);
    if (!e) return 0;
    const std::uint64_t next = nextTurn(list, turnToCome);
    return e->resumeStep > next ? int(e->resumeStep - next) : 0;
}

void Application::runStarts() {
    std::vector<RefBase> pending;
    pending.swap(pendingStart_);
    for (const RefBase& ref : pending) {
        auto* c = static_cast<Component*>(handles::resolve(ref.id()));
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || !c->live_) continue;
        c->started_ = true;
        enlist(*c);
        guarded(*c, "onStart", [&] { c->onStart(); });
    }
}

void Application::physicsSteps() {
    clock_.physicsAccumulator += clock_.deltaTime;
    int steps = 0;
    // A tiny tolerance keeps 0.02 s of accumulated float frames from missing a step.
    while (clock_.physicsAccumulator + 1e-9 >= kFixedStep && steps < kMaxStepsPerFrame) {
        clock_.physicsAccumulator -= kFixedStep;
        ++steps;
        clock_.inPhysicsStep = true;
        ++clock_.physicsStepCount;
        const double began = profiling_ ? profileClock() : 0.0;
        forEachRunning(0, "onPhysicsStep", Component::kPhysicsStepHook,
                       [](Component& c) { c.onPhysicsStep(); });
        if (profiling_) profile_.physicsHooks += profileClock() - began;
        forEachService([&](Service& s) { s.onPhysicsStep(kFixedStep); });
        clock_.inPhysicsStep = false;
    }
    // After a long stall, drop the backlog rather than spiral.
    if (steps == kMaxStepsPerFrame)
        clock_.physicsAccumulator = std::min(clock_.physicsAccumulator, double(kFixedStep));
}

void Application::compactComponents() {
    for (int h = 0; h < kHookLists; ++h) {
        if (!hookDirty_[h]) continue;
        auto& list = hookLists_[h];
        list.erase(
            std::remove_if(list.begin(), list.end(), [](const HookEntry& e) { return !e.c; }),
            list.end());
        hookDirty_[h] = false;
    }
    if (runningDirty_) {
        std::size_t w = 0;
        for (std::size_t r = 0; r < running_.size(); ++r) {
            Component* c = running_[r];
            if (!c) continue;
            c->runningIndex_ = std::uint32_t(w);
            running_[w++] = c;
        }
        running_.resize(w);
        runningDirty_ = false;
    }
    if (objectsDirty_) {
        std::size_t w = 0;
        for (std::size_t r = 0; r < objects_.size(); ++r) {
            if (!objects_[r]) continue;
            objects_[r]->registryIndex_ = std::uint32_t(w);
            if (w != r) objects_[w] = std::move(objects_[r]);
            ++w;
        }
        objects_.resize(w);
        objectsDirty_ = false;
    }
    objectGraveyard_.clear();
    componentGraveyard_.clear();
}

// ---- objects ----

GameObject& Application::createObject(std::string name, Transform* parent, bool asTemplate) {
    std::unique_ptr<GameObject> o(new GameObject());
    // Spawning is what grows the heap: a new stretch is marked before most of it is used.
    markHeapGrowth();
    o->name_ = std::move(name);
    o->handle_ = handles::allocate(o.get());
    o->template_ = asTemplate || (parent && parent->gameObject().template_);
    o->scene_ =
        parent ? parent->gameObject().scene_ : (buildingScene_ ? buildingScene_ : activeScene_);
    if (parent) {
        o->transform_.parent_ = parent;
        parent->children_.push_back(&o->transform_);
        o->transform_.touch();
    }
    o->activeInHierarchy_ =
        o->activeSelf_ && !o->template_ && (!parent || parent->gameObject().activeInHierarchy_);
    o->registryIndex_ = std::uint32_t(objects_.size());
    GameObject& ref = *o;
    objects_.push_back(std::move(o));
    ++liveObjects_;
    return ref;
}

void Application::registerComponent(GameObject& o, std::unique_ptr<Component> c, HandleId id) {
    c->owner_ = &o;
    c->handle_ = id;
    c->hookSeq_ = nextHookSeq_++;
    handles::bind(id, static_cast<Component*>(c.get()));
    c->runningIndex_ = std::uint32_t(running_.size());
    running_.push_back(c.get());
    noteActivity(*c);
    o.components_.push_back(std::move(c));
}

void Application::attachComponent(GameObject& o, std::unique_ptr<Component> c) {
    assert(!o.destroyed_);
    Component& ref = *c;
    registerComponent(o, std::move(c), handles::reserve());
    if (buildDepth_ > 0) {
        awakenQueue_.emplace_back(ref.handle_);
    } else {
        refresh(ref);
    }
}

void Application::refresh(Component& c) {
    if (c.destroyed_) return;
    if (c.owner_->activeInHierarchy_ && !c.created_) {
        c.created_ = true;
        guarded(c, "onCreate", [&] { c.onCreate(); });
        if (c.destroyed_) return;
    }
    bool want = c.created_ && c.enabled_ && c.owner_->activeInHierarchy_ && !c.owner_->destroyed_;
    if (want && !c.live_) {
        c.live_ = true;
        enlist(c);
        guarded(c, "onEnable", [&] { c.onEnable(); });
        queueStart(c);
    } else if (!want && c.live_) {
        c.live_ = false;
        delist(c);
        guarded(c, "onDisable", [&] { c.onDisable(); });
    }
}

void Application::noteActivity(Component& c) {
    c.activeAndEnabled_ = c.enabled_ && !c.destroyed_ && c.owner_ && c.owner_->activeInHierarchy_;
}

void Application::queueStart(Component& c) {
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    pendingStart_.emplace_back(c.handle_);
}

void Application::flushAwaken() {
    while (!awakenQueue_.empty() && buildDepth_ == 0) {
        std::vector<RefBase> queue;
        queue.swap(awakenQueue_);
        for (const RefBase& ref : queue)
            if (auto* c = static_cast<Component*>(handles::resolve(ref.id()))) refresh(*c);
    }
}

void Application::refreshActivity(GameObject& root) {
    // First settle every flag of the subtree, then run hooks, so a hook sees a
    // consistent hierarchy.
    std::vector<GameObject*> changed;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        Transform* p = o->transform_.parent_;
        bool active = o->activeSelf_ && !o->template_ && !o->destroyed_ &&
                      (!p || p->gameObject().activeInHierarchy_);
        if (active != o->activeInHierarchy_) {
            o->activeInHierarchy_ = active;
            for (auto& c : o->components_)
                noteActivity(*c);
            changed.push_back(o);
        }
        for (auto it = o->transform_.children_.rbegin(); it != o->transform_.children_.rend(); ++it)
            stack.push_back(&(*it)->gameObject());
    }
    for (GameObject* o : changed) {
        // Snapshot: hooks may add components to this object.
        std::vector<RefBase> comps;
        for (auto& c : o->components_)
            comps.emplace_back(c->handle_);
        for (const RefBase& ref : comps) {
            auto* c = static_cast<Component*>(handles::resolve(ref.id()));
            if (!c) continue;
            if (!o->activeInHierarchy_) stopRoutines(*c);
            if (buildDepth_ > 0) {
                awakenQueue_.push_back(ref);
            } else {
                refresh(*c);
            }
        }
    }
}

void Application::setActive(GameObject& o, bool active) {
    if (o.activeSelf_ == active || o.destroyed_) return;
    o.activeSelf_ = active;
    refreshActivity(o);
}

void Application::setComponentEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled || c.destroyed_) return;
    c.enabled_ = enabled;
    noteActivity(c);
    if (buildDepth_ > 0) {
        awakenQueue_.emplace_back(c.handle_);
    } else {
        refresh(c);
    }
}

void Application::reparent(Transform& t, Transform* parent, bool keepWorld) {
    if (t.parent_ == parent) return;
    if (parent && parent->isChildOf(t)) {
        Log::error(t.gameObject().path() + ": cannot be parented under its own descendant.");
        return;
    }
    Vec3 pos = t.position();
    Quat rot = t.rotation();
    Vec3 scale = t.lossyScale();
    t.detachFromParent();
    if (parent) {
        t.parent_ = parent;
        parent->children_.push_back(&t);
        t.touch();
    }
    if (keepWorld) {
        t.setPosition(pos);
        t.setRotation(rot);
        Vec3 ps = parent ? parent->lossyScale() : Vec3(1);
        t.localScale_ =
            Vec3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                 ps.z != 0 ? scale.z / ps.z : scale.z);
        t.touch();
    }
    if (parent) {
        SceneId scene = parent->gameObject().scene_;
        bool tmpl = parent->gameObject().template_;
        std::vector<Transform*> stack{&t};
        while (!stack.empty()) {
            Transform* x = stack.back();
            stack.pop_back();
            x->owner_->scene_ = scene;
            x->owner_->template_ = tmpl;
            for (Transform* c : x->children_)
                stack.push_back(c);
        }
    }
    refreshActivity(t.gameObject());
}

GameObject& Application::instantiate(const GameObject& source, Transform* parent,
                                     std::optional<std::pair<Vec3, Quat>> placement) {
    ++buildDepth_;
    std::vector<const GameObject*> src;
    std::vector<const GameObject*> stack{&source};
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        src.push_back(o);
        const auto& kids = o->transform_.children_;
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (!(*it)->gameObject().destroyed_) stack.push_back(&(*it)->gameObject());
    }

    std::unordered_map<HandleId, HandleId> remap;
    std::unordered_map<const GameObject*, std::size_t> indexOf;
    std::vector<GameObject*> copies;
    copies.reserve(src.size());
    for (std::size_t k = 0; k < src.size(); ++k) {
        const GameObject* s = src[k];
        indexOf[s] = k;
        Transform* copyParent =
            k == 0 ? parent : &copies[indexOf[s->transform_.parent_->owner_]]->transform_;
        GameObject& g = createObject(s->name_, copyParent, false);
        remap[s->handle_] = g.handle_;
        for (auto& c : s->components_)
            if (!c->destroyed_) remap[c->handle_] = handles::reserve();
        copies.push_back(&g);
    }
    {
        RemapScope scope(remap);
        for (std::size_t k = 0; k < src.size(); ++k) {
            const GameObject* s = src[k];
            GameObject& g = *copies[k];
            g.tag_ = s->tag_;
            indexTag(g);
            g.layer_ = s->layer_;
            g.activeSelf_ = s->activeSelf_;
            g.transform_.localPosition_ = s->transform_.localPosition_;
            g.transform_.localRotation_ = s->transform_.localRotation_;
            g.transform_.localScale_ = s->transform_.localScale_;
            g.transform_.touch();
            for (auto& c : s->components_) {
                if (c->destroyed_) continue;
                HandleId id = remap[c->handle_];
                registerComponent(g, c->clone(), id);
                awakenQueue_.emplace_back(id);
            }
        }
    }
    GameObject& root = *copies[0];
    if (placement) root.transform_.setPositionAndRotation(placement->first, placement->second);
    for (GameObject* g : copies) {
        Transform* p = g->transform_.parent_;
        g->activeInHierarchy_ =
            g->activeSelf_ && !g->template_ && (!p || p->gameObject().activeInHierarchy_);
        for (auto& c : g->components_)
            noteActivity(*c);
    }
    --buildDepth_;
    flushAwaken();
    return root;
}

void Application::destroyLater(HandleId target, bool isObject, float delay) {
    if (!handles::resolve(target)) return;
    if (isObject && delay <= 0)
        static_cast<GameObject*>(handles::resolve(target))->destroyPending_ = true;
    pendingDestroy_.push_back({clock_.time + std::max(0.0f, delay), RefBase(target), isObject});
}

void Application::runDestructions() {
    std::vector<PendingDestroy> due;
    auto split =
        std::stable_partition(pendingDestroy_.begin(), pendingDestroy_.end(),
                              [&](const PendingDestroy& d) { return d.due > clock_.time; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(pendingDestroy_.end()));
    pendingDestroy_.erase(split, pendingDestroy_.end());
    for (const PendingDestroy& d : due) {
        void* p = handles::resolve(d.target.id());
        if (!p) continue;
        if (d.isObject) {
            destroyNow(*static_cast<GameObject*>(p));
        } else {
            destroyComponentNow(*static_cast<Component*>(p));
        }
    }
}

void Application::destroyNow(GameObject& root) {
    if (root.destroyed_) return;
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        tree.push_back(o);
        o->destroyed_ = o->destroyPending_ = true;
        for (auto it = o->transform_.children_.rbegin(); it != o->transform_.children_.rend(); ++it)
            stack.push_back(&(*it)->gameObject());
    }
    for (GameObject* o : tree)
        for (auto& c : o->components_)
            if (c->live_) {
                c->live_ = false;
                delist(*c);
                guarded(*c, "onDisable", [&] { c->onDisable(); });
            }
    for (GameObject* o : tree)
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.created_ && !c.destroyed_) guarded(c, "onDestroy", [&] { c.onDestroy(); });
        }
    for (GameObject* o : tree) {
        for (auto& c : o->components_) {
            stopRoutines(*c);
            if (!c->destroyed_) ++o->destroyedComponents_;
            c->destroyed_ = true;
            noteActivity(*c);
            delist(*c);
            handles::release(c->handle_);
            running_[c->runningIndex_] = nullptr;
        }
        runningDirty_ = true;
        handles::release(o->handle_);
        o->activeInHierarchy_ = false;
        for (auto& c : o->components_)
            noteActivity(*c);
    }
    root.transform_.detachFromParent();
    for (GameObject* o : tree) {
        unindexTag(*o);
        o->tagSlot_ = kFreed;
        objectGraveyard_.push_back(std::move(objects_[o->registryIndex_]));
        --liveObjects_;
    }
    objectsDirty_ = true;
}

void Application::destroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    if (c.live_) {
        c.live_ = false;
        delist(c);
        guarded(c, "onDisable", [&] { c.onDisable(); });
    }
    if (c.created_) guarded(c, "onDestroy", [&] { c.onDestroy(); });
    stopRoutines(c);
    c.destroyed_ = true;
    noteActivity(c);
    delist(c);
    handles::release(c.handle_);
    running_[c.runningIndex_] = nullptr;
    runningDirty_ = true;
    auto& list = c.owner_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        componentGraveyard_.push_back(std::move(*it));
        list.erase(it);
    }
}

void Application::keepAcrossLoads(GameObject& o) {
    GameObject* root = &o.transform_.root().gameObject();
    if (root != &o)
        Log::warning(o.path() + ": only a root object can be kept across loads; keeping its root.");
    std::vector<Transform*> stack{&root->transform_};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->owner_->scene_ = kKeptScene;
        for (Transform* c : t->children_)
            stack.push_back(c);
    }
}

std::vector<GameObject*> Application::sceneObjects(bool includeInactive) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_) {
        if (!o || o->destroyed_ || o->template_ || o->destroyPending_) continue;
        if (!includeInactive && !o->activeInHierarchy_) continue;
        out.push_back(o.get());
    }
    return out;
}

void Application::indexTag(GameObject& o) {
    if (o.tagSlot_ != kUnlisted || o.tag_ == kUntagged) return;
    TagList& list = tagged_[o.tag_];
    if (!list.objects.empty() && list.objects.back()->registryIndex_ > o.registryIndex_)
        list.sorted = false;
    o.tagSlot_ = std::uint32_t(list.objects.size());
    list.objects.push_back(&o);
}

void Application::unindexTag(GameObject& o) {
    if (o.tagSlot_ == kUnlisted || o.tagSlot_ == kFreed) return;
    auto it = tagged_.find(o.tag_);
    assert(it != tagged_.end() && o.tagSlot_ < it->second.objects.size() &&
           it->second.objects[o.tagSlot_] == &o);
    auto& objects = it->second.objects;
    if (o.tagSlot_ + 1 != objects.size()) {
        objects[o.tagSlot_] = objects.back();
        objects[o.tagSlot_]->tagSlot_ = o.tagSlot_;
        it->second.sorted = false;
    }
    objects.pop_back();
    if (objects.empty()) tagged_.erase(it);
    o.tagSlot_ = kUnlisted;
}

void Application::retag(GameObject& o, std::string tag) {
    if (tag == o.tag_) return;
    unindexTag(o);
    o.tag_ = std::move(tag);
    // A hook running while its tree is freed may still retag it; it stays out for good.
    if (o.tagSlot_ != kFreed) indexTag(o);
}

std::vector<GameObject*> Application::objectsWithTag(std::string_view tag, bool firstOnly) const {
    std::vector<GameObject*> out;
    auto take = [&](GameObject* o) {
        if (o->destroyed_ || o->template_ || o->destroyPending_ || !o->activeInHierarchy_)
            return false;
        out.push_back(o);
        return firstOnly;
    };
    if (tag == kUntagged) {
        for (auto& o : objects_)
            if (o && o->tag_ == kUntagged && take(o.get())) break;
        return out;
    }
    auto it = tagged_.find(tag);
    if (it == tagged_.end()) return out;
    TagList& list = it->second;
    if (!list.sorted) {
        std::sort(list.objects.begin(), list.objects.end(),
                  [](const GameObject* a, const GameObject* b) {
                      return a->registryIndex_ < b->registryIndex_;
                  });
        for (std::size_t i = 0; i < list.objects.size(); ++i)
            list.objects[i]->tagSlot_ = std::uint32_t(i);
        list.sorted = true;
    }
    for (GameObject* o : list.objects)
        if (take(o)) break;
    return out;
}

GameObject* Application::findPath(std::string_view path, bool includeInactive) const {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (auto& o : objects_) {
        if (!o || o->destroyed_ || o->destroyPending_ || o->template_ || o->transform_.parent_)
            continue;
        if (o->name_ != first) continue;
        Transform* t = o->transform_.find(rest);
        if (!t) continue;
        if (!includeInactive && !t->gameObject().activeInHierarchy_) continue;
        return &t->gameObject();
    }
    return nullptr;
}

}  // namespace wh
