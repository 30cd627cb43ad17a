// Handles read through the shared table, inline: a handle taken before the table grows
// must still find its target after, and no stale or foreign id may find anything.
#include "runtime/core/Handles.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

class Handles : public TestWorld {};

TEST_F(Handles, AHandleOutlivesTheTableGrowing) {
    boot();
    GameObject& keeper = CreateObject("Keeper");
    Ref<GameObject> ref = keeper;
    // Take slots until the table has moved to a larger block.
    const handles::table::Slot* before = handles::table::slots;
    std::vector<HandleId> taken;
    while (handles::table::slots == before)
        taken.push_back(handles::reserve());
    EXPECT_EQ(ref.get(), &keeper);
    for (HandleId id : taken)
        handles::release(id);
    EXPECT_EQ(ref.get(), &keeper);
}

TEST_F(Handles, StaleAndForeignIdsFindNothing) {
    boot();
    EXPECT_EQ(handles::resolve(0), nullptr);
    // An index past the end of the table, and one with the wrong generation.
    EXPECT_EQ(handles::resolve(HandleId(0xFFFFFFF0u)), nullptr);
    GameObject& o = CreateObject("Target");
    const HandleId id = o.handle();
    EXPECT_EQ(handles::resolve(id), &o);
    EXPECT_EQ(handles::resolve(id + (HandleId(1) << 32)), nullptr);
    Destroy(o);
    frames(1);
    EXPECT_EQ(handles::resolve(id), nullptr);
    // A later object may take the slot again; the old id still finds nothing.
    GameObject& next = CreateObject("Next");
    EXPECT_EQ(handles::resolve(id), nullptr);
    EXPECT_EQ(handles::resolve(next.handle()), &next);
}

}  // namespace
}  // namespace wh::test
