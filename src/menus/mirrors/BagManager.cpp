#include "menus/mirrors/BagManager.h"

#include <algorithm>
#include <utility>

#include "binding/collections/KeyValuePair.h"
#include "data/config/GameDataSet.h"
#include "engine/system/Log.h"
#include "menus/mirrors/PlayerCharacter.h"
#include "menus/models/RoleItemModel.h"

namespace menus {

namespace {

std::unique_ptr<BagManager>& Slot() {
    static std::unique_ptr<BagManager> instance;
    return instance;
}

}  // namespace

BagManager& BagManager::Instance() {
    auto& slot = Slot();
    if (!slot)
        slot = std::make_unique<BagManager>();
    return *slot;
}

bool BagManager::IsCreated() {
    return Slot() && Slot()->created_;
}

void BagManager::ResetForTests() {
    Slot().reset();
}

BagManager::~BagManager() {
    ClearInstance();
}

void BagManager::CreateInstance() {
    if (created_) {
        engine::Log::Warning("BagManager is already created; ignored");
        return;
    }
    created_ = true;
    inventoryMsg = std::make_shared<data::InventoryMessage>();
    roleItemDic.clear();
    roleItemList.clear();
    pendingItemUnlockList.clear();
    inventoryMsg->CharacterItems()->AddCollectionChanged(
        {this, &BagManager::OnCharacterItemsCollectionChanged});
    services::ClientService& client = services::ClientService::Instance();
    if (client.ServerService()) {
        clientService_ = &client;
        client.PushInventoryDataEvent.Add(
            {this, &BagManager::clientService_PushInventoryInfoEvent});
    }
    SetRoleItemListData(data::CharacterType::Skin);
}

void BagManager::ClearInstance() {
    if (!created_)
        return;
    created_ = false;
    if (inventoryMsg)
        inventoryMsg->CharacterItems()->RemoveCollectionChanged(
            {this, &BagManager::OnCharacterItemsCollectionChanged});
    if (clientService_)
        clientService_->PushInventoryDataEvent.Remove(
            {this, &BagManager::clientService_PushInventoryInfoEvent});
    clientService_ = nullptr;
}

void BagManager::clientService_PushInventoryInfoEvent(
    const services::ClientService::PushBuffer& buffer) {
    if (inventoryMsg && buffer)
        inventoryMsg->Deserialize(*buffer);
}

void BagManager::SetRoleItemListData(data::CharacterType type) {
    if (type == characterType)
        return;
    characterType = type;
    roleItemList.clear();
    roleItemDic.clear();
    const auto* rows = data::GameDataSet::Instance().GetCharacterType(type);
    if (!rows)
        return;
    for (const auto& row : *rows) {
        if (roleItemDic.contains(row->itemID)) {
            engine::Log::Error("BagManager: duplicate character id " + row->itemID + "; skipped");
            continue;
        }
        auto item = std::make_shared<RoleItemModel>(row);
        roleItemList.push_back(item);
        roleItemDic.emplace(row->itemID, std::move(item));
    }
}

BagManager::RoleItemPointer BagManager::CurrentRoleItem() const {
    if (characterType != data::CharacterType::Skin)
        return nullptr;
    const std::string selected = SelectedCharacter();
    const auto found = roleItemDic.find(selected);
    return found == roleItemDic.end() ? nullptr : found->second;
}

std::string BagManager::SelectedCharacter() const {
    if (!PlayerCharacter::IsCreated())
        return std::string();
    return PlayerCharacter::Instance().PlayerMsg()->SelectedCharacter().Value();
}

std::vector<std::string> BagManager::OwnedKeys() const {
    std::vector<std::string> keys;
    if (inventoryMsg)
        for (const std::string& key : inventoryMsg->CharacterItems()->Keys())
            keys.push_back(key);
    return keys;
}

std::string BagManager::NextRoleItem() const {
    const std::vector<std::string> keys = OwnedKeys();
    if (roleItemList.size() < 2 || keys.empty())
        return std::string();
    const auto at = std::find(keys.begin(), keys.end(), SelectedCharacter());
    if (at == keys.end())
        return keys.front();
    const auto next = std::next(at);
    return next == keys.end() ? keys.front() : *next;
}

std::string BagManager::PreRoleItem() const {
    const std::vector<std::string> keys = OwnedKeys();
    if (roleItemList.size() < 2 || keys.empty())
        return std::string();
    const auto at = std::find(keys.begin(), keys.end(), SelectedCharacter());
    if (at == keys.end() || at == keys.begin())
        return keys.back();
    return *std::prev(at);
}

void BagManager::UpdateEquipedCharacterItem() {
    for (const auto& item : roleItemList)
        item->RefreshProperty("IsEquiped");
}

void BagManager::UpdateTryPlayCharacterItem() {
    for (const auto& item : roleItemList) {
        item->RefreshProperty("IsEquiped");
        item->SetIsTryPlay(false);
    }
}

void BagManager::OnCharacterItemsCollectionChanged(
    core::Reflected*, const binding::NotifyCollectionChangedEventArgs& e) {
    if (e.Action() != binding::NotifyCollectionChangedAction::Add || !e.NewItems())
        return;
    for (int32_t i = 0; i < e.NewItems()->Count(); ++i) {
        const binding::KeyValuePair* pair = binding::PairOf(e.NewItems()->ItemAt(i));
        if (!pair)
            continue;
        const auto entry = core::FromValue<std::shared_ptr<data::CharacterItem>>(pair->value);
        if (!entry)
            continue;
        const auto found = roleItemDic.find(entry->ItemID().Value());
        if (found != roleItemDic.end())
            found->second->SetAvaterItemMsg(entry);
    }
}

}  // namespace menus
