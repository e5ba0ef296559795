/*
 * Checks how ObjectiveManager passes events to its objectives, removes the finished ones and
 * announces the change. The scripted objective finishes after a chosen number of events and writes
 * its callbacks into a journal shared by all objectives of a test, which makes the order across
 * objectives visible. Each test adds objectives, posts events or removes entries, and then reads
 * the journal, the remaining list and the number of change notices.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/message/MissionMessage.h"
#include "data/mission/ILevelObjective.h"
#include "services/server/ObjectiveManager.h"

namespace {

using data::KPIType;
using services::ObjectiveManager;

// An objective that completes its level and/or itself after a set number of events and
// writes every call into a shared journal.
class ScriptedObjective : public data::ILevelObjective {
public:
    // The journal is held by reference and has to outlive the objective. With levelAfter left at
    // -1 no level ever completes, since the event count starts at 0 and rises.
    ScriptedObjective(std::string name, std::vector<std::string>& journal, int completeAfter,
                      int levelAfter = -1)
        : name_(std::move(name)),
          journal_(journal),
          completeAfter_(completeAfter),
          levelAfter_(levelAfter),
          tag_(std::make_shared<data::MissionMessage>()) {}

    const std::shared_ptr<data::IMissionMessage>& Tag() const override { return tag_; }
    // True only at the exact count, not beyond it, so the manager has to ask after every event.
    bool Completed() const override { return events_ == completeAfter_; }
    bool CurrentLevelCompleted() const override { return events_ == levelAfter_; }
    void ReceiveEvent(KPIType, int32_t) override { ++events_; }
    void OnCurrentComplete() override { journal_.push_back(name_ + ":level"); }
    void OnComplete() override { journal_.push_back(name_ + ":complete"); }

private:
    std::string name_;
    std::vector<std::string>& journal_;
    int completeAfter_;
    int levelAfter_;
    int events_ = 0;
    std::shared_ptr<data::IMissionMessage> tag_;
};

// One event finishes a's level and a itself, and also c, while b has had one of its two events.
// Two removals still raise a single change notice.
TEST(ObjectiveManagerTest, CompletedObjectivesLeaveAfterTheirLevelsAreToldInOrder) {
    std::vector<std::string> journal;
    ObjectiveManager manager;
    auto a = std::make_shared<ScriptedObjective>("a", journal, 1, 1);
    auto b = std::make_shared<ScriptedObjective>("b", journal, 2);
    auto c = std::make_shared<ScriptedObjective>("c", journal, 1);
    manager.AddObjective(a);
    manager.AddObjective(b);
    manager.AddObjective(c);
    int changes = 0;
    auto watch = manager.ObjectiveStateChanged.Subscribe([&] {
        EXPECT_EQ(manager.Objectives().size(), 1u) << "removed before the event";
        ++changes;
    });

    manager.PostEvent(KPIType::FinishLevelAmount, 1);

    EXPECT_EQ(journal, (std::vector<std::string>{"a:level", "a:complete", "c:complete"}));
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(manager.Objectives().size(), 1u);
    EXPECT_EQ(manager.Objectives()[0], b);
}

TEST(ObjectiveManagerTest, AnEventWithoutCompletionsRaisesNothing) {
    std::vector<std::string> journal;
    ObjectiveManager manager;
    int changes = 0;
    auto watch = manager.ObjectiveStateChanged.Subscribe([&] { ++changes; });
    manager.PostEvent(KPIType::StartGameAmount, 1);  // empty
    manager.AddObjective(std::make_shared<ScriptedObjective>("x", journal, 5));
    manager.PostEvent(KPIType::StartGameAmount, 1);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(journal.empty());
}

TEST(ObjectiveManagerTest, FindingAndRemovingGoByIdentity) {
    std::vector<std::string> journal;
    ObjectiveManager manager;
    auto a = std::make_shared<ScriptedObjective>("a", journal, 9);
    auto b = std::make_shared<ScriptedObjective>("b", journal, 9);
    manager.AddObjective(a);
    manager.AddObjective(b);
    // The list is now a, b, a. The null added next is ignored, which is why two entries remain
    // after one removal.
    manager.AddObjective(a);  // twice is allowed
    manager.AddObjective(nullptr);

    EXPECT_EQ(manager.FindWithTag(b->Tag().get()), b);
    // Built like b's tag but at another address, so it must not match.
    data::MissionMessage equalButOther;
    EXPECT_EQ(manager.FindWithTag(&equalButOther), nullptr);

    EXPECT_TRUE(manager.RemoveObjective(a));
    ASSERT_EQ(manager.Objectives().size(), 2u);
    EXPECT_EQ(manager.Objectives()[0], b) << "the first occurrence went";
    EXPECT_TRUE(manager.RemoveObjective(a));
    // Both entries of a are gone, so a third removal reports false.
    EXPECT_FALSE(manager.RemoveObjective(a));
    manager.Reset();
    EXPECT_TRUE(manager.Objectives().empty());
}

}  // namespace
