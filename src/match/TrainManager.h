#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "binding/SerualizedBindableVantik.h"
#include "core/Dictionary.h"
#include "core/EventManager.h"
#include "core/GameEvents.h"
#include "core/reflection/Reflection.h"
#include "data/config/GameDataTables.h"
#include "data/config/LevelData.h"
#include "engine/fields/Enum.h"
#include "engine/fields/Fields.h"
#include "engine/math/Vector2.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "match/JoystickerMode.h"
#include "match/PlayerColorConfig.h"
#include "match/PlayerData.h"

namespace match {

class Train;
class LevelManager;
class ThirdPersonCamera;
class IOffscreenIndicatorView;

// The scene object that owns one match. When created it picks the level, places the level's
// template, draws the spawn points and the enemies' names and spawns the trains; each train
// then announces itself (AddPlayer, AddEnemy). Every frame it lets each live train act once
// the match has left its ready state; it books the scores of the trains' hits, eliminates
// trains and names the last one standing. It is the binding source "TrainManager" through
// which the joystick writes its input. The HUD writes gameState; the manager never does.
class TrainManager : public binding::SerualizedBindableVantik {
public:
    DECLARE_PROPERTIES(TrainManager, binding::SerualizedBindableVantik) {
        CORE_PROPERTY(InputAxis);
        CORE_PROPERTY(InputFlag);
        CORE_PROPERTY(InputModel);
    }

    enum class GameState : int32_t {
        Ready = 0,
        Run = 1,
        Success = 2,
        Fail = 3,
        TimeOut = 4,
        Reward = 5
    };
    using PlayerColorConfig = match::PlayerColorConfig;

    // The profile the match reads: the player's name and chosen character and weapon.
    struct Profile {
        std::string name;
        std::string SelectedCharacter;
        std::string SelectedWeapon;
    };

    static constexpr std::string_view sourceName = "TrainManager";

    // Tuning (scene data).
    float standardVelocity = 1;
    float rotateSpeed = 8;
    float standardVelocityAi = 2;
    float rotateSpeedAi = 120;
    float followTargetSpeedAi = 80;
    float followTargetRotateSpeedAi = 10;
    float childFollowSpeed = 20;
    float childFollowRotateSpeed = 20;
    float childFollowMinDis = 0.01f;
    std::string playerPrefab;
    std::string playerWeapon;
    float patrolArrestBaseGaiLv = 0.3f;
    float patrolArrestGaiLvAddStep = 0.1f;
    float patrolArrestMaxGaiLv = 0.8f;
    float arrestMinGailv = 0.33f;
    float arrestCloseGailv = 0.33f;
    float attackMaxAngle = 10;
    float attackMaxDistance = 1;
    int32_t playerCount = 6;
    float invincibleTime = 2;
    int32_t hitBodyScore = 1;
    int32_t hitHeadScore = 3;
    std::vector<int32_t> rankRewardScore;
    int32_t preScoreReward = 1;
    engine::Ref<engine::Camera> gameCamera;
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::Component> enemyPositionMonitor;  // the off-screen indicator view
    engine::Ref<engine::Transform> childNode;             // parent of the spawned trains
    engine::Ref<engine::Transform> levelNode;             // parent of the level template
    std::vector<engine::Ref<engine::GameObject>> enemyPrefabs;
    std::vector<engine::Ref<engine::GameObject>> weaponPrefabs;

    // State.
    engine::Ref<LevelManager> levelManager;
    int32_t levelIndex = 1;
    engine::Ref<ThirdPersonCamera> thirdPersonCamera;
    engine::Ref<Train> player;
    GameState gameState = GameState::Ready;
    std::vector<engine::Ref<engine::Transform>> birthPoints;
    int32_t playerDieCount = 0;
    std::vector<engine::Ref<engine::Transform>> playerBitrhPoint;
    std::vector<std::string> aiNameList;
    int32_t aiNameUseCount = 0;
    bool gameOver = false;
    core::EventManagerRef eventManager;

