// Writes a seed corpus for the shape fuzzer: the first byte picks the block type (in the
// fuzzer's order), the rest is the block's text after its "{" line.

#include "FuzzSupport.h"

// Writes twelve inputs, each a raw type byte followed by block text. Seeds 0 to 9 cover the ten
// types once each, and the last two add odd layouts and extreme numbers.
int main(int argc, char** argv)
{
    const std::string folder = fuzz_support::corpusFolder(argc, argv);
    // Ends with the brace that closes the shape, so it serves both as a whole input and nested
    // inside the bounding block below.
    const std::string polygon = "pointList\n{\npoundedPoint {  pound 1 x -5 y -5 } \npoundedPoint {  pound 1 x 5 y -5 } \n"
                                "poundedPoint {  pound 1 x 5 y 5 } \n}\ncenter {  pound 3 x 1 y 2 } \n}\n";
    const std::string segment = "pointList\n{\npoint { x 0 y 0 }\npoint { x 10 y 0 }\n}\ncenter {  pound 1 x 0 y 0 } \n}\n";
    const std::string circle = "radius 5\ncenter {  pound 1 x 2 y 3 } \n}\n";
    const std::string bounding = "angle 30\nConvexFloat\n{\n" + polygon + "circleRadius 7\n}\n";
    const std::string flat = "angle 0\nConvex float\npointList\n{\npoundedPoint {  pound 1 x 1 y 1 } \n}\ncenter { x 1 y 1 }\n"
                             "Unknown\n{\nkey value\n}\nradius 3\n}\n";
    // The index is the type byte, so the order must match the fuzzer's type table: 4 is
    // SegmentFloat, 8 is BoundingConvex.
    const std::string bodies[] = {polygon, polygon, polygon, polygon, segment, segment, circle, circle, bounding,
                                  "angle 0\nCircleFloat\n{\n" + circle + "\n}\n"};
    for (int i = 0; i < 10; ++i)
        fuzz_support::writeSeed(folder, "seed" + std::to_string(i), std::string(1, char(i)) + bodies[i]);
    fuzz_support::writeSeed(folder, "seed10", std::string(1, char(8)) + flat);
    // Type 1 is ConvexInt, so 1e10, nan and inf meet a shape with integer coordinates.
    fuzz_support::writeSeed(folder, "seed11", std::string(1, char(1)) + "pointList\n{\npoundedPoint { pound 1 x 1e10 y nan }\n}\n"
                                                                      "center { x inf y -1e30 }\n}\n");
    return 0;
}
