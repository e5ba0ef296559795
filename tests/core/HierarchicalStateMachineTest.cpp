/*
 * Drives a state machine through requests, forced changes and updates, and compares what its
 * states did with an expected journal. Make builds the machine with four leaf states and a
 * composite; these write into the Owner they share, and a StateChanged handler collects "from>to"
 * lines in changes_. Take empties the journal, so a check sees just what happened since the last
 * one. ChangeState waits for the next Update, while ForceChangeState acts at once, and most
 * expected orders rest on that difference. Log lines are read from the fixture's log_.
 */
#include "core/HierarchicalStateMachine.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/CompositeState.h"
#include "core/Event.h"
#include "core/State.h"
#include "engine/EngineFixture.h"

namespace {

using Journal = std::vector<std::string>;

// Shared by the states of a test, so that their entries land in one list in the order they
// happened.
struct Owner {
    Journal journal;
};

// A leaf state that writes "+Name" on enter, "-Name" on exit and "Name" on update, and
// runs an optional action at each of those points.
class Step : public core::State<Owner> {
public:
    Step(Owner* owner, core::HierarchicalStateMachine* hsm, std::string name)
        : State(owner, hsm, std::move(name)) {}
    void OnEnter() override { Note("+", onEnter); }
    void OnExit() override { Note("-", onExit); }
    void Update() override { Note("", onUpdate); }

    std::function<void(core::HierarchicalStateMachine&)> onEnter, onExit, onUpdate;

private:
    void Note(const char* mark, const std::function<void(core::HierarchicalStateMachine&)>& then) {
        // The entry is written before the action runs, so whatever the action sets off is
        // journaled after it.
        owner->journal.push_back(mark + Name());
        if (then)
            then(*hsm);
    }
};

// Has no name of its own in the code, which lets a test see the name taken from the class.
class PatrolState : public core::State<Owner> {
public:
    using State::State;
};

// Writes its mark outside the base calls: "+Combat" comes before the inner state is entered and
// "-Combat" after it is left. The journal thus shows the nesting.
class Combat : public core::CompositeState<Owner> {
public:
    using CompositeState::CompositeState;
    void OnEnter() override {
        owner->journal.push_back("+Combat");
        CompositeState::OnEnter();
    }
    void OnExit() override {
        CompositeState::OnExit();
        owner->journal.push_back("-Combat");
    }
};

class StateMachineTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The object's name is what log entries are expected to carry as contextName.
        ownerObject_ = &engine::GameObject::Create("Enemy");
    }

    // A machine over the leaf states A, B, C, D (and a composite "Combat" with the inner
    // states Aim and Fire, Aim first), started in A.
    std::unique_ptr<core::HierarchicalStateMachine> Make(bool debug) {
        // The machine has to exist before its states, since each one takes a pointer to it.
        auto hsm = std::make_unique<core::HierarchicalStateMachine>(debug, ownerObject_);
        std::vector<std::shared_ptr<core::IState>> states;
        for (const char* name : {"A", "B", "C", "D"}) {
            auto state = std::make_shared<Step>(&owner_, hsm.get(), name);
            // A borrowed pointer for setting actions later; the shared pointers handed to Init own
            // the states. A second Make replaces these entries with the states of the new machine.
            steps_[name] = state.get();
            states.push_back(state);
        }
        auto combat = std::make_shared<Combat>(&owner_, hsm.get());
        combat->Init({std::make_shared<Step>(&owner_, hsm.get(), "Aim"),
                      std::make_shared<Step>(&owner_, hsm.get(), "Fire")},
                     "Aim");
        states.push_back(combat);
        hsm->Init(std::move(states), "A");
        // Added after Init, so entering A at the start writes "+A" to the journal but nothing to
        // changes_.
        hsm->StateChanged().Add([this](const std::string& from, const std::string& to) {
            changes_.push_back(from + ">" + to);
        });
        return hsm;
    }

    Journal Take() { return std::exchange(owner_.journal, {}); }

    engine::GameObject* ownerObject_ = nullptr;
    Owner owner_;
    std::map<std::string, Step*> steps_;
    Journal changes_;
};

TEST_F(StateMachineTest, InitEntersTheDefaultStateOnce) {
    auto hsm = Make(false);
    EXPECT_EQ(Take(), Journal{"+A"});
    EXPECT_EQ(hsm->CurrentStateName(), "A");
    EXPECT_EQ(hsm->PreviousState(), nullptr);
    EXPECT_EQ(hsm->PreviousStateName(), "");
    // One matching name is enough, whether the names come as arguments or in a vector.
    EXPECT_TRUE(hsm->In("D", "A"));
    EXPECT_FALSE(hsm->In("B"));
    const std::vector<std::string> names{"C", "A"};
    EXPECT_TRUE(hsm->In(names));
}

