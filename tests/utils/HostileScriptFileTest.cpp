#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Geometry/GeometryPrototypes.h"
#include "Graphics/Color.h"
#include "Physics/PhysicManager.h"
#include "support/CaptureReports.h"
#include "support/TempDir.h"
#include "utils/ScriptFactory.h"

// Script files as a careless or hostile user gives them: templates where a block reads its
// own body, blocks given to classes that take no children, dependencies that are no files.

namespace
{
    class HostileScriptFileTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            factory = tools::ScriptFactory::getInstance();
            mivop::PhysicManager::getInstance();
        }

        void TearDown() override
        {
            mivop::PhysicManager::kill();
            tools::ScriptFactory::kill();
        }

        /// Loads a file of that text; the caller owns what it yields.
        std::unique_ptr<tools::Scriptable> load(const std::string& text)
        {
            return std::unique_ptr<tools::Scriptable>(factory->takeObject(factory->loadScriptFile(dir.write("f.txt", text))));
        }

        testing_support::TempDir dir;
        tools::ScriptFactory* factory = nullptr;
    };
}

TEST_F(HostileScriptFileTest, TemplateInsideABlockThatReadsItsOwnBodyStaysTheFactorys)
{
    // The block's reader must neither keep nor delete the template: the factory does.
    struct Case
    {
        const char* name;
        std::string text;
        std::string templateName;
    };
    const Case cases[] = {
        {"physics body", "ColliderObject\n{\ntemplate BoundingConvex inner\n{\nangle 5\n}\nisActive 1\n}\n", "inner"},
        {"bounding shape", "BoundingConvex\n{\ntemplate ConvexFloat inner\n{\ncenter { x 1 y 2 }\n}\nangle 3\n}\n",
         "inner"},
        {"shape", "ConvexFloat\n{\ntemplate CircleFloat inner\n{\nradius 4\n}\ncenter { x 1 y 2 }\n}\n", "inner"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<tools::Scriptable> object = load(c.text);
        ASSERT_NE(object, nullptr);
        const tools::Scriptable* registered = factory->getTemplatePrototypes().find(c.templateName);
        ASSERT_NE(registered, nullptr);
        EXPECT_TRUE(factory->isRegisteredTemplate(registered));
        // A use of the template is a clone of its own.
        std::unique_ptr<tools::Scriptable> use(load(c.templateName + " copy\n{\n}\n"));
        EXPECT_NE(use.get(), registered);
        object.reset();
        factory->getTemplatePrototypes().clear();
    }
}

TEST_F(HostileScriptFileTest, LoadedTemplateIsTakenAsAClone)
{
    tools::Scriptable* loaded = factory->loadScriptFile(dir.write("t.txt", "template CircleFloat round\n{\nradius 2\n}\n"));
    ASSERT_TRUE(factory->isRegisteredTemplate(loaded));
    std::unique_ptr<tools::Scriptable> taken(factory->takeObject(loaded));
    EXPECT_NE(taken.get(), loaded);
    EXPECT_EQ(taken->getTypeName(), "CircleFloat");
    EXPECT_EQ(factory->takeObject(nullptr), nullptr);
}

TEST_F(HostileScriptFileTest, BlockGivenToAClassThatTakesNoChildrenIsDeleted)
{
    // A colour takes no children; read by the factory's line reader (a use of a template),
    // the shapes nested in it go to its addChild, which must not leak them.
    factory->getTypePrototypes().registerPrototype("Color", new mivom::Color(), true);
    std::unique_ptr<tools::Scriptable> colour =
        load("template Color base\n{\n}\nbase tinted\n{\nConvexFloat\n{\n}\nCircleFloat\n{\nradius 1\n}\n}\n");
    ASSERT_NE(colour, nullptr);
    EXPECT_NE(dynamic_cast<mivom::Color*>(colour.get()), nullptr);
}

TEST_F(HostileScriptFileTest, DependencyThatIsNoRegularFileIsRefusedWithOneLine)
{
    std::filesystem::create_directories(dir.path() + "folder");
    const std::string large = dir.write("large.txt", "");
    std::filesystem::resize_file(large, (std::uintmax_t(64) << 20) + 1);
    struct Case
    {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {dir.path() + "folder", "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {large, "file too large"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        testing_support::CaptureReports reports;
        std::unique_ptr<tools::Scriptable> object = load("dependency \"" + c.path + "\"\nCircleFloat\n{\nradius 1\n}\n");
        EXPECT_EQ(reports.str(), "Error while loading script file " + c.path + " : " + c.reason + "\n");
        ASSERT_NE(object, nullptr) << "the file itself still loads";
        EXPECT_EQ(object->getDependencies().count(c.path), 1u);
    }
}
