// Story and endless levels, the profile (name, icon, player level), the ranking's reset flag,
// the tutorial's stage and flag word, and the local server's account requests.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "core/TarnelLogger.h"
#include "data/config/GameDataSet.h"
#include "engine/system/Random.h"
#include "services/client/ClientService.h"
#include "services/server/LocalServerService.h"

#include <utility>

namespace services {

namespace {

// Each request here tests the loaded documents, changes player_ or state_, saves what it changed
// and, except for the tutorial, pushes it to the client before any reply is raised. When
// RequireDocuments fails, a request returns without a reply. The two ways of ending a story level
// meet in ApplyEndStoryLevel, where a message means one level back and no message means a level
// was finished. That method counts from UnlockedLevelChapters, the index which ModifyUnlockLevel
// can also set. Account requests touch no document and only answer.
const core::ILogger& Logger() {
    return core::LoggerFor<LocalServerService>();
}

// The tutorial has five stages; a larger stage is held at the last one.
constexpr int32_t kMaxTutorialState = 5;

}  // namespace

// ---- Accounts: the local server has none, so every request succeeds and stores nothing ----

void LocalServerService::CreateAccount(const std::string&, const std::string&) {
    Client().RaiseReplyCreateAccountEvent(AccountResult::Success, "");
}

void LocalServerService::Login(const std::string&, const std::string&) {
    Client().RaiseReplyLoginEvent(LoginResult::Success, "");
}

void LocalServerService::Logout() {
    Client().RaiseReplyLogoutEvent(LoginResult::Success);
}

// ---- Tutorial: kept in the saved State only, never pushed ----

void LocalServerService::SetTutorialState(int32_t stateCount) {
    if (!RequireDocuments("SetTutorialState"))
        return;
    state_->SetTutorialState(std::min(stateCount, kMaxTutorialState));
    SaveState();
    // The reply reads the stage back from state_, so a request for stage 7 is answered with the
    // held value 5.
    Client().RaiseReplySetTutorialStateEvent(MissionResult::Success, state_->TutorialState());
}

void LocalServerService::GetTutorialState() {
    if (!RequireDocuments("GetTutorialState"))
        return;
    Client().RaiseReplyGetTutorialStateEvent(state_->TutorialState());
}

void LocalServerService::SetTutorialFlag(uint32_t flag) {
    if (!RequireDocuments("SetTutorialFlag"))
        return;
    // The guide sends the whole word (the old bits with the new one).
    state_->SetTutorialFlag(flag);
    SaveState();
    Client().RaiseReplySetTutorialFlagEvent(MissionResult::Success, state_->TutorialFlag());
}

void LocalServerService::GetTutorialFlag() {
    if (!RequireDocuments("GetTutorialFlag"))
        return;
    Client().RaiseReplyGetTutorialFlagEvent(state_->TutorialFlag());
}

// ---- Profile ----

void LocalServerService::SetUsername(const std::string& username) {
    if (!RequireDocuments("SetUsername"))
        return;
    // No reply event belongs to this request; the new name reaches the client through SyncPlayer.
    // An empty name is passed on here, whereas ModifyPlayerIconAndName takes an empty string as
    // "leave this one alone".
    player_->SetUsername(core::OptionalString(username));
    SavePlayer();
    SyncPlayer();
}

void LocalServerService::SetUserIcon(const std::string&) {
    // The icon changes through ModifyPlayerIconAndName.
}

// An empty argument leaves its field untouched, so one call can change the icon, the name or both.
// Two empty arguments are refused before anything is saved.
void LocalServerService::ModifyPlayerIconAndName(const std::string& icon, const std::string& name) {
    if (!RequireDocuments("ModifyPlayerIconAndName"))
        return;
    if (icon.empty() && name.empty()) {
        Client().RaiseRelayModifyPlayerIconAndNameEvent(ModifyPlayerResult::Fail);
        return;
    }
    // Fail stays the answer when the single value given equals the current one; the save and the
    // push still run in that case.
    ModifyPlayerResult result = ModifyPlayerResult::Fail;
    if (!icon.empty() && player_->UserIcon().Value() != icon) {
        player_->SetUserIcon(core::OptionalString(icon));
        result = ModifyPlayerResult::Icon;
    }
    if (!name.empty() && player_->Username().Value() != name) {
        player_->SetUsername(core::OptionalString(name));
        result = ModifyPlayerResult::Name;
    }
    // Both given counts as both changed, even when one was already current.
    if (!icon.empty() && !name.empty())
        result = ModifyPlayerResult::All;
    SavePlayer();
    SyncPlayer();
    Client().RaiseRelayModifyPlayerIconAndNameEvent(result);
}

void LocalServerService::AddPlayerEmpircle(int32_t) {
    if (!RequireDocuments("AddPlayerEmpircle"))
        return;
    // The argument is ignored: each call raises the level by exactly one.
    player_->SetPlayerLevel(player_->PlayerLevel() + 1);
    SavePlayer();
    SyncPlayer();
}

void LocalServerService::ModifiResetData() {
    if (!RequireDocuments("ModifiResetData"))
        return;
    player_->SetResetData(false);
    SavePlayer();
    SyncPlayer();
}

// ---- Levels ----

void LocalServerService::ModifyLevelState(int32_t id) {
    if (!RequireDocuments("ModifyLevelState"))
        return;
    // The same update as ModifyLevelStateDetail with fixed values: not new, unlocked, 0 stars.
    state_->ModifyLevelState(id, false, true, 0);
    SaveState();
    SyncState();
}

void LocalServerService::ModifyLevelStateDetail(int32_t id, bool isNew, bool isUnlock,
                                                int32_t starNum) {
    if (!RequireDocuments("ModifyLevelStateDetail"))
        return;
    state_->ModifyLevelState(id, isNew, isUnlock, starNum);
    SaveState();
    SyncState();
}

void LocalServerService::ModifyUnlockLevel(int32_t levelIndex) {
    if (!RequireDocuments("ModifyUnlockLevel"))
        return;
    state_->SetUnlockedLevelChapters(levelIndex);
    SaveState();
    SyncState();
}

void LocalServerService::StartStoryLevel(int32_t levelID) {
    if (!RequireDocuments("StartStoryLevel"))
        return;
    // A level needs both a table row and a saved state to start. The test comes before the
    // objective event and the start fields, so a refused start leaves no trace in either.
    if (!gameData_ || !gameData_->GetLevelData(levelID) || !state_->GetLevelState(levelID)) {
        Client().RaiseReplyStartStoryLevelEvent(LevelResult::InvalidLevelID);
        return;
    }
    // Posted ahead of the saves below, so progress that an objective writes during the call is
    // part of them.
    if (objectiveManager_)
        objectiveManager_->PostEvent(data::KPIType::StartGameAmount, 1);
    startedStoryLevelID_ = levelID;
    storyLevelStarted_ = true;
    SaveState();
    SavePlayer();
    SyncPlayer();
    SyncState();
    Client().RaiseReplyStartStoryLevelEvent(LevelResult::Success);
}

void LocalServerService::EndStoryLevel(std::shared_ptr<const LevelEndMessage> message) {
    ApplyEndStoryLevel(std::move(message));
}

// Passing no message selects the finished-level path. False comes back only when the documents are
// missing.
bool LocalServerService::TryEndStoryLevel() {
    return ApplyEndStoryLevel(nullptr);
}

bool LocalServerService::ApplyEndStoryLevel(std::shared_ptr<const LevelEndMessage> message) {
    if (!RequireDocuments("EndStoryLevel"))
        return false;
    const int32_t index = state_->UnlockedLevelChapters();
    if (message) {
        // The main menu's previous-level command: one level back, never below the first.
        state_->SetUnlockedLevelChapters(std::max(0, index - 1));
        SaveState();
        SyncState();
        Client().RaiseReplyEndStoryLevelEvent(LevelResult::Success);
        return true;
    }

    // A level was finished.
    const int32_t count = gameData_ ? gameData_->levelDataDictionary.Count() : 0;
    // Level numbers begin at 1 while the stored index begins at 0. With 10 levels and index 3,
    // level 4 was finished: BestScore becomes 5, the index becomes 4, level 4 gets its star and
    // level 5 is opened as new.
    const int32_t next = index + 1;
    if (next < count) {
        player_->SetBestScore(index + 2);
    } else if (count >= 2) {
        // After the last level an earlier one is replayed, never the last itself.
        player_->SetBestScore(engine::Random::Range(1, count));
    } else if (count == 1) {
        // With a single level there is no earlier one to draw, and the random range from 1 to 1
        // would be empty.
        player_->SetBestScore(1);
    } else {
        Logger().Warn("EndStoryLevel without level rows; BestScore {0} is kept",
                      player_->BestScore());
    }
    // The index keeps counting after the last level: with 10 levels, index 9 becomes 10 and the
    // next finish makes it 11. The lookups below must therefore cope with positions that have no
    // row.
    state_->SetUnlockedLevelChapters(next);
    if (objectiveManager_)
        objectiveManager_->PostEvent(data::KPIType::FinishLevelAmount, 1);

    const auto finished = gameData_ ? gameData_->GetLevelDataWithIndex(next) : nullptr;
    // Without a row at this position the number itself serves as the level id, so the finish is
    // still recorded, as unlocked with 1 star.
    state_->ModifyLevelState(finished ? finished->LevelID : next, false, true, 1);
    if (gameData_) {
        // The level after the finished one is marked new and unlocked with 0 stars. After the last
        // level the lookup finds nothing and no state is added; the second test covers a key that
        // holds an empty pointer.
        if (const auto* following = gameData_->levelDataIndexKeyDictionary.Find(index + 2);
            following && *following)
            state_->ModifyLevelState((*following)->LevelID, true, true, 0);
    }

    SaveState();
    SyncState();
    SavePlayer();
    SyncPlayer();
    Client().RaiseReplyEndStoryLevelEvent(LevelResult::Success);
    return true;
}

void LocalServerService::StartEndlessLevel(const std::string&) {
    // Endless runs keep no start state.
}

// The message is not read. The run's end only saves and pushes the player document, and no level
// state changes.
void LocalServerService::EndEndlessLevel(std::shared_ptr<const LevelEndMessage>) {
    if (!RequireDocuments("EndEndlessLevel"))
        return;
    SavePlayer();
    SyncPlayer();
    Client().RaiseReplyEndEndlessLevelEvent(LevelResult::Success);
}

}  // namespace services
