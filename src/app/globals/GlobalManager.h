#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/globals/GameDataSourceModel.h"
#include "app/globals/IDataModifier.h"
#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "ui/screen/StateMemento.h"

namespace app {

// The one object that lives from the start-up to the end of the process, across every scene
// change: it carries the scene the loading screen loads next and the screen stack the menu
// restores, creates the client mirrors of the player's documents and holds the tunable
// parameters with their snapshot and modifiers.
class GlobalManager : public engine::Component {
public:
    struct LevelData {
        int lastLevelID = -1;
        bool isSuccess = false;
        bool isNeedOpen = false;
    };

    static constexpr const char* ObjectName = "GlobalManager";

    std::string nextSceneName;             // the scene the loading screen loads next
    ui::StateMemento StateMementtoSave;    // the screen stack the menu scene restores
    std::unique_ptr<LevelData> levelData;  // made by Init
    std::string endlessLevelID;
    bool isPopDailyReward = false;
    bool loadBannerAd = false;
    GameDataSourceModel dataSource;                         // the live parameters
    std::unique_ptr<GameDataSourceModel> clonedDataSource;  // the snapshot LoadData restores
    std::vector<std::shared_ptr<IDataModifier>> modifierList;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("nextSceneName", &GlobalManager::nextSceneName),
                               engine::Field("endlessLevelID", &GlobalManager::endlessLevelID));
    }

    // The registered instance, else one found in the loaded scenes (adopted as it is), else
    // a new object "GlobalManager" carrying a new instance, initialised (Init) and followed
    // by the tables' first load. Never nullptr.
    static GlobalManager& Instance();
    // The registered or found instance without making one; nullptr when there is none.
    static GlobalManager* Existing();

    void Init();
    void Cleaner();
    void SaveData();
    void LoadData();
    void Refresh();
    void AddModifier(std::shared_ptr<IDataModifier> modifier);
    void RemoveModifier(const std::shared_ptr<IDataModifier>& modifier);

    void Awake() override;
    void OnDisable() override;
    // The mirrors this instance brought up go with it (at the latest when the engine shuts
    // down), so they never outlive the services they listen to.
    void OnDestroy() override;

private:
    static inline engine::Ref<GlobalManager> instance_;
};

}  // namespace app

CORE_TYPE_NAME(app::GlobalManager, "GlobalManager");