    static constexpr auto DeclaredFields() {
        using T = TrainManager;
        return std::make_tuple(
            engine::Field("inputModel", &T::inputModel_),
            engine::Field("standardVelocity", &T::standardVelocity),
            engine::Field("rotateSpeed", &T::rotateSpeed),
            engine::Field("standardVelocityAi", &T::standardVelocityAi),
            engine::Field("rotateSpeedAi", &T::rotateSpeedAi),
            engine::Field("followTargetSpeedAi", &T::followTargetSpeedAi),
            engine::Field("followTargetRotateSpeedAi", &T::followTargetRotateSpeedAi),
            engine::Field("childFollowSpeed", &T::childFollowSpeed),
            engine::Field("childFollowRotateSpeed", &T::childFollowRotateSpeed),
            engine::Field("childFollowMinDis", &T::childFollowMinDis),
            engine::Field("playerPrefab", &T::playerPrefab),
            engine::Field("playerWeapon", &T::playerWeapon),
            engine::Field("patrolArrestBaseGaiLv", &T::patrolArrestBaseGaiLv),
            engine::Field("patrolArrestGaiLvAddStep", &T::patrolArrestGaiLvAddStep),
            engine::Field("patrolArrestMaxGaiLv", &T::patrolArrestMaxGaiLv),
            engine::Field("arrestMinGailv", &T::arrestMinGailv),
            engine::Field("arrestCloseGailv", &T::arrestCloseGailv),
            engine::Field("attackMaxAngle", &T::attackMaxAngle),
            engine::Field("attackMaxDistance", &T::attackMaxDistance),
            engine::Field("playerCount", &T::playerCount),
            engine::Field("invincibleTime", &T::invincibleTime),
            engine::Field("hitBodyScore", &T::hitBodyScore),
            engine::Field("hitHeadScore", &T::hitHeadScore),
            engine::Field("rankRewardScore", &T::rankRewardScore),
            engine::Field("preScoreReward", &T::preScoreReward),
            engine::Field("gameCamera", &T::gameCamera), engine::Field("uiCamera", &T::uiCamera),
            engine::Field("enemyPositionMonitor", &T::enemyPositionMonitor),
            engine::Field("childNode", &T::childNode), engine::Field("levelNode", &T::levelNode),
            engine::Field("enemyPrefabs", &T::enemyPrefabs),
            engine::Field("weaponPrefabs", &T::weaponPrefabs),
            engine::Field("levelIndex", &T::levelIndex));
    }

    // The current manager, else one found in the scene; nullptr after "Can not find
    // TrainManager instance".
    static TrainManager* Instance();

    // Where the match asks for the level to play when no development controller exists: the
    // menus' next level index (none: no level can be built). Default: none.
    static void SetNextLevelHook(std::function<std::optional<int32_t>()> hook);
    // Where the match asks for the player's profile (none: the player is "LocalPlayer" and
    // the scene's playerPrefab and playerWeapon stand). Default: none.
    static void SetProfileHook(std::function<std::optional<Profile>()> hook);
    // How the HUD loads a scene through the loading scene. Default: the engine's direct load
    // (an empty name does nothing).
    static void SetSceneLoaderHook(std::function<void(const std::string&)> hook);
    // Where the HUD reads whether the player has had the rating prompt. Default: the
    // server's Player document (false without one).
    static void SetClaimPlayerLevelFlagHook(std::function<bool()> hook);
    // Told, with the cause, whenever a manager could not build its match (the launcher turns
    // that into the exit status). Default: nothing besides the error line.
    static void SetMatchNotBuiltHook(std::function<void(const std::string&)> hook);
    static void ResetHooksForTests();
    // The profile as the hook gives it now.
    static std::optional<Profile> CurrentProfile();
    // The menus' next level index as the hook gives it now (none without a hook).
    static std::optional<int32_t> NextLevelIndex();
    // Loads the named scene through the loader hook.
    static void LoadSceneThroughLoader(const std::string& name);
    static bool ClaimPlayerLevelFlag();

