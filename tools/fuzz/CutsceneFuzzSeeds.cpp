// Writes a seed corpus for the cutscene fuzzer: a cutscene with one action of every type as
// the engine writes it, the same typed by hand on few lines, a template with a cutscene of it,
// and a file cut short.

#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "Scripting/ActionBreak.h"
#include "Scripting/ActionChangeEntityAnimation.h"
#include "Scripting/ActionChangeEntityPosition.h"
#include "Scripting/ActionDialog.h"
#include "Scripting/ActionEnableController.h"
#include "Scripting/ActionEntityChangeState.h"
#include "Scripting/ActionEntityChangeVelocity.h"
#include "Scripting/ActionEntityFlip.h"
#include "Scripting/ActionEntitySeek.h"
#include "Scripting/ActionSetStat.h"
#include "Scripting/ActionShakeCamera.h"
#include "Scripting/Cutscene.h"
#include "Scripting/Seek.h"

// Two seeds come from building cutscenes in memory and calling writeBody, so they follow the
// engine's current output format; the others are literal text and must be edited by hand when the
// syntax changes.
int main(int argc, char** argv)
{
    const std::string folder = fuzz_support::corpusFolder(argc, argv);
    using mivop::Vector2;

    // Every action on entity "e", the one the fuzzer registers.
    mivom::Cutscene all;
    all.setPlayOnce(true);
    all.addAction(new mivom::ActionEnableController(false));
    all.addAction(new mivom::ActionChangeEntityPosition("e", Vector2<float>(5.f, 6.f), mivom::LocalBasis));
    auto* seek = new mivom::ActionEntitySeek("e", new mivom::Seek(Vector2<float>(40.f, 0.f), 4.f, 5.f), mivom::LocalBasis);
    seek->setNoGravity(true);
    seek->setFlipLook(true, false);
    all.addAction(seek);
    all.addAction(new mivom::ActionEntityFlip("e", true, false));
    all.addAction(new mivom::ActionChangeEntityAnimation("e", "wave", true, false));
    all.addAction(new mivom::ActionEntityChangeState("e", 3, true));
    all.addAction(new mivom::ActionEntityChangeVelocity("e", Vector2<float>(40.f, -2.5f)));
    all.addAction(new mivom::ActionShakeCamera());
    // The section name holds a space, so the written form has to keep two words together as one
    // value.
    all.addAction(new mivom::ActionSetStat("int", "intro scene", "seen", "1"));
    all.addAction(new mivom::ActionSetStat("float", "intro", "ratio", "0.75"));
    // The fuzzer plays at most 30 updates of 0.02, 0.6 in total, and this wait stays far below
    // that.
    all.addAction(new mivom::ActionBreak(0.09f));
    all.addAction(new mivom::ActionEnableController(true));
    std::ostringstream written;
    all.writeBody(written);

    // Dialogues get a cutscene of their own because the fuzzer does not play one that holds an
    // ActionDialog. Added to the cutscene above, they would keep its other actions from being
    // played too.
    mivom::Cutscene dialogue;
    dialogue.addAction(new mivom::ActionDialog(nullptr, "Bonjour, pilote.", "face.png"));
    dialogue.addAction(new mivom::ActionDialog(nullptr, "intro", 2, ""));
    std::ostringstream dialogueText;
    dialogue.writeBody(dialogueText);

    // Packs several statements on a line, puts a comment after a quoted value and leaves some
    // fields out, none of which the written seeds are sure to cover. Map 1 and entity e are the
    // ones the fuzzer sets up.
    const std::string typed =
        "Cutscene intro\n{ playOnce 0 ActionBreak { time 0.5 } ActionEntitySeek { entityName e Seek { currentTarget "
        "{ x 30 y 0 } activateDistance 4 } destinationBasis WORLD noGravity }\nActionSetStat { statType int\n"
        "statSection \"a b\" // comment\nstatValue 3\n} ActionChangeEntityPosition { entityName e destinationMap 1 "
        "destinationLayer 2 } }\n";
    fuzz_support::writeSeed(folder, "all.txt", written.str());
    fuzz_support::writeSeed(folder, "dialogue.txt", dialogueText.str());
    fuzz_support::writeSeed(folder, "typed.txt", typed);
    // The first piece becomes f0 and the second f1.png, which is why the dependency line uses that
    // name. The cutscene "intro" then takes its type from the template "shared" in the second
    // piece.
    fuzz_support::writeSeed(folder, "template.txt",
                            fuzz_support::joinFiles({"dependency f1.png\nshared intro\n{\nplayOnce 1\n}\n",
                                                     "template Cutscene shared\n{\nActionBreak { time 0.1 }\n"
                                                     "ActionEntityFlip { entityName e }\n}\n"}));
    // The cutscene's own closing brace stands at the very end of the text, so cutting at half the
    // length leaves at least that block open.
    fuzz_support::writeSeed(folder, "cut.txt", typed.substr(0, typed.size() / 2));
    return 0;
}
