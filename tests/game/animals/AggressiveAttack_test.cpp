/*
 * Checks that a predator's trigger bites prey for 10 health, once per entry. Each test builds a
 * predator at the origin and prey 5 m away, runs a step while they are apart, then walks the prey
 * in and reads its health. Layer and tag must both match for a bite.
 */
#include "game/animals/AggressiveAttack.h"

#include "game/animals/AnimalsFixture.h"
#include "game/hunting/DamageManager.h"

namespace wh::test {
namespace {

class BiteZone : public AnimalsFixture {
protected:
    // A predator with a 1 m trigger sphere at the origin.
    void predator() {
        GameObject& o = CreateObject("Predator");
        o.addComponent<SphereCollider>(Vec3(0), 1.0f).isTrigger = true;
        o.addComponent<AggressiveAttack>();
    }
    // Prey on a character controller, 5 m away on +x.
    GameObject& prey(int layer, const std::string& tag) {
        GameObject& o = CreateObject("Prey");
        o.transform().setPosition({5, 0, 0});
        o.setLayer(layer);
        o.setTag(tag);
        CharacterController& cc = o.addComponent<CharacterController>();
        cc.radius = 0.3f;
        cc.height = 1.0f;
        o.addComponent<DamageManager>();
        return o;
    }
    // Moves by the difference, since the controller takes a displacement: from x = 5 to 0.5 is
    // -4.5. The object must have a CharacterController.
    void walkTo(GameObject& o, float x) {
        CharacterController& cc = *o.getComponent<CharacterController>();
        cc.move({x - o.transform().position().x, 0, 0});
        step();
    }
};

TEST_F(BiteZone, OnlyFoodOnLayerEightIsBitten) {
    struct Case {
        int layer;
        const char* tag;
        int hp;
    };
    for (const Case c : {Case{8, "food", 90}, Case{0, "food", 100}, Case{8, "Untagged", 100},
                         Case{9, "Player", 100}}) {
        SCOPED_TRACE(testing::Message() << c.layer << " " << c.tag);
        reboot();
        predator();
        GameObject& o = prey(c.layer, c.tag);
        step();
        // At 0.5 m the 0.3 m capsule overlaps the 1 m sphere; at 5 m its near side was still 4.7 m
        // off.
        walkTo(o, 0.5f);
        step(5);
        EXPECT_EQ(o.getComponent<DamageManager>()->hp, c.hp);
    }
}

TEST_F(BiteZone, OnceForEachEntry) {
    predator();
    GameObject& o = prey(8, "food");
    DamageManager& health = *o.getComponent<DamageManager>();
    step();
    walkTo(o, 0.5f);
    // Staying inside for 20 more steps must not cost a second bite.
    step(20);
    EXPECT_EQ(health.hp, 90);
    walkTo(o, 5);
    step(2);
    EXPECT_EQ(health.hp, 90);
    // Coming back after leaving counts as a new entry: 90 becomes 80.
    walkTo(o, 0.2f);
    step(2);
    EXPECT_EQ(health.hp, 80);
}

TEST_F(BiteZone, PreyWithoutHealthIsIgnored) {
    predator();
    GameObject& o = prey(8, "food");
    // Layer and tag still qualify, so only the missing health can prevent the bite.
    Destroy(*o.getComponent<DamageManager>());
    step();
    walkTo(o, 0.5f);
    step(2);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    EXPECT_EQ(o.getComponent<DamageManager>(), nullptr);
}

}  // namespace
}  // namespace wh::test
