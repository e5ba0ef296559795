/*
 * Copies the node's kind and the data matching it into one record and serialises that.
 */
#include "core/NodeMetadata.h"

#include "core/JsonExtension.h"

namespace core::Test {

std::string NodeMetadata::GetJson() const {
    Metadata metadata;
    metadata.type = type;
    metadata.data = type == MetadataType::Line ? linelData : levelData;
    return JsonExtension::ToJsonWithTypeName(metadata);
}

}  // namespace core::Test
