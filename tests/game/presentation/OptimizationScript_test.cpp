/*
 * Heavy objects are switched off when a device has at most 2048 MB of memory and the saved
 * "Graphics" value is 3 or 4. Each case boots a fresh world, runs the script for one frame and
 * reads back whether the objects are active.
 */
#include "game/presentation/OptimizationScript.h"

#include "support/TestWorld.h"

namespace wh::test {
namespace {

class HeavyObjects : public TestWorld {
protected:
    /// Boots on a device of memory MB with "Graphics" = graphics, places the script
    /// with two heavy objects and runs its first frame.
    void run(int memory, int graphics) {
        config_.device.memoryMB = memory;
        boot();
        // Saved after boot but before the script is created, so the value is there when its first
        // frame runs.
        SaveStore::WriteInt("Graphics", graphics);
        frames(1);
        trees = &CreateObject("Trees");
        grass = &CreateObject("Grass");
        GameObject& o = CreateObject("Optimizer");
        OptimizationScript& script = o.addComponent<OptimizationScript>();
        script._objects = {Ref<GameObject>(*trees), Ref<GameObject>(), Ref<GameObject>(*grass)};
        frames(1);
    }
    GameObject* trees = nullptr;
    GameObject* grass = nullptr;
};

struct Case {
    int memory;
    int graphics;
    bool switchedOff;
};

TEST_F(HeavyObjects, SwitchedOffOnlyOnSmallDevicesAtHighQuality) {
    const Case cases[] = {
        {2047, 3, true},  {2048, 3, true}, {2049, 3, false}, {3072, 4, false},
        {2048, 2, false}, {1024, 4, true}, {1024, 0, false}, {2048, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.memory << " MB, Graphics " << c.graphics);
        run(c.memory, c.graphics);
        EXPECT_EQ(trees->activeSelf(), !c.switchedOff);
        EXPECT_EQ(grass->activeSelf(), !c.switchedOff) << "an empty entry is skipped";
        // run() boots again for the next case, so this world is torn down first; trees and grass
        // are stale until run() sets them.
        app_.reset();
    }
}

}  // namespace
}  // namespace wh::test