TEST_F(StateMachineTest, PendingRequestsBeforeTheNextUpdate) {
    struct Request {
        const char* name;
        bool overwrite;
    };
    struct Case {
        const char* what;
        std::vector<Request> requests;
        const char* applied;
        Journal warnings;
    };
    // Between updates one request is pending, and its overwrite flag says whether a later one may
    // take its place. In the last case B may be replaced, so C takes over; C was asked without
    // overwrite, so D is rejected and the update applies C.
    const Case cases[] = {
        {"the last request wins",
         {{"B", true}, {"C", true}},
         "C",
         {"ChangeState will replace state B with C"}},
        {"a request without overwrite blocks later ones",
         {{"B", false}, {"C", true}},
         "B",
         {"Reject state changing from B to C"}},
        {"an overwritable request may become a blocking one",
         {{"B", true}, {"C", false}, {"D", true}},
         "C",
         {"ChangeState will replace state B with C", "Reject state changing from C to D"}},
    };
    for (bool debug : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (debug ? " (debug)" : ""));
            log_.Clear();
            auto hsm = Make(debug);
            for (const Request& r : c.requests)
                hsm->ChangeState(r.name, r.overwrite);
            EXPECT_EQ(hsm->CurrentStateName(), "A");  // nothing applied yet
            hsm->Update();
            EXPECT_EQ(hsm->CurrentStateName(), c.applied);

            Journal warnings;
            for (const auto& entry : log_.Entries())
                if (entry.type == engine::LogType::Warning) {
                    warnings.push_back(entry.message);
                    EXPECT_EQ(entry.contextName, "Enemy");
                }
            // The debug flag changes only what is logged; the applied state is the same in both
            // runs.
            EXPECT_EQ(warnings, debug ? c.warnings : Journal{});

            // Applied: requests are accepted again.
            hsm->ChangeState("A", false);
            // If the blocking flag outlived the applied request, this change to A would be
            // rejected and the old state would stay.
            hsm->Update();
            EXPECT_EQ(hsm->CurrentStateName(), "A");
        }
    }
}

TEST_F(StateMachineTest, ForceChangeAppliesAtOnceAndDropsThePendingChange) {
    auto hsm = Make(false);
    hsm->ChangeState("B", false);
    hsm->ForceChangeState("D");
    EXPECT_EQ(hsm->CurrentStateName(), "D");
    EXPECT_EQ(hsm->PendingState(), std::nullopt);
    hsm->Update();
    // B is never entered: the forced change dropped it, and the update that follows just updates
    // D.
    EXPECT_EQ(Take(), (Journal{"+A", "-A", "+D", "D"}));
    hsm->ChangeState("C");  // no blocking request is left behind
    hsm->Update();
    EXPECT_EQ(hsm->CurrentStateName(), "C");
}

TEST_F(StateMachineTest, ChangesAskedDuringUpdateApplyAtTheNextOne) {
    auto hsm = Make(false);
    // The request comes while A is being updated, so the first Update ends with "A" alone. The
    // second applies the change before it updates, giving "-A", "+B" and "B" in one call.
    steps_["A"]->onUpdate = [](core::HierarchicalStateMachine& m) { m.ChangeState("B"); };
    hsm->Update();
    hsm->Update();
    EXPECT_EQ(Take(), (Journal{"+A", "A", "-A", "+B", "B"}));
    EXPECT_EQ(changes_, Journal{"A>B"});
    EXPECT_EQ(hsm->PreviousStateName(), "A");
}

// Asking for the current state is a full transition and not a no-op. It is reported as "A>A", and
// the update in the same call still runs.
TEST_F(StateMachineTest, ChangingToTheCurrentStateExitsAndReentersIt) {
    auto hsm = Make(false);
    hsm->ChangeState("A");
    hsm->Update();
    EXPECT_EQ(Take(), (Journal{"+A", "-A", "+A", "A"}));
    EXPECT_EQ(changes_, Journal{"A>A"});
}

