/*
 * Checks a trigger volume that times a mover with the wanted tag, hides itself once the time is
 * full and then reports or hands things over. Parking drives movers into a bare destination at the
 * origin. Loading puts a target inside a truck, where the door shows or hides it and finished
 * parking switches controls, door, camera and parent. Single physics steps use 0.02 s frames,
 * while timing tests count frames of 1/64 s. Tables that need a clean world rebuild it per row
 * with app_.reset() and SetUp().
 */
#include "game/transport/FinalDestination.h"

#include "game/progress/SaveKeys.h"
#include "game/transport/BackTrailerrController.h"
#include "game/transport/TransportFixture.h"
#include "platform/vehicle.h"

namespace wh::test {
namespace {

// Counts the calls an action list makes to it.
class EntryCounter : public Component {
    WH_COMPONENT(EntryCounter)
public:
    EntryCounter() = default;
    int entries = 0;
    void Count() { ++entries; }
};

class Parking : public TransportFixture {
protected:
    // A level controller and a 6 m delivery destination at the origin facing +z.
    void SetUp() override {
        TransportFixture::SetUp();
        gm = levelController();
        GameObject& zone = triggerBox("Destination", {0, 0, 0}, {6, 4, 6});
        // Stays inactive until open(), so a test can still change its fields before the first
        // frame.
        zone.setActive(false);
        destination = zone.addComponent<FinalDestination>();
        destination->desiredTag = "Player";
    }
    // Activates the destination and runs its first frame.
    void open() {
        destination->gameObject().setActive(true);
        frames(1);
    }
    // One frame holding exactly one physics step.
    void step() { app().frame(0.02f); }
    // Frames of 1/64 s until the timer first counts (the entry frame), at most a second.
    void untilTimerRuns() {
        // The bound turns a timer that stays at 0 into a failed assertion instead of an endless
        // loop. On return one frame has been counted, which the frame sums in the tests build on.
        for (int i = 0; i < 64 && destination->timer == 0; ++i)
            frames(1);
        ASSERT_GT(destination->timer, 0.0f);
    }
    // Stands for the number of reports only while the current level index lies above the saved
    // count, so tests that count reports first set the index to 5.
    int reports() const { return SaveStore::ReadInt(keys::LevelsClearedDino); }
    bool signShown() const { return gm->Parkingsign->gameObject().activeSelf(); }

