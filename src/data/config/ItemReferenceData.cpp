/*
 * Gives an item reference its readable text and a hash taken from the same two fields that its
 * equality compares.
 */
#include "data/config/ItemReferenceData.h"

#include "core/Format.h"

namespace data {

std::string ItemReferenceData::ToString() const {
    return core::Format("[ItemReferenceData: ItemType={0}, ItemID={1}]",
                        engine::EnumToString(itemType), itemID);
}

std::size_t ItemReferenceData::Hash() const {
    return static_cast<std::size_t>(static_cast<int32_t>(itemType)) ^
           std::hash<std::string>()(itemID);
}

}  // namespace data
