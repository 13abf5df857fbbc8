/*
 * Checks that the XML readers turn down input they cannot take, and that the depth scan in front
 * of the parser counts correctly. One test compares xmlNestingDepth with known texts. The other
 * wraps each reader in a function from path to success, then hands every one of them first a
 * folder and then a very deeply nested file. It works inside a temporary folder, because the
 * configuration is found by a fixed name and not by a path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <tinyxml.h>

#include "Core/Game.h"
#include "Core/LanguageManager.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/SvgImport.h"
#include "Resources/DataManager.h"
#include "Resources/ResourceCatalogue.h"
#include "support/CaptureReports.h"
#include "support/TempDir.h"
#include "utils/FileChecks.h"
#include "utils/LoadingFailed.h"

// Every XML file the engine reads (configuration, translation index and tables, SVG outlines,
// resource catalogue) as a careless or hostile user gives it: a folder where the file belongs,
// or elements nested so deep that the parser would recurse for seconds or overflow its stack.

namespace
{
    /// Elements nested `depth` levels deep, closed or not.
    std::string nested(int depth, bool closed)
    {
        std::string text;
        // One level takes at most seven characters, "<a>" and "</a>", so eight per level avoid any
        // regrowth.
        text.reserve(std::size_t(depth) * 8);
        for (int i = 0; i < depth; ++i)
            text += "<a>";
        if (closed)
            for (int i = 0; i < depth; ++i)
                text += "</a>";
        return text;
    }

    class XmlFileTest : public ::testing::Test
    {
    protected:
        // Both managers are singletons, so whatever a test loaded would otherwise still be there
        // in the next one.
        void TearDown() override
        {
            mivop::PhysicManager::kill();
            mivom::DataManager::kill();
        }

        testing_support::TempDir dir;
    };
}

TEST_F(XmlFileTest, NestingDepthCountsElementsOnly)
{
    struct Case
    {
        std::string text;
        int depth;
    };
    // Depth is the deepest level reached, not the number of elements: in the third case b closes
    // itself, and a, c, d make 3. Declarations, comments, CDATA and DOCTYPE add nothing. Tags and
    // "/>" inside quoted attribute values are skipped, so the fourth case has only a and f.
    // Elements that are never closed still count.
    const Case cases[] = {
        {"", 0},
        {"<a/>", 1},
        {"<a><b/><c><d></d></c></a>", 3},
        {"<?xml version=\"1.0\"?><!-- <x><y><z> --><a b=\"<c><d>\" e='/>'><f/></a>", 2},
        {"<a><![CDATA[x]]><!DOCTYPE b></a>", 1},
        {nested(5000, false), 5000},
    };
    // The message is cut to 60 characters, as the last case alone is 15,000 long.
    for (const Case& c : cases)
        EXPECT_EQ(tools::xmlNestingDepth(c.text), c.depth) << c.text.substr(0, 60);
}

TEST_F(XmlFileTest, EveryReaderRefusesAFolderAndDeepNestingWithoutCrashing)
{
    // game and group are captured by reference in the readers below, so they have to be declared
    // first and outlive them.
    mivom::Game game(nullptr, nullptr, nullptr);
    mivop::PhysicGroup group(1);
    struct Reader
    {
        const char* name;
        // Returns true only when the reader accepted the file, so both inputs must give false.
        std::function<bool(const std::string& path)> load;
    };
    const Reader readers[] = {
        {"configuration",
         [&](const std::string& path) {
             // loadConfig takes no path, so the input is moved to the name it reads in the working
             // directory. An exception counts as a refusal just like a false result.
             std::filesystem::rename(path, "mivom.cfg");
             try
             {
                 return game.loadConfig();
             }
             catch (const tools::LoadingFailed&)
             {
                 return false;
             }
         }},
        {"translation index",
         [](const std::string& path) {
             mivom::LanguageManager::getInstance().load(path, "");
             // Success is judged by whether the table "t" can be found afterwards.
             return mivom::LanguageManager::getInstance().findTable("t") != nullptr;
         }},
        {"translation table",
         [&](const std::string& path) {
             // The index itself is well formed and only the table file it names is bad, so the
             // refusal has to come from reading the table. A missing table and an empty one both
             // count as refused.
             dir.write("index.xml", "<traductions><table name=\"t\" file=\"" + path + "\"/></traductions>");
             mivom::LanguageManager::getInstance().load(dir.path() + "index.xml", "");
             const auto* table = mivom::LanguageManager::getInstance().findTable("t");
             return table && !table->empty();
         }},
        {"SVG outline", [&](const std::string& path) { return mivop::svgImport(&group, path, "collider"); }},
        {"resource catalogue",
         [](const std::string& path) { return mivom::ResourceCatalogue(*mivom::DataManager::getInstance()).read(path); }},
    };

    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    for (const Reader& reader : readers)
    {
        SCOPED_TRACE(reader.name);
        std::filesystem::create_directories("folder.xml/inside");
        EXPECT_FALSE(reader.load(std::filesystem::absolute("folder.xml").string()));
        std::filesystem::remove_all("folder.xml");
        // The configuration reader has moved the folder to this name. Left in place, it would make
        // the next rename, of a file onto a folder that is not empty, fail. For the other readers
        // there is nothing to remove, which remove_all accepts.
        std::filesystem::remove_all("mivom.cfg");

        // 200,000 levels overflow the parser's stack; the scan refuses them first, with a line.
        const std::string deep = dir.write("deep.xml", nested(200000, true));
        // Created anew for each reader, so the message must come from this reader and not from an
        // earlier one.
        testing_support::CaptureReports reports;
        EXPECT_FALSE(reader.load(deep));
        EXPECT_NE(reports.str().find(" : elements nested deeper than 4096\n"), std::string::npos) << reports.str();
        std::filesystem::remove_all("mivom.cfg");
    }
    // Leaves the temporary folder before the fixture's dir is destroyed.
    std::filesystem::current_path(previous);
    // TearDown does not touch the LanguageManager, so it gets one more load here, from a name this
    // test never creates.
    mivom::LanguageManager::getInstance().load("nowhere.xml", "");
}
