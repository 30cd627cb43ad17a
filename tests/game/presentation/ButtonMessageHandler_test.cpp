/*
 * Checks the link between level buttons and their description lines. Enabling the handler
 * registers a listener on the button of each usable entry and stores that entry's texts; a press
 * then copies the texts into the labels and plays the menu's click sound. The fixture leaves the
 * handler inactive, so a test decides when registration happens, or whether it happens at all.
 */
#include "game/presentation/ButtonMessageHandler.h"

#include "game/menu/MainMenuControllerScript.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

class DescriptionButtons : public TestWorld {
protected:
    void SetUp() override {
        boot();
        frames(1);
        GameObject& soundObject = CreateObject("Click");
        click = &soundObject.addComponent<AudioSource>();
        // The clip lasts two seconds, so it is still playing when a test checks right after a
        // press.
        click->clip = AudioClip::tone("click", 440, 2.0f);
        // With autoplay off, isPlaying() can only turn true through a button press.
        click->playOnAwake = false;
        // The menu stays dormant: only its click sound is used here.
        GameObject& menuObject = CreateObject("Menu");
        menuObject.setActive(false);
        MainMenuControllerScript& menu = menuObject.addComponent<MainMenuControllerScript>();
        menu.ButtonSound = Ref<AudioSource>(*click);

        Canvas& canvas = ui::MakeCanvas("Canvas");
        Transform& root = canvas.transform();
        first = &ui::MakeButton(root, "Level1", "1", {40, 40});
        second = &ui::MakeButton(root, "Level2", "2", {40, 40}, {50, 0});
        // Two labels against three texts per entry, so the third text has nowhere to go and must
        // be dropped without harm.
        for (int i = 0; i < 2; ++i)
            lines.push_back(&ui::MakeText(root, "Line" + std::to_string(i), "-", {200, 30}));

        GameObject& handlerObject = CreateObject("Handler");
        // Inactive while it is filled in, because registration on enabling reads the entries
        // below.
        handlerObject.setActive(false);
        handler = &handlerObject.addComponent<ButtonMessageHandler>();
        handler->mainMenuManager = Ref<MainMenuControllerScript>(menu);
        for (Text* line : lines)
            handler->levelDescriptionTexts.push_back(Ref<Text>(*line));
        handler->_descriptions.push_back({Ref<Button>(*first), "Tiger", "Two", "Five minutes"});
        // An entry with no button sits between two valid ones, so skipping it must not end the
        // registration or shift the entry after it.
        handler->_descriptions.push_back({Ref<Button>(), "No", "button", "here"});
        handler->_descriptions.push_back({Ref<Button>(*second), "Gazelle", "Six", "Noon"});
    }
    AudioSource* click = nullptr;
    Button* first = nullptr;
    Button* second = nullptr;
    std::vector<Text*> lines;
    ButtonMessageHandler* handler = nullptr;
};

TEST_F(DescriptionButtons, PressingAButtonShowsItsLinesAndClicks) {
    handler->gameObject().setActive(true);
    EXPECT_FALSE(click->isPlaying());
    second->onClick.invoke();
    EXPECT_EQ(lines[0]->text(), "Gazelle");
    EXPECT_EQ(lines[1]->text(), "Six") << "two labels show the first two lines";
    EXPECT_TRUE(click->isPlaying());
    first->onClick.invoke();
    EXPECT_EQ(lines[0]->text(), "Tiger");
    EXPECT_EQ(lines[1]->text(), "Two");
    EXPECT_EQ(handler->buttonMessages.size(), 2u) << "the entry without a button is skipped";
}

TEST_F(DescriptionButtons, EnablingAgainRegistersEachButtonOnce) {
    GameObject& o = handler->gameObject();
    o.setActive(true);
    o.setActive(false);
    o.setActive(true);
    // One listener after two enables means the earlier registration was removed or not repeated. A
    // second listener would handle every press twice.
    EXPECT_EQ(first->onClick.size(), 1u);
    EXPECT_EQ(second->onClick.size(), 1u);
    EXPECT_EQ(handler->buttonMessages.size(), 2u);
}

TEST_F(DescriptionButtons, AnUnregisteredButtonWarnsAndChangesNothing) {
    // The handler was never activated, so entry 0 has a button but no registered messages. The
    // warning names that button, and neither the labels nor the sound change.
    handler->ShowDescription(0);
    EXPECT_EQ(log.count(LogLevel::Warning, "No messages assigned for button: Level1"), 1);
    EXPECT_EQ(lines[0]->text(), "-");
    EXPECT_FALSE(click->isPlaying());
    // The fixture fills three entries, so index 7 is past the end.
    handler->ShowDescription(7);
    EXPECT_EQ(lines[0]->text(), "-") << "an index past the entries does nothing";
}

}  // namespace
}  // namespace wh::test
