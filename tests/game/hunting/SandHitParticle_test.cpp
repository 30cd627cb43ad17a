/*
 * Holds a foot at a set height over a ground box and counts the dust puffs it leaves. Puffs appear
 * about every tenth of a second while the foot is close to ground tagged "Terrain", and each lasts
 * 0.9 s, so the count levels off.
 */
#include "game/hunting/SandHitParticle.h"

#include "game/hunting/HuntingFixture.h"

namespace wh::test {
namespace {

class TerrainDust : public HuntingFixture {
protected:
    // Counts scene objects by name, so it relies on copies keeping the name "Puff". The template
    // itself is not counted.
    int puffs() {
        int n = 0;
        for (const GameObject* o : detail::allSceneObjects(false))
            n += o->name() == "Puff";
        return n;
    }
    void ground(const char* tag) {
        GameObject& g = CreateObject("Ground");
        g.setTag(tag);
        BoxCollider& box = g.addComponent<BoxCollider>();
        box.size = {20, 1, 20};
        // The box is 1 high and centred at -0.5, which puts its top at y 0. The height given to
        // dust is thus the distance above the ground.
        g.transform().setPosition({0, -0.5f, 0});
    }
    SandHitParticle& dust(float height) {
        GameObject& puff = CreateTemplate("Puff");
        GameObject& o = CreateObject("Foot");
        o.transform().setPosition({0, height, 0});
        SandHitParticle& s = o.addComponent<SandHitParticle>();
        s.sandEffectPrefab = &puff;
        return s;
    }
};

TEST_F(TerrainDust, PuffsEveryTenthOfASecondOnTheTerrain) {
    ground("Terrain");
    dust(0.1f);
    step();
    EXPECT_EQ(puffs(), 1);
    step(25);  // 0.5 s
    // The first puff plus five in 0.5 s makes six; one either way is allowed for frame timing.
    EXPECT_GE(puffs(), 5);
    EXPECT_LE(puffs(), 7);
    // Each lives 0.9 s, so about nine at a time.
    step(100);
    EXPECT_GE(puffs(), 8);
    EXPECT_LE(puffs(), 10);
}

TEST_F(TerrainDust, NothingWhenLiftedOrOverOtherGround) {
    ground("Terrain");
    dust(0.3f);
    step(50);
    EXPECT_EQ(puffs(), 0);
    restart();
    ground("Untagged");
    dust(0.1f);
    step(50);
    EXPECT_EQ(puffs(), 0);
}

}  // namespace
}  // namespace wh::test
