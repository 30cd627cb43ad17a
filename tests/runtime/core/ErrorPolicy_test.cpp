/*
 * Checks that a bad index or layer is reported with the object's name and then replaced by
 * something usable, so that the caller can go on. IndexInRange is tested alone first, then through
 * Transform::child and GameObject::setLayer in a booted world, where the log is counted.
 */
#include "runtime/core/ErrorPolicy.h"

#include "support/TestWorld.h"

namespace wh::test {
namespace {

// The release build these tests run in keeps going after a report; a debug build
// stops at its assert instead, which is the point of it.
#ifdef NDEBUG
TEST(ErrorPolicy, IndexCheckNamesTheObjectAndTheRange) {
    LogCapture capture;
    EXPECT_TRUE(errors::IndexInRange("Canvas/List", "button", 0, 3));
    EXPECT_TRUE(errors::IndexInRange("Canvas/List", "button", 2, 3));
    EXPECT_FALSE(errors::IndexInRange("Canvas/List", "button", 3, 3));
    EXPECT_FALSE(errors::IndexInRange("Canvas/List", "button", -1, 3));
    // With a count of 0 no index is valid, not even 0.
    EXPECT_FALSE(errors::IndexInRange("Canvas/List", "button", 0, 0));
    EXPECT_EQ(capture.count(LogLevel::Error), 3);
    // The message gives the range inclusively, so a count of 3 reads 0..2.
    EXPECT_TRUE(capture.contains("Canvas/List: button index 3 is outside 0..2"));
    EXPECT_TRUE(capture.contains("Canvas/List: button index -1 is outside 0..2"));
}

class ErrorPolicyRuntime : public TestWorld {};

TEST_F(ErrorPolicyRuntime, ChildOutOfRangeIsLoggedAndGivesTheTransformItself) {
    boot();
    GameObject& parent = CreateObject("Rack");
    CreateObject("Gun", &parent.transform());
    EXPECT_EQ(&parent.transform().child(0).gameObject(), Find("Rack/Gun"));
    // child() returns a reference and so needs some object to refer to; out of range, that is the
    // transform it was called on.
    Transform& wrong = parent.transform().child(4);
    EXPECT_EQ(&wrong, &parent.transform());
    EXPECT_EQ(log.count(LogLevel::Error, "Rack: child index 4 is outside 0..0"), 1);
}

TEST_F(ErrorPolicyRuntime, LayerOutsideTheRangeIsClampedAndLogged) {
    boot();
    GameObject& o = CreateObject("Stag");
    // Layers run from 0 to 31, and a value outside goes to the nearer end: 40 becomes 31 and -2
    // becomes 0.
    o.setLayer(40);
    EXPECT_EQ(o.layer(), 31);
    o.setLayer(-2);
    EXPECT_EQ(o.layer(), 0);
    EXPECT_EQ(log.count(LogLevel::Error, "Stag: layer"), 2);
}
#endif

}  // namespace
}  // namespace wh::test
