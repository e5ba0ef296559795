/*
 * Covers the component that runs registered steps once per frame, the time budget for background
 * loading, and the base class for lazily made singletons. Steps are registered through static
 * calls and run when Frame() advances the engine; they write to a journal that the tests compare
 * as a whole. The budget tests move the clock by hand, so elapsed times are exact.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "ResourceFixture.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/SceneManager.h"
#include "resources/ResourceSingleton.h"
#include "resources/ResourceTimeControl.h"
#include "resources/ResourceUpdater.h"

namespace resources::testing {
namespace {

class ResourceUpdaterTest : public ResourceFixture {};

// A delegate is built from an object and a member pointer, and two built from the same pair count
// as equal. Registering twice and unregistering with a freshly built delegate both rest on that.
struct Steps : core::DelegateOwner {
    std::vector<std::string> journal;
    void A() { journal.push_back("A"); }
    void B() { journal.push_back("B"); }
    void Throws() {
        // Written before the throw, so the journal shows that the step ran.
        journal.push_back("throw");
        throw std::runtime_error("broken step");
    }
};

TEST_F(ResourceUpdaterTest, TheUpdaterIsMadeOnceKeptAcrossLoadsAndLoadsTheManifest) {
    ResourceUpdater* updater = ResourceUpdater::Instance();
    ASSERT_NE(updater, nullptr);
    EXPECT_EQ(updater->GetGameObject().Name(), "TarnelComponent-ResourceManager");
    // Living in the kept scene is what lets the updater survive scene loads.
    EXPECT_EQ(&updater->GetGameObject().GetScene(), &engine::SceneManager::Get().KeptScene());
    EXPECT_TRUE(ResourceMainfest::IsLoaded());
    EXPECT_EQ(ResourceUpdater::Instance(), updater);
}

TEST_F(ResourceUpdaterTest, StepsRunOnceEachInOrderAndAThrowingStepDoesNotStopTheOthers) {
    Steps steps;
    ResourceUpdater::Instance();
    ResourceUpdater::RegisterUpdater({&steps, &Steps::A});
    ResourceUpdater::RegisterUpdater({&steps, &Steps::Throws});
    // Adds nothing, so each frame runs three steps: A, throw, B. Two frames give the six entries
    // below and two warnings, one for each throw.
    ResourceUpdater::RegisterUpdater({&steps, &Steps::A});  // the same delegate again
    ResourceUpdater::RegisterUpdater({&steps, &Steps::B});
    Frame();
    Frame();
    EXPECT_EQ(steps.journal, (std::vector<std::string>{"A", "throw", "B", "A", "throw", "B"}));
    EXPECT_EQ(log_.Count(engine::LogType::Warning), 2u);
    EXPECT_TRUE(log_.Contains(engine::LogType::Warning, "broken step"));

    ResourceUpdater::UnRegisterUpdater({&steps, &Steps::Throws});
    ResourceUpdater::UnRegisterUpdater({&steps, &Steps::Throws});  // nothing left to remove
    steps.journal.clear();
    Frame();
    EXPECT_EQ(steps.journal, (std::vector<std::string>{"A", "B"}));
}

TEST_F(ResourceUpdaterTest, ARemadeUpdaterStillRunsTheRegisteredSteps) {
    Steps steps;
    ResourceUpdater* first = ResourceUpdater::Instance();
    ResourceUpdater::RegisterUpdater({&steps, &Steps::A});
    // Destroys the component but not the list of steps, which belongs to no single updater.
    // `first` dangles from here on and is not compared with `second`, because a new object may
    // reuse the address. One "A" in the journal shows the step was neither lost nor doubled.
    engine::Lifecycle::DestroyImmediate(first->GetGameObject());
    ResourceUpdater* second = ResourceUpdater::Instance();
    ASSERT_NE(second, nullptr);
    Frame();
    EXPECT_EQ(steps.journal, (std::vector<std::string>{"A"}));
}

TEST_F(ResourceUpdaterTest, StepsRunAfterEveryOtherLateUpdate) {
    std::vector<std::string> journal;
    Steps steps;
    ResourceUpdater::Instance();
    ResourceUpdater::RegisterUpdater({&steps, &Steps::A});
    struct Late : engine::Component {
        std::vector<std::string>* journal = nullptr;
        Steps* steps = nullptr;
        // A very late order, to show that the updater runs even after components that ask to be
        // last.
        int ExecutionOrder() const override { return 1000000; }
        void LateUpdate() override {
            // Records whether the steps had already run when this component's turn came.
            journal->push_back(steps->journal.empty() ? "late first" : "late after");
        }
    };
    auto& late = engine::GameObject::Create("Late").AddComponent<Late>();
    // Both pointers must be set before the frame, since LateUpdate uses them without a null check.
    late.journal = &journal;
    late.steps = &steps;
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"late first"}));
    EXPECT_EQ(steps.journal.size(), 1u);
}

TEST_F(ResourceUpdaterTest, BudgetLevelsAndTimeOut) {
    EXPECT_EQ(ResourceTimeControl::GetBackLoadingPriority(), BackLoadingPriority::Normal);
    EXPECT_EQ(ResourceTimeControl::Budget(), 10);
    ResourceTimeControl::SetBackLoadingPriority(BackLoadingPriority::High);
    ResourceTimeControl::Reset();
    // The limit itself is still in time: with a budget of 100, 100 ms is not a time-out and 101 ms
    // is.
    AdvanceMs(100);
    EXPECT_EQ(ResourceTimeControl::ElapsedMilliseconds(), 100);
    EXPECT_FALSE(ResourceTimeControl::TimeOut());
    AdvanceMs(1);
    EXPECT_TRUE(ResourceTimeControl::TimeOut());
    ResourceTimeControl::Reset();
    EXPECT_FALSE(ResourceTimeControl::TimeOut());

    // A value outside the enum gets the same budget as Normal, 10.
    ResourceTimeControl::SetBackLoadingPriority(static_cast<BackLoadingPriority>(7));
    EXPECT_EQ(ResourceTimeControl::Budget(), 10);
    ResourceTimeControl::SetBackLoadingPriority(BackLoadingPriority::Low);
    EXPECT_EQ(ResourceTimeControl::Budget(), 1);
}

// The counters are static, so they outlive the instances they count.
struct Counted : ResourceSingleton<Counted> {
    static inline int made = 0;
    static inline bool storedDuringInit = false;
    Counted() { ++made; }
    bool Init() override {
        // HasInstance is asked first because Instance would make another object if none were
        // stored yet, starting a second Init inside this one.
        storedDuringInit = HasInstance() && &Instance() == this;
        return ResourceSingleton::Init();
    }
};

TEST(ResourceSingletonTest, StoredBeforeInitAndMadeAgainAfterUnInit) {
    // The singleton and its counter are process-wide, so both are put back before counting.
    Counted::DestroyForTests();
    Counted::made = 0;
    Counted& first = Counted::Instance();
    EXPECT_TRUE(Counted::storedDuringInit);
    EXPECT_EQ(&Counted::Instance(), &first);
    // Removes the stored instance, so the next Instance call constructs a second object and `made`
    // reaches 2. `first` is not used after this.
    EXPECT_TRUE(first.UnInit());
    EXPECT_FALSE(Counted::HasInstance());
    Counted::Instance();
    EXPECT_EQ(Counted::made, 2);
    Counted::DestroyForTests();
}

}  // namespace
}  // namespace resources::testing
