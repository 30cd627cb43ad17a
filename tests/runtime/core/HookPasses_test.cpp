// The per-frame passes visit only started, live components that have the hook, in
// the order the components were added.
#include "support/TestWorld.h"

namespace wh::test {
namespace {

using Pass = Application::HookPass;

class HookPasses : public TestWorld {};

// Counts its calls but uses the default update, which says "no hook here".
class DefaultUpdate : public Component {
    WH_COMPONENT(DefaultUpdate)
public:
    int calls = 0;
    // The base call is what reports the missing hook. The count goes up before it, so the one
    // visit needed to find this out is seen as well.
    void onUpdate() override {
        ++calls;
        Component::onUpdate();
    }
};

// Overrides no hook at all, so it should drop out of every pass.
class Idle : public Component {
    WH_COMPONENT(Idle)
};

class Named : public Component {
    WH_COMPONENT(Named)
public:
    Named() = default;
    // The sink is borrowed from the test. onUpdate writes through it without a check, so a
    // component that gets updated must be built with this constructor.
    Named(std::string n, std::vector<std::string>* out) : name(std::move(n)), sink(out) {}
    std::string name;
    std::vector<std::string>* sink = nullptr;
    void onUpdate() override { sink->push_back(name); }
};

TEST_F(HookPasses, ComponentWithoutTheHookIsVisitedOnceThenNever) {
    boot();
    auto& c = CreateObject("A").addComponent<DefaultUpdate>();
    frames(1);
    EXPECT_EQ(c.calls, 1);
    frames(5);
    // That the hook is missing is learned from the first visit and remembered, so five more frames
    // add no call.
    EXPECT_EQ(c.calls, 1);
    // Disabling and enabling again does not bring it back.
    c.setEnabled(false);
    c.setEnabled(true);
    frames(3);
    EXPECT_EQ(c.calls, 1);
}

TEST_F(HookPasses, IdleComponentsLeaveEveryList) {
    boot();
    for (int i = 0; i < 1000; ++i)
        CreateObject("Idle").addComponent<Idle>();
    CreateObject("P").addComponent<Probe>();
    frames(2);  // the second frame holds the first physics step
    // The 1000 idle components are gone from each list, which leaves the single Probe.
    EXPECT_EQ(app().hookListSize(Pass::Update), 1u);
    EXPECT_EQ(app().hookListSize(Pass::LateUpdate), 1u);
    EXPECT_EQ(app().hookListSize(Pass::PhysicsStep), 1u);
}

TEST_F(HookPasses, InactiveDisabledAndTemplateComponentsAreNotListed) {
    boot();
    CreateTemplate("T").addComponent<Probe>();
    GameObject& hidden = CreateObject("Hidden");
    hidden.addComponent<Probe>();
    hidden.setActive(false);
    auto& off = CreateObject("Off").addComponent<Probe>();
    off.setEnabled(false);
    auto& on = CreateObject("On").addComponent<Probe>();
    // Adding a component does not list it; that happens when it starts, during the next frame.
    EXPECT_EQ(app().hookListSize(Pass::Update), 0u) << "nothing is listed before it starts";
    frames(1);
    // Only the Probe on "On" counts: the template, the inactive object and the disabled component
    // are left out.
    EXPECT_EQ(app().hookListSize(Pass::Update), 1u);
    EXPECT_EQ(on.updates, 1);
    EXPECT_EQ(off.updates, 0);
    hidden.setActive(true);
    frames(1);
    EXPECT_EQ(app().hookListSize(Pass::Update), 2u);
    // The list held "on" and the newly activated "hidden"; removing the first leaves one.
    DestroyImmediate(on.gameObject());
    frames(1);
    EXPECT_EQ(app().hookListSize(Pass::Update), 1u);
}

TEST_F(HookPasses, ReEnabledComponentKeepsItsPlaceInTheOrder) {
    boot();
    std::vector<std::string> order;
    CreateObject("A").addComponent<Named>("a", &order);
    auto& b = CreateObject("B").addComponent<Named>("b", &order);
    GameObject& c = CreateObject("C");
    c.addComponent<Named>("c", &order);
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
    b.setEnabled(false);
    c.setActive(false);
    order.clear();
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a"}));
    // C comes back before B on purpose. If returning components were appended to the list, the
    // order would be a, c, b; the expected a, b, c shows that each takes its old place.
    c.setActive(true);
    b.setEnabled(true);
    order.clear();
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
}

// Turns another component off and back on during its own update.
class Toggler : public Component {
    WH_COMPONENT(Toggler)
public:
    Ref<Component> other;
    // The net effect is none, but the target leaves and rejoins the pass while that pass is being
    // walked.
    void onUpdate() override {
        other->setEnabled(false);
        other->setEnabled(true);
    }
};

TEST_F(HookPasses, ComponentToggledDuringThePassStillRunsInIt) {
    boot();
    std::vector<std::string> order;
    // T is added before N, so its update runs first and N is toggled before its own turn in the
    // same pass.
    auto& t = CreateObject("T").addComponent<Toggler>();
    auto& n = CreateObject("N").addComponent<Named>("n", &order);
    t.other = Ref<Component>(n);
    frames(2);
    // One entry per frame: the toggle makes N neither miss its turn nor run twice.
    EXPECT_EQ(order, (std::vector<std::string>{"n", "n"}));
}

// Enables a component that was never listed (it started disabled) during the pass.
class Enabler : public Component {
    WH_COMPONENT(Enabler)
public:
    Ref<Component> other;
    void onUpdate() override { other->setEnabled(true); }
};

TEST_F(HookPasses, ComponentFirstEnabledDuringThePassStartsNextFrame) {
    boot();
    std::vector<std::string> order;
    auto& e = CreateObject("E").addComponent<Enabler>();
    auto& n = CreateObject("N").addComponent<Named>("n", &order);
    // Disabled before the first frame, so N has not started when E enables it in the middle of the
    // pass.
    n.setEnabled(false);
    e.other = Ref<Component>(n);
    frames(1);
    // N was enabled in this frame but has yet to start, and a component is not updated before
    // that. The next frame starts it and updates it once.
    EXPECT_TRUE(order.empty());
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"n"}));
}

}  // namespace
}  // namespace wh::test
