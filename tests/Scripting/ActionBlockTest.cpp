/*
 * Drives the script parser and writer from the outside: block text goes in through
 * Cutscene::readBody, and the checks look either at the text that writeBody gives back or at the
 * getters of the action that was read. The helpers in the unnamed namespace wrap a block as a
 * one-action cutscene body, then hand back the action or its written form. Table-driven tests pin
 * the written layout, the defaults and the reading of loose input. One test calls
 * mivom::readTextLine directly, without a cutscene around it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "Scripting/Action.h"
#include "Scripting/ActionBlock.h"
#include "Scripting/ActionChangeEntityAnimation.h"
#include "Scripting/ActionChangeEntityPosition.h"
#include "Scripting/ActionDialog.h"
#include "Scripting/ActionEnableController.h"
#include "Scripting/ActionEntityChangeState.h"
#include "Scripting/ActionEntityChangeVelocity.h"
#include "Scripting/ActionEntityFlip.h"
#include "Scripting/ActionEntitySeek.h"
#include "Scripting/ActionSetStat.h"
#include "Scripting/ActionShakeCamera.h"
#include "Scripting/Cutscene.h"
#include "Scripting/Seek.h"

using mivom::Cutscene;

// The action blocks as text: what each key reads, and every block written, read back and
// written again to the same text.

namespace
{
    /// The cutscene of a block body (the words after "Cutscene" and "{").
    std::unique_ptr<Cutscene> readBody(const std::string& body)
    {
        std::unique_ptr<Cutscene> cutscene(new Cutscene());
        std::istringstream stream(body);
        // Reading starts inside the braces, so the text must not repeat "Cutscene {" but must
        // carry the brace that closes it.
        cutscene->readBody(stream);
        return cutscene;
    }

    /// The only action of a cutscene body holding one block, as its class.
    template <class T>
    std::unique_ptr<Cutscene> readOne(const std::string& block, T*& action)
    {
        // The added "}" closes the cutscene, not the block, which brings its own. The newline
        // before it keeps that brace out of a value or comment that runs to the end of a line.
        std::unique_ptr<Cutscene> cutscene = readBody(block + "\n}\n");
        // Null stands for two failures: a count other than one, or an action of another class. The
        // pointer comes out of the cutscene's own list, so callers hold the returned cutscene for
        // as long as they use it.
        action = cutscene->getActions().size() == 1 ? dynamic_cast<T*>(cutscene->getActions()[0]) : nullptr;
        return cutscene;
    }

    // Taking the Scriptable base lets the same helper serve a whole cutscene and a single action.
    // The text that comes back includes the block's name and both braces, as the expected strings
    // show.
    std::string written(tools::Scriptable& object)
    {
        std::ostringstream text;
        object.writeBody(text);
        return text.str();
    }

    /// The block that a cutscene body's only action writes.
    std::string writtenBlock(const std::string& block)
    {
        // When the count is not one, the result is a phrase such as "(0 actions)". It matches no
        // expected block, so the comparison fails and prints the count instead of indexing an
        // empty list.
        std::unique_ptr<Cutscene> cutscene = readBody(block + "\n}\n");
        if (cutscene->getActions().size() != 1)
            return "(" + std::to_string(cutscene->getActions().size()) + " actions)";
        // A reference cast throws std::bad_cast on a mismatch, where the pointer cast in readOne
        // gives null.
        return written(dynamic_cast<tools::Scriptable&>(*cutscene->getActions()[0]));
    }
}

TEST(ActionBlockTest, EveryBlockWrittenReadsBackToTheSameText)
{
    struct Case
    {
        const char* typed;
        const char* written;
    };
    // Empty blocks show which keys are written with defaults and which are left out: a bare
    // ActionEntitySeek writes its basis and flips but no entityName, Seek or noGravity. Keys come
    // out in the writer's order, not the typed one: destinationLayer typed before destinationMap
    // is written after it. Text values gain quotes, so statValue 2.5 becomes statValue "2.5".
    const Case cases[] = {
        {"ActionBreak { time 2.5 }", "ActionBreak\n{\n\ttime 2.5\n}\n"},
        {"ActionShakeCamera { amplificationR 2 amplificationOffset 0.5 shakeTime 1.25 frequency 30\n"
         "minRotation -1 maxRotation 3 minXY { x 2 y 3 } maxXY { x 7 y 8.5 } }",
         "ActionShakeCamera\n{\n\tamplificationR 2\n\tamplificationOffset 0.5\n\tshakeTime 1.25\n\tfrequency 30\n"
         "\tminRotation -1\n\tmaxRotation 3\n\tminXY { x 2 y 3 }\n\tmaxXY { x 7 y 8.5 }\n}\n"},
        {"ActionShakeCamera { }",
         "ActionShakeCamera\n{\n\tamplificationR 1\n\tamplificationOffset 1\n\tshakeTime 1\n\tfrequency 60\n"
         "\tminRotation 0\n\tmaxRotation 0.5\n\tminXY { x 1 y 1 }\n\tmaxXY { x 5 y 5 }\n}\n"},
        {"ActionEnableController { enable 1 }", "ActionEnableController\n{\n\tenable 1\n}\n"},
        {"ActionSetStat {\nstatType float\nstatSection \"two words\"   \nstatName  lives  // how many\nstatValue 2.5\n}",
         "ActionSetStat\n{\n\tstatType \"float\"\n\tstatSection \"two words\"\n\tstatName \"lives\"\n"
         "\tstatValue \"2.5\"\n}\n"},
        {"ActionEntityChangeVelocity { entityName hero y_component 3 }",
         "ActionEntityChangeVelocity\n{\n\tentityName hero\n\ty_component 3\n}\n"},
        {"ActionEntityChangeVelocity { x_component -0.125 y_component 1e+30 }",
         "ActionEntityChangeVelocity\n{\n\tx_component -0.125\n\ty_component 1e+30\n}\n"},
        {"ActionEntityChangeState { entityName guard state 3 isDoneWhenLeaveState 1 }",
         "ActionEntityChangeState\n{\n\tentityName guard\n\tstate 3\n\tisDoneWhenLeaveState 1\n}\n"},
        {"ActionEntityFlip { entityName guard flipX 0 }",
         "ActionEntityFlip\n{\n\tentityName guard\n\tflipX 0\n\tflipY 1\n}\n"},
        {"ActionEntitySeek { entityName hero Seek { currentTarget { x 10 y -4 } activateDistance 6 stepNumber 3 }\n"
         "destinationBasis LOCAL flipLookY 1 noGravity }",
         "ActionEntitySeek\n{\n\tentityName hero\n\tSeek\n\t{\n\t\tcurrentTarget { x 10 y -4 }\n"
         "\t\tactivateDistance 6\n\t\tstepNumber 3\n\t}\n\tdestinationBasis LOCAL\n\tflipLookX 0\n\tflipLookY 1\n"
         "\tnoGravity\n}\n"},
        {"ActionEntitySeek { }",
         "ActionEntitySeek\n{\n\tdestinationBasis WORLD\n\tflipLookX 0\n\tflipLookY 0\n}\n"},
        {"ActionChangeEntityAnimation { entityName guard animationName wave startFrame 1 endFrame 3 loops 2\n"
         "reverse 1 waitAnimationEnd 1 }",
         "ActionChangeEntityAnimation\n{\n\tentityName guard\n\tanimationName wave\n\tstartFrame 1\n\tendFrame 3\n"
         "\tloops 2\n\treverse 1\n\twaitAnimationEnd 1\n}\n"},
        {"ActionChangeEntityPosition { entityName hero destinationLayer 2 destinationMap 7\n"
         "destinationPosition { x 20 y 30.5 } destinationBasis WORLD }",
         "ActionChangeEntityPosition\n{\n\tentityName hero\n\tdestinationPosition { x 20 y 30.5 }\n"
         "\tdestinationBasis WORLD\n\tdestinationMap 7\n\tdestinationLayer 2\n}\n"},
        {"ActionChangeEntityPosition { }",
         "ActionChangeEntityPosition\n{\n\tdestinationPosition { x 0 y 0 }\n\tdestinationBasis LOCAL\n"
         "\tdestinationLayer -1\n}\n"},
        {"ActionDialog { TextBox\ntext  \"  Bonjour, pilote.  \" \niconImageName face.png\ntranslation intro 4\n"
         "customTextbox box\n}",
         "ActionDialog\n{\n\ttext \"  Bonjour, pilote.  \"\n\ticonImageName \"face.png\"\n\ttranslation intro 4\n"
         "\tcustomTextbox box\n}\n"},
        {"ActionDialog { }", "ActionDialog\n{\n\ttext \"\"\n}\n"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(writtenBlock(c.typed), c.written) << c.typed;
        // Feeding the expected text back in proves it is a fixed point: the reader accepts the
        // writer's quotes, tabs and order, and nothing drifts on a second pass.
        EXPECT_EQ(writtenBlock(c.written), c.written) << c.typed;
    }
}

TEST(ActionBlockTest, ACutsceneWritesItsActionsAndReadsBackToTheSameText)
{
    // This text goes straight to readBody, so it ends with the cutscene's own closing brace, which
    // writtenBlock would otherwise add.
    const std::string typed = "playOnce 1 ActionBreak { time 2 } ActionEnableController { enable 1 }\n"
                              "ActionEntitySeek { Seek { activateDistance 2 } }\n}\n";
    // Nesting adds one tab per level, so the keys of Seek sit three deep. Giving Seek just
    // activateDistance 2 still writes the whole block, with target 0 0 and stepNumber 5 filled in.
    const std::string expected = "Cutscene\n{\n\tplayOnce 1\n\tActionBreak\n\t{\n\t\ttime 2\n\t}\n"
                                 "\tActionEnableController\n\t{\n\t\tenable 1\n\t}\n"
                                 "\tActionEntitySeek\n\t{\n\t\tSeek\n\t\t{\n\t\t\tcurrentTarget { x 0 y 0 }\n"
                                 "\t\t\tactivateDistance 2\n\t\t\tstepNumber 5\n\t\t}\n"
                                 "\t\tdestinationBasis WORLD\n\t\tflipLookX 0\n\t\tflipLookY 0\n\t}\n}\n";
    std::unique_ptr<Cutscene> cutscene = readBody(typed);
    EXPECT_EQ(written(*cutscene), expected);

    // Read back from after its header and "{".
    std::unique_ptr<Cutscene> again = readBody(expected.substr(std::string("Cutscene\n{\n").size()));
    EXPECT_EQ(written(*again), expected);
}

TEST(ActionBlockTest, TextValuesTakeTheRestOfTheLineOrWhatTheQuotesHold)
{
    struct Case
    {
        const char* line;
        const char* text;
    };
    // The comment is cut first, then quotes are looked for. With two or more, the text lies
    // between the first and the last, so say "hi" now " gives hi" now with its trailing space. A
    // lone quote gives empty text, which is also why "quoted // not kept" ends up empty: the cut
    // removes its closing quote. Without quotes, both ends are trimmed, a carriage return
    // included, and inner spaces stay.
    const Case cases[] = {
        {" lives\n", "lives"},
        {"   a  b   \n", "a  b"},
        {" \"two words\" and more\n", "two words"},
        {" \" padded \"\n", " padded "},
        {" say \"hi\" now \"\n", "hi\" now "},
        {" \"one quote\n", ""},
        {" cut // a comment\n", "cut"},
        {" \"quoted // not kept\"\n", ""},
        {"\n", ""},
        {"", ""},
        {" crlf\r\n", "crlf"},
    };
    for (const Case& c : cases)
    {
        std::istringstream stream(c.line);
        // A non-empty start value makes the empty cases meaningful: they pass when readTextLine
        // clears the string, not when it leaves it alone.
        std::string text = "before";
        mivom::readTextLine(stream, text);
        EXPECT_EQ(text, c.text) << '[' << c.line << ']';
    }
}

TEST(ActionBlockTest, KeysReadTheirValuesAsEachActionSays)
{
    mivom::ActionEntityFlip* flip = nullptr;
    auto keep = readOne("ActionEntityFlip { flipX 0 }", flip);
    ASSERT_NE(flip, nullptr);
    EXPECT_FALSE(flip->getFlipX());
    EXPECT_TRUE(flip->getFlipY()) << "a flip left out stays on";
    // readOne sets flip to the new action before the assignment to keep lets go of the previous
    // cutscene. Pointers from earlier reads should not be used past such a line.
    keep = readOne("ActionEntityFlip { flipX yes flipY 1 }", flip);
    EXPECT_FALSE(flip->getFlipX()) << "only 1 is true";

    mivom::ActionEntitySeek* seek = nullptr;
    // SIDEWAYS is not a known basis, and the result is WORLD, the same as for an empty block.
    keep = readOne("ActionEntitySeek { noGravity 0 destinationBasis SIDEWAYS Seek { } Seek { stepNumber 9 } }", seek);
    ASSERT_NE(seek, nullptr);
    EXPECT_EQ(written(*seek), "ActionEntitySeek\n{\n\tSeek\n\t{\n\t\tcurrentTarget { x 0 y 0 }\n"
                              "\t\tactivateDistance 1\n\t\tstepNumber 9\n\t}\n\tdestinationBasis WORLD\n"
                              "\tflipLookX 0\n\tflipLookY 0\n\tnoGravity\n}\n")
        << "the key alone sets noGravity, the 0 is skipped; the second Seek replaces the first";

    mivom::ActionEnableController* controller = nullptr;
    keep = readOne("ActionEnableController { enable yes }", controller);
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(controller->isEnabling());

    struct Layer
    {
        const char* block;
        bool hasMap;
        int layer;
    };
    // A map without a layer means layer 0, while neither key gives -1. The first two rows differ
    // just in key order: reading destinationMap after destinationLayer 2 must not reset the layer
    // to 0.
    const Layer layers[] = {
        {"ActionChangeEntityPosition { destinationLayer 2 destinationMap 7 }", true, 2},
        {"ActionChangeEntityPosition { destinationMap 7 destinationLayer 2 }", true, 2},
        {"ActionChangeEntityPosition { destinationMap 7 }", true, 0},
        {"ActionChangeEntityPosition { destinationLayer 3 }", false, 3},
        {"ActionChangeEntityPosition { }", false, -1},
    };
    for (const Layer& l : layers)
    {
        mivom::ActionChangeEntityPosition* position = nullptr;
        keep = readOne(l.block, position);
        ASSERT_NE(position, nullptr) << l.block;
        EXPECT_EQ(position->getHasDestinationMap(), l.hasMap) << l.block;
        EXPECT_EQ(position->getDestinationLayer(), l.layer) << l.block;
    }

    // A value that is no number leaves the field as it was.
    mivom::ActionShakeCamera* shake = nullptr;
    // The words that fail to parse must not stop the block either: minXY comes after both and is
    // still read. Its x becomes 4, while the y that was not given keeps its default of 1.
    keep = readOne("ActionShakeCamera { frequency often shakeTime long minXY { x 4 } }", shake);
    ASSERT_NE(shake, nullptr);
    EXPECT_EQ(shake->getShake().frequency, 60);
    EXPECT_EQ(shake->getShake().shakeTime, 1.f);
    EXPECT_EQ(shake->getShake().minXY.getX(), 4.f);
    EXPECT_EQ(shake->getShake().minXY.getY(), 1.f);

    mivom::ActionDialog* dialog = nullptr;
    // One key takes two values here, a table name and then a number, and the number may be
    // negative.
    keep = readOne("ActionDialog { translation intro -1 }", dialog);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getTranslationTable(), "intro");
    EXPECT_EQ(dialog->getTranslationId(), -1);
}
