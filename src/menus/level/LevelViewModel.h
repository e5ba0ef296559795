#pragma once

#include <memory>
#include <string_view>

#include "binding/BindableVantik.h"
#include "binding/collections/ObservableList.h"
#include "binding/commands/ICommand.h"
#include "core/TypeName.h"
#include "core/reflection/ClassDeclaration.h"
#include "engine/object/Ref.h"

namespace menus {

class LevelChapterModel;

// The level map box "LevelPanel": its close command, and the chapters of the game-state
// mirror for the list to show.
class LevelViewModel : public binding::BindableVantik {
public:
    using CommandPointer = std::shared_ptr<binding::ICommand>;
    using ChapterList = binding::ObservableList<std::shared_ptr<LevelChapterModel>>;

    DECLARE_PROPERTIES(LevelViewModel, binding::BindableVantik) {
        CORE_READONLY_PROPERTY(CloseCommand);
        CORE_READONLY_PROPERTY(LevelChapterList);
    }

public:
    static constexpr std::string_view BindingName = "LevelViewModel";
    // The message box the level map is.
    static constexpr std::string_view PanelName = "LevelPanel";

    // The recorded instance, else the first in the scene; logs "Can not find
    // LevelViewModel instance" and gives nullptr without one.
    static LevelViewModel* Instance();

    const CommandPointer& CloseCommand() const { return closeCommand_; }
    // The game-state mirror's chapters (none before the mirror is set up).
    std::shared_ptr<ChapterList> LevelChapterList() const;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<LevelViewModel> instance_;
    CommandPointer closeCommand_;
    bool published_ = false;
};

}  // namespace menus

CORE_TYPE_NAME(menus::LevelViewModel, "LevelViewModel");
