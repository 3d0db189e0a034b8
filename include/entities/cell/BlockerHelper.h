#pragma once

#include "Common/SharedPtr.h"
#include "Common/String.h"
#include "entities/blockers/BlockerBase.h"

struct ECellStaticData;

// The rule queries on a cell's ground, the blocker factory and the hit step. A query forwards to
// the cell's blocker object; a cell without an object gives the answer named beside it.
namespace BlockerHelper
{
bool IsBlockerDestroyedByLineblast(const ECellStaticData& cell);   // true without an object
bool CanBlockerStopLineblast(const ECellStaticData& cell);         // true without an object
bool IsBlockerDestroyableByNeightbour(const ECellStaticData& cell); // false without an object
bool IsBlockerDestroyable(const ECellStaticData& cell);            // false
bool IsBlockerDestroyableByDynamite(const ECellStaticData& cell);  // false
bool CanContainDiamond(const ECellStaticData& cell);               // false
bool CanStopDiamondFall(const ECellStaticData& cell);              // false
bool IsConsumedByLava(const ECellStaticData& cell);                // false
int GetBlockerScore(const ECellStaticData& cell, unsigned int depth); // 0
float GetBlockerBonusDelayTime(const ECellStaticData& cell);          // 0
// Without an object: 0.7 for type 13, 0.4 for 14 to 17, else 0.
float GetBlockerWaitTimeOnDestruction(const ECellStaticData& cell);

// The type's name; out stays unchanged for a type outside 0 to 30.
void GetBlockerName(EBlockerType type, Engine::Common::String& out);
// A new object of the type's kind starting at that type; a BlockerInvalid for a type outside 0 to
// 30; no object for the charged and opened types 19, 21, 23, 25, 26, 28 and 30.
Engine::Common::SharedPtr<BlockerBase> CreateBlocker(EBlockerType type);
// One hit on the blocker of data.cell: a layer while it is not on its last one and no death is
// forced, else its death, after which the cell holds no blocker. An explosion appends its changes.
void ApplyNextBlockerType(BlockerProcessData& data,
                          Engine::Common::Vector<Game::Messages::GameBoard::ChangeCellState>& changes, bool forceDeath);
// False for the mud bomb (29 and 30).
bool CanCreateColorBombEffect(EBlockerType type);
// Whether the view shows particles when the blocker goes.
bool HasParticles(EBlockerType type);
} // namespace BlockerHelper
