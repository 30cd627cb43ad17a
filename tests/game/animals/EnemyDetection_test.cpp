#include "game/animals/EnemyDetection.h"

#include <cmath>

#include "game/animals/AnimalsFixture.h"
#include "platform/rifle_kit.h"

namespace wh::test {
namespace {

constexpr int kSensed = 9;

class Sensor : public AnimalsFixture {
protected:
    // A creature at the origin looking along +z, sensing layer 9.
    EnemyDetection& creature() {
        EnemyDetection& d = CreateObject("Creature").addComponent<EnemyDetection>();
        d.detectionLayer = 1u << kSensed;
        return d;
    }
    // A small collider at distance along the direction yaw degrees right of +z.
    GameObject& target(float distance, float yaw, const std::string& tag = "Player",
                       int layer = kSensed) {
        const float a = glm::radians(yaw);
        GameObject& o = CreateObject("Target");
        o.transform().setPosition({std::sin(a) * distance, 0, std::cos(a) * distance});
        o.setLayer(layer);
        o.setTag(tag);
        o.addComponent<SphereCollider>(Vec3(0), 0.1f);
        return o;
    }
    int detections() const { return log.count(LogLevel::Info, "Player detected!"); }
};

TEST_F(Sensor, RangeAndConeBothSides) {
    struct Case {
        float distance;
        float yaw;
        bool seen;
    };
    const Case cases[] = {{9.8f, 0, true}, {10.3f, 0, false}, {5, 45, true},   {5, 46, false},
                          {5, -45, true},  {5, -46, false},   {5, 180, false}, {0.5f, 30, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " at " << c.yaw);
        reboot();
        creature();
        target(c.distance, c.yaw);
        step();
        EXPECT_EQ(detections(), c.seen ? 1 : 0);
    }
}

TEST_F(Sensor, FirstThingOnTheRayDecides) {
    struct Case {
        const char* blockerTag;
        int blockerLayer;
        int lines;
    };
    // A blocker half-way: a plain wall hides the target, a wall off the sensed layers
    // does not, and a sight-tagged blocker lets the target be seen (and, as a sensed
    // collider in sight itself, is reported too).
    const Case cases[] = {{"Untagged", kSensed, 0}, {"Untagged", 0, 1},     {"Player", kSensed, 2},
                          {"Gun", kSensed, 2},      {"Bullet", kSensed, 2}, {"food", kSensed, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.blockerTag << " layer " << c.blockerLayer);
        reboot();
        creature();
        target(8, 0);
        box("Wall", {0, 0, 4}, {1, 1, 0.2f}, c.blockerLayer, c.blockerTag);
        step();
        EXPECT_EQ(detections(), c.lines);
    }
}

TEST_F(Sensor, SensedTagsAndTheRayTagsDiffer) {
    struct Case {
        const char* tag;
        bool shieldedByPlayer;  // a "Player" collider stands in front of the target
        int lines;
    };
    // playerTag "Hero": a Hero target is sensed, but its own collider ends the ray and
    // "Hero" is not one of the sight tags, so only a Player collider in front lets it be seen.
    const Case cases[] = {{"Hero", false, 0},   {"Hero", true, 1},    {"Gun", false, 1},
                          {"Bullet", false, 1}, {"Player", false, 0}, {"Untagged", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << " " << c.shieldedByPlayer);
        reboot();
        creature().playerTag = "Hero";
        target(6, 0, c.tag);
        // Not sensed itself (its tag is not playerTag); it only ends the ray.
        if (c.shieldedByPlayer) {
            box("Shield", {0, 0, 3}, {1, 1, 0.2f}, kSensed, "Player");
        }
        step();
        EXPECT_EQ(detections(), c.lines);
    }
}

TEST_F(Sensor, WithTheTagRegistryTheSameThingsAreSeen) {
    struct Case {
        float distance;
        float yaw;
        const char* tag;
        bool seen;
    };
    // With the rifle kit's registry the sphere query runs only when a sensed-tag collider
    // reaches the sphere: the answers are the ones without it, on both sides of the edge.
    const Case cases[] = {{9.8f, 0, "Player", true}, {10.3f, 0, "Player", false},
                          {9.8f, 0, "Gun", true},    {10.3f, 0, "Gun", false},
                          {9.8f, 0, "Bullet", true}, {5, 46, "Player", false},
                          {5, 0, "Untagged", false}, {0.5f, 30, "Player", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << " " << c.distance << " at " << c.yaw);
        reboot();
        TargetRegistry::enable();
        creature();
        target(c.distance, c.yaw, c.tag);
        step();
        EXPECT_EQ(detections(), c.seen ? 1 : 0);
    }
}

TEST_F(Sensor, WithTheTagRegistryAPlayerWalkingIntoRangeIsSeen) {
    TargetRegistry::enable();
    EnemyDetection& d = creature();
    d.detectionInterval = 0.5f;
    GameObject& player = target(30, 0);
    step();
    EXPECT_EQ(detections(), 0);
    player.transform().setPosition({0, 0, 8});
    step(26);
    EXPECT_EQ(detections(), 1);
}

TEST_F(Sensor, SensesEveryIntervalOnScaledTime) {
    EnemyDetection& d = creature();
    d.detectionInterval = 0.5f;
    target(5, 0);
    step();
    EXPECT_EQ(detections(), 1);
    step(23);  // 0.48 s after the first cycle
    EXPECT_EQ(detections(), 1);
    step(3);  // 0.54 s
    EXPECT_EQ(detections(), 2);
    Time::setTimeScale(0);
    advance(2.0);
    EXPECT_EQ(detections(), 2);
    Time::setTimeScale(1);
    step(26);
    EXPECT_EQ(detections(), 3);
}

}  // namespace
}  // namespace wh::test
