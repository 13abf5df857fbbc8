// Writes a seed corpus for the world blocks fuzzer: a map file with two layers (a background,
// sprites, a text, a shape, physics, entity and particle items, a block and a key nobody
// reads, a transform), neighbours with and without a limit; a scene whose zone loads a map
// from the second piece; a template its map's layer uses; a layer body and a warp zone body.

#include <string>

#include "FuzzSupport.h"
#include "SeedImages.h"

namespace
{
    const char* const townMap =
        "Map town\n{\n"
        "id 3\nsize { x 64 y 48 }\nnbLayers 2\n"
        "adjacencyInfos\n{\n"
        "WarpZone 7\n{\ndirection 2\nlimit SegmentFloat\n{\npointList\n{\n"
        "poundedPoint { pound 1 x 64 y 0 }\npoundedPoint { pound 1 x 64 y 48 }\n}\n"
        "center { pound 1 x 0 y 0 }\n}\nactive 1\ninvNormal 0\n}\n"
        "WarpZoneToMap 9\n{\ndirection 4\n}\n"
        "WarpZone 11\n{\ndirection 6\nlimit Segment float\n{\npointList\n{\n"
        "poundedPoint { pound 1 x 60 y 48 }\npoundedPoint { pound 1 x 64 y 44 }\n}\n}\n}\n"
        "}\n"
        "layers\n{\n"
        "MapLayer 1\n{\n"
        "Background\n{\nfilename f1.png\nisMaximize 0\nautoScrolling { x 1 y 0 }\n}\n"
        "Sprite 20\n{\nfilename f1.png\nposition { x 8 y 8 }\n}\n"
        "PhysicGroup 4\n{\nphysicGroupId 4\nlistPhysicObject\n{\n"
        "ColliderObject 70\n{\nbouncingCoef 0.25\n}\n}\n}\n"
        "EntityGroup 5\n{\nEntity walker\n{\nposition { x 3 y 4 }\n}\n}\n"
        "position { x 2 y 0 }\n"
        "}\n"
        "id 0\n{\n"
        "Sprite\n{\nfilename f1.png\nposition { x 16 y 8 }\nrotation 45\n}\n"
        "Text 5\n{\nstring hello\nposition { x 40 y 30 }\n}\n"
        "Shape\n{\n}\n"
        "ParticleSystem\n{\nname sparks\n}\n"
        "Entity\n{\nposition { x 1 y 1 }\n}\n"
        "Decoration lamp\n{\nglow warm\nInner\n{\ndepth 2\n}\n}\n"
        "note kept\n"
        "position { x 0 y 0 }\nscale { x 1 y 1 }\norigin { x 0 y 0 }\nrotation 0\ncolor 1 2 3 4\nblendMode Add\n"
        "}\n"
        "}\n"
        "position { x 0 y 0 }\n"
        "Weather rain\n{\nstrength 3\n}\n"
        "rotation 0\n"
        "}\n";

    const char* const forestScene =
        "Scene forest\n{\n"
        "sceneName forest\nresourceGroup trees\nmood calm\n"
        "Zone\n{\nzoneName hills\n"
        "ZoneLayerParallax\n{\nlayer 1\nratio { x 0.5 y 0.5 }\nresetOffset 0\n}\n"
        "Map m1 f1.png\n"
        "Map quoted \"f1.png\"\n"
        "Map inner\n{\nid 4\nsize { x 10 y 10 }\n}\n"
        "}\n"
        "}\n";

    const char* const heroTemplate = "template Sprite hero\n{\nposition { x 1 y 2 }\n}\n";

    const char* const heroMap =
        "dependency \"f1.png\"\n"
        "Map heroes\n{\nlayers\n{\nMapLayer 0\n{\nhero h1\n{\nposition { x 3 y 4 }\n}\n}\n}\n}\n";

    const char* const layerBody =
        "Sprite 12\n{\nposition { x 1 y 2 }\n}\nText\n{\n}\nfirst 1\nsecond 2\n"
        "PhysicGroup\n{\nphysicGroupId 3\n}\nPhysicGroup 3\n{\n}\nposition { x 5 y 5 }\n}\n";

    const char* const warpZoneBody =
        "4\n{\ndirection 2\nlimit SegmentFloat\n{\npointList\n{\npoundedPoint { pound 1 x 1 y 2 }\n"
        "poundedPoint { pound 1 x 3 y 4 }\n}\ncenter { pound 1 x 0 y 0 }\n}\nactive 1\ninvNormal 0\n}\n";
}

int main(int argc, char** argv)
{
    const std::string folder = fuzz_support::corpusFolder(argc, argv);
    const std::string png = fuzz_support::smallPng();
    fuzz_support::writeSeed(folder, "town", fuzz_support::joinFiles({townMap, png}));
    fuzz_support::writeSeed(folder, "scene", fuzz_support::joinFiles({forestScene, townMap}));
    fuzz_support::writeSeed(folder, "template", fuzz_support::joinFiles({heroMap, heroTemplate}));
    fuzz_support::writeSeed(folder, "layer", layerBody);
    fuzz_support::writeSeed(folder, "warpzone", warpZoneBody);
    return 0;
}
