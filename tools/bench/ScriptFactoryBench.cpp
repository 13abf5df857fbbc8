// Reading script text: the factory building objects from a large generated file, beside
// the raw cost of reading the same file line by line.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "utils/ScriptFactory.h"

#include "BenchSupport.h"

namespace
{
    /// A block type that keeps every key as its own (the common case of engine blocks).
    class BenchBlock : public tools::Scriptable
    {
    public:
        // The copy carries `children` along with it, so counts come out right only while the
        // registered prototype itself holds zero.
        BenchBlock* clone() const override { return new BenchBlock(*this); }
        void readBody(std::istream& stream) override { tools::ScriptFactory::getInstance()->readBlock(stream, this); }
        // Takes ownership of the child and frees it at once, keeping only the count, so freeing
        // nested blocks is part of the timed load.
        void addChild(const std::string&, tools::Scriptable* child) override
        {
            ++children;
            delete child;
        }
        int children = 0;
    };

    /// Writes one root block holding `count` nested blocks of a few keys each.
    std::string writeScript(int count)
    {
        // The process id keeps parallel runs apart, but within one process the path is fixed, so
        // only one ScriptFile may be alive at a time.
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("mivo_bench_script_" + std::to_string(::getpid()) + ".txt")).string();
        std::ofstream file(path);
        file << "Block root\n{\n";
        for (int i = 0; i < count; ++i)
        {
            // Seven lines per block, which BM_GetlineBaseline counts on: a line added here must be
            // added to its sum too.
            file << "\tBlock item" << i << "\n\t{\n"
                 << "\t\tposition " << i << " " << (i * 3) << "\n"
                 << "\t\tscale 1.5 1.5\n"
                 << "\t\tblendMode Alpha\n"
                 << "\t\tanimation hero_walk // looping\n"
                 << "\t}\n";
        }
        file << "}\n";
        // The stream closes on return and flushes its text, so the size that ScriptFile takes next
        // covers the whole file.
        return path;
    }

    struct ScriptFile
    {
        explicit ScriptFile(int count) : path(writeScript(count)), bytes(std::filesystem::file_size(path)) {}
        ~ScriptFile() { std::remove(path.c_str()); }
        // Must stay declared before `bytes`: members initialise in this order, and the size is
        // read through the path.
        std::string path;
        std::uintmax_t bytes;
    };

    void BM_FactoryLoadScriptFile(benchmark::State& state)
    {
        ScriptFile script(static_cast<int>(state.range(0)));
        tools::ScriptFactory* factory = tools::ScriptFactory::getInstance();
        // The name must match the keyword that writeScript puts before each block.
        factory->getTypePrototypes().registerPrototype("Block", new BenchBlock, true);
        bool everyBlockRead = true;
        for (auto _ : state)
        {
            tools::Scriptable* root = factory->loadScriptFile(script.path);
            benchmark::DoNotOptimize(root);
            const BenchBlock* block = dynamic_cast<const BenchBlock*>(root);
            // A null root or one of another type gives a null `block`, which counts as a failure;
            // one bad iteration keeps the flag false.
            everyBlockRead = everyBlockRead && block && block->children == state.range(0);
            delete root;
        }
        state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * script.bytes));
        tools::ScriptFactory::kill();
        bench::check(state, everyBlockRead, "the root block lost some of its nested blocks");
    }

    void BM_GetlineBaseline(benchmark::State& state)
    {
        ScriptFile script(static_cast<int>(state.range(0)));
        // The root block's three lines and seven for each nested block.
        const std::size_t written = 3 + 7 * static_cast<std::size_t>(state.range(0));
        bool everyLineRead = true;
        for (auto _ : state)
        {
            // Opened afresh each iteration, as the factory is given a path each time. A failed
            // open yields zero lines and fails the check.
            std::ifstream file(script.path);
            std::string line;
            std::size_t lines = 0;
            while (std::getline(file, line))
                ++lines;
            benchmark::DoNotOptimize(lines);
            everyLineRead = everyLineRead && lines == written;
        }
        state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * script.bytes));
        bench::check(state, everyLineRead, "the line count is off");
    }
}

// Both benchmarks take the same count, so their byte rates compare directly: 5000 blocks make
// 35,003 lines.
BENCHMARK(BM_FactoryLoadScriptFile)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetlineBaseline)->Arg(5000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return bench::runAll(argc, argv);
}
