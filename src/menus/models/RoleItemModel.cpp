#include "menus/models/RoleItemModel.h"

#include <utility>

#include "core/Format.h"
#include "data/localization/Localization.h"
#include "engine/system/Log.h"
#include "menus/mirrors/BagManager.h"
#include "menus/mirrors/PlayerCharacter.h"
#include "platform/purchase/ServiceProviderManager.h"

namespace menus {

namespace {

// "{0}{1}": the currency's icon quad and the price.
constexpr int32_t PriceText = 100;

}  // namespace

RoleItemModel::RoleItemModel(data::RecordPtr<data::CharacterItemData> characterData)
    : nestCharacterData(std::move(characterData)) {
    std::shared_ptr<data::CharacterItem> owned;
    if (BagManager::IsCreated())
        owned = data::FindRecord(BagManager::Instance().InventoryMsg()->CharacterItems()->Items(),
                                 nestCharacterData->itemID);
    // An entry that exists already is followed at once, as one handed over by a push.
    if (owned)
        TakeEntry(std::move(owned), true);
    else
        TakeEntry(std::make_shared<data::CharacterItem>(), false);
    if (PlayerCharacter::IsCreated()) {
        followedProfile_ = PlayerCharacter::Instance().PlayerMsg();
        followedProfile_->AddPropertyChanged({this, &RoleItemModel::OnPlayerMsgPropertyChanged});
    }
}

RoleItemModel::~RoleItemModel() {
    if (followedProfile_)
        followedProfile_->RemovePropertyChanged({this, &RoleItemModel::OnPlayerMsgPropertyChanged});
    TakeEntry(nullptr, false);
}

void RoleItemModel::TakeEntry(std::shared_ptr<data::CharacterItem> entry, bool follow) {
    if (followedEntry_)
        followedEntry_->RemovePropertyChanged(
            {this, &RoleItemModel::OnCharacterItemPropertyChanged});
    followedEntry_.reset();
    if (!entry)
        return;
    nestCharacterItem = std::move(entry);
    if (follow) {
        followedEntry_ = nestCharacterItem;
        followedEntry_->AddPropertyChanged({this, &RoleItemModel::OnCharacterItemPropertyChanged});
    }
}

void RoleItemModel::SetAvaterItemMsg(std::shared_ptr<data::CharacterItem> msg) {
    if (!msg)
        return;
    TakeEntry(std::move(msg), true);
    NotifyAllPropertiesChanged();
}

void RoleItemModel::RefreshCharacterItem() {
    std::shared_ptr<data::CharacterItem> owned;
    if (BagManager::IsCreated())
        owned = data::FindRecord(BagManager::Instance().InventoryMsg()->CharacterItems()->Items(),
                                 nestCharacterData->itemID);
    if (owned)
        TakeEntry(std::move(owned), true);
    else
        TakeEntry(std::make_shared<data::CharacterItem>(), false);
}

std::string RoleItemModel::AssetMaterialName() const {
    return IsOwn() || isTryPlay ? nestCharacterData->NormalMaterialName
                                : nestCharacterData->LockMaterialName;
}

bool RoleItemModel::NeedLockMask() const {
    return !IsOwn() && UnlockType() == data::CharacterUnlockType::Payment &&
           nestCharacterData->Payment.Currency != data::CurrencyType::CNY;
}

std::string RoleItemModel::PaymentFormat() const {
    const data::Payment& payment = nestCharacterData->Payment;
    if (payment.Currency == data::CurrencyType::CNY) {
        platform::ServiceProviderManager* store = platform::ServiceProviderManager::Instance();
        return store ? store->GetLocalizedPriceString(nestCharacterData->ProductID) : std::string();
    }
    const core::OptionalString format = data::Localization::Instance().Get(PriceText);
    if (format.IsNullOrEmpty())
        return std::string();
    return core::Format(format.Value(),
                        PlayerCharacter::ConvertCurrenyTypeToIconName(payment.Currency),
                        payment.Price);
}

bool RoleItemModel::IsEquiped() const {
    if (!PlayerCharacter::IsCreated())
        return false;
    const auto& profile = PlayerCharacter::Instance().PlayerMsg();
    core::OptionalString selected;
    if (nestCharacterData->type == data::CharacterType::Weapon)
        selected = profile->SelectedWeapon();
    else if (nestCharacterData->type == data::CharacterType::Skin)
        selected = profile->SelectedCharacter();
    return !selected.IsNullOrEmpty() && selected.Value() == nestCharacterData->itemID;
}

std::string RoleItemModel::GradeName() const {
    engine::Log::Error("RoleItemModel has no GradeName");
    return std::string();
}

void RoleItemModel::OnPlayerMsgPropertyChanged(core::Reflected*, binding::PropertyName name) {
    // Kept from the design: a diamond change raises "CanClaim", which no property of a
    // role item answers yet.
    if (!name.IsNone() && name.Text() == "Diamond")
        NotifyPropertyChanged("CanClaim");
}

void RoleItemModel::OnCharacterItemPropertyChanged(core::Reflected*, binding::PropertyName name) {
    if (!name.IsNone() && name.Text() == "IsNewFlag")
        NotifyPropertyChanged("IsNewFlag");
}

}  // namespace menus
