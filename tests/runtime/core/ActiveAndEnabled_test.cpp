// isActiveAndEnabled is kept on the component and answered without a look at its object:
// every way the answer can change must show at once, also inside the hooks that change
// brings.
#include <vector>

#include "support/TestWorld.h"

namespace wh::test {
namespace {

// Notes in its onDisable and onEnable what another component answers at that moment.
class Witness : public Component {
    WH_COMPONENT(Witness)
public:
    Ref<Component> other;
    std::vector<int> seen;  // 1 active and enabled, 0 not, -1 gone
    void onEnable() override { look(); }
    void onDisable() override { look(); }
    void look() {
        const Component* c = other.get();
        seen.push_back(c ? (c->isActiveAndEnabled() ? 1 : 0) : -1);
    }
};

class ActiveAndEnabled : public TestWorld {};

TEST_F(ActiveAndEnabled, FollowsTheObjectItsAncestorsAndItsOwnFlag) {
    boot();
    GameObject& root = CreateObject("Root");
    GameObject& mid = CreateObject("Mid", &root.transform());
    GameObject& leaf = CreateObject("Leaf", &mid.transform());
    Probe& p = leaf.addComponent<Probe>();
    EXPECT_TRUE(p.isActiveAndEnabled());

    root.setActive(false);
    EXPECT_FALSE(p.isActiveAndEnabled());
    p.setEnabled(false);
    root.setActive(true);
    EXPECT_FALSE(p.isActiveAndEnabled()) << "its own flag is still off";
    p.setEnabled(true);
    EXPECT_TRUE(p.isActiveAndEnabled());

    // Moved under an inactive parent, then out again.
    GameObject& shelf = CreateObject("Shelf");
    shelf.setActive(false);
    mid.transform().setParent(&shelf.transform());
    EXPECT_FALSE(p.isActiveAndEnabled());
    mid.transform().setParent(&root.transform());
    EXPECT_TRUE(p.isActiveAndEnabled());

    leaf.setActive(false);
    EXPECT_FALSE(p.isActiveAndEnabled());
    leaf.setActive(true);
    EXPECT_TRUE(p.isActiveAndEnabled());
}

TEST_F(ActiveAndEnabled, IsOffForTemplatesAndAfterDestruction) {
    boot();
    GameObject& tmpl = CreateTemplate("Deer");
    Probe& onTemplate = tmpl.addComponent<Probe>();
    EXPECT_FALSE(onTemplate.isActiveAndEnabled());
    GameObject& copy = Instantiate(tmpl);
    Probe* onCopy = copy.getComponent<Probe>();
    ASSERT_NE(onCopy, nullptr);
    EXPECT_TRUE(onCopy->isActiveAndEnabled());
    EXPECT_FALSE(onTemplate.isActiveAndEnabled());

    // An inactive source gives an inactive copy.
    tmpl.setActive(false);
    GameObject& quiet = Instantiate(tmpl);
    EXPECT_FALSE(quiet.getComponent<Probe>()->isActiveAndEnabled());
    quiet.setActive(true);
    EXPECT_TRUE(quiet.getComponent<Probe>()->isActiveAndEnabled());

    GameObject& other = CreateObject("Other");
    Probe& a = other.addComponent<Probe>();
    Probe& b = other.addComponent<Probe>();
    Destroy(a);
    frames(1);
    EXPECT_TRUE(b.isActiveAndEnabled());
    Ref<Probe> keep(b);
    Destroy(other);
    frames(1);
    EXPECT_FALSE(keep);
}

TEST_F(ActiveAndEnabled, HooksOfADeactivationSeeTheNewAnswerOfEverySibling) {
    boot();
    GameObject& root = CreateObject("Root");
    GameObject& child = CreateObject("Child", &root.transform());
    Probe& below = child.addComponent<Probe>();
    Witness& w = root.addComponent<Witness>();
    w.other = Ref<Component>(static_cast<Component&>(below));
    w.seen.clear();
    // The whole tree's flags are settled before any hook runs: the child's probe is
    // already off when the root's witness hears of the change, and on again after.
    root.setActive(false);
    root.setActive(true);
    EXPECT_EQ(w.seen, (std::vector<int>{0, 1}));
    // Its own flag alone: the witness's object stays active.
    w.seen.clear();
    below.setEnabled(false);
    w.setEnabled(false);
    w.setEnabled(true);
    EXPECT_EQ(w.seen, (std::vector<int>{0, 0}));
}

}  // namespace
}  // namespace wh::test
