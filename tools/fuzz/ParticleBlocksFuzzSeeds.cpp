// Writes a seed corpus for the particle block fuzzer: a system with every kind of emitter and
// affector, a template with an instance, odd blocks, and each of them as the engine writes it.

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Particles/ParticleBlockSamples.h"
#include "Particles/ParticleScripts.h"
#include "Particles/ParticleManager.h"

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: ParticleBlocksFuzzSeeds <corpus directory>\n";
        return 2;
    }
    particles::registerBlockTypes();
    mivom::ParticleManager::getInstance()->registerFactories();

    std::vector<std::string> seeds = {particles::everyKind, particles::templateAndInstance};
    for (const char* odd : particles::oddBlocks)
        seeds.push_back(odd);
    std::unique_ptr<mivom::ParticleSystem> system(particles::readBlock<mivom::ParticleSystem>(particles::everyKind));
    if (system)
        seeds.push_back(particles::written(*system));

    int count = 0;
    for (const std::string& seed : seeds)
        std::ofstream(std::string(argv[1]) + "/seed" + std::to_string(count++) + ".txt", std::ios::binary) << seed;
    return 0;
}
