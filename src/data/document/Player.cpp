#include "data/document/Player.h"

#include <utility>
#include <vector>

#include "data/document/DocumentJson.h"

namespace data {

Player::Player() : message_(std::make_shared<PlayerMessage>()) {}

Player::Player(Player&& other)
    : MarkableObject(other),
      lastLogin_(other.lastLogin_),
      message_(std::exchange(other.message_, std::make_shared<PlayerMessage>())) {}

Player& Player::operator=(Player&& other) {
    if (this != &other) {
        MarkableObject::operator=(other);
        lastLogin_ = other.lastLogin_;
        message_ = std::exchange(other.message_, std::make_shared<PlayerMessage>());
    }
    return *this;
}

std::shared_ptr<NetBuffer> Player::GetMessageBuffer() {
    auto buffer = std::make_shared<NetBuffer>();
    message_->Serialize(*buffer);
    return buffer;
}

namespace {

const std::vector<DocumentMember<Player>>& SaveMembers() {
    using P = Player;
    static const std::vector<DocumentMember<Player>> members = {
        Member("LastLogin", &P::LastLogin, &P::SetLastLogin),
        Member("UserID", &P::UserID, &P::SetUserID),
        Member("Username", &P::Username, &P::SetUsername),
        Member("UserIcon", &P::UserIcon, &P::SetUserIcon),
        Member("Gold", &P::Gold, &P::SetGold),
        Member("Diamond", &P::Diamond, &P::SetDiamond),
        Member("PlayerLevel", &P::PlayerLevel, &P::SetPlayerLevel),
        Member("Empirical", &P::Empirical, &P::SetEmpirical),
        Member("RegistDate", &P::RegistDate, &P::SetRegistDate),
        Member("FreeGachaBoxIndex", &P::FreeGachaBoxIndex, &P::SetFreeGachaBoxIndex),
        Member("FreeGachaBoxDate", &P::FreeGachaBoxDate, &P::SetFreeGachaBoxDate),
        Member("LuckyPlateDate", &P::LuckyPlateDate, &P::SetLuckyPlateDate),
        Member("ClaimPlayerLevelFlag", &P::ClaimPlayerLevelFlag, &P::SetClaimPlayerLevelFlag),
        Member("SelectedCharacter", &P::SelectedCharacter, &P::SetSelectedCharacter),
        Member("SelectedWeapon", &P::SelectedWeapon, &P::SetSelectedWeapon),
        Member("LastSignTime", &P::LastSignTime, &P::SetLastSignTime),
        Member("SignDays", &P::SignDays, &P::SetSignDays),
        Member("FreeReviveFlag", &P::FreeReviveFlag, &P::SetFreeReviveFlag),
        Member("ResetData", &P::ResetData, &P::SetResetData),
        Member("BestScore", &P::BestScore, &P::SetBestScore),
        Member("PaymentState", &P::PaymentState, &P::SetPaymentState),
        Member("LocalPlayerRank", &P::LocalPlayerRank, &P::SetLocalPlayerRank),
    };
    return members;
}

}  // namespace

}  // namespace data

namespace core {

JsonNode JsonAdapter<data::Player>::Write(const data::Player& player,
                                          const JsonWriteSettings& settings) {
    return data::WriteDocument(player, data::SaveMembers(), settings);
}

void JsonAdapter<data::Player>::Read(data::Player& player, const JsonNode& node,
                                     JsonReadContext& context) {
    data::ReadDocument(player, node, context, data::SaveMembers());
}

}  // namespace core
