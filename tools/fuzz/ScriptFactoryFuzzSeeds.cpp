// Writes a seed corpus for the script factory's fuzzer: templates and their uses, dependencies,
// sprites with nested images and animations, shapes, bounding shapes and physics bodies.

#include "FuzzSupport.h"
#include "SeedImages.h"

// Writes eight inputs for the script factory, each a list of pieces joined into one file. The
// first piece is the script that the fuzz target loads; the later ones are scripts or pictures
// that it reaches by name, f1.png being the second piece and f2.png the third. The position of a
// piece is therefore part of the seed: swapping two breaks the names that point at them.
int main(int argc, char** argv)
{
    const std::string folder = fuzz_support::corpusFolder(argc, argv);
    const std::string png = fuzz_support::smallPng();
    // In the first seed the script depends on f1.png, which is template text despite its
    // extension, and that template names the picture as f2.png. The seed with "dependency f0"
    // names itself, which exercises a dependency cycle. Values such as 1e10 in a ConvexInt lie
    // outside the range of a 32-bit int.
    const std::vector<std::vector<std::string>> seeds = {
        {"dependency \"f1.png\"\nheroBase hero\n{\nflipX 1\n}\n", "template Sprite heroBase\n{\nfilename f2.png\n}\n", png},
        {"Sprite s\n{\nImage\n{\npic f1.png }\nImage\n{\npic f1.png }\nAnimation walk\n{\nloops 1\nFrame 1\n{\nf1.png -1 -1 -1 80\n}\n}\n"
         "position { x 1 y 2 }\n}\n",
         png},
        {"Sprite s\n{\nAnimationFromFile f1.png\n}\n", "template Animation walk\n{\nloops 2\nFrame 1\n{\nf2.png -1 -1 -1 50\n}\n}\n", png},
        {"ColliderObject\n{\nBoundingConvex\n{\nangle 30\nConvexFloat\n{\npointList\n{\n"
         "poundedPoint {  pound 1 x 0 y 0 } \npoundedPoint {  pound 1 x 10 y 0 } \npoundedPoint {  pound 1 x 0 y 10 } \n}\n"
         "center {  pound 3 x 5 y 5 } \n}\ncircleRadius 12\n}\nisActive 1\n}\n"},
        {"DynamicObject\n{\nBoundingCircle\n{\nangle 0\nCircleFloat\n{\nradius 4\ncenter {  pound 1 x 1e10 y nan } \n}\n}\n"
         "template BoundingConvex inner\n{\nangle 5\n}\nUnknown\n{\nx 1\n}\n}\n"},
        {"ConvexInt\n{\npointList\n{\npoundedPoint {  pound 1 x 1e10 y -inf } \n}\nNested\n{\n}\ncenter {  pound 1 x 2 y 3 } \n}\n"},
        {"dependency f0\nShape\n{\nColor\n{\nr 1\n}\n}\n"},
        {"Text t\n{\nstring hello\nposition { x 0 y 0 }\n}\nBackground b\n{\nfilename f1.png\n}\n", png},
    };
    for (std::size_t i = 0; i < seeds.size(); ++i)
        fuzz_support::writeSeed(folder, "seed" + std::to_string(i), fuzz_support::joinFiles(seeds[i]));
    return 0;
}
