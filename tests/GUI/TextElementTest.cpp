/*
 * Checks how a text element turns a string into lines: where it breaks and wraps them, which
 * character size it picks, where it puts them and how another element clips them. Most tests place
 * an element on the fixture's 1024-pixel sheet, set its options, call setText to lay the text out
 * and then compare the resulting lines. Positions and clip rectangles are read only after the
 * sheet has been drawn. The last two tests cover the text elements that a textbox and a button
 * build for themselves.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Window/Context.hpp>

#include "GUI/Button.h"
#include "GUI/GUISheet.h"
#include "GUI/GUITestSupport.h"
#include "GUI/TextElement.h"
#include "GUI/Textbox.h"
#include "Graphics/Text.h"
#include "support/Display.h"

using mivom::TextElement;
using mivop::Vector2;

namespace
{
    // Adds to the shared sheet fixture what text tests need: placing elements by pixel sizes,
    // reading their lines back and measuring strings, so that expected widths follow the font
    // instead of being fixed numbers.
    class TextElementTest : public testing_support::SheetTest
    {
    protected:
        /// A text element of that size in pixels at (x, y), added to the sheet.
        TextElement* place(float width, float height, float x = 0.f, float y = 0.f)
        {
            // The child count makes the name differ from those already on the sheet: text0, then
            // text1 for a second element placed before the children are cleared.
            TextElement* text = new TextElement("text" + std::to_string(sheet->getChildCount()), 0,
                                                Vector2<float>(of(width), of(height)), Vector2<float>(of(x), of(y)));
            sheet->addChild(text);
            return text;
        }

        // The shown lines as UTF-8, so that they compare byte for byte with the literals of the
        // tests, accents included.
        static std::vector<std::string> linesOf(const TextElement& text)
        {
            std::vector<std::string> shown;
            for (const auto& line : text.getLines())
                shown.push_back(line.second->getUtf8String());
            return shown;
        }

        /// The width of the text laid out at that character size with the default font.
        static float widthOf(const std::string& string, unsigned size)
        {
            mivom::Text text(string);
            text.setCharacterSize(size);
            // The index one past the last character gives the place where the next one would
            // start. With the text at the origin, that is its full advance, trailing blanks
            // included, which the drawn bounds would leave out.
            return text.findCharacterPos(text.getString().getSize()).x;
        }

        /// Draws the sheet into a window-sized image.
        void drawSheet()
        {
            sf::RenderTexture target;
            target.create(1024, 1024);
            // The image is dropped unread. The draw matters for what it leaves on the lines, which
            // the tests inspect afterwards.
            target.draw(*sheet);
        }
    };
}

TEST_F(TextElementTest, SplitsAtLineBreaksUpToTheMostLines)
{
    struct Case
    {
        const char* text;
        unsigned maxLines;
        std::vector<std::string> lines;
    };
    // Lines past the limit are dropped, and a limit of 0 still gives one line. A break at the very
    // end adds no line, while an empty line between two breaks is kept.
    const Case cases[] = {
        {"a\nb\nc", 2, {"a", "b"}},
        {"a\nb\nc", 5, {"a", "b", "c"}},
        {"a\n", 5, {"a"}},
        {"a\n\nb", 5, {"a", "", "b"}},
        {"no break", 5, {"no break"}},
        {"a\nb", 0, {"a"}},
        {"déjà\nvu", 5, {"déjà", "vu"}},
    };
    for (const Case& c : cases)
    {
        // Far wider than these strings, so that only the line breaks split them and not the
        // wrapping.
        TextElement* text = place(1000.f, 500.f);
        text->setMaxLines(c.maxLines);
        EXPECT_TRUE(text->setText(c.text));
        EXPECT_EQ(linesOf(*text), c.lines) << c.text << " in " << c.maxLines;
        sheet->clearChildren();
    }
}

TEST_F(TextElementTest, CharacterSizeIsTheEvenPartOfTheLineBand)
{
    struct Case
    {
        float height, pitch, factor;
        unsigned size;
    };
    // The size is height x pitch x factor, cut down to an even number: 110 x 0.2 x 0.8 = 17.6
    // gives 16, and 120 x 0.2 x 0.8 = 19.2 gives 18. A height of 3 gives 0.48 and so size 0, yet
    // setText still succeeds and makes the line.
    const Case cases[] = {
        {100.f, 0.2f, 0.8f, 16},
        {110.f, 0.2f, 0.8f, 16},
        {120.f, 0.2f, 0.8f, 18},
        {50.f, 0.8f, 0.8f, 32},
        {3.f, 0.2f, 0.8f, 0},
    };
    for (const Case& c : cases)
    {
        TextElement* text = place(800.f, c.height);
        text->setLinePitch(c.pitch);
        text->setCharacterFactor(c.factor);
        ASSERT_TRUE(text->setText("x"));
        EXPECT_EQ(text->getLines().at(0)->getCharacterSize(), c.size) << c.height;
        sheet->clearChildren();
    }
}

TEST_F(TextElementTest, WrapsAtTheLastFittingBlankWhileThereIsRoomForALine)
{
    // A 100-pixel-high element: characters of 16 pixels.
    const float oneWord = std::max(widthOf("aa", 16), std::max(widthOf("bb", 16), widthOf("cc", 16))) + 1.f;
    // One pixel more than the words need, so that no expected fit lies exactly on the limit.
    const float twoWords = widthOf("aa bb", 16) + 1.f;
    // The table relies on two words being too wide for the narrow element. With a font where they
    // fitted, its narrow cases would mean nothing.
    ASSERT_GT(widthOf("aa bb", 16), oneWord);
    struct Case
    {
        const char* text;
        float width;
        unsigned maxLines;
        std::vector<std::string> lines;
    };
    // A wrap drops the blank it breaks at. Once the limit is reached the rest stays on the last
    // line, even if it overruns, and a word without blanks is never cut. In the last case "dd"
    // already claims one of the three lines, so the text before the break gets only two: "aa" and
    // "bb cc ". The trailing blanks belong to the expected result.
    const Case cases[] = {
        {"aa bb cc", twoWords, 5, {"aa bb", "cc "}},
        {"aa bb cc", oneWord, 5, {"aa", "bb", "cc"}},
        {"aa bb cc", oneWord, 2, {"aa", "bb cc "}},
        {"aa bb cc", twoWords, 1, {"aa bb cc"}},
        {"aabbccaabbcc", oneWord, 5, {"aabbccaabbcc"}},
        {"aa bb cc\ndd", oneWord, 3, {"aa", "bb cc ", "dd"}},
    };
    for (const Case& c : cases)
    {
        TextElement* text = place(c.width, 100.f);
        text->setMaxLines(c.maxLines);
        ASSERT_TRUE(text->setText(c.text));
        EXPECT_EQ(linesOf(*text), c.lines) << c.text << " in " << c.width << " pixels, " << c.maxLines << " lines";
        sheet->clearChildren();
    }
}

TEST_F(TextElementTest, TextIsKeptWhenThereIsNothingToLayOut)
{
    // This constructor takes the text itself but lays nothing out. Without a parent, setText is
    // refused and the earlier text stays.
    TextElement loose("kept", "loose", 0, Vector2<float>(1.f, 1.f), Vector2<float>());
    EXPECT_EQ(loose.getText(), "kept");
    EXPECT_EQ(loose.getCharacterFactor(), 0.5f);
    EXPECT_FALSE(loose.setText("other")) << "no parent";
    EXPECT_EQ(loose.getText(), "kept");
    EXPECT_TRUE(loose.getLines().empty());

    TextElement* text = place(800.f, 100.f);
    ASSERT_TRUE(text->setText("first"));
    // A refused setText still removes the lines, but the stored text survives, which is why
    // updateTransform can bring "first" back.
    EXPECT_FALSE(text->setText(""));
    EXPECT_TRUE(text->getLines().empty());
    EXPECT_EQ(text->getText(), "first");
    text->updateTransform();
    EXPECT_EQ(linesOf(*text), std::vector<std::string>{"first"}) << "the next layout shows it again";

    // No setText is needed after a resize. With the default pitch and factor the size doubles
    // along with the height: 200 x 0.2 x 0.8 = 32.
    text->setRelativeSize(Vector2<float>(of(800.f), of(200.f)));
    EXPECT_EQ(text->getLines().at(0)->getCharacterSize(), 32u) << "a resize lays the text out again";
}

TEST_F(TextElementTest, LinesSitInTheirBandsAndCentreByTheAlignment)
{
    struct Case
    {
        int horizontal, vertical;
    };
    const Case cases[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (const Case& c : cases)
    {
        // The offset (10, 20) appears in none of the expected positions, because lines are placed
        // relative to their element.
        TextElement* text = place(400.f, 100.f, 10.f, 20.f);
        text->setAlignment(c.horizontal, c.vertical);
        text->setColor(mivom::Color(10, 20, 30, 255));
        ASSERT_TRUE(text->setText("one\ntwo"));
        drawSheet();
        for (const auto& entry : text->getLines())
        {
            const mivom::Text& line = *entry.second;
            const sf::FloatRect bounds = line.getLocalBounds();
            const float k = static_cast<float>(entry.first);
            // Two lines in 100 pixels: the block starts 30 pixels down when centred.
            const float x = c.horizontal == 1 ? 200.f - bounds.width / 2.f : 0.f;
            // Each line has a band of 20 pixels, a fifth of the height. Two bands take 40 of the
            // 100 pixels, which leaves 30 above when centred, and each line is then centred in its
            // own band: the second one around 30 + 20 + 10 = 60.
            const float y = c.vertical == 1 ? 30.f + 20.f * k + 10.f - bounds.height / 2.f : 20.f * k;
            EXPECT_FLOAT_EQ(line.getPosition().x, x) << c.horizontal << c.vertical << " line " << k;
            EXPECT_FLOAT_EQ(line.getPosition().y, y) << c.horizontal << c.vertical << " line " << k;
            EXPECT_EQ(line.getFillColor(), sf::Color(10, 20, 30));
        }
        sheet->clearChildren();
    }
}

TEST_F(TextElementTest, ClipElementCutsTheLinesToItsVerticalExtent)
{
    struct Case
    {
        const char* what;
        float clipY, clipHeight;
        bool clipped;
        // The part of the text element that stays visible, in sheet pixels. A clip from 150 to 250
        // leaves 200 to 250 of the text, hence a height of 50.
        sf::FloatRect rect;
    };
    // The text element spans (100, 200) to (500, 300).
    const Case cases[] = {
        {"ends inside", 150.f, 100.f, true, sf::FloatRect(100.f, 200.f, 400.f, 50.f)},
        {"starts inside", 240.f, 500.f, true, sf::FloatRect(100.f, 240.f, 400.f, 60.f)},
        {"covers it", 150.f, 400.f, false, sf::FloatRect()},
    };
    for (const Case& c : cases)
    {
        TextElement* text = place(400.f, 100.f, 100.f, 200.f);
        // The clip element spans 0 to 10 across and so never overlaps the text, which starts at
        // 100. The full width of 400 in the expected rectangles shows that only its vertical
        // extent counts.
        TextElement* clip = place(10.f, c.clipHeight, 0.f, c.clipY);
        text->setClipElement(clip);
        ASSERT_TRUE(text->setText("clipped"));
        drawSheet();
        const sf::FloatRect* rect = text->getLines().at(0)->getClipRect();
        // A text that is wholly covered has no rectangle at all, so the pointer has to be checked
        // before it is read.
        ASSERT_EQ(rect != nullptr, c.clipped) << c.what;
        if (rect)
        {
            EXPECT_EQ(*rect, c.rect) << c.what;
        }
        sheet->clearChildren();
    }
}

TEST_F(TextElementTest, TextboxRebuildsItsTextAndIconInThePlacesTheyFreed)
{
    testing_support::addSolidImage("face.png", 4, 4, sf::Color::Yellow);
    mivom::Textbox* box = new mivom::Textbox("box", 9, Vector2<float>(0.5f, 0.25f), Vector2<float>(0.1f, 0.1f));
    sheet->addChild(box);
    // Before buildText the box has no text element, and setting a text must simply do nothing.
    box->setText("nothing to show it in");
    EXPECT_FALSE(box->isAutoSize() || box->isAutoPosition());

    TextElement* first = box->buildText(Vector2<float>(0.7f, 0.8f), Vector2<float>(0.25f, 0.1f));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getName(), "box/text");
    EXPECT_EQ(first->getId(), 1);
    mivom::Button* icon = box->buildIcon("face.png", Vector2<float>(0.2f, 0.8f), Vector2<float>(0.025f, 0.1f));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getName(), "box\\Icon");
    EXPECT_EQ(icon->getId(), INT_MAX);
    EXPECT_NE(icon->getBackground(), nullptr);
    EXPECT_EQ(box->buildIcon("", Vector2<float>(0.2f, 0.8f), Vector2<float>())->getBackground(), nullptr);

    // Building again replaces the earlier text element instead of adding one: the new one takes
    // over child id 0, and the count stays at two, the text and the icon.
    TextElement* second = box->buildText(Vector2<float>(0.7f, 0.8f), Vector2<float>(0.25f, 0.1f));
    EXPECT_EQ(second->getChildId(), 0) << "the id the first one freed";
    EXPECT_EQ(box->getChildCount(), 2u);
    box->setText("hello");
    box->setTextColor(mivom::Color(1, 2, 3, 255));
    EXPECT_EQ(linesOf(*second), std::vector<std::string>{"hello"});
    EXPECT_EQ(second->getColor(), sf::Color(1, 2, 3));

    box->removeIcon();
    EXPECT_EQ(box->getIcon(), nullptr);
    EXPECT_EQ(box->getChildCount(), 1u);
    // Clearing the children must also make the box forget its text element, or the setText below
    // would reach one that is gone.
    box->clearChildren();
    EXPECT_EQ(box->getText(), nullptr);
    box->setText("forgotten safely");
}

TEST_F(TextElementTest, ButtonLabelIsOneCentredLineFillingTheButton)
{
    // A quarter by an eighth of the 1024-pixel sheet: 256 x 128 pixels.
    mivom::Button* button = new mivom::Button("ok", 2, Vector2<float>(0.25f, 0.125f), Vector2<float>());
    sheet->addChild(button);
    TextElement* label = button->addLabel("Valider", mivom::Color(255, 0, 0, 255), "label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getName(), "ok/label");
    EXPECT_EQ(label->getId(), INT_MAX);
    EXPECT_EQ(label->getMaxLines(), 1u);
    EXPECT_EQ(label->getAlignment(), mivop::Vector2<int>(1, 0));
    EXPECT_FLOAT_EQ(label->getAbsoluteSize().getX(), 256.f);
    EXPECT_EQ(linesOf(*label), std::vector<std::string>{"Valider"});
    // 128 pixels high: 0.8 x 128 x 0.8 = 81.92, made even.
    EXPECT_EQ(label->getLines().at(0)->getCharacterSize(), 80u);
    // The label's name is built from the button's, so a second "label" would be "ok/label" again.
    // The call returns null instead of replacing the first one.
    EXPECT_EQ(button->addLabel("again", mivom::Color(), "label"), nullptr) << "the name is taken";
}
