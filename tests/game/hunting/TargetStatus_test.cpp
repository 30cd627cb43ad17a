/*
 * Builds an animal with an icon, an off-screen arrow and an outline, then checks how TargetStatus
 * marks it about one second after it starts. The IsTarget flag of the animal's AI decides the
 * outcome: a target gets its icon and arrow, a bystander gets a green outline, and an animal
 * without an AI stays as it was. makeAnimal wires the references first and activates the object
 * last, and the tests then move the clock past the delay.
 */
#include "game/hunting/TargetStatus.h"

#include "game/animals/AnimalAIScript.h"
#include "platform/visual_extras.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

class TargetMarking : public TestWorld {
protected:
    struct Marked {
        Ref<AnimalAIScript> ai;
        Ref<MinimapIcon> icon;
        Ref<OffscreenTargetIndicator> arrow;
        Ref<Outline> outline;
    };
    Marked makeAnimal(bool isTarget, bool withAi = true) {
        GameObject& animal = CreateObject("Animal");
        // Held inactive until line-up is complete, so TargetStatus comes alive with its icon,
        // arrow and AI already in place.
        animal.setActive(false);
        Marked m;
        if (withAi) {
            auto& ai = animal.addComponent<AnimalAIScript>();
            ai.IsTarget = isTarget;
            ai.StandStillAndIdle = true;
            m.ai = ai;
        }
        auto& icon = animal.addComponent<MinimapIcon>();
        icon.setEnabled(false);
        m.icon = icon;
        GameObject& arrowObject = CreateObject("Arrow", &animal.transform());
        arrowObject.setActive(false);
        auto& arrow = arrowObject.addComponent<OffscreenTargetIndicator>();
        arrow.setEnabled(false);
        m.arrow = arrow;
        auto& outline = animal.addComponent<Outline>();
        outline.color = Vec4{1, 1, 1, 1};
        m.outline = outline;
        if (m.ai) m.ai->outlineFillShare = outline;
        auto& status = animal.addComponent<TargetStatus>();
        status.thisObject = icon;
        status.indicator = arrow;
        animal.setActive(true);
        return m;
    }
};

TEST_F(TargetMarking, ATargetGetsItsIconAndArrowOneSecondAfterStart) {
    boot();
    Marked m = makeAnimal(true);
    frames(1);
    advance(0.9);
    EXPECT_FALSE(m.icon->enabled());
    // 0.9 + 0.2 = 1.1 s, so the two checks stand on either side of the one-second delay.
    advance(0.2);
    EXPECT_TRUE(m.icon->enabled());
    EXPECT_TRUE(m.arrow->enabled());
    EXPECT_TRUE(m.arrow->gameObject().activeSelf());
    EXPECT_EQ(m.outline->color, (Vec4{1, 1, 1, 1}));
}

TEST_F(TargetMarking, ABystanderIsOutlinedGreen) {
    boot();
    Marked m = makeAnimal(false);
    frames(1);
    advance(1.1);
    EXPECT_FALSE(m.icon->enabled());
    EXPECT_FALSE(m.arrow->gameObject().activeSelf());
    EXPECT_EQ(m.outline->color, (Vec4{0, 1, 0, 1}));
}

TEST_F(TargetMarking, WithoutAnAnimalAiNothingChanges) {
    boot();
    Marked m = makeAnimal(true, false);
    frames(1);
    advance(1.5);
    EXPECT_FALSE(m.icon->enabled());
    EXPECT_EQ(m.outline->color, (Vec4{1, 1, 1, 1}));
}

}  // namespace
}  // namespace wh::test
