/*
 * Pins down when renderers share a material and when one gets its own. Two planes start on the
 * same handle; material() gives a renderer a private instance, while sharedMaterial() returns
 * whatever it uses now without copying. The later tests cover property kinds, their defaults and
 * handles that hold no material.
 */
#include "platform/render.h"

#include "support/TestWorld.h"

namespace wh::test {
namespace {

class Materials : public TestWorld {
protected:
    void SetUp() override {
        boot();
        water = Material("Water", Color(0, 0, 1));
        a = &CreateObject("A").addComponent<MeshRenderer>(PrimitiveShape::Plane, water);
        b = &CreateObject("B").addComponent<MeshRenderer>(PrimitiveShape::Plane, water);
    }
    Material water;
    MeshRenderer* a = nullptr;
    MeshRenderer* b = nullptr;
};

TEST_F(Materials, InstanceEditLeavesSharedMaterialAlone) {
    // This first access makes the instance, so the edits below land on the copy and neither water
    // nor b sees them.
    Material own = a->material();
    own.setColor(Color(1, 0, 0));
    own.setTextureOffset("_MainTex", {0.25f, 0});
    EXPECT_EQ(own.name(), "Water (Instance)");
    EXPECT_EQ(water.color(), Color(0, 0, 1));
    EXPECT_EQ(water.mainTextureOffset(), Vec2(0));
    EXPECT_EQ(b->sharedMaterial(), water);
    EXPECT_EQ(b->sharedMaterial().color(), Color(0, 0, 1));
    EXPECT_TRUE(a->hasInstancedMaterial());
    EXPECT_FALSE(b->hasInstancedMaterial());
    // The second access gives the same instance, not yet another copy.
    EXPECT_EQ(a->material(), own);
    EXPECT_EQ(a->material().color(), Color(1, 0, 0));
}

TEST_F(Materials, SharedEditReachesEveryUserWithoutAnInstance) {
    Material own = a->material();
    // Goes through b, which still holds water itself, so the edit shows in water; a's instance was
    // split off earlier and keeps the default white.
    b->sharedMaterial().setColor("_Tint", Color(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(water.getColor("_Tint"), Color(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(own.getColor("_Tint"), Color::white()) << "the instance was copied before";
    a->setSharedMaterial(water);
    EXPECT_FALSE(a->hasInstancedMaterial());
    EXPECT_EQ(a->sharedMaterial(), water);
}

TEST_F(Materials, CopiedRendererSharesThenInstancesAgain) {
    a->material().setFloat("_Glossiness", 0.7f);
    GameObject& copy = Instantiate(a->gameObject());
    auto* c = copy.getComponent<MeshRenderer>();
    ASSERT_NE(c, nullptr);
    // Once a has an instance, its sharedMaterial() is that instance, and the cloned renderer
    // starts out on it too.
    EXPECT_EQ(c->sharedMaterial(), a->sharedMaterial());
    // Here c gets an instance of its own; without that split the 0.1 would overwrite the 0.7 read
    // back through a.
    c->material().setFloat("_Glossiness", 0.1f);
    EXPECT_FLOAT_EQ(a->sharedMaterial().getFloat("_Glossiness"), 0.7f);
}

TEST_F(Materials, PropertiesKeepTheirKindAndDefaults) {
    Material m("Sky");
    EXPECT_EQ(m.getColor("_Tint"), Color::white());
    EXPECT_FLOAT_EQ(m.getFloat("_Exposure"), 0);
    EXPECT_EQ(m.getVector("_LightDirection0"), Vec4(0));
    EXPECT_EQ(m.getTextureOffset("_MainTex"), Vec2(0));
    // The reads above return defaults without creating the property.
    EXPECT_FALSE(m.hasProperty("_Tint"));
    m.setColor("_Tint", Color(0.1f, 0.2f, 0.3f));
    m.setFloat("_Exposure", 1.3f);
    m.setVector("_LightDirection0", Vec4(0, -1, 0, 0));
    m.setTextureOffset("_MainTex", Vec2(0.5f, 0.25f));
    EXPECT_EQ(m.getColor("_Tint"), Color(0.1f, 0.2f, 0.3f));
    EXPECT_FLOAT_EQ(m.getFloat("_Exposure"), 1.3f);
    EXPECT_EQ(m.getVector("_LightDirection0"), Vec4(0, -1, 0, 0));
    EXPECT_EQ(m.getTextureOffset("_MainTex"), Vec2(0.5f, 0.25f));
    EXPECT_TRUE(m.hasProperty("_Exposure"));
    EXPECT_FLOAT_EQ(m.getFloat("_Tint"), 0) << "a colour is not a float";
    Material alias = m;
    alias.setFloat("_Exposure", 2);
    EXPECT_FLOAT_EQ(m.getFloat("_Exposure"), 2) << "copies of a handle share";
}

TEST_F(Materials, NoMaterialWarnsAndGivesDefaults) {
    // A default-constructed handle has nothing to write to: the set is dropped with a warning, and
    // the read falls back to white.
    Material none;
    none.setColor(Color(1, 0, 0));
    EXPECT_EQ(none.color(), Color::white());
    EXPECT_TRUE(log.contains("on no material"));
    auto& bare = CreateObject("Bare").addComponent<MeshRenderer>();
    EXPECT_FALSE(bare.material().valid());
    EXPECT_FALSE(bare.hasInstancedMaterial());
}

}  // namespace
}  // namespace wh::test
