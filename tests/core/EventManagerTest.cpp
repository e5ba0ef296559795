/*
 * Exercises core::EventManager, the bus that passes an event to the delegates subscribed to its
 * class. Listeners append their label to a shared journal when an event reaches them, so the
 * journal shows both who was called and in what order. SetUp creates the bus and the listeners A,
 * B and C; tests then raise events at once with TriggerEvent, or queue them for Frame() to drain.
 * Many tests also go through the handle returned by EventManager::Instance, which can outlive the
 * bus, and destroy listeners or the bus at awkward moments.
 */
#include "core/EventManager.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/CoreComponents.h"
#include "core/GameEvents.h"
#include "engine/EngineFixture.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/SceneManager.h"

namespace {

using core::EventDelegate;
using core::HitWallEvent;

// A subscriber that writes its label into a shared journal for every event it hears.
class Listener : public engine::Component {
public:
    std::string label;
    // Not owned, and must be set before the first event arrives, since Heard uses it unchecked.
    std::vector<std::string>* journal = nullptr;
    // Optional hook that runs after the label is written, so a listener whose hook throws still
    // appears in the journal.
    std::function<void()> onEvent;

    void OnWall(const HitWallEvent&) { Heard(); }
    void OnStart(const core::StartGameEvent&) { Heard(); }
    // Builds a new delegate on every call. It still serves to unsubscribe, because delegates with
    // the same owner and method are equal.
    EventDelegate<HitWallEvent> Wall() { return {this, &Listener::OnWall}; }

private:
    void Heard() {
        journal->push_back(label);
        if (onEvent)
            onEvent();
    }
};

// Adds nothing to its base; it exists to show that listeners of the base class do not hear a
// derived event.
struct DerivedWallEvent : HitWallEvent {};

class EventManagerTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        core::RegisterCoreComponents();
        bus_ = &engine::GameObject::Create("Bus").AddComponent<core::EventManager>();
        // The map holds plain pointers to components owned by their game objects, so an entry
        // dangles once a test destroys that object.
        for (const char* label : {"A", "B", "C"})
            listeners_[label] = MakeListener(label);
    }

    Listener* MakeListener(const std::string& label) {
        auto& l = engine::GameObject::Create("Listener" + label).AddComponent<Listener>();
        l.label = label;
        l.journal = &journal_;
        return &l;
    }

    // Runs a script of "+X" (subscribe X), "*X" (subscribe X once), "-X" (unsubscribe X
    // with a freshly made handler) and "!" (raise); returns what each raise reached,
    // raises separated by "|".
    std::string Run(const std::string& script) {
        std::istringstream in(script);
        std::string op, out;
        while (in >> op) {
            if (op == "!") {
                // Each raise starts with an empty journal, so its part of the result lists just
                // the listeners it reached.
                journal_.clear();
                bus_->TriggerEvent(HitWallEvent{});
                // An empty out does not mean that this is the first raise, as an earlier one may
                // have reached nobody; raised_ tells the two apart. With "+A ! -A !" the result is
                // "A|", the second part being empty.
                if (!out.empty() || raised_)
                    out += "|";
                raised_ = true;
                for (size_t i = 0; i < journal_.size(); ++i)
                    out += (i ? " " : "") + journal_[i];
                continue;
            }
            // at throws for a label that is not in the map, where operator[] would quietly insert
            // a null pointer.
            Listener* l = listeners_.at(op.substr(1));
            if (op[0] == '+')
                bus_->AddListener<HitWallEvent>(l->Wall());
            else if (op[0] == '*')
                bus_->AddListenerOnce<HitWallEvent>(l->Wall());
            else
                bus_->RemoveListener<HitWallEvent>(l->Wall());
        }
        return out;
    }

    core::EventManager* bus_ = nullptr;
    std::map<std::string, Listener*> listeners_;
    std::vector<std::string> journal_;
    // Outlives a single Run, so a second Run in the same test begins its result with "|" unless
    // this is reset.
    bool raised_ = false;
};

