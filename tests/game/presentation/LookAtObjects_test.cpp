/*
 * An animal picks the first child of a flock as its look target once half a second has passed.
 * Flock and birds are linked by parenting, and the pick lands in the component's own bird field as
 * well as in the head target beside it. The wait begins on the component's first frame, so the
 * result shows on the 33rd frame, not the 32nd.
 */
#include "game/presentation/LookAtObjects.h"

#include "support/TestWorld.h"

namespace wh::test {
namespace {

// Frames of 1/64 s: half a second is 32 frames.
class WatchingBirds : public TestWorld {
protected:
    void SetUp() override {
        config_.frameDelta = 1.0f / 64;
        boot();
        frames(1);
    }
};

TEST_F(WatchingBirds, TheFirstBirdBecomesTheLookTargetAfterHalfASecond) {
    GameObject& flockObject = CreateObject("Flock");
    Flock& flock = flockObject.addComponent<Flock>();
    GameObject& first = CreateObject("Bird1", &flockObject.transform());
    CreateObject("Bird2", &flockObject.transform());
    GameObject& animal = CreateObject("Giraffe");
    HeadLookTarget& head = animal.addComponent<HeadLookTarget>();
    LookAtObjects& look = animal.addComponent<LookAtObjects>();
    look.BirdFlock = Ref<Flock>(flock);
    frames(1);  // the first frame
    // These bring the wait to 31/64 s, one frame short; the next frame makes it 32/64 s.
    frames(31);
    EXPECT_FALSE(look.bird);
    EXPECT_FALSE(head.target);
    frames(1);
    EXPECT_EQ(look.bird.get(), &first);
    EXPECT_EQ(head.target.get(), &first);
}

TEST_F(WatchingBirds, AnEmptyFlockOrNoHeadLookIsNoFault) {
    GameObject& flockObject = CreateObject("Flock");
    Flock& flock = flockObject.addComponent<Flock>();
    GameObject& animal = CreateObject("Giraffe");
    // No HeadLookTarget is added to this animal, so the bird must be found without one.
    LookAtObjects& look = animal.addComponent<LookAtObjects>();
    look.BirdFlock = Ref<Flock>(flock);
    GameObject& bird = CreateObject("Bird", &flockObject.transform());
    GameObject& lonely = CreateObject("Lonely");
    LookAtObjects& noFlock = lonely.addComponent<LookAtObjects>();
    frames(40);
    EXPECT_EQ(look.bird.get(), &bird) << "a bird added before the look is found";
    EXPECT_FALSE(noFlock.bird);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace wh::test
