/*
 * Drives the server's tutorial, profile, account and level requests and checks what each one
 * stores, saves, pushes and answers. A test calls a method on server_ and then compares the player
 * or state document, the save marks counted by storage_ and the push names kept in order by
 * recorder_. Replies are caught by handlers subscribed on ClientService before the call, and the
 * checks follow the call directly with no wait. A handler that copies recorder_->names into
 * pushesAtReply_ shows which pushes had already gone out when the reply was raised. Marks and
 * pushes add up within a test, so loops clear them between cases when they need a fresh count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/TarnelLogger.h"
#include "data/config/GameDataSet.h"
#include "services/ServerTestSupport.h"

namespace {

using engine::LogType;
using services::ClientService;
using services::LevelResult;
using services::MissionResult;
using services::ModifyPlayerResult;

// Level ids are 100 + index so an id is never mistaken for an index.
int32_t IdOf(int32_t index) {
    return 100 + index;
}

class LevelsTest : public servertest::ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        AddSceneServices();
        StartServer();
        // Clearing the marks and starting to record pushes come after the server start, so that
        // what a test counts comes from its own requests.
        storage_->ClearMarks();
        RecordPushes();
    }

    // Replaces the level table with count levels of indices 1..count.
    void SetLevels(int32_t count) {
        data::GameDataSet& tables = data::GameDataSet::Instance();
        // Both dictionaries hold the same row objects, one keyed by id and one by index: index 4
        // and id 104 lead to the same row. They have to be emptied and filled together, or a
        // lookup by index and one by id would disagree. A count of 0 leaves both empty.
        tables.levelDataDictionary.Clear();
        tables.levelDataIndexKeyDictionary.Clear();
        for (int32_t index = 1; index <= count; ++index) {
            auto row = std::make_shared<data::LevelData>();
            row->LevelID = IdOf(index);
            row->LevelIndex = index;
            tables.levelDataDictionary.Add(row->LevelID, row);
            tables.levelDataIndexKeyDictionary.Add(index, row);
        }
    }

    // Takes the key the state is stored under. That is the row's id when the level has a row, and
    // the bare index when it has none.
    std::shared_ptr<data::LevelChapterState> LevelState(int32_t id) const {
        return server_->StateDoc()->GetLevelState(id);
    }

    ClientService& Client() { return ClientService::Instance(); }

    // The pushes seen when the reply was raised.
    std::vector<std::string> pushesAtReply_;
};

// ---- Tutorial ----

TEST_F(LevelsTest, TutorialStateIsHeldAtFiveSavedAndNeverPushed) {
    struct Case {
        int32_t sent;
        int32_t stored;
    };
    // Only the upper end is held: 7 is stored as 5, while -3 is stored as it is.
    const Case cases[] = {{2, 2}, {5, 5}, {7, 5}, {-3, -3}};
    for (const Case& c : cases) {
        std::vector<int32_t> replies;
        // The set and the get handler write to the same vector, so the expected pair is the set
        // reply followed by the get reply, both carrying the stored value and not the one sent.
        auto sub =
            Client().ReplySetTutorialStateEvent.Subscribe([&](MissionResult result, int32_t state) {
                EXPECT_EQ(result, MissionResult::Success);
                replies.push_back(state);
            });
        auto get = Client().ReplyGetTutorialStateEvent.Subscribe(
            [&](int32_t state) { replies.push_back(state); });
        storage_->ClearMarks();
        server_->SetTutorialState(c.sent);
        server_->GetTutorialState();
        EXPECT_EQ(replies, (std::vector<int32_t>{c.stored, c.stored})) << c.sent;
        EXPECT_EQ(server_->StateDoc()->TutorialState(), c.stored);
        // Reading the state back must not mark it, so the set and get together count one.
        EXPECT_EQ(storage_->MarkCounts().state, 1);
    }
    EXPECT_TRUE(recorder_->names.empty());
}

TEST_F(LevelsTest, TutorialFlagStoresTheWholeWord) {
    std::vector<uint32_t> replies;
    auto set = Client().ReplySetTutorialFlagEvent.Subscribe([&](MissionResult result, uint32_t f) {
        EXPECT_EQ(result, MissionResult::Success);
        replies.push_back(f);
    });
    auto get =
        Client().ReplyGetTutorialFlagEvent.Subscribe([&](uint32_t f) { replies.push_back(f); });
    server_->SetTutorialFlag(0x5u);
    // 0x5 has bit 2 set and the new word does not. Merging the two would give 0x80000005, so
    // reading back 0x80000001 proves replacement.
    server_->SetTutorialFlag(0x80000001u);  // a word without an earlier bit replaces it
    server_->GetTutorialFlag();
    EXPECT_EQ(replies, (std::vector<uint32_t>{0x5u, 0x80000001u, 0x80000001u}));
    EXPECT_EQ(server_->StateDoc()->TutorialFlag(), 0x80000001u);
    // One mark for each of the two sets, none for the get.
    EXPECT_EQ(storage_->MarkCounts().state, 2);
    EXPECT_TRUE(recorder_->names.empty());
}

// ---- Profile ----

TEST_F(LevelsTest, ModifyPlayerIconAndNameHasFourOutcomes) {
    struct Case {
        const char* icon;
        const char* name;
        ModifyPlayerResult result;
        const char* iconAfter;
        const char* nameAfter;
        bool pushed;
    };
    // The player starts each case with icon "old-icon" and name "Old".
    const Case cases[] = {
        {"old-icon", "New", ModifyPlayerResult::All, "old-icon", "New", true},
        {"", "New", ModifyPlayerResult::Name, "old-icon", "New", true},
        {"new-icon", "", ModifyPlayerResult::Icon, "new-icon", "Old", true},
        {"", "Old", ModifyPlayerResult::Fail, "old-icon", "Old", true},
        {"new-icon", "New", ModifyPlayerResult::All, "new-icon", "New", true},
        {"", "", ModifyPlayerResult::Fail, "old-icon", "Old", false},
    };
    for (const Case& c : cases) {
        const std::shared_ptr<data::Player>& player = server_->PlayerDoc();
        player->SetUserIcon(core::OptionalString("old-icon"));
        player->SetUsername(core::OptionalString("Old"));
        // Cleared only after the icon and name are put back, so the counts below cover the request
        // alone.
        storage_->ClearMarks();
        recorder_->Clear();
        std::vector<ModifyPlayerResult> replies;
        auto sub =
            Client().RelayModifyPlayerIconAndNameEvent.Subscribe([&](ModifyPlayerResult result) {
                replies.push_back(result);
                // The member keeps its value from the previous case if no reply comes; the check
                // on replies below is what catches that.
                pushesAtReply_ = recorder_->names;
            });
        server_->ModifyPlayerIconAndName(c.icon, c.name);
        const std::string label = std::string(c.icon) + "/" + c.name;
        EXPECT_EQ(replies, (std::vector<ModifyPlayerResult>{c.result})) << label;
        EXPECT_EQ(player->UserIcon().Value(), c.iconAfter) << label;
        EXPECT_EQ(player->Username().Value(), c.nameAfter) << label;
        EXPECT_EQ(storage_->MarkCounts().player, c.pushed ? 1 : 0) << label;
        EXPECT_EQ(pushesAtReply_,
                  c.pushed ? std::vector<std::string>{"player"} : std::vector<std::string>{})
            << label;
    }
}

TEST_F(LevelsTest, ProfileChangesAreSavedAndPushed) {
    const std::shared_ptr<data::Player>& player = server_->PlayerDoc();
    // Set beforehand so that the false expected below can only come from ModifiResetData.
    player->SetResetData(true);
    const int32_t level = player->PlayerLevel();

    server_->SetUsername("Kestra");
    server_->AddPlayerEmpircle(42);  // the argument is not used
    server_->ModifiResetData();
    // Has no effect on saves or pushes, which is why four calls give three marks and three pushes
    // below.
    server_->SetUserIcon("ignored");

    EXPECT_EQ(player->Username().Value(), "Kestra");
    // The level goes up by one although 42 was passed.
    EXPECT_EQ(player->PlayerLevel(), level + 1);
    EXPECT_FALSE(player->ResetData());
    EXPECT_EQ(storage_->MarkCounts().player, 3);
    EXPECT_EQ(recorder_->names, (std::vector<std::string>{"player", "player", "player"}));
}

TEST_F(LevelsTest, AccountRequestsSucceedAndStoreNothing) {
    // All three handlers share this vector, so one comparison checks the order of the replies as
    // well as their text, which is empty for create and login.
    std::vector<std::string> replies;
    auto create = Client().ReplyCreateAccountEvent.Subscribe(
        [&](services::AccountResult result, const std::string& text) {
            EXPECT_EQ(result, services::AccountResult::Success);
            replies.push_back("create:" + text);
        });
    auto login = Client().ReplyLoginEvent.Subscribe(
        [&](services::LoginResult result, const std::string& text) {
            EXPECT_EQ(result, services::LoginResult::Success);
            replies.push_back("login:" + text);
        });
    auto logout = Client().ReplyLogoutEvent.Subscribe([&](services::LoginResult result) {
        EXPECT_EQ(result, services::LoginResult::Success);
        replies.push_back("logout");
    });
    server_->CreateAccount("user", "secret");
    server_->Login("user", "secret");
    server_->Logout();
    EXPECT_EQ(replies, (std::vector<std::string>{"create:", "login:", "logout"}));
    // The sum is zero only if neither document was marked, as the counts do not go below zero.
    EXPECT_EQ(storage_->MarkCounts().player + storage_->MarkCounts().state, 0);
    EXPECT_TRUE(recorder_->names.empty());
}

// ---- Levels ----

TEST_F(LevelsTest, FinishingALevelUnlocksTheNextAndPushesBeforeTheReply) {
    SetLevels(10);
    // With 3 levels unlocked, the one being finished is index 4, and index 5 is the level that
    // follows.
    server_->StateDoc()->SetUnlockedLevelChapters(3);
    std::vector<LevelResult> replies;
    auto sub = Client().ReplyEndStoryLevelEvent.Subscribe([&](LevelResult result) {
        replies.push_back(result);
        pushesAtReply_ = recorder_->names;
    });

    // A null message finishes the current level; the test of the previous-level command below
    // passes a real one.
    server_->EndStoryLevel(nullptr);

    EXPECT_EQ(replies, (std::vector<LevelResult>{LevelResult::Success}));
    // The state goes out before the player, and both before the reply, so a client handling the
    // reply already has the new data.
    EXPECT_EQ(pushesAtReply_, (std::vector<std::string>{"state", "player"}));
    EXPECT_EQ(server_->StateDoc()->UnlockedLevelChapters(), 4);
    // BestScore holds the index of the level to play next, here 4 + 1, and not a score.
    EXPECT_EQ(server_->PlayerDoc()->BestScore(), 5);
    // The finished level loses its new mark and gets one star; the next one is unlocked, still new
    // and without stars. Both are looked up by id, 104 and 105.
    auto finished = LevelState(IdOf(4));
    ASSERT_NE(finished, nullptr);
    EXPECT_FALSE(finished->IsNew());
    EXPECT_TRUE(finished->IsUnlock());
    EXPECT_EQ(finished->LevelChapterStarNumber(), 1);
    auto following = LevelState(IdOf(5));
    ASSERT_NE(following, nullptr);
    EXPECT_TRUE(following->IsNew());
    EXPECT_TRUE(following->IsUnlock());
    EXPECT_EQ(following->LevelChapterStarNumber(), 0);
}

TEST_F(LevelsTest, AfterTheLastLevelAnEarlierOneIsReplayed) {
    SetLevels(10);
    // The first round finishes index 10, the last row, so there is no index 11 to move on to and a
    // replay is drawn instead.
    server_->StateDoc()->SetUnlockedLevelChapters(9);
    // Forty rounds give the range check many draws to look at. The unlocked count keeps growing
    // past the table, from 10 in the first round to 49 in the last.
    for (int32_t finish = 0; finish < 40; ++finish) {
        server_->EndStoryLevel(nullptr);
        EXPECT_EQ(server_->StateDoc()->UnlockedLevelChapters(), 10 + finish);
        const int32_t best = server_->PlayerDoc()->BestScore();
        EXPECT_GE(best, 1);
        EXPECT_LE(best, 9) << "the last level is never drawn";
    }
    // The last level is marked finished; past it there is no row, so no following level.
    ASSERT_NE(LevelState(IdOf(10)), nullptr);
    EXPECT_EQ(LevelState(IdOf(10))->LevelChapterStarNumber(), 1);
}

TEST_F(LevelsTest, TablesTooSmallForTheReplayDraw) {
    core::TarnelLogger::SetLogLevel(core::TarnelLogger::LogLevel::Warn);
    // 7 matches no level in either table of this test, so it shows whether BestScore was written:
    // one row turns it into 1, no rows leave it at 7.
    server_->PlayerDoc()->SetBestScore(7);
    SetLevels(1);
    server_->EndStoryLevel(nullptr);
    EXPECT_EQ(server_->PlayerDoc()->BestScore(), 1);
    EXPECT_EQ(server_->StateDoc()->UnlockedLevelChapters(), 1);

    SetLevels(0);
    server_->PlayerDoc()->SetBestScore(7);
    // The first half left the count at 1. Back at 0, the finished level is index 1 again.
    server_->StateDoc()->SetUnlockedLevelChapters(0);
    server_->EndStoryLevel(nullptr);
    EXPECT_EQ(server_->PlayerDoc()->BestScore(), 7);
    EXPECT_TRUE(log_.Contains(LogType::Warning, "EndStoryLevel without level rows"));
    // Without a row the finished level's state is kept under its index.
    EXPECT_EQ(server_->StateDoc()->UnlockedLevelChapters(), 1);
    // The key is 1 and not 101, as there is no row to supply an id; the count still moves from 0
    // to 1.
    ASSERT_NE(LevelState(1), nullptr);
    EXPECT_TRUE(LevelState(1)->IsUnlock());
}

TEST_F(LevelsTest, PreviousLevelCommandStepsBackButNotBelowZero) {
    SetLevels(10);
    // A default-built message is what asks for the step back, in contrast to the null pointer that
    // finishes a level.
    const auto previous = std::make_shared<services::LevelEndMessage>();
    server_->PlayerDoc()->SetBestScore(4);
    for (const int32_t start : {3, 0}) {
        server_->StateDoc()->SetUnlockedLevelChapters(start);
        recorder_->Clear();
        std::vector<LevelResult> replies;
        auto sub = Client().ReplyEndStoryLevelEvent.Subscribe(
            [&](LevelResult result) { replies.push_back(result); });
        server_->EndStoryLevel(previous);
        // From 3 the count drops to 2; from 0 it stays at 0, and the request still succeeds and
        // pushes the state.
        EXPECT_EQ(server_->StateDoc()->UnlockedLevelChapters(), std::max(0, start - 1));
        EXPECT_EQ(replies, (std::vector<LevelResult>{LevelResult::Success}));
        EXPECT_EQ(recorder_->names, (std::vector<std::string>{"state"}));
    }
    // Stepping back leaves the level to play next alone, which fits the missing player push above.
    EXPECT_EQ(server_->PlayerDoc()->BestScore(), 4);
}

TEST_F(LevelsTest, StartStoryLevelNeedsARowAndAState) {
    SetLevels(3);
    // The arguments after the id are the new mark, the unlocked mark and the stars.
    server_->StateDoc()->ModifyLevelState(IdOf(1), false, true, 0);
    struct Case {
        int32_t levelID;
        LevelResult result;
    };
    // A row with a state; a row without one; a state without a row.
    server_->StateDoc()->ModifyLevelState(999, false, true, 0);
    const Case cases[] = {{IdOf(1), LevelResult::Success},
                          {IdOf(2), LevelResult::InvalidLevelID},
                          {999, LevelResult::InvalidLevelID}};
    for (const Case& c : cases) {
        recorder_->Clear();
        std::vector<LevelResult> replies;
        auto sub = Client().ReplyStartStoryLevelEvent.Subscribe([&](LevelResult result) {
            replies.push_back(result);
            pushesAtReply_ = recorder_->names;
        });
        server_->StartStoryLevel(c.levelID);
        EXPECT_EQ(replies, (std::vector<LevelResult>{c.result})) << c.levelID;
        // A refused start pushes nothing before its reply. A successful one pushes the player
        // first and then the state, the reverse of the order when a level is finished.
        const std::vector<std::string> expected = c.result == LevelResult::Success
                                                      ? std::vector<std::string>{"player", "state"}
                                                      : std::vector<std::string>{};
        EXPECT_EQ(pushesAtReply_, expected) << c.levelID;
    }
}

TEST_F(LevelsTest, DirectLevelStateChangesAreSavedAndPushed) {
    // The new mark, the unlocked mark and the stars are all set to values that the next call must
    // turn around, so each later check sees a real change.
    server_->ModifyLevelStateDetail(7, true, false, 3);
    auto detail = LevelState(7);
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->IsNew());
    EXPECT_FALSE(detail->IsUnlock());
    EXPECT_EQ(detail->LevelChapterStarNumber(), 3);

    server_->ModifyLevelState(7);  // unlocks, clears the new mark and the stars
    // The state is fetched again instead of reusing detail, so the checks hold whether the change
    // updates the old object or puts a new one in its place.
    EXPECT_FALSE(LevelState(7)->IsNew());
    EXPECT_TRUE(LevelState(7)->IsUnlock());
    EXPECT_EQ(LevelState(7)->LevelChapterStarNumber(), 0);

    server_->ModifyUnlockLevel(6);
    EXPECT_EQ(server_->StateDoc()->UnlockedLevelChapters(), 6);
    // Three requests, each with its own mark and its own push; nothing is gathered into one save.
    EXPECT_EQ(storage_->MarkCounts().state, 3);
    EXPECT_EQ(recorder_->names, (std::vector<std::string>{"state", "state", "state"}));
}

TEST_F(LevelsTest, EndEndlessLevelSavesPushesAndReplies) {
    std::vector<LevelResult> replies;
    auto sub = Client().ReplyEndEndlessLevelEvent.Subscribe([&](LevelResult result) {
        replies.push_back(result);
        pushesAtReply_ = recorder_->names;
    });
    server_->StartEndlessLevel("endless");
    // Starting an endless level pushes nothing, so the single player push below belongs to the end
    // request.
    EXPECT_TRUE(recorder_->names.empty());
    server_->EndEndlessLevel(std::make_shared<services::LevelEndMessage>());
    EXPECT_EQ(replies, (std::vector<LevelResult>{LevelResult::Success}));
    EXPECT_EQ(pushesAtReply_, (std::vector<std::string>{"player"}));
    // Marks were not cleared between the two calls, so a count of 1 also shows that the start did
    // not mark the player.
    EXPECT_EQ(storage_->MarkCounts().player, 1);
}

}  // namespace
