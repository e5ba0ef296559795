#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "binding/BindableVantik.h"
#include "binding/collections/ObservableList.h"
#include "binding/commands/ICommand.h"
#include "core/Event.h"
#include "core/SpriteTable.h"
#include "core/TypeName.h"
#include "core/reflection/ClassDeclaration.h"
#include "data/message/PlayerMessage.h"
#include "data/message/RankItemData.h"
#include "data/message/RecordDictionaries.h"
#include "engine/fields/Fields.h"
#include "engine/math/Vector2.h"
#include "engine/object/Ref.h"
#include "match/hud/RankItemModel.h"

namespace ui {
class ScreenManagerEx;
}

namespace menus {

// The ranking screen, state "RankPanel" of the menu scene. The ranking is simulated: 100
// computer rows (names from the computer-name table, icons from a sprite table) and the
// player's row scored with the profile's BestScore. It builds or moves the rows on, hands
// them to the server (which stores and pushes them back to the mirrors) and publishes the
// player's row. The rows themselves are the game-state mirror's RankDataItems.
class RankPanelViewModel : public binding::BindableVantik {
public:
    using CommandPointer = std::shared_ptr<binding::ICommand>;
    using ModelList = binding::ObservableList<std::shared_ptr<match::RankItemModel>>;
    using RowPointer = std::shared_ptr<data::RankItemData>;
    using Rows = data::ObservableRecordsByInt<data::RankItemData>;

    DECLARE_PROPERTIES(RankPanelViewModel, binding::BindableVantik) {
        CORE_READONLY_PROPERTY(EndlessRankModels);
        CORE_READONLY_PROPERTY(Icon);
        // "Name" is the component's own object name in C++.
        p.Property("Name", &RankPanelViewModel::RowName);
        CORE_READONLY_PROPERTY(Rank);
        CORE_PROPERTY(Gold);
        CORE_READONLY_PROPERTY(BackCommand);
        CORE_READONLY_PROPERTY(RankDataItems);
    }

public:
    static constexpr std::string_view BindingName = "RankPanelViewModel";
    // The screen state the ranking is.
    static constexpr std::string_view StateName = "RankPanel";

    // The icons of the computer rows (scene data).
    engine::Ref<core::SpriteTable> spriteTable;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("spriteTable", &RankPanelViewModel::spriteTable));
    }

    // The recorded instance, else the first in the scene; logs "Can not find
    // RankPanelViewModel instance" and gives nullptr without one.
    static RankPanelViewModel* Instance();

    const std::shared_ptr<ModelList>& EndlessRankModels() const { return endlessRankModels; }
    std::string Icon() const;
    // The shown player row's name (the bound "Name").
    std::string RowName() const;
    int32_t Rank() const;
    int32_t Gold() const;
    void SetGold(int32_t value) { SetProperty(gold, value, "Gold"); }
    const CommandPointer& BackCommand() const { return backCommand_; }
    // Not supported: an error, 0.
    int32_t Count() const;
    // The mirrored rows, best first (none without the game-state mirror).
    std::shared_ptr<Rows> RankDataItems() const;
    // The rows as last built or read.
    const std::vector<RowPointer>& EndlessRankItems() const { return endlessRankItems; }
    const RowPointer& PlayerEndlessRankItemData() const { return playerEndlessRankItemData; }

    // Rebuilds the rows, stores them through the server and refreshes every property.
    void RefreshRank();
    // Builds a fresh ranking or moves the stored one on.
    void ResetEndless();
    void Reset() { ResetEndless(); }
    void CreateRankData() {}
    int32_t CalPlayerRankIndex() const { return 1; }
    static float RangeValue(const engine::Vector2& range);
    static int32_t EndlessRankScore(int32_t rankIndex, int32_t playerSegment,
                                    int32_t playerStorylevelPass, int32_t playerRankIndex);
    core::Event<>& ViewChanged() { return viewChanged_; }

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnEnter();
    void CreateRealRankData();
    void BuildFreshRanking();
    void MoveRankingOn(int32_t score);
    // The profile clears its reset flag, then the ranking is built again.
    void RebuildAfterReset();
    bool HasMirrors() const;

    static inline engine::Ref<RankPanelViewModel> instance_;

    std::shared_ptr<ModelList> endlessRankModels;
    int32_t gold = 0;
    CommandPointer backCommand_;
    std::shared_ptr<data::PlayerMessage> player;
    engine::Ref<ui::ScreenManagerEx> sm;
    std::vector<RowPointer> endlessRankItems;
    RowPointer playerEndlessRankItemData;
    std::shared_ptr<ModelList> tmpEndlessRankModels;
    core::Event<> viewChanged_;
    bool published_ = false;
    bool enterRegistered_ = false;
};

}  // namespace menus

CORE_TYPE_NAME(menus::RankPanelViewModel, "RankPanelViewModel");