    Ref<GameManager_DinoTransport> gm;
    Ref<FinalDestination> destination;
};

// With reverseParking set, the timer waits until the truck faces roughly the destination's way.
// The rows bracket the limit without fixing it: 30 and -40 degrees pass, 120 fails. With the
// automatic location on, 120 still fails on entry but passes one step later.
TEST_F(Parking, ReverseParkingNeedsTheFacing) {
    struct Case {
        float yaw;
        bool automaticLocation;
        bool startedOnEntry;
        bool startedNextStep;
    };
    const Case cases[] = {
        {30, false, true, true},  {120, false, false, false}, {30, true, true, true},
        {120, true, false, true}, {-40, false, true, true},
    };
    for (const Case& c : cases) {
        // Drops the old world before SetUp() builds a new one and points gm and destination at its
        // objects.
        app_.reset();
        SetUp();
        destination->reverseParking = true;
        destination->setAutomaticLocation = c.automaticLocation;
        open();
        // Starts 30 m out and steps once there, so that the move into the box is an entry in a
        // known step.
        GameObject& truck = mover("Truck", "Player", {0, 0, -30}, c.yaw);
        step();
        truck.transform().setPosition({1, 0, 0});
        step();
        EXPECT_EQ(destination->startTimer, c.startedOnEntry) << c.yaw << " " << c.automaticLocation;
        step();
        EXPECT_EQ(destination->startTimer, c.startedNextStep)
            << c.yaw << " " << c.automaticLocation;
    }
}

TEST_F(Parking, EntryHoldsTheObjectsBodies) {
    struct Case {
        bool automaticLocation;
        RigidbodyConstraints expected;
    };
    for (Case c :
         {Case{true, RigidbodyConstraints::FreezeAll}, Case{false, RigidbodyConstraints::None}}) {
        app_.reset();
        SetUp();
        destination->setAutomaticLocation = c.automaticLocation;
        open();
        GameObject& truck = mover("Truck", "Player", {0, 0, -30});
        // The truck and its inactive child start with different constraints, neither of them an
        // expected value. Entry must overwrite both: a skipped body would fail in both rows, and
        // one that merely had flags added would fail in the row that expects None.
        truck.getComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeRotationX;
        GameObject& trailer = CreateObject("Trailer", &truck.transform());
        trailer.setActive(false);
        Rigidbody& trailerBody = trailer.addComponent<Rigidbody>();
        trailerBody.constraints = RigidbodyConstraints::FreezePositionY;
        step();
        truck.transform().setPosition({0, 0, 0});
        step();
        EXPECT_EQ(truck.getComponent<Rigidbody>()->constraints, c.expected);
        EXPECT_EQ(trailerBody.constraints, c.expected) << "inactive child bodies too";
    }
}

TEST_F(Parking, GlidePullsAPlayerIntoPlace) {
    destination->transform().setRotation(math::Euler({0, 90, 0}));
    open();
    GameObject& truck = mover("Truck", "Player", {0, 0, -30});
    step();
    truck.transform().setPosition({2, 1.5f, 1});
    step();
    // Measured after the entry step, so the check does not depend on whether entry itself moves
    // the truck. From x = 2, one further step would give 2 × 0.94 = 1.88.
    const Vec3 before = truck.transform().position();
    step();
    const Vec3 after = truck.transform().position();
    // One step covers 3 × 0.02 of the way to (0, own y, 0).
    EXPECT_NEAR(after.x, before.x * (1 - 0.06f), 1e-4f);
    EXPECT_NEAR(after.z, before.z * (1 - 0.06f), 1e-4f);
    EXPECT_NEAR(after.y, 1.5f, 1e-5f) << "height is its own";
    // At 0.94 of the offset per step, 200 steps leave about 0.000004 of it, far below the 1 mm
    // tolerance.
    for (int i = 0; i < 200; ++i)
        step();
    EXPECT_NEAR(glm::distance(truck.transform().position(), Vec3(0, 1.5f, 0)), 0, 1e-3f);
    EXPECT_NEAR(math::Angle(truck.transform().rotation(), destination->transform().rotation()), 0,
                0.5f);
}

// Frames are counted because 2.5 s is exactly 160 frames of 1/64 s. The second row moves the truck
// out after frame 153 and expects the same result at every later check.
TEST_F(Parking, TimerNeedsTheFullParkingTimeAndLeavingDoesNotStopIt) {
    struct Case {
        bool leaveAt2Point4;
    };
    for (Case c : {Case{false}, Case{true}}) {
        app_.reset();
        SetUp();
        destination->setAutomaticLocation = false;
        open();
        // Above the cleared count, so a premature report would show in "LevelsClearedDino".
        gm->DinoTransportCurrentLevelIndex = 5;
        GameObject& truck = mover("Truck", "Player", {0, 0, 0});
        untilTimerRuns();
        const int full = 160;       // 2.5 s of 1/64 s frames
        const int at2Point4 = 153;  // 2.39 s
        // untilTimerRuns() has already counted one frame, so 152 more make 153, or 153 / 64 =
        // 2.390625 s.
        frames(at2Point4 - 1);
        EXPECT_FLOAT_EQ(destination->timer, at2Point4 * kFrame);
        // Out of the volume for the last frames: the exit is seen in the next step.
        if (c.leaveAt2Point4) truck.transform().setPosition({0, 0, -40});
        frames(full - at2Point4 - 1);
        ASSERT_TRUE(destination->gameObject().activeSelf()) << "one frame short of 2.5 s";
        EXPECT_TRUE(signShown());
        // The sign fills with the share of the parking time that has passed: 159 / 160 = 0.99375.
        EXPECT_NEAR(gm->Parkingsign->fillAmount(), (full - 1) * kFrame / 2.5f, 1e-5f);
        frames(1);
        EXPECT_FALSE(destination->gameObject().activeSelf()) << c.leaveAt2Point4;
        EXPECT_FLOAT_EQ(gm->Parkingsign->fillAmount(), 1.0f);
        EXPECT_FALSE(signShown());
        EXPECT_FALSE(destination->startTimer);
        EXPECT_EQ(reports(), 0);
    }
}

TEST_F(Parking, ReportComesOneSecondLaterExactlyOnce) {
    destination->setAutomaticLocation = false;
    open();
    // Above the cleared count, so every report would raise "LevelsClearedDino" once more.
    gm->DinoTransportCurrentLevelIndex = 5;
    GameObject& truck = mover("Truck", "Player", {0, 0, 0});
    untilTimerRuns();
    while (destination->gameObject().activeSelf())
        frames(1);
    // Counted from the frame that hides the destination, so the report has to arrive although that
    // object is no longer active: nothing after 63 frames, one report on the 64th.
    const int second = 64;  // 1 s
    frames(second - 1);
    EXPECT_EQ(reports(), 0) << "not before 1 s";
    EXPECT_EQ(gm->gameStatus, GameStatus::LevelStarted);
    frames(1);
    EXPECT_EQ(reports(), 1);
    EXPECT_EQ(gm->gameStatus, GameStatus::LevelComplete);
    EXPECT_TRUE(gm->LevelComplete_Panel->activeSelf());
    // The result panel nearly freezes time; run on at full speed and come back to the
    // spot: the finished destination never reports again.
    Time::setTimeScale(1);
    truck.transform().setPosition({0, 0, -40});
    settle();
    truck.transform().setPosition({0, 0, 0});
    // 4 s covers a whole second parking of 2.5 s plus the 1 s delay, so a repeated report would
    // have time to show.
    advance(4.0);
    EXPECT_EQ(reports(), 1);
}

// The two switches are independent, so all four combinations run. Neither may stop the parking
// itself, which still hides the destination.
TEST_F(Parking, SignAndReportFollowTheirSwitches) {
    struct Case {
        bool hideParkingSign;
        bool willLevelComplete;
    };
    for (Case c : {Case{false, true}, Case{true, true}, Case{false, false}, Case{true, false}}) {
        app_.reset();
        SetUp();
        destination->setAutomaticLocation = false;
        destination->hideParkingSign = c.hideParkingSign;
        destination->WillLevelComplete = c.willLevelComplete;
        open();
        EXPECT_FALSE(signShown()) << "hidden on the first frame";
        mover("Truck", "Player", {0, 0, 0});
        untilTimerRuns();
        EXPECT_EQ(signShown(), !c.hideParkingSign);
        advance(2.5);
        EXPECT_FALSE(destination->gameObject().activeSelf()) << "parking completes either way";
        EXPECT_FALSE(signShown());
        advance(1.5);
        EXPECT_EQ(gm->gameStatus == GameStatus::LevelComplete, c.willLevelComplete)
            << c.hideParkingSign << " " << c.willLevelComplete;
    }
}

// A mover with another tag must leave no trace: no OnEnter call, timer, stored collider or changed
// constraints. The right tag then enters with the stray still inside, which must not block it.
TEST_F(Parking, WrongTagNeverParks) {
    auto& counter = CreateObject("Counter").addComponent<EntryCounter>();
    destination->OnEnter.add<&EntryCounter::Count>(counter);
    const int& entries = counter.entries;
    open();
    GameObject& stray = mover("Stray", "Nonaggressive", {0, 0, 0});
    advance(3.0);
    EXPECT_EQ(entries, 0);
    EXPECT_FALSE(destination->startTimer);
    EXPECT_TRUE(destination->gameObject().activeSelf());
    EXPECT_FALSE(destination->objectCollider);
    mover("Truck", "Player", {0, 0, 0});
    settle();
    EXPECT_EQ(entries, 1);
    ASSERT_TRUE(destination->objectCollider);
    EXPECT_EQ(destination->objectCollider->gameObject().name(), "Truck");
    EXPECT_EQ(stray.getComponent<Rigidbody>()->constraints, RigidbodyConstraints::None);
}

// Both rows set AnimalObject; what differs is the parent link. An animal that is not a child of
// the truck keeps the truck from being timed, held or reported.
TEST_F(Parking, DeliveryTakesTheTruckOnlyWithTheAnimalAboard) {
    struct Case {
        bool aboard;
        bool parks;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        app_.reset();
        SetUp();
        destination->needsAnimalAboard = true;
        open();
        gm->DinoTransportCurrentLevelIndex = 5;
        GameObject& truck = mover("Truck", "Player", {0, 0, -30});
        GameObject& animal = CreateObject("Zebra");
        animal.transform().setPosition({0, 0, -60});
        if (c.aboard) animal.transform().setParent(&truck.transform(), true);
        destination->AnimalObject = animal;
        step();
        truck.transform().setPosition({0, 0, 0});
        // Covers entry, 2.5 s of parking and the 1 s report delay, so the second row ends in
        // LevelComplete with one report.
        advance(5.0);
        EXPECT_EQ(destination->startTimer || !destination->gameObject().activeSelf(), c.parks)
            << c.aboard;
        EXPECT_EQ(truck.getComponent<Rigidbody>()->constraints,
                  c.parks ? RigidbodyConstraints::FreezeAll : RigidbodyConstraints::None)
            << "an empty truck is not held";
        EXPECT_EQ(gm->gameStatus == GameStatus::LevelComplete, c.parks) << c.aboard;
        EXPECT_EQ(reports(), c.parks ? 1 : 0);
    }
}

// A truck with a rear door, a trailer body, a loading target and its own camera settings;
// an animal with a walking capsule; a scene camera rig.
class Loading : public TransportFixture {
protected:
    void SetUp() override {
        TransportFixture::SetUp();
        gm = levelController();
        rig = CreateObject("Rig").addComponent<VehicleCamera>();
        truck = mover("Truck", "Truck", {0, 0, 0});
        // As on a spawned truck, the door controller starts before the loading target, so
        // it hides the target before the target's first frame: the target's parking
        // routine then begins when the door first opens.
        auto& rear = truck->addComponent<BackTrailerrController>();
        GameObject& bed = CreateObject("Trailer", &truck->transform());
        bed.transform().setLocalPosition({0, 0, -3});
        GameObject& target = CreateObject("LoadingTarget", &bed.transform());
        target.addComponent<BoxCollider>(Vec3(0), Vec3(2, 2, 2)).isTrigger = true;
        auto& load = target.addComponent<FinalDestination>();
        // Matches the animal's tag below, while the truck carries another one and so is no
        // candidate for its own loading target.
        load.desiredTag = "Player";
        load.setAutomaticLocation = false;
        // Finished loading must not end the level. It hands over instead: controls to the vehicle,
        // door closed, animal made a child of the trailer.
        load.WillLevelComplete = false;
        load.yesTransferControls = true;
        load.transferControls = TransferControls::ToVehicle;
        load.yesTransferDoorControls = true;
        load.transferdoorControls = DoorControls::DoorClose;
        load.yesMakeItAchiled = true;
        loading = load;
        rear._animator = boolAnimator(*truck, "OpenDoor");
        rear.finalDestination_Trailer = target;
        rear.Trailer_Object = bed;
        door = rear;
        auto& camera = truck->addComponent<VehicleCameraConfig>();
        // Not applied at start, so a rig distance of 11 in a test shows that the settings were
        // applied later.
        camera.applyOnStart = false;
        camera.settings.distance = 11.0f;
        // Frozen from the start, so a test can tell a truck that is released from one that stays
        // held.
        truck->getComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeAll;

        animal = CreateObject("Raptor");
        animal->setTag("Player");
        animal->transform().setPosition({0, 0, -20});
        animal->addComponent<CharacterController>();
        gm->CurrentTruck_Player = *truck;
        gm->CurrentAnimal_Player = *animal;
        gm->EnableAnimalControls();
        frames(1);
    }
    bool doorOpen() const { return door->_animator->getBool("OpenDoor"); }

