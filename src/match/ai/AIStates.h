#pragma once

#include "core/State.h"
#include "core/TypeName.h"

namespace match {

class AITrain;

// The computer train's waiting, ending and unused states.

// Before the match starts: the train stands.
class ReadyState : public core::State<AITrain> {
public:
    using State::State;
    void Update() override;
};

// Destroyed: the train stops once.
class DieState : public core::State<AITrain> {
public:
    using State::State;
    void OnEnter() override;
};

// Last train standing, or the time ran out: the train stands.
class WinState : public core::State<AITrain> {
public:
    using State::State;
    void Update() override;
};

// Registered with the others and never entered.
class AttackState : public core::State<AITrain> {
public:
    using State::State;
};
class RevengeState : public core::State<AITrain> {
public:
    using State::State;
};

}  // namespace match