TEST_F(EventManagerTest, SubscriptionScripts) {
    struct Case {
        const char* name;
        const char* script;
        const char* reached;
    };
    // In "+A *A ! !" the once request is ignored because A is already subscribed, so A hears both
    // raises. In "*A -A +A ! !" the removal also ends the once state; if that lingered, A would
    // miss the second raise.
    const Case cases[] = {
        {"subscription order", "+A +B +C !", "A B C"},
        {"removal keeps the order of the rest", "+A +B +C ! -B !", "A B C|A C"},
        {"a second subscription is ignored", "+A +A ! -A !", "A|"},
        {"removing an unknown handler is ignored", "-A +B -C !", "B"},
        {"re-subscribing goes to the end", "+A +B -A +A !", "B A"},
        {"a once-listener hears one event", "*A +B ! !", "A B|B"},
        {"once for a subscribed handler changes nothing", "+A *A ! !", "A|A"},
        {"a removed once-listener can come back for good", "*A -A +A ! !", "A|A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one bus, so subscriptions and the raise flag are cleared between them. A
        // flag left set would put a "|" in front of the next result.
        bus_->RemoveAll();
        raised_ = false;
        EXPECT_EQ(Run(c.script), c.reached);
    }
}

TEST_F(EventManagerTest, HasListenerFollowsSubscriptions) {
    Listener* a = listeners_["A"];
    EXPECT_FALSE(bus_->HasListener<HitWallEvent>(a->Wall()));
    bus_->AddListenerOnce<HitWallEvent>(a->Wall());
    EXPECT_TRUE(bus_->HasListener<HitWallEvent>(a->Wall()));
    // This event uses up the once subscription, so the handler is gone afterwards.
    bus_->TriggerEvent(HitWallEvent{});
    EXPECT_FALSE(bus_->HasListener<HitWallEvent>(a->Wall()));
}

TEST_F(EventManagerTest, OnlyListenersOfTheExactClassHearAnEvent) {
    bus_->enableDebug = true;
    bus_->AddListener<HitWallEvent>(listeners_["A"]->Wall());
    bus_->AddListener<core::StartGameEvent>({listeners_["B"], &Listener::OnStart});

    // A is subscribed to the base class and must stay silent. The warning further down names the
    // derived class, which has no listeners of its own.
    bus_->TriggerEvent(DerivedWallEvent{});
    // Binding the temporary to a const reference keeps it alive until the test ends.
    const core::IGameEvent& asBase = core::StartGameEvent{};
    bus_->TriggerEvent(asBase);  // dispatched on the runtime class
    EXPECT_EQ(journal_, (std::vector<std::string>{"B"}));
    EXPECT_TRUE(log_.Contains(engine::LogType::Warning, "DerivedWallEvent has no listeners"));
}

TEST_F(EventManagerTest, NoListenersWarnsOnlyWithDebug) {
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        log_.Clear();
        bus_->enableDebug = debug;
        // Subscribing and then unsubscribing leaves a class that once had a listener, and this
        // must warn just like one that had none.
        bus_->AddListener<HitWallEvent>(listeners_["A"]->Wall());
        bus_->RemoveListener<HitWallEvent>(listeners_["A"]->Wall());
        bus_->TriggerEvent(HitWallEvent{});
        EXPECT_EQ(log_.Count(engine::LogType::Warning), debug ? 1u : 0u);
        EXPECT_EQ(log_.Contains(engine::LogType::Warning,
                                "Event: Vorrel.GameEvent.HitWallEvent has no listeners"),
                  debug);
    }
}

// A listener added during a dispatch hears the next event; one removed is not called even
// in the running dispatch (its owner may be gone by its turn).
TEST_F(EventManagerTest, AdditionsDuringDispatchWaitForTheNextEventRemovalsActAtOnce) {
    Listener* a = listeners_["A"];
    Listener* b = listeners_["B"];
    Listener* c = listeners_["C"];
    // A's hook changes the subscriptions while the bus is in the middle of calling them. B loses
    // its turn in the running dispatch, and C has to wait for the next event.
    a->onEvent = [&] {
        bus_->RemoveListener<HitWallEvent>(b->Wall());
        bus_->AddListener<HitWallEvent>(c->Wall());
    };
    bus_->AddListener<HitWallEvent>(a->Wall());
    bus_->AddListener<HitWallEvent>(b->Wall());
    EXPECT_EQ(Run("!"), "A");
    a->onEvent = nullptr;
    // The leading "|" stems from the earlier Run, which left raised_ set.
    EXPECT_EQ(Run("!"), "|A C");
}