TEST_F(StateMachineTest, RequestsMadeDuringATransitionAreDiscarded) {
    auto hsm = Make(false);
    // The three places where code runs inside a transition each ask for another state: the exit,
    // the enter and the change handler.
    steps_["A"]->onExit = [](core::HierarchicalStateMachine& m) { m.ChangeState("C"); };
    steps_["B"]->onEnter = [](core::HierarchicalStateMachine& m) { m.ChangeState("D"); };
    hsm->StateChanged().Add(
        [&hsm](const std::string&, const std::string&) { hsm->ChangeState("C"); });
    hsm->ChangeState("B");
    hsm->Update();
    // A request that had survived the transition would be applied here; instead B is just updated
    // again.
    hsm->Update();
    EXPECT_EQ(hsm->CurrentStateName(), "B");
    EXPECT_EQ(Take(), (Journal{"+A", "-A", "+B", "B", "B"}));
}

TEST_F(StateMachineTest, InvalidNames) {
    struct Case {
        const char* name;
        bool debug;
        bool oldStateExited;  // the machine is left with no state
        const char* error;    // "" when nothing is logged
    };
    // A name looked up whole fails only after A has been exited, so the machine is left without a
    // state, and the error is logged in debug mode only. Names with inner parts are checked first:
    // "A::B::C" has too many pieces, "::" has none, and "Nope::Aim" has an unknown outer state.
    // These leave A in place and log even without debug.
    const Case cases[] = {
        {"Nope", true, true, "Invalid state name: Nope"},
        {"Nope", false, true, ""},
        {"A::", false, true, ""},  // one piece left: looked up whole
        {"A::B::C", false, false, "Invalid state name: A::B::C"},
        {"::", false, false, "Invalid state name: ::"},
        {"Nope::Aim", false, false, "Invalid state name: Nope"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_.Clear();
        changes_.clear();
        auto hsm = Make(c.debug);
        // Drops the "+A" from Init, so the checks below see only the effect of the bad name.
        Take();
        hsm->ChangeState(c.name);
        hsm->Update();
        EXPECT_TRUE(changes_.empty());
        if (c.oldStateExited) {
            EXPECT_EQ(hsm->CurrentState(), nullptr);
            // The Update above also ran without a current state: it added nothing after "-A".
            EXPECT_EQ(Take(), Journal{"-A"});
        } else {
            EXPECT_EQ(hsm->CurrentStateName(), "A");
            EXPECT_EQ(Take(), Journal{"A"});
        }
        if (*c.error) {
            ASSERT_EQ(log_.Count(engine::LogType::Error), 1u);
            EXPECT_TRUE(log_.Contains(engine::LogType::Error, c.error));
        } else {
            EXPECT_EQ(log_.Count(engine::LogType::Error), 0u);
        }
    }
}

TEST_F(StateMachineTest, DebugLinesOfAChange) {
    auto hsm = Make(true);
    // Clears what building the machine logged, so the forced change must account for the single
    // entry.
    log_.Clear();
    hsm->ForceChangeState("B");
    ASSERT_EQ(log_.Entries().size(), 1u);
    const auto line = log_.Entries()[0];
    EXPECT_EQ(line.type, engine::LogType::Info);
    EXPECT_EQ(line.message, "Change state from A to B");
    EXPECT_EQ(line.contextName, "Enemy");

    log_.Clear();
    auto quiet = Make(false);
    quiet->ForceChangeState("B");
    EXPECT_TRUE(log_.Entries().empty());
}

TEST_F(StateMachineTest, CompositeStatesAndTheirNames) {
    auto hsm = Make(true);
    Take();
    log_.Clear();
    hsm->ForceChangeState("Combat");
    EXPECT_EQ(hsm->CurrentStateName(), "Combat::Aim");
    // Combat is already current, so only the inner state changes: "-Aim" and "+Fire" appear
    // without "-Combat" or "+Combat".
    hsm->ForceChangeState("Combat::Fire");
    EXPECT_EQ(hsm->CurrentStateName(), "Combat::Fire");
    // The current state is the outer composite even though the current name includes the inner
    // one.
    EXPECT_EQ(hsm->CurrentState(), hsm->GetStateByName("Combat"));
    hsm->Update();
    hsm->ForceChangeState("B");
    EXPECT_EQ(Take(), (Journal{"-A", "+Combat", "+Aim", "-Aim", "+Fire", "Fire", "-Fire", "-Combat",
                               "+B"}));
    // Change events carry the full names with the inner state, while the log lines below name
    // outer and inner changes separately.
    EXPECT_EQ(changes_, (Journal{"A>Combat::Aim", "Combat::Aim>Combat::Fire", "Combat::Fire>B"}));

    Journal lines;
    for (const auto& entry : log_.Entries())
        lines.push_back(entry.message);
    EXPECT_EQ(lines, (Journal{"Change state from A to Combat", "CompositeState::OnEnter Aim",
                              "Change sub state from Aim to Fire", "CompositeState::OnExit Fire",
                              "Change state from Combat to B"}));
}

// Entering a composite by an inner name goes through its default state first: Aim is entered and
// left again before Fire. Listeners still get one change, from A straight to Combat::Fire, and the
// warning is logged without debug.
TEST_F(StateMachineTest, InnerStateOfACompositeThatIsNotCurrent) {
    auto hsm = Make(false);
    Take();
    hsm->ForceChangeState("Combat::Fire");
    EXPECT_EQ(hsm->CurrentStateName(), "Combat::Fire");
    EXPECT_EQ(Take(), (Journal{"-A", "+Combat", "+Aim", "-Aim", "+Fire"}));
    EXPECT_TRUE(log_.Contains(engine::LogType::Warning, "Transfer to internal stateA"));
    EXPECT_EQ(changes_, Journal{"A>Combat::Fire"});
}

// Aim is exited before the unknown name is looked up. Combat therefore stays current with no inner
// state, and its name loses the part after "::".
TEST_F(StateMachineTest, UnknownInnerStateLeavesTheCompositeEmpty) {
    auto hsm = Make(false);
    hsm->ForceChangeState("Combat");
    Take();
    hsm->ForceChangeState("Combat::Nope");
    EXPECT_EQ(hsm->CurrentStateName(), "Combat");
    EXPECT_EQ(Take(), Journal{"-Aim"});
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "Invalid state name: Nope"));
}