    // Joystick input.
    const engine::Vector2& InputAxis() const { return inputAxis_; }
    void SetInputAxis(engine::Vector2 value);
    bool InputFlag() const { return inputFlag_; }
    void SetInputFlag(bool value) { inputFlag_ = value; }
    JoystickerMode InputModel() const { return inputModel_; }
    bool SetInputModel(JoystickerMode value) {
        return SetProperty(inputModel_, value, "InputModel");
    }
    // Passes the direction to the player's train.
    void SetDirection(const engine::Vector2& direction);

    // The level row's values.
    float gameTime() const;
    float patrolChangeTime() const;
    float escapeMaxTime() const;
    float attackTailGailv() const;
    // Each read draws anew within the row's range.
    float attackTimeInterval() const;
    float forceAttackTimeInterval() const;

    const std::vector<engine::Ref<Train>>& trains() const { return trains_; }
    const core::Dictionary<Train*, std::shared_ptr<PlayerData>>& PlayerKillData() const {
        return playerKillData_;
    }
    const data::RecordPtr<data::LevelData>& curLevelData() const { return curLevelData_; }
    // Whether the set-up built a complete match: a level row, the level, every train
    // template, enough spawn points and a player's train. Without one the HUD stays idle.
    bool MatchBuilt() const { return matchBuilt_; }

    void AddPlayer(Train& train);
    void AddEnemy(Train& train);
    std::shared_ptr<PlayerData> GetLocalPlayerData() const;
    std::shared_ptr<PlayerData> GetPlayerData(const Train& train) const;
    // The player's final place after elimination: 6 for the first of six eliminated.
    int32_t GetLocalPlayerDieRank() const;
    // A spawn point other than `lastGoal`; when every live point is `lastGoal`, that one; with
    // no live point, none.
    engine::Transform* GetRandomBirthPoint(const engine::Transform* lastGoal) const;
    // Ends every live train's time, in list order.
    void TimeOut();
    // With true marks the game over; once over, points the camera at a random live train.
    void ChangeCameraFollowTarget(bool over);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The set-up; false (after one error naming the cause) when no match can be built.
    bool BuildMatch();
    bool PlaceLevel();
    bool DrawNames();
    // False (after the error) when a train could not be spawned.
    bool SpawnTrains();
    Train* SpawnTrain(const engine::GameObject& original, engine::Transform* point);
    IOffscreenIndicatorView* Indicators() const;

    void OnHitHead(const core::HitHeadEvent& e);
    void OnHitBody(const core::HitBodyEvent& e);
    void OnRewardLevelSuccessOver(const core::RewardLevelSuccessOver& e);
    core::EventDelegate<core::HitHeadEvent> HitHeadHandler() {
        return {this, &TrainManager::OnHitHead};
    }
    core::EventDelegate<core::HitBodyEvent> HitBodyHandler() {
        return {this, &TrainManager::OnHitBody};
    }
    core::EventDelegate<core::RewardLevelSuccessOver> RewardOverHandler() {
        return {this, &TrainManager::OnRewardLevelSuccessOver};
    }

    engine::Vector2 inputAxis_;
    bool inputFlag_ = false;
    JoystickerMode inputModel_ = JoystickerMode::Fixed;
    std::vector<engine::Ref<Train>> trains_;
    core::Dictionary<Train*, std::shared_ptr<PlayerData>> playerKillData_;
    data::RecordPtr<data::LevelData> curLevelData_;
    bool matchBuilt_ = false;
    bool published_ = false;

    static inline engine::Ref<TrainManager> instance_;
};

ENGINE_ENUM(TrainManager::GameState, Ready, Run, Success, Fail, TimeOut, Reward)

}  // namespace match

CORE_TYPE_NAME(match::TrainManager, "Vorrel.TrainManager");
