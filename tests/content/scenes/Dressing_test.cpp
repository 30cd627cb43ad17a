// The small touches of the transport scene where a player sees them: the chains that
// hold the tail ramp, the ropes round the bays, the markers over them, the burst a
// gate throws off and the one-time hand over the walking stick.
#include "content/scenes/Dressing.h"

#include <algorithm>
#include <cmath>

#include "content/BuildList.h"
#include "game/presentation/BillBoard.h"
#include "game/presentation/BillboardScript.h"
#include "game/presentation/CableProceduralSimple.h"
#include "game/presentation/CableProceduralStatic.h"
#include "game/presentation/DetachAfterTime.h"
#include "game/presentation/GarbagScript.h"
#include "game/presentation/IgnorTimeScaleParticleSystem.h"
#include "game/presentation/TutorialObjectHandler.h"
#include "game/progress/SaveKeys.h"
#include "game/transport/CheckPoint.h"
#include "game/transport/GameManager_DinoTransport.h"
#include "game/transport/LevelManager.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/save_store.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

// Metres of point p from the segment a..b.
float offLine(Vec3 p, Vec3 a, Vec3 b) {
    // The projection is clamped to the ends, so a point past b is measured to b itself: with a at
    // 0 and b at 2 on the x axis, p = (3, 1, 0) gives t = 1.5, cut to 1, and a distance of about
    // 1.41. The ends must differ, because the squared length is the divisor.
    const Vec3 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::distance(p, a + t * ab);
}

class TransportTouches : public TestWorld {
protected:
    // The save is filled before the app starts, so the scene opens on the chosen level and
    // vehicle. Extra keys are written last and so win over the two defaults. The function returns
    // void because the ASSERT macros leave it with a plain return.
    void load(int level, std::vector<std::pair<const char*, int>> keys = {}) {
        boot(content::buildList());
        SaveStore::WriteInt(keys::DinoTransport_Mode_CurrentLevel, level);
        SaveStore::WriteInt(keys::SelectedVehicle, 0);
        for (auto [k, v] : keys)
            SaveStore::WriteInt(k, v);
        app().start("ProtoType_DinoTransportaion");
        frames(2);
        gm = GameManager_DinoTransport::Instance->get();
        ASSERT_NE(gm, nullptr);
        auto* manager = FindObjectOfType<LevelManager>();
        ASSERT_NE(manager, nullptr);
        level_ = manager->placedLevel();
        ASSERT_NE(level_, nullptr);
    }
    // The path is relative to root, with a slash between child names. A failure message gives
    // both, which tells apart the many similar lookups.
    GameObject& part(GameObject& root, const char* path) {
        Transform* t = root.transform().find(path);
        EXPECT_NE(t, nullptr) << root.name() << "/" << path;
        return t->gameObject();
    }
    GameManager_DinoTransport* gm = nullptr;
    GameObject* level_ = nullptr;
};

TEST_F(TransportTouches, RampChainsHangFromTheBedWallsToTheRampsFarEnd) {
    load(0);
    GameObject* truck = gm->CurrentTruck_Player.get();
    ASSERT_NE(truck, nullptr);
    advance(1.0);
    for (const char* path : {"WallLeft/ChainLeft", "WallRight/ChainRight"}) {
        SCOPED_TRACE(path);
        GameObject& chain = part(*truck, path);
        auto* cable = chain.getComponent<CableProceduralSimple>();
        ASSERT_NE(cable, nullptr);
        GameObject* end = cable->endPointTransform.get();
        ASSERT_NE(end, nullptr);
        bool onRamp = false;
        // Climbs the whole parent chain, because the anchor may sit several levels below the ramp.
        for (Transform* t = end->transform().parent(); t; t = t->parent())
            onRamp = onRamp || t->gameObject().name() == "Ramp";
        EXPECT_TRUE(onRamp) << "the end rides with the ramp";
        const LineRenderer* line = chain.getComponent<LineRenderer>();
        ASSERT_NE(line, nullptr);
        ASSERT_GE(line->positionCount(), 6) << "a chain about 1.5 m long, 6 points a metre";
        const Vec3 a = chain.transform().position(), b = end->transform().position();
        // The first and last points must lie on the two anchors; a gap here would show as a chain
        // floating free of the wall or the ramp.
        EXPECT_LT(glm::distance(line->worldPosition(0), a), 1e-3f);
        EXPECT_LT(glm::distance(line->worldPosition(line->positionCount() - 1), b), 1e-3f);
        // It hangs: the middle is below the straight line, never further off it than the
        // sag and the swing allow.
        const Vec3 mid = line->worldPosition(line->positionCount() / 2);
        EXPECT_LT(mid.y, (a.y + b.y) * 0.5f);
        // The limit adds 0.25 m of sag, 0.08 m of swing and 1 mm for rounding, so 0.331 m in all.
        for (int i = 0; i < line->positionCount(); ++i)
            EXPECT_LE(offLine(line->worldPosition(i), a, b), 0.25f + 0.08f + 1e-3f) << i;
    }
}

