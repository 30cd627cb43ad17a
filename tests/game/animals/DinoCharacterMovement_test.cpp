/*
 * Checks that DinoCharacterMovement copies the stride of the DragonController on its
 * AniamlParentObject into the Forward float of the Animator beside it, and what happens when that
 * object has no such controller.
 */
#include "game/animals/DinoCharacterMovement.h"

#include "game/animals/AnimalsFixture.h"

namespace wh::test {
namespace {

using DinoModel = AnimalsFixture;

TEST_F(DinoModel, ForwardFollowsTheParentStride) {
    GameObject& body = walker("Dino", {0, 0, 0});
    body.addComponent<DragonController>().movement_Speed = 3;
    GameObject& model = CreateObject("Model", &body.transform());
    Animator& animator = model.addComponent<Animator>(parameters({"Forward"}, {}));
    model.addComponent<DinoCharacterMovement>().AniamlParentObject = &body;
    step();
    for (float v : {0.8f, -0.3f, 0.0f}) {
        input().setAxis("Vertical", v);
        // A single step has to carry the stick value through the parent's controller into the
        // model's Animator, so neither may lag a frame behind.
        step();
        EXPECT_FLOAT_EQ(animator.getFloat("Forward"), v);
    }
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

TEST_F(DinoModel, WithoutParentControllerWarnsOnceAndIdles) {
    GameObject& other = CreateObject("NotADino");
    GameObject& model = CreateObject("Model");
    Animator& animator = model.addComponent<Animator>(parameters({"Forward"}, {}));
    model.addComponent<DinoCharacterMovement>().AniamlParentObject = &other;
    input().setAxis("Vertical", 1);
    // Three steps, so a warning repeated on every frame would count 3.
    step(3);
    EXPECT_EQ(log.count(LogLevel::Warning, "DinoCharacterMovement"), 1);
    EXPECT_FLOAT_EQ(animator.getFloat("Forward"), 0);
}

}  // namespace
}  // namespace wh::test
