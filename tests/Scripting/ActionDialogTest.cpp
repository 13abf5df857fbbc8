/*
 * Plays cutscenes made of ActionDialog blocks and checks what the GUI then shows. A test hands
 * block text to play(), which parses and starts it, then advances it with frame(), which sends key
 * events through the event manager before the cutscene updates. Results are read back from the
 * text box found by name under the GUI root, or from a box the test added there. Skip actions
 * belong to the ActionDialog class and not to a cutscene, so tests register them before playing
 * and TearDown clears them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <SFML/Window/Context.hpp>

#include "Core/EventManager.h"
#include "Core/InputManager.h"
#include "Core/Shortcut.h"
#include "GUI/Border.h"
#include "GUI/Button.h"
#include "GUI/GUIManager.h"
#include "GUI/GUISheet.h"
#include "GUI/GUITestSupport.h"
#include "GUI/TextElement.h"
#include "GUI/Textbox.h"
#include "Graphics/Text.h"
#include "Scripting/ActionDialog.h"
#include "Scripting/Cutscene.h"
#include "support/CaptureReports.h"
#include "support/Display.h"

using mivom::ActionDialog;
using mivom::Cutscene;
using mivom::Textbox;
using mivop::Vector2;

// Dialogue actions in the GUI: the shared box built once, the text and icon shown, the box
// kept on screen from one dialogue to the next, and the skip actions read from the input
// manager's bindings as the frames' key events set them.

namespace
{
    // The same id goes to the input manager's shortcut and to ActionDialog; that is what links a
    // key to the end of a dialogue.
    const int skipAction = 7;

    sf::Event keyEvent(sf::Event::EventType type)
    {
        // sf::Event holds a union, and type says which member is valid, so the type and the key
        // data are set together. The four false values are the modifier keys.
        sf::Event event;
        event.type = type;
        event.key = sf::Event::KeyEvent{sf::Keyboard::A, false, false, false, false};
        return event;
    }

    const sf::Event press = keyEvent(sf::Event::KeyPressed);
    const sf::Event release = keyEvent(sf::Event::KeyReleased);

    /// The lines a text box shows, one string each.
    std::vector<std::string> linesOf(const Textbox* box)
    {
        std::vector<std::string> lines;
        // A null box or a box without text gives an empty list, so a missing box fails as a
        // mismatch in the caller instead of crashing here.
        if (box && box->getText())
            for (const auto& line : box->getText()->getLines())
                lines.push_back(line.second->getString().toAnsiString());
        return lines;
    }

    class ActionDialogTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            REQUIRE_DISPLAY();
            gl.reset(new sf::Context());
            testing_support::addSolidImage("textboxBackground.png", 8, 8, sf::Color::Blue);
            testing_support::addSolidImage("face.png", 8, 8, sf::Color::Red);
            // Answers that the focus is held, so key handling does not depend on a real window
            // having it.
            input->setFocusQuery([] { return true; });
            input->createDevices();
        }

        void TearDown() override
        {
            // The registered actions are static, so one left behind would still be there for the
            // test that needs a dialogue without skip action.
            ActionDialog::clearSkipActions();
            testing_support::killGUISingletons();
            // The context goes after the GUI singletons, so textures they release are released
            // while it still exists. googletest also runs TearDown when SetUp ended early; gl is
            // then null and resetting it does nothing.
            gl.reset();
        }

        /// A cutscene of the block body, played.
        std::unique_ptr<Cutscene> play(const std::string& body)
        {
            std::unique_ptr<Cutscene> cutscene(new Cutscene());
            // readBody() reads what follows the opening brace, so the closing one is added here,
            // on its own line after the last action.
            std::istringstream stream(body + "\n}\n");
            cutscene->readBody(stream);
            cutscene->play();
            return cutscene;
        }

        /// One frame: the input manager's step, the frame's key events, the cutscene's update.
        void frame(Cutscene& cutscene, const std::vector<sf::Event>& events = {})
        {
            mivom::EventManager* manager = mivom::EventManager::getInstance();
            // Drops the previous frame's events; otherwise an old press would be delivered again.
            manager->clearEvents();
            // Steps before this frame's events arrive, so a press among them still counts as new
            // when the cutscene updates at the end of the frame.
            input->update();
            for (const sf::Event& event : events)
                manager->addEvent(event);
            manager->pollEvents();
            cutscene.update(0.02f);
        }

        /// Dialogues end on key A.
        void bindSkipKey()
        {
            // Both calls are needed: with the action registered but no key bound to it, a dialogue
            // gives up on its first update.
            input->addShortcut(skipAction, mivom::KeyboardDevice, 0, sf::Keyboard::A);
            ActionDialog::addSkipAction(skipAction);
        }

        static Textbox* sharedBox()
        {
            // Gives null when no sheet has that name, and also when the sheet found is not a
            // Textbox. Tests use the null to prove that the shared box was not built.
            return dynamic_cast<Textbox*>(mivom::GUIManager::getInstance()->getRoot()->findByName("cutscene_textbox"));
        }

        std::unique_ptr<sf::Context> gl;
        mivom::InputManager* input = mivom::InputManager::getInstance();
    };
}

// The first dialogue is shown by play() itself, so the box is inspected before any frame has run.
TEST_F(ActionDialogTest, TheFirstDialogueBuildsTheSharedBoxAndTheNextOnesFindIt)
{
    bindSkipKey();
    std::unique_ptr<Cutscene> cutscene = play("ActionDialog { text Bonjour\n}\nActionDialog { text Encore\n}");
    Textbox* box = sharedBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getId(), INT_MAX);
    // Exact float comparison works because the literals are the very values the box is built with;
    // a computed size would need a tolerance.
    EXPECT_EQ(box->getRelativeSize().getX(), 0.66f);
    EXPECT_EQ(box->getRelativeSize().getY(), 0.25f);
    EXPECT_EQ(box->getRelativePosition().getX(), 0.16f);
    EXPECT_EQ(box->getRelativePosition().getY(), 0.7f);
    EXPECT_NE(box->getBackground(), nullptr);
    EXPECT_TRUE(box->getFitBackground());

    auto* border = dynamic_cast<mivom::Border*>(box->getOption("border"));
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->getThickness(), 32);
    EXPECT_EQ(border->getColor().toInteger(), sf::Color::White.toInteger());
    ASSERT_EQ(border->getPieces().size(), 8u);
    for (const auto& piece : border->getPieces())
    {
        // The key of a piece is tested as a bit flag against the four corners; the pieces that
        // match none of them are the edges and use the other image.
        const bool corner = piece.first & (mivom::Border::TopLeft | mivom::Border::TopRight |
                                           mivom::Border::BottomRight | mivom::Border::BottomLeft);
        EXPECT_EQ(piece.second.image, corner ? "textbox_border_angle.png" : "textbox_border_bord.png");
    }

    const mivom::TextElement* text = box->getText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getName(), "cutscene_textbox/text");
    EXPECT_EQ(text->getRelativeSize().getX(), 0.7f);
    EXPECT_EQ(text->getRelativePosition().getX(), 0.25f);
    EXPECT_EQ(text->getMaxLines(), 5u);
    EXPECT_EQ(text->getLinePitch(), 0.2f);
    EXPECT_EQ(text->getCharacterFactor(), 0.8f);
    EXPECT_EQ(text->getColor().toInteger(), sf::Color::White.toInteger());
    const mivom::Button* icon = box->getIcon();
    ASSERT_NE(icon, nullptr);
    // The separator is a single backslash, escaped for C++, unlike the slash in the text's name.
    EXPECT_EQ(icon->getName(), "cutscene_textbox\\Icon");
    EXPECT_EQ(icon->getRelativeSize().getX(), 0.2f);
    EXPECT_EQ(icon->getRelativePosition().getX(), 0.025f);
    EXPECT_TRUE(icon->getFitBackground());
    EXPECT_EQ(icon->getVisibleValue(), 0) << "no icon image";

    EXPECT_EQ(box->getVisibleValue(), 1);
    EXPECT_EQ(linesOf(box), (std::vector<std::string>{"Bonjour"}));

    // One press ends the first dialogue and shows the second within the same update.
    frame(*cutscene, {press});
    EXPECT_EQ(sharedBox(), box) << "the second dialogue finds the box";
    // A second box under the root would go unnoticed by the name search, so the children are
    // counted too.
    EXPECT_EQ(mivom::GUIManager::getInstance()->getRoot()->getChildCount(), 1u);
    EXPECT_EQ(linesOf(box), (std::vector<std::string>{"Encore"}));
}

TEST_F(ActionDialogTest, TheBoxStaysOnScreenFromOneDialogueToTheNextAndAHeldKeySkipsNothing)
{
    bindSkipKey();
    std::unique_ptr<Cutscene> cutscene =
        play("ActionDialog { text \"Premier\"\n}\nActionDialog { text Second\n}\nActionDialog { text Dernier\n}");
    // The events of one frame and the state expected right after it.
    struct Frame
    {
        std::vector<sf::Event> events;
        unsigned index;
        int visible;
        const char* line;
    };
    // Frame 2's press ends the first dialogue, and frames 3 and 4 change nothing. Frame 5 ends the
    // second although the key is up again by its end, which lets frame 6 count as a new press.
    // After the last dialogue the index returns to 0 and the box is hidden but keeps its line.
    const Frame frames[] = {
        {{}, 0, 1, "Premier"},
        {{press}, 1, 1, "Second"},
        {{}, 1, 1, "Second"},  // held: not pressed
        {{release}, 1, 1, "Second"},
        {{press, release}, 2, 1, "Dernier"},  // tapped within the frame: pressed
        {{press}, 0, 0, "Dernier"},
    };
    Textbox* box = sharedBox();
    ASSERT_NE(box, nullptr);
    int number = 0;
    for (const Frame& f : frames)
    {
        frame(*cutscene, f.events);
        ++number;
        EXPECT_EQ(cutscene->getCurrentIndex(), f.index) << "frame " << number;
        EXPECT_EQ(box->getVisibleValue(), f.visible) << "frame " << number;
        EXPECT_EQ(linesOf(box), (std::vector<std::string>{f.line})) << "frame " << number;
    }
    EXPECT_TRUE(cutscene->isFinished());
}

TEST_F(ActionDialogTest, ShowsTheTranslationOrItsTextAndTheIconOnlyWhenItNamesOne)
{
    bindSkipKey();
    struct Case
    {
        const char* block;
        std::vector<std::string> lines;
        int iconVisible;
        // Whether the icon button holds an image, which is independent of its being visible.
        bool iconImage;
    };
    // The order matters, as the cases share one box. The second hides the icon but keeps the image
    // of the first, and the fourth likewise keeps the missing image of the third. Translation
    // number -1 leaves the literal text in use, while 2 replaces it even when nothing is found.
    const Case cases[] = {
        {"ActionDialog { text Literal\ntranslation intro -1\niconImageName face.png\n}", {"Literal"}, 1, true},
        {"ActionDialog { text Hidden\n}", {"Hidden"}, 0, true},
        {"ActionDialog { text Unknown\niconImageName missing.png\n}", {"Unknown"}, 1, false},
        // No translation table is loaded: its text is empty, and the box shows no line.
        {"ActionDialog { text Literal\ntranslation intro 2\n}", {}, 0, false},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<Cutscene> cutscene = play(c.block);
        Textbox* box = sharedBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(linesOf(box), c.lines) << c.block;
        EXPECT_EQ(box->getIcon()->getVisibleValue(), c.iconVisible) << c.block;
        EXPECT_EQ(box->getIcon()->getBackground() != nullptr, c.iconImage) << c.block;
        // The release leaves the key up for the next case, whose press would otherwise count as a
        // held key.
        frame(*cutscene, {press, release});
        EXPECT_TRUE(cutscene->isFinished()) << c.block;
        EXPECT_EQ(box->getVisibleValue(), 0) << c.block;
    }
}

TEST_F(ActionDialogTest, ACustomBoxOfTheGUIIsUsedInsteadOfTheSharedOne)
{
    bindSkipKey();
    Textbox* other = new Textbox("other", 3, Vector2<float>(0.5f, 0.2f), Vector2<float>(0.f, 0.f));
    mivom::GUISheet* root = mivom::GUIManager::getInstance()->getRoot();
    root->addChild(other);
    other->buildText(Vector2<float>(1.f, 1.f), Vector2<float>(0.f, 0.f));
    // Hidden beforehand, so a visible box later can only be the dialogue's doing.
    other->setVisible(0);

    std::unique_ptr<Cutscene> cutscene = play("ActionDialog { customTextbox other\ntext Ailleurs\n}");
    EXPECT_EQ(sharedBox(), nullptr);
    EXPECT_EQ(other->getVisibleValue(), 1);
    EXPECT_EQ(linesOf(other), (std::vector<std::string>{"Ailleurs"}));
    frame(*cutscene, {press});
    EXPECT_EQ(other->getVisibleValue(), 0);

    // No sheet has this name, so the dialogue falls back to the shared box, which is built only
    // now.
    cutscene = play("ActionDialog { customTextbox nowhere\ntext Ici\n}");
    EXPECT_EQ(linesOf(sharedBox()), (std::vector<std::string>{"Ici"}));
}

TEST_F(ActionDialogTest, ADialogueNothingCanSkipGivesUpWithOneLine)
{
    struct Case
    {
        const char* what;
        bool addAction;
        bool bind;
    };
    // The case without action has to come first, since the action added by the second stays
    // registered until TearDown.
    const Case cases[] = {{"no skip action", false, false}, {"a skip action bound to nothing", true, false}};
    for (const Case& c : cases)
    {
        if (c.addAction)
            ActionDialog::addSkipAction(skipAction);
        std::unique_ptr<Cutscene> cutscene = play("ActionDialog { text Bloque\n}");
        // Capturing starts after play(), so the line checked is the one reported by the update.
        // Actions are counted from 1 in it.
        testing_support::CaptureReports reports;
        frame(*cutscene);
        EXPECT_TRUE(cutscene->isFinished()) << c.what;
        EXPECT_EQ(reports.str(), "Cutscene : action 1 (ActionDialog) ends unfinished, no skip action is bound to a "
                                 "key\n")
            << c.what;
        EXPECT_EQ(sharedBox()->getVisibleValue(), 0) << c.what;
    }
}
