#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "binding/BindableObject.h"
#include "binding/PropertyName.h"
#include "core/Delegate.h"
#include "core/OptionalString.h"
#include "core/TypeName.h"
#include "core/reflection/ClassDeclaration.h"
#include "data/config/ItemEnums.h"
#include "data/config/Payment.h"
#include "data/message/PlayerMessage.h"
#include "data/message/StateMessage.h"
#include "engine/math/Color.h"
#include "services/client/ClientService.h"

namespace menus {

// The client's mirror of the player's profile: a PlayerMessage filled by every profile
// push, republished as the binding source "PlayerInfo" under the names the menu widgets
// bind (wallet, name, level, sign-in week, remove-ads). Lives for the whole process; main
// thread only.
class PlayerCharacter : public binding::BindableObject, public core::DelegateOwner {
public:
    DECLARE_PROPERTIES(PlayerCharacter, binding::BindableObject) {
        CORE_READONLY_PROPERTY(UserID);
        CORE_READONLY_PROPERTY(PlayerName);
        CORE_READONLY_PROPERTY(SigninWeek);
        CORE_READONLY_PROPERTY(PlayerLevel);
        CORE_PROPERTY(VegtableProgress);
        CORE_READONLY_PROPERTY(PlayerIcon);
        CORE_PROPERTY(IsEnoughGold);
        CORE_READONLY_PROPERTY(RemoveAd);
        CORE_READONLY_PROPERTY(CueSuccessLevel);
        CORE_READONLY_PROPERTY(NextLevel);
        CORE_READONLY_PROPERTY(Gold);
        CORE_PROPERTY(Diamond);
        CORE_READONLY_PROPERTY(EmpiricalProgress);
        CORE_READONLY_PROPERTY(PlayerIconName);
        CORE_READONLY_PROPERTY(BestScore);
        CORE_READONLY_PROPERTY(PlayerMsg);
    }

public:
    static constexpr std::string_view BindingName = "PlayerInfo";

    // The one mirror, made empty (no message, no subscriptions) on first use.
    static PlayerCharacter& Instance();
    // Whether the mirror has been set up (CreateInstance ran, ClearInstance did not).
    static bool IsCreated();
    // Clears the mirror when set up and forgets it (tests).
    static void ResetForTests();

    PlayerCharacter() = default;
    ~PlayerCharacter() override;
    PlayerCharacter(const PlayerCharacter&) = delete;
    PlayerCharacter& operator=(const PlayerCharacter&) = delete;

    // Sets the mirror up: an empty message, the binding source, the message handlers, the
    // profile push and the hooks the lower layers read the profile through.
    void CreateInstance();
    // Follows the game-state mirror's UnlockedLevelChapters (once, however often called).
    void RegisterState();
    // Undoes CreateInstance and RegisterState.
    void ClearInstance();
    void OnPushPlayerDataEvent(const services::ClientService::PushBuffer& buffer);

    // Published properties.
    std::string UserID() const;
    std::string PlayerName() const;
    bool SigninWeek() const;
    int32_t PlayerLevel() const;
    float VegtableProgress() const { return static_cast<float>(PlayerLevel()) / 10.0f; }
    void SetVegtableProgress(float) {}
    // None when the profile has no icon.
    core::OptionalString PlayerIcon() const;
    bool IsEnoughGold() const { return isEnoughGold; }
    void SetIsEnoughGold(bool value);
    bool RemoveAd() const;
    int32_t CueSuccessLevel() const;
    int32_t NextLevel() const { return CueSuccessLevel() + 1; }
    int64_t Gold() const;
    // The balance as shown, animated towards the mirrored one.
    int64_t Diamond() const { return diamond; }
    void SetDiamond(int64_t value);
    float EmpiricalProgress() const;
    std::string PlayerIconName() const;
    int32_t BestScore() const;
    const std::shared_ptr<data::PlayerMessage>& PlayerMsg() const { return playerMsg; }
    // Whether a profile push has been applied (before it the profile is all defaults).
    bool HasReceivedProfile() const { return isInitPlayerMsg; }

    // Whether the wallet covers the price (diamonds as shown; real money always).
    static bool CanAffordCurrency(const data::Payment& payment);
    // "￥" under Chinese (Simplified), else "$".
    static std::string GetLocalizedCurrencySymbol();
    static std::string ConvertCurrenyTypeToIconName(data::CurrencyType type);
    static engine::Color HexToColor(std::string_view hex);

private:
    void RegisterClientService();
    void UnregisterClientService();
    void OnPlayerMsgPropertyChanged(core::Reflected* sender, binding::PropertyName name);
    void PaymentState_PropertyChanged(core::Reflected* sender, binding::PropertyName name);
    void StateMsg_PropertyChanged(core::Reflected* sender, binding::PropertyName name);
    void OnDiamondChanged();
    void InstallHooks();
    static void ResetHooks();

    bool isEnoughGold = false;
    int64_t diamond = 0;
    bool isInitPlayerMsg = false;
    services::ClientService* clientService = nullptr;
    std::shared_ptr<data::PlayerMessage> playerMsg;
    // The payment state and the state message whose changes are followed, to unsubscribe
    // from the very objects subscribed to.
    std::shared_ptr<data::PaymentStateMessage> paymentState_;
    std::shared_ptr<data::StateMessage> stateMsg_;
    bool created_ = false;
    bool pushSubscribed_ = false;
};

}  // namespace menus

CORE_TYPE_NAME(menus::PlayerCharacter, "PlayerCharacter");
