// Tag searches read an index by tag; what they find must be what a walk over every
// object would find, in the same order.
#include "support/TestWorld.h"

namespace wh::test {
namespace {

// Boots before each test, so the bodies can create objects at once. names() turns a search result
// into object names, so one comparison checks both which objects were found and their order.
class TagIndex : public TestWorld {
protected:
    void SetUp() override { boot(); }
    static std::vector<std::string> names(const std::vector<GameObject*>& objects) {
        std::vector<std::string> out;
        for (GameObject* o : objects)
            out.push_back(o->name());
        return out;
    }
};

TEST_F(TagIndex, FindsInCreationOrderWhateverOrderTheTagsCameIn) {
    GameObject& a = CreateObject("A");
    GameObject& b = CreateObject("B");
    GameObject& c = CreateObject("C");
    // Tagged in the order C, A, B. An index that only appended would return them that way instead
    // of by creation.
    c.setTag("Deer");
    a.setTag("Deer");
    b.setTag("Deer");
    EXPECT_EQ(names(FindGameObjectsWithTag("Deer")), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(FindWithTag("Deer"), &a);
    // Taken out of the middle and put back, it keeps its place by creation.
    a.setTag("Fox");
    EXPECT_EQ(names(FindGameObjectsWithTag("Deer")), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(names(FindGameObjectsWithTag("Fox")), (std::vector<std::string>{"A"}));
    a.setTag("Deer");
    EXPECT_EQ(names(FindGameObjectsWithTag("Deer")), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(FindWithTag("Fox"), nullptr);
    EXPECT_TRUE(FindGameObjectsWithTag("Nobody").empty());
}

TEST_F(TagIndex, InactiveTemplatesAndDestroyedObjectsAreNotFound) {
    GameObject& herd = CreateObject("Herd");
    // Has the tag itself but hangs under Herd, so switching Herd off must hide it as well.
    GameObject& inside = CreateObject("Inside", &herd.transform());
    inside.setTag("Deer");
    GameObject& tmpl = CreateTemplate("DeerTemplate");
    tmpl.setTag("Deer");
    GameObject& doomed = CreateObject("Doomed");
    doomed.setTag("Deer");
    EXPECT_EQ(names(FindGameObjectsWithTag("Deer")),
              (std::vector<std::string>{"Inside", "Doomed"}));

    herd.setActive(false);
    Destroy(doomed);
    // Checked before a frame runs: the object passed to Destroy must drop out of the search at
    // once, not when it is finally removed.
    EXPECT_TRUE(FindGameObjectsWithTag("Deer").empty());
    frames(1);
    herd.setActive(true);
    GameObject& copy = Instantiate(tmpl);
    // The copy got its "Deer" tag from the template. It is renamed so that the list can tell it
    // from the template, which must stay unfound.
    copy.setName("Copy");
    EXPECT_EQ(names(FindGameObjectsWithTag("Deer")), (std::vector<std::string>{"Inside", "Copy"}));
    DestroyImmediate(herd);
    // Inside went with its parent, with no frame needed in between.
    EXPECT_EQ(names(FindGameObjectsWithTag("Deer")), (std::vector<std::string>{"Copy"}));
}

TEST_F(TagIndex, UntaggedObjectsAreFoundToo) {
    GameObject& a = CreateObject("A");
    GameObject& b = CreateObject("B");
    b.setTag("Deer");
    GameObject& c = CreateObject("C");
    // Checked name by name instead of as a whole list, so other untagged objects in the world do
    // not matter.
    std::vector<std::string> found = names(FindGameObjectsWithTag("Untagged"));
    EXPECT_NE(std::find(found.begin(), found.end(), "A"), found.end());
    EXPECT_NE(std::find(found.begin(), found.end(), "C"), found.end());
    EXPECT_EQ(std::find(found.begin(), found.end(), "B"), found.end());
    b.setTag("Untagged");
    EXPECT_TRUE(FindGameObjectsWithTag("Deer").empty());
    EXPECT_NE(FindWithTag("Untagged"), nullptr);
    (void)a;
    (void)c;
}

// Tags itself anew while it is being destroyed.
class Retagger : public Component {
    WH_COMPONENT(Retagger)
public:
    // Runs while the object is being torn down, so the tag index is written to at the moment the
    // object is leaving it. An entry left behind would point to a destroyed object.
    void onDestroy() override { gameObject().setTag("Ghost"); }
};

TEST_F(TagIndex, ATagSetWhileBeingDestroyedFindsNothing) {
    GameObject& o = CreateObject("Going");
    o.setTag("Deer");
    o.addComponent<Retagger>();
    DestroyImmediate(o);
    frames(1);
    EXPECT_TRUE(FindGameObjectsWithTag("Deer").empty());
    EXPECT_TRUE(FindGameObjectsWithTag("Ghost").empty());
    // A live object now takes the same tag. Finding it alone shows that nothing of the destroyed
    // one is left under "Ghost".
    GameObject& later = CreateObject("Later");
    later.setTag("Ghost");
    EXPECT_EQ(names(FindGameObjectsWithTag("Ghost")), (std::vector<std::string>{"Later"}));
}

}  // namespace
}  // namespace wh::test
