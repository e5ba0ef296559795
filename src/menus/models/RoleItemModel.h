#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "binding/BindableObject.h"
#include "binding/PropertyName.h"
#include "binding/commands/ICommand.h"
#include "core/Delegate.h"
#include "core/TypeName.h"
#include "core/reflection/ClassDeclaration.h"
#include "data/config/GameDataTables.h"
#include "data/config/ItemRecords.h"
#include "data/message/CharacterItem.h"
#include "data/message/PlayerMessage.h"
#include "menus/models/IItemModel.h"

namespace menus {

// One configured character joined with the player's ownership entry for it (an empty
// entry while not owned), as the character shop lists, selects and buys it. Shared: the
// bag mirror and the shop hold it by shared pointer. It follows the profile (the
// selection, the diamond balance) and the entry it holds, and lets go of both when it
// goes.
class RoleItemModel : public binding::BindableObject,
                      public IItemModel,
                      public core::DelegateOwner {
public:
    using CommandPointer = std::shared_ptr<binding::ICommand>;

    DECLARE_PROPERTIES(RoleItemModel, binding::BindableObject) {
        CORE_READONLY_PROPERTY(CharacterItem);
        CORE_READONLY_PROPERTY(ItemType);
        CORE_READONLY_PROPERTY(ItemIcon);
        CORE_READONLY_PROPERTY(IconName);
        CORE_READONLY_PROPERTY(AssetName);
        CORE_READONLY_PROPERTY(UIAssetName);
        CORE_READONLY_PROPERTY(AssetMaterialName);
        CORE_READONLY_PROPERTY(UnlockType);
        CORE_READONLY_PROPERTY(IsNormalBG);
        CORE_READONLY_PROPERTY(NeedLockMask);
        CORE_READONLY_PROPERTY(IsOwn);
        CORE_READONLY_PROPERTY(IsNewFlag);
        CORE_READONLY_PROPERTY(PaymentFormat);
        CORE_PROPERTY(IsNeesRefreshModel);
        CORE_READONLY_PROPERTY(IsEquiped);
        CORE_PROPERTY(IsSelected);
        CORE_PROPERTY(IsTryPlay);
        CORE_PROPERTY(ClickCount);
        CORE_PROPERTY(SelectedCommand);
        CORE_PROPERTY(BuyCommand);
    }

public:
    explicit RoleItemModel(data::RecordPtr<data::CharacterItemData> characterData);
    ~RoleItemModel() override;
    RoleItemModel(const RoleItemModel&) = delete;
    RoleItemModel& operator=(const RoleItemModel&) = delete;

    // Takes the ownership entry (a null one is ignored), follows it and refreshes every
    // bound property.
    void SetAvaterItemMsg(std::shared_ptr<data::CharacterItem> msg);
    // Takes the bag's entry again (or an empty one); no notification.
    void RefreshCharacterItem();
    void RefreshProperty(const std::string& name) { NotifyPropertyChanged(name); }

    const std::shared_ptr<data::CharacterItem>& CharacterItem() const { return nestCharacterItem; }
    const data::RecordPtr<data::CharacterItemData>& CharacterData() const {
        return nestCharacterData;
    }
    data::ItemType ItemType() const override { return nestCharacterData->itemType; }
    std::string ItemIcon() const override { return nestCharacterData->IconName; }
    std::string IconName() const { return nestCharacterData->IconName; }
    std::string AssetName() const override { return nestCharacterData->uiAssetName; }
    std::string UIAssetName() const { return nestCharacterData->uiAssetName; }
    std::string AssetMaterialName() const;
    data::CharacterUnlockType UnlockType() const { return nestCharacterData->UnlockType; }
    bool IsNormalBG() const { return nestCharacterData->Grade == data::CharacterGrade::A; }
    bool NeedLockMask() const;
    bool IsOwn() const { return !nestCharacterItem->ItemID().IsNullOrEmpty(); }
    bool IsNewFlag() const { return nestCharacterItem->IsNewFlag(); }
    const data::Payment& Paymeny() const { return nestCharacterData->Payment; }
    // The store's price text for real money, else text 100 with the currency's icon and
    // the price.
    std::string PaymentFormat() const;
    bool IsNeesRefreshModel() const { return isNeesRefreshModel; }
    void SetIsNeesRefreshModel(bool value) {
        SetProperty(isNeesRefreshModel, value, "IsNeesRefreshModel");
    }
    bool IsEquiped() const;
    bool IsSelected() const { return isSelected; }
    void SetIsSelected(bool value) { SetProperty(isSelected, value, "IsSelected"); }
    bool IsTryPlay() const { return isTryPlay; }
    void SetIsTryPlay(bool value) { SetProperty(isTryPlay, value, "IsTryPlay"); }
    int32_t ClickCount() const { return clickCount; }
    void SetClickCount(int32_t value) { SetProperty(clickCount, value, "ClickCount"); }
    const CommandPointer& SelectedCommand() const { return selectedCommand; }
    void SetSelectedCommand(CommandPointer value) {
        SetProperty(selectedCommand, std::move(value), "SelectedCommand");
    }
    const CommandPointer& BuyCommand() const { return buyCommand; }
    void SetBuyCommand(CommandPointer value) {
        SetProperty(buyCommand, std::move(value), "BuyCommand");
    }
    // Role items have no grade name: an error, "".
    std::string GradeName() const override;

private:
    void OnPlayerMsgPropertyChanged(core::Reflected* sender, binding::PropertyName name);
    void OnCharacterItemPropertyChanged(core::Reflected* sender, binding::PropertyName name);
    // Replaces the held entry; `follow` subscribes to the new one.
    void TakeEntry(std::shared_ptr<data::CharacterItem> entry, bool follow);

    data::RecordPtr<data::CharacterItemData> nestCharacterData;
    std::shared_ptr<data::CharacterItem> nestCharacterItem;
    bool isNeesRefreshModel = false;
    bool isEquiped = false;
    bool isSelected = false;
    bool isTryPlay = false;
    int32_t clickCount = 0;
    CommandPointer selectedCommand;
    CommandPointer buyCommand;
    // What this item is subscribed to, released when it goes.
    std::shared_ptr<data::PlayerMessage> followedProfile_;
    std::shared_ptr<data::CharacterItem> followedEntry_;
};

}  // namespace menus

CORE_TYPE_NAME(menus::RoleItemModel, "RoleItemModel");