TEST_F(EventManagerTest, HandlersMayRaiseNestedEvents) {
    Listener* a = listeners_["A"];
    // The nested event is delivered in full before the outer dispatch goes on, so B lands between
    // A and C although C is subscribed to the outer event.
    a->onEvent = [&] {
        if (journal_.size() == 1)
            bus_->TriggerEvent(core::StartGameEvent{});
    };
    bus_->AddListener<HitWallEvent>(a->Wall());
    bus_->AddListener<core::StartGameEvent>({listeners_["B"], &Listener::OnStart});
    bus_->AddListener<HitWallEvent>(listeners_["C"]->Wall());
    bus_->TriggerEvent(HitWallEvent{});
    EXPECT_EQ(journal_, (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(EventManagerTest, AFailingHandlerEndsTheDispatchAndKeepsOnceListeners) {
    listeners_["B"]->onEvent = [] { throw std::runtime_error("handler failed"); };
    bus_->AddListenerOnce<HitWallEvent>(listeners_["A"]->Wall());
    bus_->AddListener<HitWallEvent>(listeners_["B"]->Wall());
    bus_->AddListener<HitWallEvent>(listeners_["C"]->Wall());
    // The exception leaves TriggerEvent and C is not reached. A has already heard the event but
    // stays subscribed, because the dispatch did not run to its end.
    EXPECT_THROW(bus_->TriggerEvent(HitWallEvent{}), std::runtime_error);
    EXPECT_EQ(journal_, (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(bus_->HasListener<HitWallEvent>(listeners_["A"]->Wall()));
}

TEST_F(EventManagerTest, QueuedEventsAreDrainedOncePerFrame) {
    bus_->enableDebug = true;
    // An event without listeners is refused when it is queued, not dropped later during the drain.
    // The warning depends on enableDebug.
    EXPECT_FALSE(bus_->QueueEvent(HitWallEvent{}));
    EXPECT_TRUE(log_.Contains(engine::LogType::Warning,
                              "EventManager: QueueEvent failed due to no listeners for event: "
                              "Vorrel.GameEvent.HitWallEvent"));

    Listener* a = listeners_["A"];
    int requeued = 0;
    a->onEvent = [&] {
        if (requeued++ == 0)
            bus_->QueueEvent(HitWallEvent{});  // lands in the next frame's drain
    };
    bus_->AddListener<HitWallEvent>(a->Wall());
    EXPECT_TRUE(bus_->QueueEvent(HitWallEvent{}));
    EXPECT_TRUE(bus_->QueueEvent(std::make_shared<HitWallEvent>()));
    EXPECT_TRUE(journal_.empty());

    // The first frame delivers the two queued events, during which A queues one more. That one
    // comes in the second frame, making 3, and the third frame finds nothing. If a drain also took
    // events queued while it ran, the first count would be 3.
    const size_t expectedAfterFrame[] = {2, 3, 3};
    for (size_t expected : expectedAfterFrame) {
        Frame();
        EXPECT_EQ(journal_.size(), expected);
    }
}

TEST_F(EventManagerTest, AFailingQueuedEventDoesNotHoldBackTheRest) {
    Listener* a = listeners_["A"];
    a->onEvent = [&] {
        // Just the first delivery sees a journal of size 1, so the second event goes through.
        if (journal_.size() == 1)
            throw std::runtime_error("first one fails");
    };
    bus_->AddListener<HitWallEvent>(a->Wall());
    bus_->QueueEvent(HitWallEvent{});
    bus_->QueueEvent(HitWallEvent{});
    // Unlike TriggerEvent, the drain does not pass the exception on: it is logged and the next
    // queued event is still delivered.
    Frame();
    EXPECT_EQ(journal_.size(), 2u);
    EXPECT_TRUE(log_.Contains(engine::LogType::Exception, "first one fails"));
}

TEST_F(EventManagerTest, DisablingForgetsSubscriptionsButKeepsTheQueue) {
    Listener* a = listeners_["A"];
    bus_->AddListener<HitWallEvent>(a->Wall());
    // Needs the subscription above, since the bus refuses to queue an event that nobody listens
    // to.
    ASSERT_TRUE(bus_->QueueEvent(HitWallEvent{}));
    bus_->SetEnabled(false);
    EXPECT_FALSE(bus_->HasListener<HitWallEvent>(a->Wall()));
    Frame();  // a disabled bus does not drain
    bus_->SetEnabled(true);
    // Enabling the bus again does not bring the old subscriptions back, so A has to subscribe anew
    // before the queued event can reach it.
    bus_->AddListener<HitWallEvent>(a->Wall());
    Frame();
    EXPECT_EQ(journal_, (std::vector<std::string>{"A"}));
}

TEST_F(EventManagerTest, InstanceIsTheRegisteredBusElseOneFound) {
    EXPECT_EQ(core::EventManager::Instance().Get(), bus_);  // registered on Awake
    bus_->SetEnabled(false);                                // unregistered
    // With bus_ unregistered, the new bus takes its place as the instance.
    auto& other = engine::GameObject::Create("Other").AddComponent<core::EventManager>();
    EXPECT_EQ(core::EventManager::Instance().Get(), &other);
    engine::Lifecycle::DestroyImmediate(other.GetGameObject());
    EXPECT_EQ(core::EventManager::Instance().Get(), bus_);  // found by search
    // The message belongs to a failed search, and so far there was a bus to find each time.
    EXPECT_FALSE(log_.Contains(engine::LogType::Info, "Can not find EventManager instance"));

    engine::Lifecycle::DestroyImmediate(bus_->GetGameObject());
    core::EventManagerRef none = core::EventManager::Instance();
    EXPECT_FALSE(none);
    EXPECT_TRUE(log_.Contains(engine::LogType::Info, "Can not find EventManager instance"));
    none.TriggerEvent(HitWallEvent{});  // raisers do not test the handle
}

TEST_F(EventManagerTest, UnsubscribingFromADestroyedBusDoesNothing) {
    Listener* a = listeners_["A"];
    // Taken while the bus is alive and kept past its end. The handle then tests false,
    // unsubscribing is a no-op and the queries answer false, so a late clean-up needs no check of
    // its own.
    core::EventManagerRef kept = core::EventManager::Instance();
    kept.AddListener<HitWallEvent>(a->Wall());
    ASSERT_TRUE(kept.HasListener<HitWallEvent>(a->Wall()));

    engine::Lifecycle::DestroyImmediate(bus_->GetGameObject());
    EXPECT_FALSE(kept);
    EXPECT_NO_THROW(kept.RemoveListener<HitWallEvent>(a->Wall()));
    EXPECT_FALSE(kept.HasListener<HitWallEvent>(a->Wall()));
    EXPECT_FALSE(kept.QueueEvent(HitWallEvent{}));
}

TEST_F(EventManagerTest, DestroyedSubscribersAreNotCalled) {
    bus_->AddListener<HitWallEvent>(listeners_["A"]->Wall());
    bus_->AddListener<HitWallEvent>(listeners_["B"]->Wall());
    // A is destroyed without unsubscribing, so the bus itself has to notice that the owner is gone
    // and pass on to B.
    engine::Lifecycle::DestroyImmediate(listeners_["A"]->GetGameObject());
    bus_->TriggerEvent(HitWallEvent{});
    EXPECT_EQ(journal_, (std::vector<std::string>{"B"}));
}

TEST_F(EventManagerTest, AHandlerMayDestroyTheBusDuringDispatch) {
    // The bus goes away inside A's handler, yet B must still be called, so the dispatch cannot
    // depend on the bus living until its end. A is a once-listener, so dropping it after the
    // dispatch has to cope with the missing bus too.
    listeners_["A"]->onEvent = [&] { engine::Lifecycle::DestroyImmediate(bus_->GetGameObject()); };
    bus_->AddListenerOnce<HitWallEvent>(listeners_["A"]->Wall());
    bus_->AddListener<HitWallEvent>(listeners_["B"]->Wall());
    core::EventManager::Instance().TriggerEvent(HitWallEvent{});
    EXPECT_EQ(journal_, (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE(core::EventManager::Instance());
}

TEST_F(EventManagerTest, PlacedInASceneFile) {
    WriteAsset("Scenes/Bus.json", R"({"objects": [{"name": "Events", "components": [
        {"type": "EventManager", "fields": {"enableDebug": true}}]}]})");
    ASSERT_TRUE(engine::SceneManager::Get().LoadScene("Bus"));
    core::EventManagerRef bus = core::EventManager::Instance();
    ASSERT_TRUE(bus);
    // Both pointers are compared as addresses; bus_ is not dereferenced after the scene load.
    EXPECT_NE(bus.Get(), bus_);
    // Shows that the fields block of the scene file reaches the component.
    EXPECT_TRUE(bus.Get()->enableDebug);
}

TEST_F(EventManagerTest, ANewSubscriberWhereADestroyedOneLivedIsHeard) {
    // Destroyed without unsubscribing; the allocator soon hands its address to another.
    for (int round = 0; round < 200; ++round) {
        // Whether fresh gets the address of gone is up to the allocator, hence the many rounds. If
        // the bus compared addresses alone, it could take fresh for a second subscription of gone,
        // ignore it and leave it unheard.
        Listener* gone = MakeListener("gone");
        bus_->AddListener<HitWallEvent>(gone->Wall());
        engine::Lifecycle::DestroyImmediate(gone->GetGameObject());
        Listener* fresh = MakeListener("fresh");
        bus_->AddListener<HitWallEvent>(fresh->Wall());
        ASSERT_TRUE(bus_->HasListener<HitWallEvent>(fresh->Wall())) << "round " << round;
        journal_.clear();
        bus_->TriggerEvent(HitWallEvent{});
        ASSERT_EQ(journal_, std::vector<std::string>{"fresh"}) << "round " << round;
        // Removes the live subscription, so the next round again expects a single "fresh" in the
        // journal.
        bus_->RemoveListener<HitWallEvent>(fresh->Wall());
        engine::Lifecycle::DestroyImmediate(fresh->GetGameObject());
    }
}

// A subscriber that is not an engine object, as the states of a state machine are.
class PlainListener : public core::DelegateOwner {
public:
    explicit PlainListener(std::vector<std::string>* journal) : journal_(journal) {}
    void OnWall(const HitWallEvent&) { journal_->push_back("plain"); }
    EventDelegate<HitWallEvent> Wall() { return {this, &PlainListener::OnWall}; }

private:
    // Not owned; the journal has to outlive the listener.
    std::vector<std::string>* journal_;
};

TEST_F(EventManagerTest, PlainSubscribersLeaveTheBusWhenDestroyed) {
    // The optional reuses its own storage, so the second listener is certain to sit at the address
    // of the first, where the engine listeners above depend on the allocator.
    std::optional<PlainListener> plain;
    plain.emplace(&journal_);
    bus_->AddListener<HitWallEvent>(plain->Wall());
    bus_->TriggerEvent(HitWallEvent{});
    EXPECT_EQ(journal_, std::vector<std::string>{"plain"});

    // Destroyed without unsubscribing: never called, and a new one at the same place is heard.
    plain.reset();
    journal_.clear();
    bus_->TriggerEvent(HitWallEvent{});
    EXPECT_TRUE(journal_.empty());
    plain.emplace(&journal_);
    bus_->AddListener<HitWallEvent>(plain->Wall());
    // Holds only if the dead subscription is not mistaken for the new one, since both have the
    // same address and method.
    EXPECT_TRUE(bus_->HasListener<HitWallEvent>(plain->Wall()));
    bus_->TriggerEvent(HitWallEvent{});
    EXPECT_EQ(journal_, std::vector<std::string>{"plain"});
}

}  // namespace
