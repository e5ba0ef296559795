#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/routine/Routine.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Schedules its own methods and notes each call in a journal that outlives it.
class Fuse : public Component {
public:
    explicit Fuse(std::vector<std::string>* journal) : journal_(journal) {}
    void Blow() { journal_->push_back(Name() + ":Blow"); }
    void Show() {
        journal_->push_back(Name() + ":Show");
        GetGameObject().SetActive(true);
    }
    void Again() {
        journal_->push_back(Name() + ":Again");
        Invoke("Again", 1);
    }

    static void RegisterOnce() {
        static const bool registered = [] {
            ComponentRegistry::Register<Fuse>("Fuse")
                .Method("Blow", &Fuse::Blow)
                .Method("Show", &Fuse::Show)
                .Method("Again", &Fuse::Again);
            return true;
        }();
        (void)registered;
    }

private:
    std::vector<std::string>* journal_;
};

using Journal = std::vector<std::string>;

class ScheduledCallsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Fuse::RegisterOnce();
        fuse_ = &GameObject::Create("Fuse").AddComponent<Fuse>(&journal_);
    }
    Journal journal_;
    Fuse* fuse_ = nullptr;
};

TEST_F(ScheduledCallsTest, CallComesAfterScaledSeconds) {
    struct Case {
        float timeScale;
        int framesBefore;  // quarter-second frames that pass without the call
    };
    for (const Case c : {Case{1, 3}, Case{0.5f, 7}, Case{2, 1}}) {
        journal_.clear();
        Time::SetTimeScale(c.timeScale);
        fuse_->Invoke("Blow", 1);
        EXPECT_TRUE(fuse_->IsInvoking("Blow"));
        for (int i = 0; i < c.framesBefore; ++i)
            Frame(0.25);
        EXPECT_TRUE(journal_.empty()) << "time scale " << c.timeScale;
        Frame(0.25);
        EXPECT_EQ(journal_, Journal{"Fuse:Blow"}) << "time scale " << c.timeScale;
        EXPECT_FALSE(fuse_->IsInvoking("Blow"));
    }

    // Nothing comes while time stands; a zero delay waits for the next frame.
    journal_.clear();
    Time::SetTimeScale(0);
    fuse_->Invoke("Blow", 0.5f);
    for (int i = 0; i < 8; ++i)
        Frame(0.25);
    EXPECT_TRUE(journal_.empty());
    Time::SetTimeScale(1);
    fuse_->CancelInvoke();
    auto& maker = GameObject::Create("Maker").AddComponent<Recorder>();
    maker.onUpdate = [&] {
        if (!fuse_->IsInvoking("Blow") && journal_.empty())
            fuse_->Invoke("Blow", 0);
    };
    Frame(0.25);
    EXPECT_TRUE(journal_.empty());
    Frame(0.25);
    EXPECT_EQ(journal_.size(), 1u);
}

TEST_F(ScheduledCallsTest, CancelledByNameOrAllButNotByStoppingRoutines) {
    fuse_->Invoke("Blow", 0.5f);
    fuse_->Invoke("Show", 0.5f);
    fuse_->CancelInvoke("Blow");
    EXPECT_FALSE(fuse_->IsInvoking("Blow"));
    EXPECT_TRUE(fuse_->IsInvoking("Show"));
    fuse_->StopAllRoutines();
    Frame(0.25);
    Frame(0.25);
    EXPECT_EQ(journal_, Journal{"Fuse:Show"});

    journal_.clear();
    fuse_->Invoke("Blow", 0.5f);
    fuse_->Invoke("Again", 0.25f);
    fuse_->CancelInvoke();
    Frame(0.25);
    Frame(0.25);
    EXPECT_TRUE(journal_.empty());

    // A method that schedules itself again runs once per due time.
    fuse_->Invoke("Again", 1);
    for (int i = 0; i < 12; ++i)
        Frame(0.25);
    EXPECT_EQ(journal_.size(), 3u);
    fuse_->CancelInvoke("Again");
}

TEST_F(ScheduledCallsTest, DestroyedComponentNeverGetsTheCall) {
    // Destroyed before the call is due, and destroyed (at the end of the frame) by an Update
    // of the very frame the call falls due in: neither call arrives.
    fuse_->Invoke("Blow", 0.25f);
    Lifecycle::Destroy(*fuse_);
    auto& doomed = GameObject::Create("Doomed").AddComponent<Fuse>(&journal_);
    doomed.Invoke("Blow", 0.25f);
    auto& doomedObject = GameObject::Create("DoomedObject").AddComponent<Fuse>(&journal_);
    doomedObject.Invoke("Blow", 0.25f);
    auto& killer = GameObject::Create("Killer").AddComponent<Recorder>();
    killer.onUpdate = [a = Ref<Fuse>(doomed), b = Ref<Fuse>(doomedObject)] {
        if (a)
            Lifecycle::Destroy(*a);
        if (b)
            Lifecycle::Destroy(b->GetGameObject());
    };
    auto& survivor = GameObject::Create("Survivor").AddComponent<Fuse>(&journal_);
    survivor.Invoke("Blow", 0.25f);
    Frame(0.25);
    Frame(0.25);
    EXPECT_EQ(journal_, Journal{"Survivor:Blow"});
}

TEST_F(ScheduledCallsTest, InactiveObjectStillGetsItsCallAndUnknownNamesAreRefused) {
    fuse_->GetGameObject().SetActive(false);
    fuse_->Invoke("Show", 0.25f);
    Frame(0.25);
    EXPECT_EQ(journal_, Journal{"Fuse:Show"});
    EXPECT_TRUE(fuse_->GetGameObject().ActiveSelf());

    fuse_->Invoke("Nope", 0.25f);
    EXPECT_FALSE(fuse_->IsInvoking("Nope"));
    EXPECT_TRUE(log_.Contains(LogType::Error, "Fuse has no method \"Nope\""));
}

}  // namespace
