// Writes a seed corpus for the physics group fuzzer: group blocks with interactions, bodies of
// every kind and SVG imports of every element the importer reads.

#include "FuzzSupport.h"

// Builds the text of a physics group and of an SVG drawing, then writes two inputs: the group with
// the drawing it imports, and a short group without bodies. The group text has no header or
// opening brace of its own, since the fuzz target hands it straight to the group's reader.
int main(int argc, char** argv)
{
    const std::string folder = fuzz_support::corpusFolder(argc, argv);
    // The leading newline ends the owner's "{" line and the last "}" closes that owner, so each
    // body follows an open brace directly. The radius reaches a corner: sqrt(5*5 + 5*5) is about
    // 7.07.
    const std::string body = "\nBoundingConvex\n{\nangle 0\nRectangleFloat\n{\npointList\n{\n"
                             "poundedPoint {  pound 1 x -5 y -5 } \npoundedPoint {  pound 1 x 5 y -5 } \n"
                             "poundedPoint {  pound 1 x 5 y 5 } \npoundedPoint {  pound 1 x -5 y 5 } \n}\n"
                             "center {  pound 4 x 10 y 10 } \n}\ncircleRadius 7.07\n}\nisActive 1\n}\n";
    const std::string group = "physicGroupId 3\nselfTesting 1\nselfColliding 0\nsvg f1.png collider\n"
                              "interactingGroups\n{\ngroup 3 1\ngroup 4 0\n}\n"
                              "listPhysicObject\n{\nDynamicObject 5\n{" + body + "ColliderObject 2147483647\n{" + body +
                              "Sensor\n{" + body + "}\n}\n";
    const std::string svg = "<svg width=\"800px\" height=\"600px\">\n<g>\n"
                            "<polygon id=\"a_collider\" points=\"10,10 100,10 100,100\"/>\n"
                            "<polyline id=\"b_collider\" points=\"0,0 50,50 0,90\"/>\n"
                            "<line id=\"c_collider\" x1=\"0\" y1=\"0\" x2=\"1e30\" y2=\"5\"/>\n"
                            "<rect id=\"d_collider\" x=\"5\" y=\"5\" width=\"20\" height=\"10\"/>\n"
                            "<g display=\"none\"><rect id=\"e_collider\" x=\"1\" y=\"1\" width=\"2\" height=\"2\"/></g>\n"
                            "</g>\n</svg>\n";
    fuzz_support::writeSeed(folder, "seed0", fuzz_support::joinFiles({group, svg}));
    // f0 is this same group text, so the import is pointed at a file that is not SVG.
    fuzz_support::writeSeed(folder, "seed1", fuzz_support::joinFiles({"physicGroupId 1\nsvg f0 x\n}\n"}));
    return 0;
}
