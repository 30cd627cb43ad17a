/*
 * Pins down when component hooks run as objects are created, activated, copied, reparented and
 * destroyed. Most tests attach Probe components that write "name.hook" lines into the fixture's
 * journal, step a few frames and compare the journal as a whole, so a missing, extra or reordered
 * hook fails the test. The rest cover what goes with an object's lifetime: handles that turn
 * empty, hooks that throw, and searches that heed activity. A boot must come first in each test,
 * since objects live in the running application.
 */
#include "support/TestWorld.h"

namespace wh::test {
namespace {
using Journal = std::vector<std::string>;
class Lifecycle : public TestWorld {};

TEST_F(Lifecycle, CreateThenEnablePerComponentAtCreation) {
    boot();
    Journal& j = journal;
    GameObject& o = CreateObject("A");
    o.addComponent<Probe>("first", &j);
    o.addComponent<Probe>("second", &j);
    EXPECT_EQ(j,
              (Journal{"first.onCreate", "first.onEnable", "second.onCreate", "second.onEnable"}));
    // Entries 0 to 3 were written at creation. The frame appends both onStart lines before the
    // first onUpdate, so a component may count on its neighbours having started by its first
    // update.
    frames(1);
    EXPECT_EQ(j[4], "first.onStart");
    EXPECT_EQ(j[5], "second.onStart");
    EXPECT_EQ(j[6], "first.onUpdate");
}

TEST_F(Lifecycle, InactiveObjectCreatesOnFirstActivation) {
    boot();
    Journal& j = journal;
    GameObject& o = CreateObject("A");
    o.setActive(false);
    o.addComponent<Probe>("p", &j);
    // Frames pass while the object is inactive to show that hooks wait for activation and not
    // merely for the next frame.
    frames(2);
    EXPECT_TRUE(j.empty());
    o.setActive(true);
    EXPECT_EQ(j, (Journal{"p.onCreate", "p.onEnable"}));
    // Switching off and on again adds onDisable and onEnable but no second onCreate: creation
    // happens once per component.
    o.setActive(false);
    o.setActive(true);
    EXPECT_EQ(j, (Journal{"p.onCreate", "p.onEnable", "p.onDisable", "p.onEnable"}));
}

// Objects created inside a scene builder or a copy get their hooks only once the whole
// tree exists, so a component can rely on siblings created after it.
class SeesSibling : public Component {
    WH_COMPONENT(SeesSibling)
public:
    Ref<GameObject> other;
    bool sawOtherAtCreate = false;
    void onCreate() override {
        sawOtherAtCreate = other && other->getComponent<Probe>() != nullptr;
    }
};

TEST_F(Lifecycle, SceneBuildRunsHooksAfterWholeTreeExists) {
    boot({scene("S", [] {
        GameObject& a = CreateObject("A");
        // Outside a builder, onCreate would run inside this call, before B exists and before
        // s.other is set, and sawOtherAtCreate would stay false.
        auto& s = a.addComponent<SeesSibling>();
        GameObject& b = CreateObject("B");
        s.other = b;
        b.addComponent<Probe>();
    })});
    auto* s = FindObjectOfType<SeesSibling>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->sawOtherAtCreate);
}

class Spawner : public Component {
    WH_COMPONENT(Spawner)
public:
    Ref<GameObject> prefab;
    Ref<GameObject> spawned;
    void onUpdate() override {
        // The handle doubles as a guard: once it holds the copy, later updates make no more. A
        // second copy would add its own lines to the journal compared in the test.
        if (!spawned) spawned = Instantiate(*prefab);
    }
};

TEST_F(Lifecycle, CopyMadeDuringFrameStartsInNextFrame) {
    boot();
    Journal& j = journal;
    GameObject& tmpl = CreateTemplate("Prefab");
    tmpl.addComponent<Probe>("copy", &j);
    EXPECT_TRUE(j.empty()) << "a template never runs";
    auto& spawner = CreateObject("Spawner").addComponent<Spawner>();
    spawner.prefab = tmpl;
    frames(1);  // the spawner starts, and its first update copies the template
    ASSERT_TRUE(spawner.spawned);
    EXPECT_EQ(j, (Journal{"copy.onCreate", "copy.onEnable"}));
    frames(1);
    EXPECT_EQ(j, (Journal{"copy.onCreate", "copy.onEnable", "copy.onStart", "copy.onUpdate",
                          "copy.onLateUpdate"}));
}

TEST_F(Lifecycle, DestroyRunsDisableThenDestroyAtEndOfFrame) {
    boot();
    Journal& j = journal;
    GameObject& o = CreateObject("A");
    o.addComponent<Probe>("p", &j);
    Ref<GameObject> ref = o;
    // Gets onStart and the first update out of the way, so that after the clear the journal holds
    // just the frame in which the object goes.
    frames(1);
    j.clear();
    Destroy(o);
    EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
    EXPECT_EQ(Find("A"), nullptr) << "but a pending destruction is no longer found";
    frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(j, (Journal{"p.onUpdate", "p.onLateUpdate", "p.onDisable", "p.onDestroy"}));
}

TEST_F(Lifecycle, DelayedDestroyWaitsScaledSeconds) {
    boot();
    Ref<GameObject> ref = CreateObject("A");
    Destroy(*ref, 1.0f);
    // At 0.9 s the delay of 1 s has not run out; the next 0.2 s bring the total to 1.1 s, past it.
    advance(0.9);
    EXPECT_TRUE(ref);
    advance(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, HandlesReadEmptyAfterDestroy) {
    boot();
    GameObject& o = CreateObject("A");
    auto& p = o.addComponent<Probe>();
    Ref<Probe> cref = p;
    Ref<GameObject> oref = o;
    DestroyImmediate(o);
    EXPECT_FALSE(cref);
    EXPECT_FALSE(oref);
    EXPECT_EQ(cref.get(), nullptr);
    // get() reports an empty handle as null, while -> throws, so a stale access surfaces as an
    // exception and not as a read of freed memory.
    EXPECT_THROW((void)cref->updates, MissingReference);
    // A new object reusing the slot must not revive the old handle.
    GameObject& again = CreateObject("B");
    EXPECT_FALSE(oref);
    EXPECT_TRUE(Ref<GameObject>(again));
}

class Thrower : public Component {
    WH_COMPONENT(Thrower)
public:
    Ref<Probe> missing;
    // The handle is never set, so this access throws MissingReference out of the hook.
    void onUpdate() override { (void)missing->updates; }
};

TEST_F(Lifecycle, ThrowingHookIsContainedAndLogged) {
    boot();
    GameObject& o = CreateObject("Root");
    GameObject& child = CreateObject("Child", &o.transform());
    child.addComponent<Thrower>();
    // Created after the thrower, so its update comes later in the pass and would be lost if the
    // exception ended the pass.
    auto& after = CreateObject("After").addComponent<Probe>();
    frames(1);
    EXPECT_EQ(after.updates, 1) << "the frame goes on with the next component";
    EXPECT_EQ(log.count(LogLevel::Error,
                        "Root/Child: Thrower.onUpdate failed: missing reference to Probe"),
              1);
}

TEST_F(Lifecycle, FindByPathTagAndType) {
    boot();
    GameObject& canvas = CreateObject("Canvas");
    GameObject& panel = CreateObject("PausePanel", &canvas.transform());
    GameObject& resume = CreateObject("Resume", &panel.transform());
    resume.setTag("Player");
    resume.addComponent<Probe>();
    EXPECT_EQ(Find("Canvas/PausePanel/Resume"), &resume);
    EXPECT_EQ(FindWithTag("Player"), &resume);
    EXPECT_EQ(canvas.getComponentInChildren<Probe>(), resume.getComponent<Probe>());
    // The search upwards begins at the object itself, so Resume finds its own Probe.
    EXPECT_EQ(resume.getComponentInParent<Probe>(), resume.getComponent<Probe>());
    // Only the middle object is switched off. Resume keeps its own flag but is inactive through
    // its parent, which is enough to hide it from the searches that do not ask for inactive
    // objects.
    panel.setActive(false);
    EXPECT_EQ(Find("Canvas/PausePanel/Resume"), nullptr);
    EXPECT_EQ(FindIncludingInactive("Canvas/PausePanel/Resume"), &resume);
    EXPECT_EQ(FindWithTag("Player"), nullptr);
    EXPECT_EQ(canvas.getComponentInChildren<Probe>(), nullptr);
    EXPECT_NE(canvas.getComponentInChildren<Probe>(true), nullptr);
    EXPECT_FALSE(resume.activeInHierarchy());
    EXPECT_TRUE(resume.activeSelf());
}

TEST_F(Lifecycle, ReparentingFollowsNewParentsActivity) {
    boot();
    Journal& j = journal;
    GameObject& hidden = CreateObject("Hidden");
    hidden.setActive(false);
    GameObject& o = CreateObject("O");
    o.addComponent<Probe>("p", &j);
    // Moving under an inactive parent disables the component within this call; no frame runs
    // before the journal is checked.
    o.transform().setParent(&hidden.transform());
    EXPECT_FALSE(o.activeInHierarchy());
    EXPECT_EQ(j.back(), "p.onDisable");
}

}  // namespace
}  // namespace wh::test
