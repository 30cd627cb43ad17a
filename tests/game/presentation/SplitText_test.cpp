/*
 * Checks that a label is revealed by one more letter per frame, starting with one letter on the
 * first frame and staying complete afterwards.
 */
#include "game/presentation/SplitText.h"

#include "support/TestWorld.h"

namespace wh::test {
namespace {

class Split : public TestWorld {
protected:
    void SetUp() override {
        boot();
        frames(1);
    }
};

TEST_F(Split, OneMoreLetterEachFrameFromTheFirst) {
    GameObject& o = CreateObject("Label");
    Text& label = o.addComponent<Text>("Tiger");
    SplitText& split = o.addComponent<SplitText>();
    EXPECT_EQ(label.text(), "Tiger") << "nothing changes before the first frame";
    // Five letters take five frames; the two extra entries check that the count stops at 5 instead
    // of running past the end.
    for (const char* shown : {"T", "Ti", "Tig", "Tige", "Tiger", "Tiger", "Tiger"}) {
        frames(1);
        EXPECT_EQ(label.text(), shown);
    }
    EXPECT_EQ(split.m_allText, "Tiger");
    EXPECT_EQ(split.m_text, "Tiger");
    EXPECT_EQ(split.m_textLength, 5);
}

TEST_F(Split, EmptyTextRevealsNothing) {
    GameObject& o = CreateObject("Label");
    Text& label = o.addComponent<Text>("");
    o.addComponent<SplitText>();
    frames(3);
    EXPECT_EQ(label.text(), "");
}

}  // namespace
}  // namespace wh::test