TEST_F(TransportTouches, ChainsStayWithinTheirSwingWhileTheTruckDrives) {
    load(1, {{keys::LevelsClearedDino, 2}});
    GameObject* truck = gm->CurrentTruck_Player.get();
    ASSERT_NE(truck, nullptr);
    GameObject& chain = part(*truck, "WallLeft/ChainLeft");
    auto* cable = chain.getComponent<CableProceduralSimple>();
    ASSERT_NE(cable, nullptr);
    const LineRenderer* line = chain.getComponent<LineRenderer>();
    // Carried along and turned, the chain is redrawn between its anchors every 0.05 s.
    for (int step = 0; step < 40; ++step) {
        // Each step moves the truck about 0.58 m and turns it 3 degrees. Over 40 steps that is 12
        // m along x, 20 m along z and 120 degrees.
        truck->transform().setPositionAndRotation(
            truck->transform().position() + Vec3(0.3f, 0, 0.5f),
            truck->transform().rotation() * math::AngleAxis(3.0f, kUp));
        advance(0.05);
        const Vec3 a = chain.transform().position();
        const Vec3 b = cable->endPointTransform->transform().position();
        // The anchors are read again after each step, so the line is compared with where they are
        // now. The 0.5 m limit is looser than the 0.331 m allowed for a truck at rest.
        for (int i = 0; i < line->positionCount(); ++i)
            ASSERT_LE(offLine(line->worldPosition(i), a, b), 0.5f) << "step " << step;
    }
}

TEST_F(TransportTouches, TheDeliveryBayIsRopedAndMarkedFromAfar) {
    load(0);
    advance(0.5);
    GameObject& bay = part(*level_, "Delivery");
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        GameObject& rope = part(bay, ("Rope" + std::to_string(i)).c_str());
        auto* cable = rope.getComponent<CableProceduralStatic>();
        ASSERT_NE(cable, nullptr);
        ASSERT_NE(cable->endPointTransform.get(), nullptr);
        const LineRenderer* line = rope.getComponent<LineRenderer>();
        // The pad's sides are 7.4 m and 10.4 m: 22 or 31 points at 3 a metre.
        EXPECT_EQ(line->positionCount(), i % 2 == 0 ? 31 : 22);
        const Vec3 a = rope.transform().position();
        const Vec3 b = cable->endPointTransform->transform().position();
        EXPECT_NEAR(a.y - bay.transform().position().y, 1.9f, 1e-3f) << "just under the 2 m tops";
        float lowest = 1e9f;
        for (int k = 0; k < line->positionCount(); ++k)
            lowest = std::min(lowest, line->worldPosition(k).y);
        // Sag is measured from the midpoint of the two ends. With an even number of points none
        // need fall exactly at the bottom of the curve, so the lowest one may sit slightly above
        // it, and the tolerance allows for that.
        EXPECT_NEAR((a.y + b.y) * 0.5f - lowest, 0.35f, 0.01f);
    }
    GameObject& marker = part(bay, content::dressing::kMarker);
    EXPECT_NE(marker.getComponent<BillboardScript>(), nullptr);
    GameObject& sparkle = part(marker, "Sparkle");
    auto* realTime = sparkle.getComponent<IgnorTimeScaleParticleSystem>();
    ASSERT_NE(realTime, nullptr);
    EXPECT_TRUE(realTime->ignoreTimescale);
    EXPECT_NE(sparkle.getComponent<ParticleSystem>(), nullptr);
}

