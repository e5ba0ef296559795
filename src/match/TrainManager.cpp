/*
 * Builds a match and keeps its standings. Awake loads the tables, chooses the level, adds the hit
 * listeners and runs BuildMatch, which places the level, draws spawn points and names and
 * instantiates the trains. Trains enter through AddPlayer and AddEnemy, which fill both the list
 * that Update walks and the score records. Strikes come back as events: OnHitBody adds score, and
 * OnHitHead also ranks and removes the victim and finds the winner. Static hooks supply the next
 * level and the profile and can take over scene loading.
 */
#include "match/TrainManager.h"

#include <algorithm>

#include "binding/BindingManager.h"
#include "core/TempGolbalController.h"
#include "core/Utils.h"
#include "data/config/GameDataSet.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/system/Log.h"
#include "engine/system/Random.h"
#include "match/LevelManager.h"
#include "match/MatchViews.h"
#include "match/ThirdPersonCamera.h"
#include "match/Train.h"
#include "services/server/LocalServerService.h"

namespace match {

namespace {

// The function-local static is built on first use and outlives any one manager, so a hook stays
// set across scenes until it is replaced. An empty function means that no hook is set.
std::function<std::optional<int32_t>()>& NextLevelHook() {
    static std::function<std::optional<int32_t>()> hook;
    return hook;
}

std::function<std::optional<TrainManager::Profile>()>& ProfileHook() {
    static std::function<std::optional<TrainManager::Profile>()> hook;
    return hook;
}

std::function<void(const std::string&)>& SceneLoaderHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

std::function<bool()>& ClaimPlayerLevelFlagHook() {
    static std::function<bool()> hook;
    return hook;
}

std::function<void(const std::string&)>& MatchNotBuiltHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

constexpr const char* kLocalPlayerName = "LocalPlayer";

// The failing steps of the set-up report here before they return false, so their callers just pass
// the false on without a second report.
void LogCannotBuild(const std::string& cause) {
    engine::Log::Error("The match cannot be built: " + cause);
    if (MatchNotBuiltHook())
        MatchNotBuiltHook()(cause);
}

}  // namespace

// ---- Instance and hooks ----

TrainManager* TrainManager::Instance() {
    if (instance_)
        return instance_.Get();
    // Covers a call made before this manager's Awake, for instance from a train's own Awake. The
    // find is cached; with no manager in the scene the result is null, which callers have to test.
    if (auto* found = engine::FindObjectOfType<TrainManager>()) {
        instance_ = found;
        return found;
    }
    engine::Log::Info("Can not find TrainManager instance");
    return nullptr;
}

void TrainManager::SetNextLevelHook(std::function<std::optional<int32_t>()> hook) {
    NextLevelHook() = std::move(hook);
}

void TrainManager::SetProfileHook(std::function<std::optional<Profile>()> hook) {
    ProfileHook() = std::move(hook);
}

void TrainManager::SetSceneLoaderHook(std::function<void(const std::string&)> hook) {
    SceneLoaderHook() = std::move(hook);
}

void TrainManager::SetClaimPlayerLevelFlagHook(std::function<bool()> hook) {
    ClaimPlayerLevelFlagHook() = std::move(hook);
}

void TrainManager::SetMatchNotBuiltHook(std::function<void(const std::string&)> hook) {
    MatchNotBuiltHook() = std::move(hook);
}

void TrainManager::ResetHooksForTests() {
    MatchNotBuiltHook() = nullptr;
    NextLevelHook() = nullptr;
    ProfileHook() = nullptr;
    SceneLoaderHook() = nullptr;
    ClaimPlayerLevelFlagHook() = nullptr;
}

std::optional<int32_t> TrainManager::NextLevelIndex() {
    // Without a hook the result is empty, which differs from a level index of 0.
    return NextLevelHook() ? NextLevelHook()() : std::nullopt;
}

void TrainManager::LoadSceneThroughLoader(const std::string& name) {
    // A hook receives even an empty name; without a hook an empty name loads nothing.
    if (SceneLoaderHook()) {
        SceneLoaderHook()(name);
        return;
    }
    if (!name.empty())
        engine::SceneManager::Get().LoadScene(name);
}

bool TrainManager::ClaimPlayerLevelFlag() {
    // A hook's answer replaces that of the player document. With no hook and no document the claim
    // fails.
    if (ClaimPlayerLevelFlagHook())
        return ClaimPlayerLevelFlagHook()();
    const auto& player = services::LocalServerService::Instance().PlayerDoc();
    return player && player->ClaimPlayerLevelFlag();
}

std::optional<TrainManager::Profile> TrainManager::CurrentProfile() {
    // When this is empty, AddPlayer falls back to kLocalPlayerName and SpawnTrains can go on only
    // if playerPrefab is set.
    return ProfileHook() ? ProfileHook()() : std::nullopt;
}

// ---- Input and level values ----

void TrainManager::SetInputAxis(engine::Vector2 value) {
    // The raw value is kept, but the train gets only its direction: a half-pushed (0.3, 0.4)
    // steers as (0.6, 0.8).
    inputAxis_ = value;
    SetDirection(value.Normalized());
}

void TrainManager::SetDirection(const engine::Vector2& direction) {
    if (player)
        player->SetDirection(direction);
}

float TrainManager::gameTime() const {
    // Like the getters below, this gives 0 while no level row is loaded, so they can be read even
    // when the match was not built.
    return curLevelData_ ? curLevelData_->limitTime : 0.0f;
}
float TrainManager::patrolChangeTime() const {
    return curLevelData_ ? curLevelData_->patrolTime : 0.0f;
}
float TrainManager::escapeMaxTime() const {
    return curLevelData_ ? curLevelData_->escapeArrestTime : 0.0f;
}
float TrainManager::attackTailGailv() const {
    return curLevelData_ ? curLevelData_->attackTailGailv : 0.0f;
}
float TrainManager::attackTimeInterval() const {
    // RangeValue is called on each read, so a caller that needs one fixed interval should keep the
    // value it got.
    return curLevelData_ ? curLevelData_->attackTimeRange.RangeValue() : 0.0f;
}
float TrainManager::forceAttackTimeInterval() const {
    return curLevelData_ ? curLevelData_->forceAttackTimeRange.RangeValue() : 0.0f;
}

// ---- Set-up ----

void TrainManager::Awake() {
    // Set before any train is spawned, so a train's Awake gets this manager from Instance without
    // a search.
    instance_ = this;
    eventManager = core::EventManager::Instance();
    const bool tablesReady = data::GameDataSet::Instance().TryInit();
    std::optional<int32_t> index;
    if (tablesReady) {
        // A development controller takes precedence over the hook. With neither, index stays empty
        // and no level row is looked up.
        if (core::TempGolbalController* dev = core::TempGolbalController::Instance())
            index = dev->defaultLevel;
        else if (NextLevelHook())
            index = NextLevelHook()();
        if (index) {
            levelIndex = *index;
            curLevelData_ = data::GameDataSet::Instance().GetLevelDataWithIndex(levelIndex);
        }
    }
    // Added whether or not the match can be built, which matches OnDestroy, where they are removed
    // without a condition.
    eventManager.AddListener<core::HitHeadEvent>(HitHeadHandler());
    eventManager.AddListener<core::HitBodyEvent>(HitBodyHandler());
    eventManager.AddListener<core::RewardLevelSuccessOver>(RewardOverHandler());

    if (engine::Camera* camera = engine::Camera::Main())
        thirdPersonCamera = camera->GetComponent<ThirdPersonCamera>();
    // Has to come before BuildMatch: the new trains are placed under childNode and later enter
    // themselves in the list and the records.
    trains_.clear();
    playerKillData_.Clear();
    if (childNode)
        core::Utils::ClearAllChilds(*childNode);

    // The causes are tested in order of dependence, so the report names the first one. Failed
    // tables, for example, leave index empty too, but only the tables are reported.
    if (!tablesReady)
        LogCannotBuild("the configuration tables did not load");
    else if (!index)
        LogCannotBuild("no development level and no next level to play");
    else if (!curLevelData_)
        LogCannotBuild("no level row for index " + std::to_string(levelIndex));
    else
        matchBuilt_ = BuildMatch();
}

// The steps build on each other: PlaceLevel fills birthPoints, the draw takes playerBitrhPoint
// from them, and SpawnTrains uses those points. The first failure ends the build and leaves
// matchBuilt_ unset by it.
bool TrainManager::BuildMatch() {
    if (playerCount < 1) {
        LogCannotBuild("playerCount is " + std::to_string(playerCount) +
                       "; a match needs at least the player's train");
        return false;
    }
    if (!PlaceLevel())
        return false;
    const bool reward = curLevelData_->levelCategory == data::LevelCategory::Reward;
    const auto pointCount = static_cast<int32_t>(birthPoints.size());
    // With playerCount at 6, an ordinary level with five points is refused, while a reward level
    // needs just one because it spawns only the player.
    if (reward ? pointCount < 1 : pointCount < playerCount) {
        LogCannotBuild("level " + std::to_string(levelIndex) + " has " +
                       std::to_string(pointCount) + " spawn points for " +
                       std::to_string(reward ? 1 : playerCount) + " trains");
        return false;
    }
    // A reward level may offer fewer points than playerCount: the draw then shuffles them
    // all, so the player does not always start on the first.
    playerBitrhPoint = core::Utils::RandomList(birthPoints, std::min(playerCount, pointCount));
    if (!DrawNames())
        return false;
    if (!reward && enemyPrefabs.empty()) {
        LogCannotBuild("the scene names no enemy train templates");
        return false;
    }
    return SpawnTrains();
}

bool TrainManager::PlaceLevel() {
    // A level already standing under levelNode serves when the row names no prefab; otherwise the
    // instantiated level's manager replaces it below.
    if (levelNode)
        levelManager = levelNode->GetGameObject().GetComponentInChildren<LevelManager>(true);
    if (!curLevelData_->levelPrefab.empty()) {
        const std::string path = "Prefabs/level/" + curLevelData_->levelPrefab;
        engine::GameObject* original = engine::Assets::LoadTemplate(path);
        if (!original) {
            LogCannotBuild("the level template \"" + path + "\" was not found");
            return false;
        }
        engine::GameObject& level = engine::Instantiate(*original, levelNode.Get(), false);
        // Resetting the local position and rotation puts the level exactly at levelNode, whatever
        // placement its template holds.
        level.GetTransform().SetLocalPosition(engine::Vector3::Zero());
        level.GetTransform().SetLocalRotation(engine::Quaternion::Identity());
        levelManager = level.GetComponent<LevelManager>();
    }
    if (!levelManager || !levelManager->birthPoint) {
        LogCannotBuild("level " + std::to_string(levelIndex) +
                       " has no LevelManager with spawn points");
        return false;
    }
    // Each child of birthPoint is one spawn point. Emptying the list first keeps points of an
    // earlier placement out of the count that BuildMatch checks.
    birthPoints.clear();
    for (engine::Transform* point : levelManager->birthPoint->Children())
        birthPoints.emplace_back(point);
    return true;
}

bool TrainManager::DrawNames() {
    const auto& names = data::GameDataSet::Instance().AINameList;
    const std::optional<Profile> profile = CurrentProfile();
    aiNameList = core::Utils::RandomList(names, playerCount);
    // A reward level spawns no enemies, and without a profile there is no name to avoid, so the
    // first draw stands.
    if (curLevelData_->levelCategory == data::LevelCategory::Reward || !profile)
        return true;
    const auto others = std::count_if(names.begin(), names.end(),
                                      [&](const std::string& n) { return n != profile->name; });
    // This lets the redraw below end. A draw of four different names needs at least four that are
    // not the player's; with three, each such draw would contain it.
    if (others < playerCount) {
        LogCannotBuild("the name table has " + std::to_string(others) +
                       " names besides the player's for " + std::to_string(playerCount) +
                       " trains");
        return false;
    }
    while (std::find(aiNameList.begin(), aiNameList.end(), profile->name) != aiNameList.end())
        aiNameList = core::Utils::RandomList(names, playerCount);
    return true;
}

// Returns null when the copy carries no Train, which the callers report. A null point leaves the
// copy at its template's position.
Train* TrainManager::SpawnTrain(const engine::GameObject& original, engine::Transform* point) {
    engine::GameObject& copy = engine::Instantiate(original, childNode.Get(), false);
    if (point)
        copy.GetTransform().SetPosition(point->Position());
    copy.GetTransform().SetLocalRotation(engine::Quaternion::Identity());
    return copy.GetComponent<Train>();
}

bool TrainManager::SpawnTrains() {
    if (curLevelData_->levelCategory != data::LevelCategory::Reward) {
        // Entry 0 of playerBitrhPoint is kept for the player, so in a match of four the enemies
        // take entries 1, 2 and 3.
        for (int32_t i = 1; i < playerCount; ++i) {
            // Each enemy draws for itself, so one template may appear several times.
            const engine::Ref<engine::GameObject> original = core::Utils::RandomOne(enemyPrefabs);
            if (!original) {
                LogCannotBuild("an enemy train template of the scene is missing");
                return false;
            }
            if (!SpawnTrain(*original, playerBitrhPoint[static_cast<size_t>(i)].Get())) {
                LogCannotBuild("the enemy template \"" + original->Name() + "\" has no train");
                return false;
            }
        }
    }
    // A playerPrefab set on the manager overrides the selected character, and then neither a
    // profile nor a character row is needed.
    std::string prefab = playerPrefab;
    if (prefab.empty()) {
        const std::optional<Profile> profile = CurrentProfile();
        if (!profile) {
            LogCannotBuild("no player train: no profile names the selected character");
            return false;
        }
        const auto row =
            data::GameDataSet::Instance().GetCharacterItemData(profile->SelectedCharacter);
        if (!row) {
            LogCannotBuild("no player train: no character row \"" + profile->SelectedCharacter +
                           "\"");
            return false;
        }
        prefab = row->AssetName;
    }
    engine::GameObject* original = engine::Assets::LoadTemplate("Prefabs/role/" + prefab);
    if (!original) {
        LogCannotBuild("no player train: the template \"Prefabs/role/" + prefab +
                       "\" was not found");
        return false;
    }
    if (!SpawnTrain(*original, playerBitrhPoint.front().Get())) {
        LogCannotBuild("no player train: the template \"Prefabs/role/" + prefab +
                       "\" has no train");
        return false;
    }
    return true;
}

void TrainManager::Start() {
    binding::BindingManager::Instance().AddSource(core::ObjectHandle(this),
                                                  std::string(sourceName));
    // Tells OnDestroy that there is a source to remove; a manager destroyed before its Start has
    // none.
    published_ = true;
}

void TrainManager::OnDestroy() {
    eventManager.RemoveListener<core::HitHeadEvent>(HitHeadHandler());
    eventManager.RemoveListener<core::HitBodyEvent>(HitBodyHandler());
    eventManager.RemoveListener<core::RewardLevelSuccessOver>(RewardOverHandler());
    if (published_)
        binding::BindingManager::Instance().RemoveSource(core::ObjectHandle(this));
    // Another manager may have taken instance_ in its own Awake by now, and that reference has to
    // stay.
    if (instance_ == this)
        instance_.Reset();
}

// ---- Trains announcing themselves ----

IOffscreenIndicatorView* TrainManager::Indicators() const {
    if (!enemyPositionMonitor)
        return nullptr;
    // A scene names the monitor's object, whose first component is its transform: take the
    // view among that object's components.
    if (auto* view = dynamic_cast<IOffscreenIndicatorView*>(enemyPositionMonitor.Get()))
        return view;
    return enemyPositionMonitor->GetGameObject().GetComponent<IOffscreenIndicatorView>();
}

// Expects one call for the player's train: nothing here tests for duplicates, and a second call
// would list the train twice, so Update would refresh it twice a frame.
void TrainManager::AddPlayer(Train& train) {
    player = &train;
    trains_.emplace_back(&train);
    train.isLocalPlayer = true;
    const std::optional<Profile> profile = CurrentProfile();
    train.PlayerName = profile ? profile->name : kLocalPlayerName;
    auto record = std::make_shared<PlayerData>();
    record->isLocalPlayer = true;
    record->name = train.PlayerName;
    playerKillData_.Set(&train, record);
    if (INameTagView* tags = FindNameTagView())
        tags->AddName(train, train.PlayerName, true);
    if (thirdPersonCamera && train.trainHead) {
        // The target has to be set before Init, which jumps to it at once and does nothing while
        // follow is empty.
        thirdPersonCamera->follow = train.trainHead;
        thirdPersonCamera->Init();
    }
    if (IOffscreenIndicatorView* indicators = Indicators())
        indicators->SetCenterTarget(train.trainHead.Get());
}

void TrainManager::AddEnemy(Train& train) {
    trains_.emplace_back(&train);
    // Names go out in order of arrival. An enemy that comes after the drawn names are used up
    // keeps the PlayerName it already had, and its record and tag take that one.
    if (aiNameUseCount < static_cast<int32_t>(aiNameList.size()))
        train.PlayerName = aiNameList[static_cast<size_t>(aiNameUseCount)];
    ++aiNameUseCount;
    auto record = std::make_shared<PlayerData>();
    record->name = train.PlayerName;
    playerKillData_.Set(&train, record);
    if (INameTagView* tags = FindNameTagView())
        tags->AddName(train, train.PlayerName, false);
    if (IOffscreenIndicatorView* indicators = Indicators())
        indicators->AddTarget(train);
}

std::shared_ptr<PlayerData> TrainManager::GetPlayerData(const Train& train) const {
    // The records are keyed by non-const pointers; the cast serves the lookup alone, and the train
    // is not changed.
    const auto* found = playerKillData_.Find(const_cast<Train*>(&train));
    return found ? *found : nullptr;
}

std::shared_ptr<PlayerData> TrainManager::GetLocalPlayerData() const {
    return player ? GetPlayerData(*player) : nullptr;
}

int32_t TrainManager::GetLocalPlayerDieRank() const {
    const auto record = GetLocalPlayerData();
    // Turns the order of deaths into a place: with six records, the first to die has dieRank 1 and
    // places 6 - 1 + 1 = 6, and the fifth places 2. A result of 0 means there is no record for a
    // local player.
    return record ? playerKillData_.Count() - record->dieRank + 1 : 0;
}

// Avoids choosing the last goal again: with live points A, B and C and lastGoal B, the draw is
// between A and C. A single live point is returned even when it is the last goal, and null means
// that no point is live.
engine::Transform* TrainManager::GetRandomBirthPoint(const engine::Transform* lastGoal) const {
    std::vector<engine::Ref<engine::Transform>> live;
    for (const auto& point : birthPoints)
        if (point)
            live.push_back(point);
    if (live.size() == 1)
        return live.front().Get();
    // One draw among the other live points: redrawing until one fits would never end when
    // none does.
    std::vector<engine::Ref<engine::Transform>> others;
    for (const auto& point : live)
        if (point.Get() != lastGoal)
            others.push_back(point);
    if (others.empty())
        return live.empty() ? nullptr : live.front().Get();
    return core::Utils::RandomOne(others).Get();
}

void TrainManager::TimeOut() {
    // Walking a copy keeps the loop valid if a train's own TimeOut leads to a change of trains_.
    const auto snapshot = trains_;
    for (const auto& train : snapshot) {
        if (train)
            train->TimeOut();
    }
}

void TrainManager::ChangeCameraFollowTarget(bool over) {
    // The flag is latched: after one call with true, calls with false also pick a new target,
    // while before it they do nothing.
    if (over)
        gameOver = true;
    if (!gameOver || !thirdPersonCamera || trains_.empty())
        return;
    const engine::Ref<Train> pick = core::Utils::RandomOne(trains_);
    // Only the target changes, without Init, so the camera glides to the new train instead of
    // jumping.
    if (pick && pick->trainHead)
        thirdPersonCamera->follow = pick->trainHead;
}

// ---- Every frame ----

void TrainManager::Update() {
    // A train may be eliminated while the others act: walk the list as it stood.
    const auto snapshot = trains_;
    // A train taken off trains_ during the pass is still in the copy, so its Refresh may run once
    // more after Die.
    for (const auto& train : snapshot) {
        if (train)
            train->RefreshReal();
    }
}

// ---- Hits ----

void TrainManager::OnHitBody(const core::HitBodyEvent& e) {
    Train* attacker = e.train.As<Train>().Get();
    auto* carriage = e.enemy.As<TrainChildFollow>().Get();
    Train* victim = carriage ? carriage->GetTrain() : nullptr;
    // The score needs only the attacker; a missing victim merely skips the name tag update.
    if (!attacker)
        return;
    if (auto record = GetPlayerData(*attacker))
        record->killScore += hitBodyScore;
    if (victim) {
        // The carriage has already left the list, so this counts the head plus what remains: three
        // carriages cut to two give 3.
        if (INameTagView* tags = FindNameTagView())
            tags->RefreshTrainSteps(victim->PlayerName,
                                    static_cast<int>(victim->childs.size()) + 1);
    }
    eventManager.TriggerEvent(core::RefreshKillData{});
    if (attacker->isLocalPlayer && attacker->trainHead) {
        if (IEmoticonView* emoticons = FindEmoticonView())
            emoticons->ShowSelf(*attacker->trainHead, EmoType::HitBody, true);
    }
}

void TrainManager::OnHitHead(const core::HitHeadEvent& e) {
    Train* attacker = e.train.As<Train>().Get();
    auto* head = e.enemy.As<TrainHead>().Get();
    Train* victim = head ? head->GetTrain() : nullptr;
    if (!attacker || !victim)
        return;
    // Only a train still playing can be eliminated: a second report would count a second
    // death and name a second winner.
    const bool playing =
        std::any_of(trains_.begin(), trains_.end(),
                    [&](const engine::Ref<Train>& t) { return t.Get() == victim; });
    if (!playing)
        return;
    if (auto record = GetPlayerData(*attacker))
        record->killScore += hitHeadScore;
    // Deaths are numbered from 1 upward, so a larger dieRank means the train lasted longer;
    // GetLocalPlayerDieRank depends on this order.
    ++playerDieCount;
    if (auto record = GetPlayerData(*victim))
        record->dieRank = playerDieCount;
    if (INameTagView* tags = FindNameTagView())
        tags->Remove(victim->PlayerName);
    // Removing the victim before Die and the size tests makes trains_.size() the number of trains
    // still playing.
    std::erase_if(trains_, [&](const engine::Ref<Train>& t) { return t.Get() == victim; });
    victim->Die(attacker);
    // In a match of four, the second death leaves two trains and raises FinishAttackEvent, and the
    // third leaves one, which wins.
    if (trains_.size() == 1) {
        if (trains_.front())
            trains_.front()->Win();
    } else if (trains_.size() == 2) {
        eventManager.TriggerEvent(core::FinishAttackEvent{});
    }
    if (IOffscreenIndicatorView* indicators = Indicators())
        indicators->RemoveTarget(*victim);
    // Sent after the score and the rank are written, so listeners that read the records see the
    // new values.
    eventManager.TriggerEvent(core::RefreshKillData{});
    if (attacker->isLocalPlayer && attacker->trainHead) {
        if (IEmoticonView* emoticons = FindEmoticonView())
            emoticons->ShowSelf(*attacker->trainHead, EmoType::HitHead, true);
    }
}

void TrainManager::OnRewardLevelSuccessOver(const core::RewardLevelSuccessOver&) {
    // The outcome is left to the player's own train, since the base WinRewardLevel does nothing.
    if (player)
        player->WinRewardLevel();
}

}  // namespace match