TEST_F(StateMachineTest, LeafStatesHaveNoInnerStates) {
    auto hsm = Make(false);
    // A exists and is current, so the name passes the outer lookup; asking a leaf for an inner
    // state is what throws.
    EXPECT_THROW(hsm->ForceChangeState("A::Inner"), std::logic_error);
}

TEST_F(StateMachineTest, StatesAreNamedAfterTheirClassUnlessNamed) {
    // A machine without an owner object is allowed.
    core::HierarchicalStateMachine hsm(false, nullptr);
    auto patrol = std::make_shared<PatrolState>(&owner_, &hsm);
    auto combat = std::make_shared<Combat>(&owner_, &hsm, "Fight");
    EXPECT_EQ(patrol->Name(), "PatrolState");
    EXPECT_EQ(patrol->ToString(), "PatrolState");
    EXPECT_EQ(combat->Name(), "Fight");
    EXPECT_TRUE(combat->IsCompositeState());
    hsm.Init({patrol, combat}, "PatrolState");
    EXPECT_EQ(hsm.CurrentState(), patrol.get());

    core::HierarchicalStateMachine twice(false, nullptr);
    // Both states take the name PatrolState from their class. Names must be unique within a
    // machine, so Init throws and no state has been made current.
    EXPECT_THROW(twice.Init({std::make_shared<PatrolState>(&owner_, &twice),
                             std::make_shared<PatrolState>(&owner_, &twice)},
                            "PatrolState"),
                 std::invalid_argument);
    EXPECT_EQ(twice.CurrentState(), nullptr);
}

}  // namespace

// A state's event handlers know when the state is gone, so an event raised later (a train
// destroyed while a dispatch runs) skips them instead of calling into freed memory.
TEST_F(StateMachineTest, HandlersOfADestroyedStateAreSkipped) {
    core::HierarchicalStateMachine hsm(false, nullptr);
    // This state is not handed to the machine, so the test holds its only shared pointer and can
    // destroy it below.
    auto state = std::make_shared<Step>(&owner_, &hsm, "Chase");
    core::Event<> hit;
    // The delegate is made from a plain pointer and doesn't keep the state alive, yet it can tell
    // when the state is gone.
    hit.Add(core::Delegate<void()>(state.get(), &Step::Update));
    hit.Raise();
    EXPECT_EQ(Take(), Journal{"Chase"});

    // A second delegate to the same method, kept outside the event so that Alive can be asked
    // directly.
    const core::Delegate<void()> handler(state.get(), &Step::Update);
    EXPECT_TRUE(handler.Alive());
    state.reset();
    EXPECT_FALSE(handler.Alive());
    // The handler is still in the event, but its state is gone, so the raise must add nothing to
    // the journal.
    hit.Raise();
    EXPECT_TRUE(Take().empty());
}
