#include "data/document/NewUserData.h"

#include <array>
#include <stdexcept>
#include <string>

#include "core/JsonExtension.h"
#include "core/TimeUtility.h"
#include "data/config/ConfigContainers.h"
#include "data/config/ConfigTablePaths.h"
#include "data/config/DataManager.h"
#include "data/document/DocumentJson.h"
#include "data/message/RecordJson.h"
#include "engine/system/Log.h"

namespace data {

namespace {

constexpr std::array<std::string_view, 4> MemberNames = {"player", "inventory", "state", "version"};

template <class Document>
std::shared_ptr<Document> ReadDocumentMember(const core::JsonNode& node,
                                             core::JsonReadContext& context) {
    if (!node.is_object())
        core::detail::FailKind(node, context, "an object");
    auto document = std::make_shared<Document>();
    core::FromJsonNode(*document, node, context);
    return document;
}

}  // namespace

std::shared_ptr<NewUserData> NewUserData::Load() {
    const std::shared_ptr<const NewUserData> table =
        DataManager::Instance().Load<NewUserData>(TablePath);
    return table ? table->Clone() : nullptr;
}

std::shared_ptr<NewUserData> NewUserData::Clone() const {
    return CopyThroughSaveForm(*this);
}

void NewUserData::InitData() {
    if (!player || !inventory || !state || !version)
        throw std::logic_error(
            "NewUserData is incomplete: it needs a player, an inventory, "
            "a state and a version");
    const std::shared_ptr<const GachaBoxTypeContainer> boxes =
        DataManager::Instance().Load<GachaBoxTypeContainer>(ConfigTablePaths::GachaBoxTypeData);
    if (!boxes || !boxes->freeGoldRewards) {
        engine::Log::Warning(std::string(ConfigTablePaths::GachaBoxTypeData) +
                             " has no free-gold rewards; the new player starts without timers");
    } else {
        const core::DateTime refresh = core::TimeUtility::FreshGachBoxDateTime();
        RecordsByText<FreeGlodRewardItem>& timers = *state->FreeGlodRewardItems();
        for (const FreeGoldReward& reward : *boxes->freeGoldRewards) {
            auto timer = std::make_shared<FreeGlodRewardItem>();
            timer->SetId(reward.id);
            timer->SetLastFetchDate(refresh);
            timers.Add(reward.id, std::move(timer));
        }
    }
    player->SetRegistDate(core::TimeUtility::Now());
}

}  // namespace data

namespace core {

JsonNode JsonAdapter<data::NewUserData>::Write(const data::NewUserData& table,
                                               const JsonWriteSettings& settings) {
    JsonNode object = JsonNode::object();
    object["player"] = data::detail::WriteMemberValue(table.player, settings);
    object["inventory"] = data::detail::WriteMemberValue(table.inventory, settings);
    object["state"] = data::detail::WriteMemberValue(table.state, settings);
    object["version"] = data::detail::WriteMemberValue(table.version, settings);
    return object;
}

void JsonAdapter<data::NewUserData>::Read(data::NewUserData& table, const JsonNode& node,
                                          JsonReadContext& context) {
    std::array<bool, 4> seen{};
    data::detail::ForEachMatchedMember(
        node, context, data::MemberNames, [&](std::size_t index, const JsonNode& value) {
            JsonReadContext::Scope scope(context, std::string(data::MemberNames[index]));
            seen[index] = true;
            switch (index) {
                case 0:
                    table.player = data::ReadDocumentMember<data::Player>(value, context);
                    break;
                case 1:
                    table.inventory = data::ReadDocumentMember<data::Inventory>(value, context);
                    break;
                case 2:
                    table.state = data::ReadDocumentMember<data::State>(value, context);
                    break;
                default:
                    table.version = data::ReadDocumentMember<data::Version>(value, context);
                    break;
            }
        });
    for (std::size_t i = 0; i < seen.size(); ++i)
        if (!seen[i])
            context.Fail("missing member \"" + std::string(data::MemberNames[i]) + "\"");
}

}  // namespace core
