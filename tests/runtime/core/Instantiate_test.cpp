/*
 * Checks what a copied object tree shares with its source and how calls bound to components are
 * delivered. Linked holds handles, a list of handles and an action list, so one copy of a template
 * exercises the remapping of references in each of these forms. Receiver binds its methods to
 * message names, and the tests then send by name to a copy and read both sides. Templates stay
 * inactive while their copies go live.
 */
#include "support/TestWorld.h"

namespace wh::test {
namespace {

class Linked : public Component {
    WH_COMPONENT(Linked)
public:
    Ref<GameObject> inside;
    Ref<Probe> insideProbe;
    Ref<GameObject> outside;
    std::vector<Ref<GameObject>> list;
    // Holds bound calls as target, method and argument, so its targets need the same remapping in
    // a copy as the plain handles above.
    ActionList onUse;
    int value = 0;
    void Use(int v) { value = v; }
};

class Instantiation : public TestWorld {};

TEST_F(Instantiation, CopyRepointsInternalRefsAndKeepsExternalOnes) {
    boot();
    GameObject& world = CreateObject("World");
    GameObject& tmpl = CreateTemplate("Truck");
    GameObject& door = CreateObject("Door", &tmpl.transform());
    door.addComponent<Probe>();
    auto& link = tmpl.addComponent<Linked>();
    link.inside = door;
    link.insideProbe = door.getComponent<Probe>();
    link.outside = world;
    link.list = {door, world};
    // The target is the component that owns the list. If the copy kept it as it was, invoking the
    // copy's list would write 7 into the template's value.
    link.onUse.add<&Linked::Use>(link, 7);

    GameObject& copy = Instantiate(tmpl);
    auto* c = copy.getComponent<Linked>();
    ASSERT_NE(c, nullptr);
    GameObject* copyDoor = &copy.transform().child(0).gameObject();
    EXPECT_EQ(c->inside.get(), copyDoor);
    EXPECT_EQ(c->insideProbe.get(), copyDoor->getComponent<Probe>());
    EXPECT_EQ(c->outside.get(), &world);
    EXPECT_EQ(c->list[0].get(), copyDoor);
    EXPECT_EQ(c->list[1].get(), &world);
    c->onUse.invoke();
    EXPECT_EQ(c->value, 7) << "the action list targets the copy";
    EXPECT_EQ(link.value, 0) << "and not the template";
    EXPECT_TRUE(copy.activeInHierarchy());
    EXPECT_FALSE(tmpl.activeInHierarchy());
}

TEST_F(Instantiation, CopyKeepsInactiveChildrenInactive) {
    boot();
    GameObject& tmpl = CreateTemplate("T");
    GameObject& hidden = CreateObject("Hidden", &tmpl.transform());
    hidden.setActive(false);
    hidden.addComponent<Probe>("hidden", &journal);
    // A 90 degree turn about y carries the forward axis onto +x, hence forward().x near 1;
    // position().y is the 2 of the vector passed in.
    GameObject& copy = Instantiate(tmpl, Vec3(1, 2, 3), math::Euler({0, 90, 0}));
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(copy.transform().child(0).gameObject().activeInHierarchy());
    EXPECT_NEAR(copy.transform().position().y, 2.0f, 1e-6f);
    EXPECT_NEAR(copy.transform().forward().x, 1.0f, 1e-5f);
}

TEST_F(Instantiation, ActionListSkipsDestroyedTarget) {
    boot();
    auto& a = CreateObject("A").addComponent<Linked>();
    auto& b = CreateObject("B").addComponent<Linked>();
    // The doomed target goes first, so a.value can reach 4 only if the list carries on past the
    // dead entry.
    a.onUse.add<&Linked::Use>(b, 3).add<&Linked::Use>(a, 4);
    DestroyImmediate(b.gameObject());
    a.onUse.invoke();
    EXPECT_EQ(a.value, 4);
}

TEST_F(Instantiation, ActionListTakesAHandleVariable) {
    boot();
    auto& a = CreateObject("A").addComponent<Linked>();
    Ref<Linked> target = CreateObject("B").addComponent<Linked>();
    // Here the target is given as a Ref, where the other tests pass the component itself.
    a.onUse.add<&Linked::Use>(target, 7);
    a.onUse.invoke();
    EXPECT_EQ(target->value, 7);
}

class Receiver : public Component {
    WH_COMPONENT(Receiver)
public:
    Receiver() {
        // Binding in the constructor ties the names to the type, so the template's Receiver and
        // the copy's both answer without any setup by the test.
        onMessage<&Receiver::OnHit>("OnHit");
        onMessage<&Receiver::ApplyDamage>("ApplyDamage");
    }
    int hits = 0;
    float damage = 0;
    void OnHit() { ++hits; }
    void ApplyDamage(float d) { damage += d; }
};

TEST_F(Instantiation, NamedMessagesReachEveryReceiverIncludingCopies) {
    boot();
    GameObject& tmpl = CreateTemplate("Animal");
    tmpl.addComponent<Receiver>();
    GameObject& copy = Instantiate(tmpl);
    SendNamedMessage(copy, "OnHit");
    SendNamedMessage(copy, "ApplyDamage", 12.5f);
    // An int sent to a handler that takes a float still arrives: 12.5 + 2 gives the 14.5 expected
    // below.
    SendNamedMessage(copy, "ApplyDamage", 2);
    SendNamedMessage(copy, "Nobody");  // no receiver is no error
    auto* r = copy.getComponent<Receiver>();
    EXPECT_EQ(r->hits, 1);
    EXPECT_FLOAT_EQ(r->damage, 14.5f);
    EXPECT_EQ(tmpl.getComponent<Receiver>()->hits, 0);
}

}  // namespace
}  // namespace wh::test
