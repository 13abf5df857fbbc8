/*
 * Drives the script factory from text to objects and back, using a small block type registered as
 * "Thing". The fixture's load writes text to a temporary file, lets the factory read it and hands
 * the test an object to own; write turns such an object into text again. While a block is read,
 * the factory calls back into the object with its keys and nested blocks. Living Things are
 * counted in a static member, and TearDown kills the factory before expecting zero, so the tests
 * built on the fixture check ownership as well as content.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "support/CaptureReports.h"
#include "support/TempDir.h"
#include "utils/ScriptFactory.h"

namespace
{
    /// A block type with one key of its own ("alpha") and named children.
    class Thing : public tools::Scriptable
    {
    public:
        Thing() { ++alive; }
        // Counts as the other constructor does, or the destructor would take the counter below
        // zero. The children are left out of the copy, because both objects would otherwise delete
        // them.
        Thing(const Thing& other) : tools::Scriptable(other), alpha(other.alpha) { ++alive; }
        ~Thing() override
        {
            --alive;
            for (auto& child : children)
                delete child.second;
        }

        // Yields an object without children, whatever the source holds; the caller owns it.
        Thing* clone() const override
        {
            Thing* copy = new Thing(*this);
            copy->children.clear();
            return copy;
        }

        // The factory's block reader gets this object as its target and reports back through
        // setValue and addChild.
        void readBody(std::istream& stream) override
        {
            tools::ScriptFactory::getInstance()->readBlock(stream, this);
        }

        // Keys other than alpha go to the base class, which keeps them as unknown values;
        // writeBody writes them out again, so foreign keys survive a load and save.
        void setValue(const std::string& key, const std::string& value) override
        {
            if (key == "alpha")
                alpha = value;
            else
                tools::Scriptable::setValue(key, value);
        }

        // Takes ownership of the child. The vector keeps reading order and allows repeated names.
        void addChild(const std::string& name, tools::Scriptable* child) override
        {
            children.emplace_back(name, child);
        }

        // The order is alpha, unknown values, unknown blocks, and the round-trip test lays out its
        // text the same way. An empty alpha is left out, so a block that never had the key does
        // not gain one. Children are not written.
        void writeBody(std::ostream& stream) override
        {
            if (!alpha.empty())
                stream << "\talpha " << alpha << '\n';
            writeUnknownValues(stream, 1);
            writeUnknownBlocks(stream);
        }

        std::string alpha;
        std::vector<std::pair<std::string, tools::Scriptable*>> children;
        // Registered prototypes and templates count too, so zero can be reached only once the
        // factory has let go of them.
        static int alive;
    };

    int Thing::alive = 0;

    /// A block type whose own reader takes every child that readLine builds.
    class Taker : public Thing
    {
    public:
        // Without this override a clone of the registered Taker would be a plain Thing and would
        // read its body through readBlock instead of the loop below.
        Taker* clone() const override { return new Taker(*this); }

        void readBody(std::istream& stream) override
        {
            std::string previous;
            // Ends at the closing brace or, for a truncated block, when the stream fails. "alpha "
            // is six characters long, so "alpha 2" stores "2".
            while (stream)
            {
                tools::Scriptable* child = nullptr;
                // The previous line goes in because a block's header stands on the line before its
                // brace: after "Thing left", reading "{" builds the child. The pointer stays null
                // when there is nothing for this reader to own.
                const std::string line = tools::ScriptFactory::getInstance()->readLine(stream, &child, previous);
                if (child)
                    addChild(child->getTypeName(), child);
                else if (line == "}")
                    return;
                else if (line.rfind("alpha ", 0) == 0)
                    alpha = line.substr(6);
                // Becomes the header if the next line opens a block.
                previous = line;
            }
        }
    };

    class ScriptFactoryTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // getInstance makes a new factory after a kill, so the prototype has to be registered
            // each time. The registry owns it from here on.
            factory = tools::ScriptFactory::getInstance();
            factory->getTypePrototypes().registerPrototype("Thing", new Thing, true);
        }

        void TearDown() override
        {
            // The kill comes before the count because the factory still owns the prototype and any
            // templates. Objects held by a test's local pointers are gone already, since the test
            // body has returned.
            tools::ScriptFactory::kill();
            EXPECT_EQ(Thing::alive, 0) << "objects leaked or deleted twice";
        }

        /// Loads a file written with the given text; the caller owns the result.
        std::unique_ptr<Thing> load(const std::string& text, const std::string& name = "file.txt")
        {
            tools::Scriptable* result = factory->loadScriptFile(directory.write(name, text));
            // A top-level template belongs to the factory. Finding this very pointer in the
            // registry identifies it, and the caller then gets a clone; owning the original would
            // delete it twice.
            if (result && result->isTemplateObject() &&
                factory->getTemplatePrototypes().find(result->getDeclaredName()) == result)
                result = result->clone();
            // A result of another type yields null here and is deleted below, so that a failed
            // cast does not leak it. A null result passes straight through.
            Thing* thing = dynamic_cast<Thing*>(result);
            if (result && !thing)
                delete result;
            return std::unique_ptr<Thing>(thing);
        }

        static std::string write(Thing& thing)
        {
            std::ostringstream output;
            thing.writeHeader(output);
            thing.writeBody(output);
            thing.writeFooter(output);
            return output.str();
        }

        // Not owned. The pointer dangles after a kill until SetUp fetches the new instance.
        tools::ScriptFactory* factory = nullptr;
        testing_support::TempDir directory;
    };
}

TEST_F(ScriptFactoryTest, FileReadsBackByteForByte)
{
    directory.write("base.txt",
                    "template Thing heroBase\n"
                    "{\n"
                    "\talpha 5\n"
                    "}\n");
    // Already in the form the writers produce: alpha first, the unknown keys in alphabetical
    // order, then the unknown block between lines that hold a single tab. Another layout would
    // load as well but would not compare equal.
    const std::string mainText =
        "dependency \"" + directory.path() + "base.txt\"\n"
        "Thing\n"
        "{\n"
        "\talpha 1\n"
        "\tcolour 255 128 0\n"
        "\tspeed 3\n"
        "\t\n"
        "\tMystery inner\n"
        "\t{\n"
        "\t\tkey value\n"
        "\t\tDeeper\n"
        "\t\t{\n"
        "\t\t\tx 1\n"
        "\t\t}\n"
        "\t}\n"
        "\t\n"
        "}\n";
    std::unique_ptr<Thing> root = load(mainText, "main.txt");
    ASSERT_TRUE(root);

    std::string written;
    for (const std::string& dependency : root->getDependencies())
        written += "dependency \"" + dependency + "\"\n";
    written += write(*root);

    // The writers indent with tabs as they go; the file writer normalises the nested lines.
    const std::string path = directory.path() + "written.txt";
    ASSERT_TRUE(tools::Scriptable::writeScriptFile(written, path));
    // The written file ends with one newline more than the text that was read.
    EXPECT_EQ(testing_support::TempDir::read(path), mainText + "\n");

    // heroBase is reachable only through the dependency line, so finding it proves that base.txt
    // was loaded along with the main file.
    std::unique_ptr<Thing> hero(dynamic_cast<Thing*>(factory->getTemplatePrototypes().cloneByName("heroBase")));
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->alpha, "5");
    EXPECT_EQ(factory->getTemplateFile("heroBase"), directory.path() + "base.txt");
}

TEST_F(ScriptFactoryTest, BlockGrammarCases)
{
    // The members after builds have defaults, so a case that builds nothing needs just its rule
    // and text.
    struct Case
    {
        const char* rule;
        std::string text;
        bool builds;
        std::string alpha = "";
        std::string typeName = "";
        std::string declaredName = "";
        std::map<std::string, std::string> unknown = {};
    };
    // Template headers leave a trace as an unknown value. "heroBase hero" stores heroBase=hero and
    // declares the name hero. "template a b" stores a=b, and the nameless use of b that follows
    // keeps both that pair and the declared name b, while the type name stays Thing throughout.
    const Case cases[] = {
        {"brace on the header line opens no block", "Thing a {\nalpha 1\n}\n", false},
        {"blank line between header and brace opens no block", "Thing a\n\n{\nalpha 1\n}\n", false},
        {"comment-only line between header and brace opens no block", "Thing a\n// note\n{\nalpha 1\n}\n", false},
        {"the last top-level block is the result", "Thing\n{\nalpha 1\n}\nThing\n{\nalpha 2\n}\n", true, "2", "Thing"},
        {"a failed last block gives null", "Thing\n{\nalpha 1\n}\nNope\n{\n}\n", false},
        {"a clone of a template keeps its values and the header pair",
         "template Thing heroBase\n{\nalpha 5\n}\nheroBase hero\n{\n}\n", true, "5", "Thing", "hero",
         {{"heroBase", "hero"}}},
        {"a template of a template resolves to the type",
         "template Thing a\n{\nalpha 1\n}\ntemplate a b\n{\n}\nb\n{\n}\n", true, "1", "Thing", "b",
         {{"a", "b"}}},
        {"an unknown template is skipped whole",
         "template Nope n\n{\n{\nalpha 9\n}\n}\nThing\n{\nalpha 3\n}\n", true, "3", "Thing"},
        {"a value keeps its blanks", "Thing\n{\npair 1   2\n}\n", true, "", "Thing", "", {{"pair", "1   2"}}},
        {"a truncated file ends the block", "Thing\n{\nalpha 4", true, "4", "Thing"},
        {"template must be the first word", "Thing templateHero\n{\nalpha 6\n}\n", true, "6", "Thing", ""},
        {"a first word that only starts with template is a type name", "templates Thing hero\n{\nalpha 6\n}\n",
         false},
        {"a template needs a name", "template Thing\n{\nalpha 1\n}\n", false},
        {"carriage returns are dropped", "Thing\r\n{\r\nalpha 8\r\n}\r\n", true, "8", "Thing"},
        {"an unknown nested block does not end its parent",
         "Thing\n{\nMystery m\n{\nx { 1 }\n}\nalpha 7\n}\n", true, "7", "Thing"},
        {"a line without a blank is dropped", "Thing\n{\nlonely\nalpha 2\n}\n", true, "2", "Thing"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rule);
        // Keeps the reports that malformed texts cause out of the test output.
        testing_support::CaptureReports quiet;
        std::unique_ptr<Thing> thing = load(c.text);
        ASSERT_EQ(static_cast<bool>(thing), c.builds);
        if (!thing)
            continue;
        EXPECT_EQ(thing->alpha, c.alpha);
        EXPECT_EQ(thing->getTypeName(), c.typeName);
        EXPECT_EQ(thing->getDeclaredName(), c.declaredName);
        EXPECT_EQ(thing->getUnknownValues(), c.unknown);
        // A new factory keeps this case's templates from being known to the next one. SetUp must
        // follow at once to renew the pointer and the prototype. Cases that build nothing have
        // already moved on, with their factory still in use.
        tools::ScriptFactory::kill();
        SetUp();
    }
}

TEST_F(ScriptFactoryTest, SecondTemplateOfTheSameNameIsRefused)
{
    // The refused block is the last one, so the load gives null, while the first template stays
    // registered with its alpha of 1.
    EXPECT_FALSE(load("template Thing base\n{\nalpha 1\n}\n"
                      "template Thing base\n{\nalpha 2\n}\n"));
    std::unique_ptr<Thing> clone(dynamic_cast<Thing*>(factory->getTemplatePrototypes().cloneByName("base")));
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->alpha, "1");
}

TEST_F(ScriptFactoryTest, NestedBlocksBecomeChildrenAndUnknownBlocksAreKept)
{
    std::unique_ptr<Thing> root = load("Thing root\n{\nThing left\n{\nalpha 1\n}\nThing\n{\n}\n"
                                       "Mystery\n{\na 1\n}\nalpha 0\n}\n");
    ASSERT_TRUE(root);
    // An assertion, as the lines below index both children. The first is filed under its declared
    // name, the nameless second under its type name.
    ASSERT_EQ(root->children.size(), 2u);
    EXPECT_EQ(root->children[0].first, "left");
    EXPECT_EQ(dynamic_cast<Thing*>(root->children[0].second)->alpha, "1");
    EXPECT_EQ(root->children[1].first, "Thing");
    // The block is kept line by line with its header and braces, followed by one empty line.
    const std::vector<std::string> kept = {"Mystery", "{", "a 1", "}", ""};
    EXPECT_EQ(root->getUnknownBlockLines(), kept);
    // alpha stands after the nested blocks, so this shows that reading went on in the parent.
    EXPECT_EQ(root->alpha, "0");
}

TEST_F(ScriptFactoryTest, TemplateDefinedInsideABlockStaysTheFactorys)
{
    // Taker adopts whatever readLine hands it. A template handed over would have two owners, this
    // object and the factory.
    factory->getTypePrototypes().registerPrototype("Taker", new Taker, true);
    std::unique_ptr<Thing> root = load("Taker root\n{\ntemplate Thing inner\n{\nalpha 5\n}\nalpha 2\n}\n");
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->children.empty()) << "the reader was handed the factory's template";
    EXPECT_EQ(root->alpha, "2");
    std::unique_ptr<Thing> inner(dynamic_cast<Thing*>(factory->getTemplatePrototypes().cloneByName("inner")));
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->alpha, "5");
}

TEST_F(ScriptFactoryTest, DependencyPathsQuotedOrNot)
{
    directory.write("with blank.txt", "template Thing quoted\n{\nalpha q\n}\n");
    directory.write("plain.txt", "template Thing plain\n{\nalpha p\n}\n");
    const std::string quoted = directory.path() + "with blank.txt";
    const std::string plain = directory.path() + "plain.txt";
    // Quotes allow blanks inside the path, while those at its ends are trimmed. Without quotes the
    // path stops at the first blank, so "trailing words" is ignored. The keyword is accepted with
    // a capital too.
    std::unique_ptr<Thing> root = load("dependency \"  " + quoted + " \"\n"
                                       "Dependency " + plain + " trailing words\n"
                                       "quoted\n{\n}\n");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->alpha, "q");
    EXPECT_EQ(root->getDependencies(), (std::set<std::string>{quoted, plain}));
    EXPECT_EQ(factory->getTemplateFile("quoted"), quoted);
    EXPECT_EQ(factory->getTemplateFile("plain"), plain);
}

TEST_F(ScriptFactoryTest, DependencyCyclesAreLoadedOnce)
{
    const std::string a = directory.path() + "a.txt";
    const std::string b = directory.path() + "b.txt";
    directory.write("a.txt", "dependency \"" + b + "\"\ntemplate Thing fromA\n{\nalpha a\n}\n");
    directory.write("b.txt", "dependency \"" + a + "\"\ntemplate Thing fromB\n{\nalpha b\n}\n");
    directory.write("self.txt", "dependency \"" + directory.path() + "self.txt\"\nThing\n{\nalpha s\n}\n");

    testing_support::CaptureReports reports;
    // The result is not freed here: the file's last block is a template, which the factory owns.
    EXPECT_TRUE(factory->loadScriptFile(a));
    EXPECT_TRUE(factory->getTemplatePrototypes().find("fromA"));
    EXPECT_TRUE(factory->getTemplatePrototypes().find("fromB"));

    // load writes the file before reading it, so it is given the file's own text back.
    std::unique_ptr<Thing> self = load(testing_support::TempDir::read(directory.path() + "self.txt"), "self.txt");
    ASSERT_TRUE(self);
    EXPECT_EQ(self->alpha, "s");
    // Meeting a file again within a cycle is passed over in silence.
    EXPECT_EQ(reports.str(), "");
}

TEST_F(ScriptFactoryTest, WordsContainingDependencyAreNotDependencies)
{
    testing_support::CaptureReports reports;
    // Were the line taken for a dependency, the absent file would be reported.
    std::unique_ptr<Thing> thing = load("myDependency \"missing.txt\"\nThing\n{\nalpha 1\n}\n");
    ASSERT_TRUE(thing);
    EXPECT_TRUE(thing->getDependencies().empty());
    EXPECT_EQ(reports.str(), "");
}

TEST_F(ScriptFactoryTest, ReportsFilesThatCannotBeOpenedAndKeyLinesWithoutValue)
{
    testing_support::CaptureReports reports;
    EXPECT_EQ(factory->loadScriptFile(directory.path() + "none.txt"), nullptr);
    // The line without a value is reported but does not stop the block from being built.
    EXPECT_TRUE(load("Thing\n{\nlonely\n}\n"));
    EXPECT_EQ(reports.str(), "Error while loading script file " + directory.path() + "none.txt\n"
                             "Error while loading script : unable to extract key value pair\n");
}

TEST_F(ScriptFactoryTest, ReadLineReturnsTheBraceWhenNoObjectIsBuilt)
{
    std::istringstream input("{\nkey 1\n}\n");
    // Starts as a non-null pointer that is never dereferenced, so the null check below proves that
    // readLine sets it.
    tools::Scriptable* object = reinterpret_cast<tools::Scriptable*>(&input);
    EXPECT_EQ(factory->readLine(input, &object, "Unknown name"), "{");
    EXPECT_EQ(object, nullptr);
    // A brace as the previous line is no header; an ordinary line comes back as text.
    EXPECT_EQ(factory->readLine(input, &object, "{"), "key 1");
}

TEST_F(ScriptFactoryTest, HostCreatorsReadTheirOwnBlocks)
{
    // Static because the callbacks are lambdas without captures, which can still reach static
    // locals. They outlive the test, hence the clear for a repeated run in one process.
    static std::vector<std::string> calls;
    calls.clear();
    static int handle = 0;
    // The first callback receives the block's name and returns a handle, here just some non-null
    // address. The second gets each key line split at its first blank: "size 3 4" arrives as
    // "size" and "3 4".
    factory->registerCreator(
        "Host", [](const char* name) -> void* {
            calls.push_back(std::string("create ") + name);
            return &handle;
        },
        [](void*, const char* key, const char* value) { calls.push_back(std::string(key) + "=" + value); });

    std::istringstream input("{\nsize 3 4\n}\nafter\n");
    tools::Scriptable* object = nullptr;
    // The host's block is consumed whole within this one call, which returns an empty line and no
    // object.
    EXPECT_EQ(factory->readLine(input, &object, "Host box", nullptr), "");
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"create box", "size=3 4"}));

    std::string rest;
    // Reading must stop right behind the closing brace's line, or "after" would be lost.
    std::getline(input, rest);
    EXPECT_EQ(rest, "after");
}

TEST_F(ScriptFactoryTest, RegistryReplacesOrRefuses)
{
    auto& registry = factory->getTypePrototypes();
    EXPECT_TRUE(registry.registerPrototype("Other", new Thing, false));
    // The refused prototype is not freed here, so the registry has to delete it, or the count in
    // TearDown would not reach zero. The same holds for the one replaced below.
    EXPECT_FALSE(registry.registerPrototype("Other", new Thing, false));
    Thing* replacement = new Thing;
    // Set before registering, because the registry owns the object afterwards; the clone then
    // shows which prototype is in place.
    replacement->alpha = "new";
    EXPECT_TRUE(registry.registerPrototype("Other", replacement, true));
    std::unique_ptr<Thing> clone(dynamic_cast<Thing*>(registry.cloneByName("Other")));
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->alpha, "new");
    EXPECT_EQ(registry.cloneByName("Absent"), nullptr);
}