TEST_F(TransportTouches, TheMarkerFacesTheCameraAndSparklesBehindThePausePanel) {
    load(0);
    // Long enough for the opening to finish; the next line stops the test if play has not begun.
    advance(14);
    ASSERT_TRUE(gm->gameStarted);
    GameObject& marker = part(*level_, "Delivery/Marker");
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const Vec3 toCamera =
        glm::normalize(camera->transform().position() - marker.transform().position());
    // The card lies in its x-z plane: its face is its up axis.
    EXPECT_GT(glm::dot(marker.transform().rotation() * kUp, toCamera), 0.999f);

    auto* sparkle = part(marker, "Sparkle").getComponent<ParticleSystem>();
    gm->LevelPause_Buttons(1);
    // With the time scale at zero, particles on game time would stand still, so progress below
    // proves that real time is used.
    ASSERT_EQ(Time::timeScale(), 0.0f);
    const float before = sparkle->time();
    advance(0.5);
    // The emission cycle wraps every 5 s.
    const float moved = std::fmod(sparkle->time() - before + 5.0f, 5.0f);
    EXPECT_NEAR(moved, 0.5f, 0.05f) << "real time while frozen";
}

TEST_F(TransportTouches, ThePickupBoardTurnsWithTheCamera) {
    load(2, {{keys::LevelsClearedDino, 3}});
    advance(14);
    GameObject& board = part(*level_, "Pickup/Marker");
    ASSERT_NE(board.getComponent<BillBoard>(), nullptr);
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    // A quaternion and its negative are the same rotation, hence the absolute value. The limit
    // allows about 1.6 degrees of difference.
    EXPECT_GT(std::abs(glm::dot(board.transform().rotation(), camera->transform().rotation())),
              0.9999f);
    // The two boards work differently: the pickup's copies the camera's rotation, while the
    // delivery marker turns its face towards the camera's position. The component of one must not
    // end up on the other.
    EXPECT_EQ(level_->transform().find("Delivery/Marker")->gameObject().getComponent<BillBoard>(),
              nullptr);
}

TEST_F(TransportTouches, AGatesBurstLetsItsPennantFallAndClearsItself) {
    load(1, {{keys::LevelsClearedDino, 2}});
    auto* gate = part(*level_, "Checkpoints/Checkpoint 1").getComponent<CheckPoint>();
    ASSERT_NE(gate, nullptr);
    GameObject* burstTemplate = gate->explosion.get();
    ASSERT_NE(burstTemplate, nullptr);
    ASSERT_NE(burstTemplate->getComponent<GarbagScript>(), nullptr);
    EXPECT_FLOAT_EQ(burstTemplate->getComponent<GarbagScript>()->timeToDestory, 1.5f);

    // The burst is copied directly from the gate's template, so no truck has to drive through the
    // gate.
    GameObject& burst = Instantiate(*burstTemplate, Vec3(0, 5, 0), Quat(1, 0, 0, 0));
    // Refs are taken while the copy is whole. They turn false when their object is destroyed, and
    // the pennant could no longer be found by path once it has left the burst.
    const Ref<GameObject> copy(burst);
    const Ref<GameObject> pennant(part(burst, "Pennant"));
    const Ref<GameObject> dust(part(burst, "Dust"));
    frames(1);  // the copy's first frame: both delays start
    advance(0.1);
    ASSERT_TRUE(pennant);
    EXPECT_EQ(pennant->transform().parent(), &burst.transform()) << "still on the burst at 0.1 s";
    advance(0.1);
    ASSERT_TRUE(pennant);
    EXPECT_EQ(pennant->transform().parent(), nullptr) << "let go at 0.15 s";
    EXPECT_NE(pennant->getComponent<Rigidbody>(), nullptr);
    // The height is read after the release, so the drop measured half a second later is the
    // pennant's own fall.
    const float y = pennant->transform().position().y;
    advance(0.5);
    ASSERT_TRUE(pennant);
    EXPECT_LT(pennant->transform().position().y, y) << "it falls";
    EXPECT_TRUE(dust) << "0.7 s in, the dust puff is still there";
    advance(0.15);
    EXPECT_FALSE(dust) << "gone at 0.8 s";
    advance(0.45);  // 1.3 s in: the pennant's 1 s is over, the burst's 1.5 s is not
    EXPECT_FALSE(pennant);
    EXPECT_TRUE(copy);
    // This brings the total to 1.6 s, just past the burst's own 1.5 s.
    advance(0.3);
    EXPECT_FALSE(copy);
}

