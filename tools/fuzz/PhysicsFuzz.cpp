// libFuzzer target: a physics group block (its interactions, its bodies with their bounding
// shapes, its SVG imports) read by the group's reader, put into a physics world with a spatial
// grid, stepped once and written back. The input's second file is there for "svg f1" lines.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz_support::writeFiles(data, size);
    std::ifstream file(fuzz_support::fileName(0), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();

    mivop::PhysicManager* manager = mivop::PhysicManager::getInstance();
    manager->setupGrid(mivop::Vector2<float>(64.f, 64.f), 16, 16);
    manager->setGridEnabled(true);

    mivop::PhysicGroup* group = new mivop::PhysicGroup();
    group->readBody(text);
    std::ostringstream written;
    group->writeBody(written);
    if (!manager->addGroup(group))
        delete group;
    manager->update(1.f / 60.f);
    mivop::PhysicManager::kill();
    return 0;
}
