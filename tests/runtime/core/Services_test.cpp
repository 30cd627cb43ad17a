/*
 * Tests the order in which the Application runs its services and what happens when a hook adds
 * more of them. Hooks run by ascending phase and, within a phase, in order of creation. The small
 * services defined here count their updates, write to a journal or create others from onUpdate,
 * and the tests run whole frames and read the result. The closing table pins the phase number of
 * each runtime service it lists.
 */
#include "runtime/core/Service.h"

#include "runtime/animation/AnimationSystem.h"
#include "runtime/audio/AudioSystem.h"
#include "runtime/input/InputService.h"
#include "runtime/navigation/NavigationWorld.h"
#include "runtime/physics/PhysicsWorld.h"
#include "runtime/render/RenderWorld.h"
#include "runtime/tween/TweenSystem.h"
#include "runtime/ui/UiService.h"
#include "runtime/vehicle/VehicleInputs.h"
#include "runtime/virtual_camera/VirtualCameraSystem.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

struct Late : Service {
    int updates = 0;
    void onUpdate(float) override { ++updates; }
};

// Creates many services from inside its own hook, so the service list grows
// while the Application walks it.
struct Spawner : Service {
    // Counts updates, not services: the first update creates the others and later ones return at
    // once.
    int created = 0;
    void onUpdate(float) override;
};
// Each N makes a separate type, so each serviceOrCreate call adds another service instead of
// finding the one before.
template <int N>
struct Filler : Service {};

void Spawner::onUpdate(float) {
    if (created++ > 0) return;
    auto& app = Application::current();
    app.serviceOrCreate<Filler<1>>();
    app.serviceOrCreate<Filler<2>>();
    app.serviceOrCreate<Filler<3>>();
    app.serviceOrCreate<Filler<4>>();
    // Created last, so Late gets its update in this pass only if the walk follows the list past
    // all five additions.
    app.serviceOrCreate<Late>();
}

using Services = TestWorld;

TEST_F(Services, ServiceCreatedDuringAHookJoinsThatPass) {
    boot();
    app().serviceOrCreate<Spawner>();
    frames(1);
    auto* late = app().service<Late>();
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->updates, 1) << "created in the update pass, updated in the same pass";
    frames(1);
    EXPECT_EQ(late->updates, 2);
}

// Writes its name into a shared journal on every hook of the frame.
std::vector<std::string>* g_journal = nullptr;
// P sets the phase and N tells apart services of the same phase. Both go into the journal line, so
// "begin 0.2" is onFrameBegin of the second Input service.
template <ServicePhase P, int N>
struct Phased : Service {
    ServicePhase phase() const override { return P; }
    void note(const char* hook) {
        // The pointer is null except while a test records, so hooks that run at other times write
        // nothing.
        if (g_journal)
            g_journal->push_back(std::string(hook) + " " + std::to_string(int(P)) + "." +
                                 std::to_string(N));
    }
    void onFrameBegin() override { note("begin"); }
    void onUpdate(float) override { note("update"); }
    void onLateUpdate(float) override { note("late"); }
};

TEST_F(Services, EveryPassRunsByPhaseThenByCreation) {
    boot();
    std::vector<std::string> lines;
    g_journal = &lines;
    // Created with Render first and the two Input services apart, so the expected order can't come
    // from creation order alone.
    app().serviceOrCreate<Phased<ServicePhase::Render, 1>>();
    app().serviceOrCreate<Phased<ServicePhase::Input, 1>>();
    app().serviceOrCreate<Phased<ServicePhase::Gameplay, 1>>();
    app().serviceOrCreate<Phased<ServicePhase::Input, 2>>();
    app().serviceOrCreate<Phased<ServicePhase::Simulation, 1>>();
    frames(1);
    // The services live on in the fixture after this local vector is gone, so the pointer is
    // cleared first.
    g_journal = nullptr;
    const std::vector<std::string> expected = {
        "begin 0.1",  "begin 0.2",  "begin 20.1",  "begin 30.1",  "begin 70.1",
        "update 0.1", "update 0.2", "update 20.1", "update 30.1", "update 70.1",
        "late 0.1",   "late 0.2",   "late 20.1",   "late 30.1",   "late 70.1",
    };
    EXPECT_EQ(lines, expected);
}

// Creates an Input-phase service from its own update, ahead of itself in the order.
struct EarlyMaker : Service {
    ServicePhase phase() const override { return ServicePhase::Render; }
    int updates = 0;
    void onUpdate(float) override;
};
struct EarlyOne : Service {
    ServicePhase phase() const override { return ServicePhase::Input; }
    int updates = 0;
    void onUpdate(float) override { ++updates; }
};
// The new service is placed ahead of this one and moves it one place back, so a walk by plain
// index would run the maker twice. Later updates find the existing EarlyOne and add nothing.
void EarlyMaker::onUpdate(float) {
    ++updates;
    Application::current().serviceOrCreate<EarlyOne>();
}

TEST_F(Services, EarlierServiceCreatedMidPassRunsOnceInThatPass) {
    boot();
    auto& maker = app().serviceOrCreate<EarlyMaker>();
    frames(1);
    ASSERT_NE(app().service<EarlyOne>(), nullptr);
    // Its place in the order had already been passed when it was created, yet it still gets its
    // one update in this frame.
    EXPECT_EQ(app().service<EarlyOne>()->updates, 1);
    EXPECT_EQ(maker.updates, 1) << "the creator is not run again";
    frames(1);
    EXPECT_EQ(app().service<EarlyOne>()->updates, 2);
    EXPECT_EQ(maker.updates, 2);
}

struct ServicePhaseCase {
    const char* name;
    ServicePhase phase;
    int expected;
};

TEST_F(Services, RuntimeServicesSitInTheirDocumentedPhase) {
    boot();
    Application& a = app();
    // Services with the same number share a phase, such as physics and navigation at 30, and run
    // in order of creation among themselves.
    const ServicePhaseCase cases[] = {
        {"input", a.serviceOrCreate<InputService>().phase(), 0},
        {"ui", a.serviceOrCreate<UiService>().phase(), 10},
        {"vehicle inputs", a.serviceOrCreate<VehicleInputs>().phase(), 20},
        {"physics", a.serviceOrCreate<PhysicsWorld>().phase(), 30},
        {"navigation", a.serviceOrCreate<NavigationWorld>().phase(), 30},
        {"tween", a.serviceOrCreate<TweenSystem>().phase(), 40},
        {"animation", a.serviceOrCreate<AnimationSystem>().phase(), 40},
        {"camera", a.serviceOrCreate<VirtualCameraSystem>().phase(), 50},
        {"audio", a.serviceOrCreate<AudioSystem>().phase(), 60},
        {"render", a.serviceOrCreate<RenderWorld>().phase(), 70},
    };
    for (const ServicePhaseCase& c : cases)
        EXPECT_EQ(int(c.phase), c.expected) << c.name;
}

}  // namespace
}  // namespace wh::test
