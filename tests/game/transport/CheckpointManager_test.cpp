/*
 * Checks a chain of checkpoints in which passing one hides it, shows its effect and activates the
 * next. SetUp builds four trigger boxes under one manager, and a car with the right tag is moved
 * into them one by one. The tests read back which boxes are active, how many were passed and how
 * many effects exist.
 */
#include "game/transport/CheckpointManager.h"

#include "game/transport/CheckPoint.h"
#include "game/transport/TransportFixture.h"

namespace wh::test {
namespace {

class CheckpointChain : public TransportFixture {
protected:
    // The first checkpoint stands active at x = 0; three listed ones follow at 10, 20, 30.
    void SetUp() override {
        TransportFixture::SetUp();
        GameObject& root = CreateObject("Checkpoints");
        manager = root.addComponent<CheckpointManager>();
        flash = CreateTemplate("Flash");
        flash->setTag("Effect");
        for (int i = 0; i < 4; ++i) {
            GameObject& cp =
                triggerBox("Checkpoint" + std::to_string(i), {10.0f * i, 0, 0}, {4, 4, 4});
            cp.transform().setParent(&root.transform());
            GameObject& spot = CreateObject("Spot", &cp.transform());
            // Three units above the box centre, so an effect placed at the checkpoint itself would
            // be told apart.
            spot.transform().setPosition({10.0f * i, 3, 0});
            auto& c = cp.addComponent<CheckPoint>();
            c.TargetTag = "Player";
            c.explosion = *flash;
            c.explosionPosition = spot;
            points.push_back(cp);
            // The manager's list holds the checkpoints after the first, so passing number 0
            // activates list entry 0, which is checkpoint 1.
            if (i > 0) {
                manager->CheckpointPrefab.push_back(cp);
                cp.setActive(false);
            }
        }
        car = mover("Car", "Player", {0, 0, -50});
        settle();
    }
    void driveTo(int i) {
        car->transform().setPosition({10.0f * i, 0, 0});
        settle();
        // Drives out again, so the next drive enters its box from outside.
        car->transform().setPosition({10.0f * i, 0, -50});
        settle();
    }
    std::vector<bool> active() const {
        std::vector<bool> out;
        for (const auto& p : points)
            out.push_back(p->activeSelf());
        return out;
    }
    // Effects are counted by tag. The template itself is not found that way, as the count is 0
    // while no checkpoint has been passed.
    int flashes() const { return int(FindGameObjectsWithTag("Effect").size()); }
    Ref<CheckpointManager> manager;
    Ref<GameObject> flash;
    Ref<GameObject> car;
    std::vector<Ref<GameObject>> points;
};

TEST_F(CheckpointChain, ChainOfThreeActivatesInOrder) {
    struct Step {
        int passAt;
        std::vector<bool> activeAfter;
    };
    // Four passes against a list of three: the last one still counts but has nothing left to
    // activate.
    const std::vector<Step> steps = {
        {0, {false, true, false, false}},
        {1, {false, false, true, false}},
        {2, {false, false, false, true}},
        {3, {false, false, false, false}},
    };
    int passed = 0;
    for (const Step& s : steps) {
        driveTo(s.passAt);
        ++passed;
        EXPECT_EQ(active(), s.activeAfter) << "after passing checkpoint " << s.passAt;
        EXPECT_EQ(manager->passedCount(), passed);
        EXPECT_EQ(flashes(), passed) << "one effect per passed checkpoint";
    }
}

TEST_F(CheckpointChain, EffectAppearsAtItsPosition) {
    driveTo(0);
    GameObject* shown = FindWithTag("Effect");
    ASSERT_NE(shown, nullptr);
    EXPECT_NEAR(glm::distance(shown->transform().position(), Vec3(0, 3, 0)), 0.0f, 1e-5f);
}

TEST_F(CheckpointChain, OtherTagPassesWithoutEffect) {
    GameObject& stray = mover("Stray", "Nonaggressive", {0, 0, 0});
    settle();
    EXPECT_EQ(active(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(manager->passedCount(), 0);
    EXPECT_EQ(flashes(), 0);
    DestroyImmediate(stray);
}

TEST_F(CheckpointChain, CheckpointWithoutManagerOnlyHidesItself) {
    GameObject& lone = triggerBox("Lone", {0, 0, 100}, {4, 4, 4});
    // This box is not a child of the manager's object, and its explosionPosition stays unset; it
    // still hides itself and shows an effect.
    auto& c = lone.addComponent<CheckPoint>();
    c.TargetTag = "Player";
    c.explosion = *flash;
    settle();
    EXPECT_EQ(c.manager(), nullptr);
    car->transform().setPosition({0, 0, 100});
    settle();
    EXPECT_FALSE(lone.activeSelf());
    EXPECT_EQ(flashes(), 1);
    EXPECT_EQ(manager->passedCount(), 0) << "another chain's manager is not advanced";
}

}  // namespace
}  // namespace wh::test