    Ref<GameManager_DinoTransport> gm;
    Ref<VehicleCamera> rig;
    Ref<GameObject> truck;
    Ref<GameObject> animal;
    Ref<FinalDestination> loading;
    Ref<BackTrailerrController> door;
};

TEST_F(Loading, AnimalLoadedThroughTheOpenDoorRidesWithTheTruck) {
    ASSERT_FALSE(loading->gameObject().activeSelf()) << "closed door: no loading target";
    door->DoorControlerMethod(true);
    frames(1);
    animal->transform().setPosition({0, 0, -3});
    advance(2.6);

    EXPECT_FALSE(loading->gameObject().activeSelf());
    EXPECT_FALSE(doorOpen());
    EXPECT_EQ(controls(*gm), "vehicle");
    EXPECT_EQ(rig->target.get(), truck.get()) << "the truck's camera settings are re-applied";
    EXPECT_FLOAT_EQ(rig->settings.distance, 11.0f);
    EXPECT_EQ(truck->getComponent<Rigidbody>()->constraints, RigidbodyConstraints::None)
        << "the truck is released";
    ASSERT_NE(animal->transform().parent(), nullptr);
    EXPECT_EQ(animal->transform().parent()->gameObject().name(), "Trailer");
    EXPECT_FALSE(animal->getComponent<CharacterController>()->enabled());

    // Taken before the truck moves. A child keeps its offset in the truck's frame, so the offset
    // turns with the truck: (0, 0, -3) becomes (-3, 0, 0) at 90 degrees and puts the animal at
    // (22, 0, 10).
    const Vec3 offset = animal->transform().position() - truck->transform().position();
    truck->transform().setPositionAndRotation({25, 0, 10}, math::Euler({0, 90, 0}));
    frames(3);
    const Vec3 turned = math::Euler({0, 90, 0}) * offset;
    EXPECT_NEAR(glm::distance(animal->transform().position(), Vec3(25, 0, 10) + turned), 0, 1e-4f);
}

// Delivery opens the door and undoes the loading: the animal loses its parent and gets its capsule
// back. If the controller knows no animal, the door still opens, the animal stays attached and no
// error is logged.
TEST_F(Loading, DoorOpenSetsTheAnimalFree) {
    struct Case {
        bool animalKnown;
    };
    for (Case c : {Case{true}, Case{false}}) {
        app_.reset();
        SetUp();
        // Puts the animal in the state that loading leaves behind, without running the loading.
        animal->transform().setParent(&door->getTrailer()->transform());
        animal->getComponent<CharacterController>()->setEnabled(false);
        if (!c.animalKnown) gm->CurrentAnimal_Player.reset();
        GameObject& zone = triggerBox("Delivery", {60, 0, 0}, {6, 4, 6});
        zone.setActive(false);
        auto& deliver = zone.addComponent<FinalDestination>();
        deliver.desiredTag = "Truck";
        deliver.yesTransferDoorControls = true;
        deliver.transferdoorControls = DoorControls::DoorOpen;
        zone.setActive(true);
        frames(1);
        advance(0.5);
        // The truck was 60 m away until now, so it arrives as a new entry; 2.6 s then covers the
        // 2.5 s of parking.
        truck->transform().setPosition({60, 0, 0});
        advance(2.6);
        EXPECT_TRUE(doorOpen()) << c.animalKnown;
        EXPECT_TRUE(loading->gameObject().activeSelf()) << "open door shows the loading target";
        EXPECT_EQ(animal->transform().parent() == nullptr, c.animalKnown);
        EXPECT_EQ(animal->getComponent<CharacterController>()->enabled(), c.animalKnown);
        EXPECT_EQ(truck->getComponent<Rigidbody>()->constraints, RigidbodyConstraints::FreezeAll)
            << "the truck stays held";
        EXPECT_EQ(log.count(LogLevel::Error), 0);
    }
}

// Calls the method directly, so a throw would reach the test. Attaching, then detaching with null,
// must pass quietly both without an animal and with one that has no CharacterController.
TEST_F(Loading, ReparentingSwallowsEveryFailure) {
    GameObject& other = CreateObject("Other");
    struct Case {
        const char* what;
        bool withAnimal;
        bool withCapsule;
    };
    for (Case c : {Case{"no animal", false, true}, Case{"no capsule", true, false}}) {
        FinalDestination& d = *loading;
        if (c.withAnimal) {
            GameObject& plain = CreateObject("Plain");
            if (c.withCapsule) plain.addComponent<CharacterController>();
            d.AnimalObject = plain;
        } else {
            d.AnimalObject.reset();
        }
        EXPECT_NO_THROW(d.setParentObject(&other.transform())) << c.what;
        EXPECT_NO_THROW(d.setParentObject(nullptr)) << c.what;
    }
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace wh::test
