#ifndef GAME_LEVELB_LEVELBSHIPS_H
#define GAME_LEVELB_LEVELBSHIPS_H

// Level B's two player ships: controls, rolls, animations, the play area, damage from what
// touches them, destruction and respawn, the game-over test, the push between the ships and
// the partner charge.

#include "game/levelB/LevelBRecords.h"

/// Ship 1 at (50, 200), ship 2 at (50, 400): full life, a new sprite, fresh controls.
void levelBInitShip1();
void levelBInitShip2();

/// Shows the ship's animation (LevelBShipAnim); nothing when it shows it already or for a
/// value outside 0..8.
void levelBSetShipAnimation(LevelBShip& ship, int anim);

/// The controls' step: movement, fire, bomb, pause and rolls (run twice a frame, see
/// levelBUpdateShip).
void levelBUpdateShipInput(LevelBShip& ship);

/// The step applied within the play area (and taken back during the airlock).
void levelBMoveShip(LevelBShip& ship);

/// The input step again, the movement, destruction, respawn and the game-over test.
void levelBUpdateShip(LevelBShip& ship);

/// Ship 1, then ship 2 with two players; then the running bomb.
void levelBDrawShips();

/// The ships against each other, the enemies, the convoy's parts, the shots and the beams.
void levelBCollideShips();

/// A ship's own shots caught by its partner: the third fires a fan of three.
void levelBUpdateTeamCharge();

/// The shared partner-charge counter.
int levelBGetTeamCharge();
void levelBResetTeamCharge();

/// Deletes both ships' sprites.
void levelBDeleteShips();

#endif