class StickHint : public TransportTouches {
protected:
    // Plays level 1 (the animal walks first) until its stick shows; seconds since then.
    void untilStickShows() {
        controls = gm->AnimalControls.get();
        ASSERT_NE(controls, nullptr);
        // The cap of 1800 frames keeps a stick that never appears from hanging the run; the
        // assertion after the loop then reports it.
        for (int i = 0; i < 60 * 30 && !controls->activeInHierarchy(); ++i)
            frames(1);
        ASSERT_TRUE(controls->activeInHierarchy());
        // The hand is looked up by path while it is still hidden, and the pointer is kept so the
        // tests can watch it switch on and off.
        hand = controls->transform().find("Stick/StickTutorial/HandHint");
        ASSERT_NE(hand, nullptr);
        ASSERT_NE(hand->parent()->gameObject().getComponent<TutorialObjectHandler>(), nullptr);
    }
    GameObject* controls = nullptr;
    Transform* hand = nullptr;
};

TEST_F(StickHint, ShowsOnceFromJustAfterTheStickAppearsForAboutSixSeconds) {
    load(0);
    untilStickShows();
    EXPECT_FALSE(hand->gameObject().activeSelf()) << "hidden during the briefing";
    advance(0.25);
    EXPECT_FALSE(hand->gameObject().activeSelf());
    // The two short waits straddle the start: hidden at 0.25 s, visible at 0.35 s.
    advance(0.1);
    EXPECT_TRUE(hand->gameObject().activeSelf()) << "0.3 s after the stick's first frame";
    EXPECT_FALSE(hand->gameObject().getComponent<Image>()->raycastTarget) << "touches pass";
    // The same is done for the end: 5.75 s is still inside the hint's time and 6.05 s is past it.
    advance(5.4);
    EXPECT_TRUE(hand->gameObject().activeSelf());
    advance(0.3);
    EXPECT_FALSE(hand->gameObject().activeSelf()) << "gone 6 s after it started";
    // The flag is stored in the save, and the next test shows that a stored 1 keeps the hint away.
    EXPECT_EQ(SaveStore::ReadInt(keys::J_hand_showed), 1);
}

TEST_F(StickHint, NeverShowsOnceSeen) {
    load(0, {{keys::J_hand_showed, 1}});
    untilStickShows();
    // Eight checks a second apart outlast the whole six second window, so a hint that started
    // would be caught while visible.
    for (int i = 0; i < 8; ++i) {
        advance(1.0);
        EXPECT_FALSE(hand->gameObject().activeSelf()) << i;
    }
}

class DressingHelpers : public TestWorld {
protected:
    void SetUp() override {
        boot();
        frames(1);
    }
};

TEST_F(DressingHelpers, NothingToHangOnIsOneWarningAndNoChain) {
    GameObject& bare = CreateObject("Cart");
    // The return value is the number of chains added. The child count confirms that nothing half
    // built was left on the cart.
    EXPECT_EQ(content::dressing::AddRampChains(bare), 0);
    EXPECT_EQ(bare.transform().childCount(), 0);
    EXPECT_EQ(log.count(LogLevel::Warning, "Cart: no ramp"), 1);

    GameObject& group = CreateObject("Controls");
    EXPECT_EQ(content::dressing::AddStickHint(group), nullptr);
    EXPECT_EQ(log.count(LogLevel::Warning, "Controls: no stick"), 1);
}

TEST_F(DressingHelpers, RopesCloseTheLoopExceptBetweenTwoPosts) {
    GameObject& yard = CreateObject("Yard");
    std::vector<Ref<GameObject>> posts;
    for (int i = 0; i < 3; ++i) {
        GameObject& p = CreateObject("Post" + std::to_string(i), &yard.transform());
        // The posts stand at (0, 0), (4, 3) and (8, 0) in x and z, a triangle, so the closing rope
        // has a span of its own.
        p.transform().setPosition({float(i) * 4.0f, 0, float(i % 2) * 3.0f});
        posts.emplace_back(p);
    }
    EXPECT_EQ(content::dressing::AddPostRopes(yard.transform(), posts, 1, Color::white()), 3);
    std::vector<Ref<GameObject>> two(posts.begin(), posts.begin() + 2);
    GameObject& pen = CreateObject("Pen");
    // Three posts give the spans 0-1, 1-2 and 2-0. With two, closing the loop would hang a second
    // rope over the same span, so one is expected, and a lone post gets none.
    EXPECT_EQ(content::dressing::AddPostRopes(pen.transform(), two, 1, Color::white()), 1);
    std::vector<Ref<GameObject>> one(posts.begin(), posts.begin() + 1);
    EXPECT_EQ(content::dressing::AddPostRopes(pen.transform(), one, 1, Color::white()), 0);
}

}  // namespace
}  // namespace wh::test
