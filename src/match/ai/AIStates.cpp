/*
 * Stops the owning train, on each update while ready or won, but once on entry when destroyed.
 */
#include "match/ai/AIStates.h"

#include "match/ai/AITrain.h"

namespace match {

void ReadyState::Update() {
    owner->StopMove();
}

void DieState::OnEnter() {
    owner->StopMove();
}

void WinState::Update() {
    owner->StopMove();
}

}  // namespace match
