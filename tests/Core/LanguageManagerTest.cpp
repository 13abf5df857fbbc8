/*
 * Writes a small language index and its table files to a temporary folder, loads them and looks
 * texts up by language, table and number. The manager is one object shared by all tests of the
 * program: languages and tables loaded by one test are still there in the next, and only the
 * filter and the current language are put back. The tests therefore load again or use names of
 * their own. Reports printed while loading are caught, so their exact wording can be checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/LanguageManager.h"
#include "support/CaptureReports.h"
#include "support/TempDir.h"

using mivom::LanguageManager;

namespace
{
    // Holds the odd entries on purpose: a language without an id, a language outside the languages
    // element, a table name listed twice, a file that does not exist and a table without a name.
    // For the repeated name the first file wins, so text 1 of dialogs is "Bonjour" and not the one
    // from second.xml.
    const char* const indexFile =
        "<?xml version=\"1.0\" ?>\n"
        "<!-- languages and tables -->\n"
        "<languages>\n"
        "  <language id=\"fr\" name=\"Francais\"/>\n"
        "  <language id=\"en\" name=\"English\"/>\n"
        "  <language name=\"no id\"/>\n"
        "</languages>\n"
        "<other><language id=\"xx\" name=\"ignored\"/></other>\n"
        "<traductions>\n"
        "  <table name=\"dialogs\" file=\"dialogs.xml\"/>\n"
        "  <table name=\"dialogs\" file=\"second.xml\"/>\n"
        "  <table name=\"menus\" file=\"sub/menus.xml\"/>\n"
        "  <table name=\"broken\" file=\"missing.xml\"/>\n"
        "  <table name=\"\" file=\"nameless.xml\"/>\n"
        "</traductions>\n";

    // The doubled backslashes are for the compiler. Text 2 stands in the file as a\nb\tc\\nd, with
    // real backslashes, and it is the manager that turns backslash-n into a line end.
    const char* const dialogsFile =
        "<texts>\n"
        "  <text id=\"1\"><t id=\"fr\" text=\"Bonjour\"/><t id=\"en\" text=\"Hello\"/></text>\n"
        "  <text id=\"2\"><t id=\"fr\" text=\"a\\nb\\tc\\\\nd\"/></text>\n"
        "  <text id=\"3\"><t id=\"fr\" text=\"first\"/><t id=\"fr\" text=\"second\"/></text>\n"
        "  <text id=\"4\"><t id=\"de\" text=\"Hallo\"/><t id=\"en\" text=\"Hi\"/></text>\n"
        "  <text id=\"-1\"><t id=\"fr\" text=\"negative\"/></text>\n"
        "  <text><t id=\"fr\" text=\"numberless\"/></text>\n"
        "</texts>\n"
        "<other><text id=\"9\"><t id=\"fr\" text=\"elsewhere\"/></text></other>\n";

    const char* const secondFile =
        "<texts><text id=\"1\"><t id=\"fr\" text=\"not this one\"/></text></texts>\n";

    const char* const menusFile =
        "<texts><text id=\"10\"><t id=\"fr\" text=\"Jouer\"/><t id=\"en\" text=\"Play\"/></text></texts>\n";

    /// Writes the index and its tables under lang/ and loads them from the folder above.
    class LanguageManagerTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            dir.write("lang/index.xml", indexFile);
            dir.write("lang/dialogs.xml", dialogsFile);
            dir.write("lang/second.xml", secondFile);
            dir.write("lang/sub/menus.xml", menusFile);
        }

        void TearDown() override
        {
            // The manager outlives the fixture, so a filter or language left set would change the
            // results of later tests.
            manager().setTextFilter(nullptr);
            manager().setLanguage("");
        }

        void load()
        {
            // Catches the reports only until load returns; the text is copied out before the
            // catcher goes.
            testing_support::CaptureReports reports;
            manager().load("lang/index.xml", dir.path());
            loadReport = reports.str();
        }

        static LanguageManager& manager() { return LanguageManager::getInstance(); }

        testing_support::TempDir dir;
        std::string loadReport;
    };
}

TEST_F(LanguageManagerTest, UnknownTableGivesEmptyText)
{
    manager().setLanguage("fr");
    // The name must be one that no test loads, because tables stay from test to test.
    EXPECT_EQ("", manager().getText("never-loaded", 1));
    EXPECT_EQ("", manager().getTextIn("fr", "never-loaded", 1));
}

TEST_F(LanguageManagerTest, LanguageAddedTwiceKeepsFirstIndexAndName)
{
    manager().addLanguage("twice-a", "First");
    // The index depends on what earlier tests added, so it is noted here instead of being expected
    // as a fixed number. The refused second "twice-a" must not use up an index either, which is
    // why "twice-b" gets index + 1.
    const int index = manager().getLanguageIndex("twice-a");
    manager().addLanguage("twice-a", "Second");
    manager().addLanguage("twice-b", "Other");

    EXPECT_EQ(index, manager().getLanguageIndex("twice-a"));
    EXPECT_EQ("First", manager().getLanguageName("twice-a"));
    EXPECT_EQ(index + 1, manager().getLanguageIndex("twice-b"));
    ASSERT_NE(nullptr, manager().findLanguage("twice-b"));
    EXPECT_EQ("Other", manager().findLanguage("twice-b")->name);

    EXPECT_EQ(-1, manager().getLanguageIndex("unknown"));
    EXPECT_EQ("", manager().getLanguageName("unknown"));
    EXPECT_EQ(nullptr, manager().findLanguage("unknown"));
}

TEST_F(LanguageManagerTest, LooksTextsUpByLanguageTableAndNumber)
{
    load();
    manager().setLanguage("fr");

    struct Case
    {
        const char* language;
        const char* table;
        int number;
        const char* expected;
    };
    // In text 2 the last part, two backslashes and an n, becomes one backslash and a line end: the
    // first backslash does not protect the second.
    const Case cases[] = {
        {"fr", "dialogs", 1, "Bonjour"},
        {"en", "dialogs", 1, "Hello"},
        {"fr", "dialogs", 2, "a\nb\\tc\\\nd"},  // backslash-n is a line end, other backslashes stay
        {"fr", "dialogs", 3, "second"},         // a later translation replaces an earlier one
        {"en", "dialogs", 4, "Hi"},
        {"de", "dialogs", 4, ""},               // a language the index does not list is dropped
        {"fr", "dialogs", -1, ""},              // negative numbers are skipped
        {"fr", "dialogs", 0, "numberless"},     // a missing number counts as 0
        {"fr", "dialogs", 9, ""},               // only "texts" elements hold texts
        {"en", "dialogs", 2, ""},
        {"fr", "menus", 10, "Jouer"},           // found relative to the index file's folder
        {"en", "menus", 10, "Play"},
        {"fr", "broken", 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, manager().getTextIn(c.language, c.table, c.number))
            << c.language << " " << c.table << " " << c.number;

    // Without a language argument the current one is used, here "fr".
    EXPECT_EQ("Bonjour", manager().getText("dialogs", 1));
    EXPECT_EQ("Francais", manager().getLanguageName("fr"));
    EXPECT_EQ(-1, manager().getLanguageIndex("xx"));
    EXPECT_EQ(nullptr, manager().findTable(""));
}

TEST_F(LanguageManagerTest, TableThatCannotBeLoadedPrintsOneLine)
{
    load();
    // The path is put together from the folder given to load, the index file's own folder and the
    // name in the index. The table stays known but empty, so lookups in it give an empty text.
    EXPECT_EQ("Error while loading translation table " + dir.path() + "lang/missing.xml : Failed to open file\n",
              loadReport);
    EXPECT_NE(nullptr, manager().findTable("broken"));
}

TEST_F(LanguageManagerTest, IndexThatCannotBeLoadedEmptiesTablesSilently)
{
    load();
    testing_support::CaptureReports reports;
    // A missing index prints nothing, unlike a missing table. The old tables are dropped even so,
    // while the languages stay.
    manager().load("nowhere.xml", dir.path());
    EXPECT_EQ("", reports.str());
    EXPECT_EQ(nullptr, manager().findTable("dialogs"));
    EXPECT_EQ("", manager().getTextIn("fr", "dialogs", 1));
    EXPECT_EQ("Francais", manager().getLanguageName("fr"));
}

TEST_F(LanguageManagerTest, FilterSeesEveryTextFoundOrNot)
{
    load();
    manager().setTextFilter([](const std::string& text) { return "[" + text + "]"; });
    EXPECT_EQ("[Hello]", manager().getTextIn("en", "dialogs", 1));
    // The filter runs on the empty text of a failed lookup too, so with a filter set, an empty
    // result no longer marks a missing text.
    EXPECT_EQ("[]", manager().getTextIn("en", "dialogs", 77));
    manager().setTextFilter(nullptr);
    EXPECT_EQ("", manager().getTextIn("en", "dialogs", 77));
}

TEST_F(LanguageManagerTest, GetTextsLeavesOutEmptyTexts)
{
    load();
    manager().setLanguage("en");
    std::vector<std::string> out{"kept"};
    // Texts are added behind what the list already holds. Number 2 has no English text and 77 does
    // not exist, so both are left out without a gap; positions in the list therefore need not
    // match the numbers asked for.
    manager().getTexts("dialogs", {1, 2, 4, 77}, out);
    EXPECT_EQ((std::vector<std::string>{"kept", "Hello", "Hi"}), out);

    std::vector<std::string> french;
    // A number asked for twice is given twice.
    manager().getTextsIn("fr", "menus", {10, 10}, french);
    EXPECT_EQ((std::vector<std::string>{"Jouer", "Jouer"}), french);

    std::vector<std::string> none;
    manager().getTextsIn("fr", "unknown", {1}, none);
    EXPECT_TRUE(none.empty());
}

TEST_F(LanguageManagerTest, LoadTextsReadsOneTableFile)
{
    // The languages have to be known first, because translations into unlisted languages are
    // dropped on reading.
    load();
    LanguageManager::Table table;
    // Fills a table owned by the caller. The folder is joined directly to the file name, so it has
    // to end with a slash.
    manager().loadTexts(table, "dialogs.xml", dir.path() + "lang/");
    EXPECT_EQ("Hello", manager().translate("en", 1, table));
    // Number 10 belongs to the menus table; only the table passed in is searched.
    EXPECT_EQ("", manager().translate("en", 10, table));
}
