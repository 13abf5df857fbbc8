/*
 * Builds small trees of GUI elements and checks their layout, visibility, naming, options, copying
 * and backgrounds. Most tests hang elements under a 1600 x 900 sheet, which owns what addChild()
 * accepts and deletes it in clearChildren() or deleteChild(). Sizes and positions are fractions of
 * the parent, turned into pixels through the letterbox scale and offset. Automatic layout is off
 * on the sheet unless a test turns it on, since it would overwrite the given fractions. The
 * drawing test reads a shared list of names that its elements fill, and the option tests read a
 * shared count of deletions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <SFML/Window/Context.hpp>

#include "GUI/Border.h"
#include "GUI/Button.h"
#include "GUI/GUIContainer.h"
#include "GUI/GUIManager.h"
#include "GUI/GUISheet.h"
#include "GUI/TextElement.h"
#include "GUI/GUITestSupport.h"
#include "Graphics/Sprite.h"
#include "support/CaptureReports.h"
#include "support/Display.h"

using mivom::GUIContainer;
using mivom::GUIElement;
using mivom::GUISheet;
using mivop::Vector2;

namespace
{
    // Shared by all leaves and boxes, so it has to be emptied before a drawing whose order is to
    // be checked.
    std::vector<std::string> drawn;

    /// An element that notes its name when it is drawn.
    class Leaf : public GUIElement
    {
    public:
        Leaf(const std::string& name, Vector2<float> size = Vector2<float>(0.5f, 0.5f),
             Vector2<float> position = Vector2<float>(0.f, 0.f))
            : GUIElement(name, 7, size, position)
        {
        }
        std::string getTypeName() const override { return "Leaf"; }

    protected:
        void draw(sf::RenderTarget& target, sf::RenderStates states) const override
        {
            // Noted before the base class draws, and the same in Box. A container's name therefore
            // comes before the names of its children, which GUIContainer::draw() reaches
            // afterwards.
            drawn.push_back(getName());
            GUIElement::draw(target, states);
        }
    };

    /// A container that notes its name when it is drawn.
    class Box : public GUIContainer
    {
    public:
        Box(const std::string& name, Vector2<float> size = Vector2<float>(1.f, 1.f),
            Vector2<float> position = Vector2<float>(0.f, 0.f))
            : GUIContainer(name, 3, size, position)
        {
        }
        std::string getTypeName() const override { return "Box"; }

    protected:
        void draw(sf::RenderTarget& target, sf::RenderStates states) const override
        {
            drawn.push_back(getName());
            GUIContainer::draw(target, states);
        }
    };

    /// An option that counts how many of its kind were deleted.
    class CountedOption : public mivom::GUIOption
    {
    public:
        // Also runs for the two throwing options below: their CountedOption part is complete when
        // their own constructor throws, so it is destroyed and counted.
        ~CountedOption() override { ++deleted; }
        std::string getName() const override { return "counted"; }
        void draw(sf::RenderTarget&, const GUIElement&, sf::RenderStates) override {}
        // A clone is a separate object that adds to the count when it is deleted, which lets the
        // copy test tell owned options from shared ones.
        CountedOption* clone() const override { return new CountedOption(); }
        static int deleted;
    };
    // Lives across tests, so a test that reads it sets it to 0 first.
    int CountedOption::deleted = 0;

    // Fails with a standard exception, whose message is expected in the report.
    class ThrowingOption : public CountedOption
    {
    public:
        ThrowingOption() { throw std::runtime_error("no room"); }
    };

    // Throws an int, which no handler for std::exception catches, so it needs the catch-all branch
    // and has no message to print.
    class StrangeOption : public CountedOption
    {
    public:
        StrangeOption() { throw 42; }
    };

    class GUIElementTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            drawn.clear();
            manualLayout(sheet);
        }

        void TearDown() override { testing_support::killGUISingletons(); }

        // The switches belong to a single container and do not reach down: a nested container with
        // hand-placed children needs its own call.
        static void manualLayout(GUIContainer& container)
        {
            container.setAutoSize(false);
            container.setAutoPosition(false);
        }

        GUISheet sheet{"sheet", 0, mivop::Vector2<int>(1600, 900), Vector2<float>(0.f, 0.f)};
    };

    // EXPECT_FLOAT_EQ allows a few units in the last place, enough for products of fractions such
    // as 1 / 3 and the letterbox scale.
    void expectVector(const Vector2<float>& actual, float x, float y, const std::string& what)
    {
        EXPECT_FLOAT_EQ(actual.getX(), x) << what;
        EXPECT_FLOAT_EQ(actual.getY(), y) << what;
    }
}

TEST_F(GUIElementTest, SheetCoversTheLetterboxAndChildrenTakeFractionsOfTheirParent)
{
    struct Case
    {
        // The scale is the smaller of 1920 / width and 1080 / height, and the bands share what is
        // left. For 1920 x 2160 that is min(1, 0.5) = 0.5: the picture is 960 wide and starts at
        // (1920 - 960) / 2 = 480.
        unsigned logicalWidth, logicalHeight;
        float offsetX, offsetY, scale;
    };
    // The default window is 1920 x 1080.
    const Case cases[] = {
        {3840, 2160, 0.f, 0.f, 0.5f},
        {1920, 2160, 480.f, 0.f, 0.5f},
        {1920, 1080, 0.f, 0.f, 1.f},
    };
    // The tree is built once and kept for all cases, so each pass also shows that nothing of the
    // previous scale remains.
    Box* panel = new Box("panel", Vector2<float>(0.5f, 0.25f), Vector2<float>(0.1f, 0.2f));
    manualLayout(*panel);
    Leaf* leaf = new Leaf("leaf", Vector2<float>(0.5f, 0.5f), Vector2<float>(0.5f, 0.5f));
    ASSERT_TRUE(sheet.addChild(panel));
    ASSERT_TRUE(panel->addChild(leaf));
    for (const Case& c : cases)
    {
        testing_support::useResolution(c.logicalWidth, c.logicalHeight);
        // This sheet is not the GUI manager's root, so it is told to lay itself out after the
        // resolution changes.
        sheet.updateTransform();
        const std::string at = std::to_string(c.logicalWidth) + "x" + std::to_string(c.logicalHeight);
        const float s = c.scale;
        expectVector(sheet.getAbsoluteSize(), 1600.f * s, 900.f * s, "sheet size " + at);
        expectVector(sheet.getAbsolutePosition(), c.offsetX, c.offsetY, "sheet position " + at);
        expectVector(panel->getAbsoluteSize(), 800.f * s, 225.f * s, "panel size " + at);
        // 0.1 * 1600 = 160 and 0.2 * 900 = 180. The letterbox offset enters the absolute position
        // only; the local one below leaves it out.
        expectVector(panel->getAbsolutePosition(), c.offsetX + 160.f * s, c.offsetY + 180.f * s, "panel " + at);
        expectVector(panel->getLocalPosition(), 160.f * s, 180.f * s, "panel local " + at);
        EXPECT_FLOAT_EQ(panel->getPosition().x, 160.f * s) << "drawn where it lies in its parent";
        expectVector(leaf->getAbsoluteSize(), 400.f * s, 112.5f * s, "leaf size " + at);
        // The leaf's fractions refer to the panel, not the sheet: 160 + 0.5 * 800 = 560 and 180 +
        // 0.5 * 225 = 292.5.
        expectVector(leaf->getAbsolutePosition(), c.offsetX + 560.f * s, c.offsetY + 292.5f * s, "leaf " + at);
    }
}

TEST_F(GUIElementTest, TheManagersRootFollowsLetterboxChanges)
{
    REQUIRE_DISPLAY();
    // Set before the root is fetched, because the root's pixel size is expected to match the
    // logical resolution.
    testing_support::useResolution(1920, 1080);
    GUISheet* root = mivom::GUIManager::getInstance()->getRoot();
    EXPECT_EQ(root->getPixelSize(), mivop::Vector2<int>(1920, 1080));
    EXPECT_FALSE(root->isAutoSize());
    EXPECT_FALSE(root->isAutoPosition());
    Leaf* leaf = new Leaf("leaf", Vector2<float>(0.5f, 0.5f), Vector2<float>(0.25f, 0.5f));
    root->addChild(leaf);
    // 0.25 * 1920 = 480 at scale 1.
    EXPECT_FLOAT_EQ(leaf->getPosition().x, 480.f);

    // The letterbox changes to half the scale with bands of 270 pixels above and below:
    // the SFML manager has the GUI lay itself out again.
    testing_support::useResolution(3840, 1080);
    EXPECT_FLOAT_EQ(leaf->getPosition().x, 240.f);
    EXPECT_FLOAT_EQ(leaf->getPosition().y, 270.f);
    // Locally 0.5 * 1080 * 0.5 = 270. The picture is 540 high in a window of 1080, so the upper
    // band adds another 270.
    expectVector(leaf->getAbsolutePosition(), 240.f, 270.f + 270.f, "below the upper band");
}

TEST_F(GUIElementTest, VisibilityAndEnablingResolveToTheNearestSetValue)
{
    struct Case
    {
        // 0 is no, 1 is yes and 2 asks the parent.
        int element, parent, grandparent;
        bool resolved;
    };
    // In {2, 2, 1} the question passes through the parent to the grandparent and comes back true.
    // In {2, 0, 1} it stops at the parent's 0, and in {0, 1, 1} it never leaves the element.
    const Case cases[] = {
        {1, 0, 0, true},  {0, 1, 1, false}, {2, 1, 0, true},  {2, 0, 1, false},
        {2, 2, 1, true},  {7, 2, 0, false}, {-1, 2, 2, false},
    };
    for (const Case& c : cases)
    {
        // On the stack, and it deletes the parent and element below it at the end of each pass.
        Box grandparent("grandparent");
        Box* parent = new Box("parent");
        Leaf* element = new Leaf("element");
        grandparent.addChild(parent);
        parent->addChild(element);
        grandparent.setVisible(c.grandparent);
        parent->setVisible(c.parent);
        element->setVisible(c.element);
        grandparent.setEnabled(c.grandparent);
        parent->setEnabled(c.parent);
        element->setEnabled(c.element);
        EXPECT_EQ(element->isVisible(), c.resolved) << c.element << " " << c.parent << " " << c.grandparent;
        EXPECT_EQ(element->isEnabled(), c.resolved) << c.element << " " << c.parent << " " << c.grandparent;
        // The stored number is kept as given, even 7 or -1; only the resolved answer is a bool.
        EXPECT_EQ(element->getVisibleValue(), c.element);
    }
    EXPECT_FALSE(Leaf("alone").isVisible()) << "inheriting with nobody to inherit from";
}

TEST_F(GUIElementTest, DrawingLeavesOutHiddenElementsAndInheritorsOfHiddenParents)
{
    struct Case
    {
        // In {2, 0, 1} the outer box is drawn and skips the inner one, so the leaf's own 1 is
        // never asked. In {1, 1, 0} both boxes are drawn and only the leaf is left out.
        int outer, inner, leaf;
        std::vector<std::string> drawn;
    };
    // The sheet is visible. A hidden container is not drawn by its parent, so nothing in
    // it is, whatever its children say.
    const Case cases[] = {
        {1, 2, 1, {"outer", "inner", "leaf"}},
        {2, 2, 2, {"outer", "inner", "leaf"}},
        {0, 2, 1, {}},
        {2, 0, 1, {"outer"}},
        {1, 1, 0, {"outer", "inner"}},
    };
    for (const Case& c : cases)
    {
        Box* outer = new Box("outer");
        Box* inner = new Box("inner");
        Leaf* leaf = new Leaf("leaf");
        sheet.addChild(outer);
        outer->addChild(inner);
        inner->addChild(leaf);
        outer->setVisible(c.outer);
        inner->setVisible(c.inner);
        leaf->setVisible(c.leaf);
        drawn.clear();
        testing_support::NullTarget target;
        target.draw(sheet);
        EXPECT_EQ(drawn, c.drawn) << c.outer << " " << c.inner << " " << c.leaf;
        // The sheet refuses a name that is taken, so these elements must go before the next case
        // adds new ones called the same.
        sheet.clearChildren();
    }
}

TEST_F(GUIElementTest, ChildrenTakeTheSmallestFreeIdAndUniqueNames)
{
    Leaf* a = new Leaf("a");
    Leaf* b = new Leaf("b");
    Leaf* c = new Leaf("c");
    ASSERT_TRUE(sheet.addChild(a) && sheet.addChild(b) && sheet.addChild(c));
    EXPECT_EQ(b->getChildId(), 1);
    EXPECT_EQ(b->getParent(), &sheet);

    // removeChild() hands the element back to the caller, so the smart pointer deletes it at the
    // end of the test.
    std::unique_ptr<GUIElement> removed(sheet.removeChild(1));
    EXPECT_EQ(removed.get(), b);
    EXPECT_EQ(b->getParent(), nullptr);
    EXPECT_EQ(b->getChildId(), 1) << "the id it had stays";
    EXPECT_EQ(sheet.removeChild(1), nullptr);
    EXPECT_EQ(sheet.findByName("b"), nullptr);

    Leaf* d = new Leaf("d");
    ASSERT_TRUE(sheet.addChild(d));
    // Ids 0 and 2 are in use, so the gap at 1 is filled before 3 is given out.
    EXPECT_EQ(d->getChildId(), 1);

    // On the stack on purpose: had the sheet accepted it, the sheet would later delete an object
    // that was never allocated with new.
    Leaf twin("a");
    EXPECT_FALSE(sheet.addChild(&twin)) << "the name is taken: the element stays the caller's";
    EXPECT_EQ(twin.getParent(), nullptr);
    EXPECT_EQ(sheet.getChildCount(), 3u);

    sheet.deleteChild(0);
    // No child has the id 9, so this call changes nothing and the count only drops from 3 to 2.
    sheet.deleteChild(9);
    EXPECT_EQ(sheet.getChild(0), nullptr);
    EXPECT_EQ(sheet.getChildCount(), 2u);
    sheet.clearChildren();
    EXPECT_EQ(sheet.getChildCount(), 0u);
    EXPECT_EQ(sheet.findByName("c"), nullptr);
}

TEST_F(GUIElementTest, FindByNameLooksIntoContainersInNameOrder)
{
    Box* zeta = new Box("zeta");
    Box* alpha = new Box("alpha");
    sheet.addChild(zeta);
    sheet.addChild(alpha);
    // Names need to be unique within one container only, so both boxes accept a "target".
    Leaf* deepInZeta = new Leaf("target");
    Leaf* deepInAlpha = new Leaf("target");
    zeta->addChild(deepInZeta);
    alpha->addChild(deepInAlpha);
    EXPECT_EQ(sheet.findByName("target"), deepInAlpha) << "alpha comes first by name, though added last";
    EXPECT_EQ(sheet.findByName("zeta"), zeta);
    EXPECT_EQ(sheet.findByName("nobody"), nullptr);
}

TEST_F(GUIElementTest, AutomaticLayoutAsksTheKindOfChildAndParent)
{
    struct Case
    {
        const char* what;
        std::function<GUIContainer*()> makeParent;
        std::function<GUIElement*(int)> makeChild;
        Vector2<float> size[3];
        Vector2<float> position[3];
    };
    // The texts start with a size of zero, so the fractions found later can only come from the
    // automatic layout.
    auto text = [](int i) { return new mivom::TextElement("t" + std::to_string(i), 0, Vector2<float>(), Vector2<float>()); };
    auto leaf = [](int i) { return new Leaf("l" + std::to_string(i)); };
    // The box gives each of its three texts a third of the width and moves them along by i / 3.
    // The button gives its children a third of the height but leaves all of them at (0, 0).
    const Case cases[] = {
        {"texts side by side", [] { return new Box("row"); }, text,
         {Vector2<float>(1.f / 3, 1.f), Vector2<float>(1.f / 3, 1.f), Vector2<float>(1.f / 3, 1.f)},
         {Vector2<float>(0.f, 0.f), Vector2<float>(1.f / 3, 0.f), Vector2<float>(2.f / 3, 0.f)}},
        {"plain children of a button take the button's answer",
         [] { return new mivom::Button("column", 0, Vector2<float>(1.f, 1.f), Vector2<float>()); }, leaf,
         {Vector2<float>(1.f, 1.f / 3), Vector2<float>(1.f, 1.f / 3), Vector2<float>(1.f, 1.f / 3)},
         {Vector2<float>(0.f, 0.f), Vector2<float>(0.f, 0.f), Vector2<float>(0.f, 0.f)}},
    };
    // Texts measure their glyphs, which live in textures.
    REQUIRE_DISPLAY();
    std::unique_ptr<sf::Context> gl(new sf::Context());
    testing_support::useResolution(1920, 1080);
    for (const Case& c : cases)
    {
        GUIContainer* parent = c.makeParent();
        // Only the sheet has its layout switched off; the new parent keeps the automatic layout
        // that is tested here.
        sheet.addChild(parent);
        std::vector<GUIElement*> children;
        for (int i = 0; i < 3; ++i)
        {
            children.push_back(c.makeChild(i));
            parent->addChild(children.back());
        }
        // A separate loop, because the shares depend on the number of children: the first child
        // gets its final 1 / 3 when the third one is added.
        for (int i = 0; i < 3; ++i)
        {
            expectVector(children[i]->getRelativeSize(), c.size[i].getX(), c.size[i].getY(), c.what);
            expectVector(children[i]->getRelativePosition(), c.position[i].getX(), c.position[i].getY(), c.what);
        }
        sheet.clearChildren();
    }

    // At the top of a tree: (1, 1) and (childId, childId) over the square root of n.
    Leaf top("top");
    // With n = 4 the root is 2, so the size is 1 / 2 = 0.5 and the position of child 2 is 2 / 2 =
    // 1.
    top.setChildId(2);
    expectVector(top.computeAutoSize(4), 0.5f, 0.5f, "top size");
    expectVector(top.computeAutoPosition(4), 1.f, 1.f, "top position");
}

TEST_F(GUIElementTest, InsertChildTakesTheNearestChildToTheRightAndTheNearestBelow)
{
    sheet.addChild(new Leaf("far right", Vector2<float>(0.1f, 0.1f), Vector2<float>(0.8f, 0.0f)));
    sheet.addChild(new Leaf("right", Vector2<float>(0.1f, 0.1f), Vector2<float>(0.5f, 0.0f)));
    sheet.addChild(new Leaf("below", Vector2<float>(0.1f, 0.1f), Vector2<float>(0.0f, 0.3f)));
    sheet.addChild(new Leaf("further below", Vector2<float>(0.1f, 0.1f), Vector2<float>(0.0f, 0.6f)));

    // Placed at (0.2, 0.1). To the right lie 0.5 and 0.8, so x becomes 0.5; below lie 0.3 and 0.6,
    // so y becomes 0.3. The two coordinates are chosen separately and come from different
    // children.
    Leaf* inserted = new Leaf("inserted", Vector2<float>(0.1f, 0.1f), Vector2<float>(0.2f, 0.1f));
    ASSERT_TRUE(sheet.insertChild(inserted));
    expectVector(inserted->getRelativePosition(), 0.5f, 0.3f, "nearest to the right and below");
    // SetUp had switched it off, so the insertion itself turned it on.
    EXPECT_TRUE(sheet.isAutoPosition()) << "left on, whatever it was";

    sheet.setAutoPosition(false);
    // The other leaves were given x up to 0.8 and y up to 0.6, so none is further right or further
    // down.
    Leaf* corner = new Leaf("corner", Vector2<float>(0.1f, 0.1f), Vector2<float>(0.9f, 0.7f));
    ASSERT_TRUE(sheet.insertChild(corner));
    expectVector(corner->getRelativePosition(), 0.9f, 0.7f, "nothing to the right or below: it stays");
}

TEST_F(GUIElementTest, AddOptionReplacesAndDeletesTheOptionOfTheSameName)
{
    CountedOption::deleted = 0;
    Leaf element("element");
    CountedOption* first = element.addOption<CountedOption>();
    // Deletes the first option, whose pointer dangles from here on and is only compared as an
    // address.
    CountedOption* second = element.addOption<CountedOption>();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(CountedOption::deleted, 1) << "the replaced option is deleted";
    EXPECT_EQ(element.getOption("counted"), second);
    EXPECT_EQ(element.getOptions().size(), 1u);
    element.clearOptions();
    EXPECT_EQ(CountedOption::deleted, 2);

    struct Case
    {
        std::function<mivom::GUIOption*()> add;
        const char* printed;
    };
    // addOption() lets no exception out: it reports the failure and returns null.
    const Case failures[] = {
        {[&] { return element.addOption<ThrowingOption>(); }, "Exception caught: no room\n"},
        {[&] { return element.addOption<StrangeOption>(); }, "Unknown exception caught\n"},
    };
    for (const Case& c : failures)
    {
        // A new capture for each case, so its text holds that one report alone.
        testing_support::CaptureReports reports;
        EXPECT_EQ(c.add(), nullptr);
        EXPECT_EQ(reports.str(), c.printed);
    }
    // A failed option must not leave an entry behind under its name.
    EXPECT_TRUE(element.getOptions().empty());
}

TEST_F(GUIElementTest, CopiesOwnTheirOwnBackgroundAndOptionsAndStandOutsideTheTree)
{
    CountedOption::deleted = 0;
    std::unique_ptr<sf::Context> gl;
    REQUIRE_DISPLAY();
    gl.reset(new sf::Context());
    testing_support::addSolidImage("panel.png", 8, 4, sf::Color::Red);
    testing_support::useResolution(1920, 1080);

    // The text comes first and the name second: "hello" is shown, "label" is what findByName()
    // looks for.
    mivom::TextElement* original =
        new mivom::TextElement("hello", "label", 4, Vector2<float>(0.5f, 0.5f), Vector2<float>(0.25f, 0.f));
    sheet.addChild(original);
    original->setBackgroundImage("panel.png");
    original->addOption<CountedOption>();
    original->addOption<mivom::Border>()->setThickness(3);
    // Set so that the null clip element found in the copy means it was left out, not that there
    // was none.
    original->setClipElement(&sheet);
    {
        // The inner block ends the life of both copies before the deletions are counted.
        mivom::TextElement copy(*original);
        ASSERT_NE(copy.getBackground(), nullptr);
        EXPECT_NE(copy.getBackground(), original->getBackground());
        // The sprites are separate objects, but both point to one texture.
        EXPECT_EQ(copy.getBackground()->getTexture(), original->getBackground()->getTexture())
            << "the copy shows the same picture";
        EXPECT_NE(copy.getOption("counted"), original->getOption("counted"));
        ASSERT_NE(dynamic_cast<mivom::Border*>(copy.getOption("border")), nullptr);
        EXPECT_EQ(dynamic_cast<mivom::Border*>(copy.getOption("border"))->getThickness(), 3);
        EXPECT_EQ(copy.getParent(), nullptr);
        EXPECT_EQ(copy.getClipElement(), nullptr);
        EXPECT_EQ(copy.getText(), "hello");
        EXPECT_TRUE(copy.getLines().empty()) << "laid out once placed";
        EXPECT_EQ(copy.getCharacterFactor(), original->getCharacterFactor());

        // Also on the stack, so it has to leave the sheet before the block ends; otherwise the
        // sheet would delete it too.
        mivom::TextElement assigned("", "other", 1, Vector2<float>(1.f, 1.f), Vector2<float>());
        sheet.addChild(&assigned);
        assigned.setClipElement(original);
        // Takes over the options as clones but leaves the parent and the clip element alone,
        // unlike the copy constructor, which clears both.
        assigned = copy;
        EXPECT_EQ(assigned.getParent(), &sheet) << "an assigned element keeps its place";
        EXPECT_EQ(assigned.getClipElement(), original);
        EXPECT_NE(assigned.getOption("counted"), copy.getOption("counted"));
        sheet.removeChild(assigned.getChildId());
    }
    // One from the copy and one from the assigned element, which had none of its own to lose in
    // the assignment. The original's follows with clearChildren(), making 3.
    EXPECT_EQ(CountedOption::deleted, 2) << "each copy deleted its own";
    sheet.clearChildren();
    EXPECT_EQ(CountedOption::deleted, 3);
}

TEST_F(GUIElementTest, FittedBackgroundIsScaledToTheRoundedSize)
{
    std::unique_ptr<sf::Context> gl;
    REQUIRE_DISPLAY();
    gl.reset(new sf::Context());
    testing_support::addSolidImage("strip.png", 50, 10, sf::Color::Green);
    // A sheet of 1024 x 1024 pixels at scale 1: the sizes below are exact fractions of it.
    testing_support::useResolution(1920, 1080);
    sheet.setPixelSize(1024.f, 1024.f);
    struct Case
    {
        float width, height;
        float scaleX, scaleY;
    };
    // Halves round up: 100.5 gives 101 and 20.5 gives 21, while 100.4 and 20.4 go down. A size
    // that rounds to 0 is replaced by 0.0001, so the scale never becomes zero.
    const Case cases[] = {
        {100.5f, 20.4f, 101.f / 50.f, 20.f / 10.f},
        {100.4f, 20.5f, 100.f / 50.f, 21.f / 10.f},
        {0.f, 0.3f, 0.0001f / 50.f, 0.0001f / 10.f},
    };
    for (const Case& c : cases)
    {
        // Dividing by 1024, a power of two, loses no digits in a float, so 100.5 comes back
        // exactly and the rounding at the half can be relied on.
        Leaf* leaf = new Leaf("leaf", Vector2<float>(c.width / 1024.f, c.height / 1024.f));
        sheet.addChild(leaf);
        leaf->setBackgroundImage("strip.png");
        ASSERT_NE(leaf->getBackground(), nullptr);
        leaf->setFitBackground(true);
        // Fitting is only marked as due here; the scale is worked out in the next update.
        EXPECT_TRUE(leaf->isDirty());
        sheet.update();
        EXPECT_NEAR(leaf->getBackground()->getScale().x, c.scaleX, 1e-5f) << c.width;
        EXPECT_NEAR(leaf->getBackground()->getScale().y, c.scaleY, 1e-5f) << c.height;
        sheet.clearChildren();
    }

    Leaf unknown("unknown");
    unknown.setBackgroundImage("strip.png");
    // A picture is set first, so the null below shows that an unknown name drops the old
    // background instead of keeping it.
    unknown.setBackgroundImage("missing.png");
    EXPECT_EQ(unknown.getBackground(), nullptr);
}
