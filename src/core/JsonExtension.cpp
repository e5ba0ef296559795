#include "core/JsonExtension.h"

#include <algorithm>
#include <cstring>

namespace core {

namespace {

int32_t ReadInt32(std::span<const uint8_t> bytes, std::size_t at, bool& ok) {
    if (at + 4 > bytes.size()) {
        ok = false;
        return 0;
    }
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return static_cast<int32_t>(value);
}

// The BSON reader recurses once per nested document, so nesting is measured first, without
// recursion, following the elements in the reader's order. Where the walk cannot go on
// (a broken or unsupported element) the reader fails at the same place, no deeper.
void CheckBsonNesting(std::span<const uint8_t> bytes) {
    std::size_t pos = 4;  // past the root document's length
    int depth = 1;
    bool ok = true;
    while (depth > 0 && ok && pos < bytes.size()) {
        const uint8_t type = bytes[pos++];
        if (type == 0x00) {
            --depth;
            continue;
        }
        const void* nameEnd = std::memchr(bytes.data() + pos, 0, bytes.size() - pos);
        if (!nameEnd)
            return;
        pos = static_cast<std::size_t>(static_cast<const uint8_t*>(nameEnd) - bytes.data()) + 1;
        switch (type) {
            case 0x01:  // double
            case 0x09:  // UTC date and time
            case 0x11:  // timestamp / unsigned 64-bit
            case 0x12:  // 64-bit integer
                pos += 8;
                break;
            case 0x02: {  // string: length, bytes, terminator
                const int32_t length = ReadInt32(bytes, pos, ok);
                if (length < 1)
                    return;
                pos += 4 + static_cast<std::size_t>(length);
                break;
            }
            case 0x03:  // document
            case 0x04:  // array
                if (++depth > JsonExtension::MaxDepth)
                    throw JsonError("BSON nests deeper than " +
                                    std::to_string(JsonExtension::MaxDepth) + " levels");
                pos += 4;
                break;
            case 0x05: {  // binary: length, subtype, bytes
                const int32_t length = ReadInt32(bytes, pos, ok);
                if (length < 0)
                    return;
                pos += 5 + static_cast<std::size_t>(length);
                break;
            }
            case 0x08:  // boolean
                pos += 1;
                break;
            case 0x0A:  // null
                break;
            case 0x10:  // 32-bit integer
                pos += 4;
                break;
            default:
                return;
        }
    }
}

}  // namespace

JsonWriteSettings JsonExtension::SettingsFor(const std::vector<JsonConverter>& converters) {
    JsonWriteSettings settings;
    settings.enumsAsNames = std::find(converters.begin(), converters.end(),
                                      JsonConverter::StringEnum) != converters.end();
    return settings;
}

std::string JsonExtension::Dump(const JsonNode& node, JsonFormatting formatting) {
    // Text that is not UTF-8 is written with replacement characters rather than refused.
    return node.dump(formatting == JsonFormatting::Indented ? 2 : -1, ' ', false,
                     JsonNode::error_handler_t::replace);
}

JsonNode JsonExtension::FromJson(std::string_view text) {
    return ParseText(text, TrailingTextAfterValue);
}

JsonNode JsonExtension::ParseText(std::string_view text, std::string_view trailingTextMessage) {
    const JsonNode::parser_callback_t limitDepth = [](int depth, JsonNode::parse_event_t,
                                                      JsonNode&) {
        if (depth > MaxDepth)
            throw JsonError("JSON nests deeper than " + std::to_string(MaxDepth) + " levels");
        return true;
    };
    try {
        return JsonNode::parse(text.begin(), text.end(), limitDepth, true,
                               /*ignore_comments=*/true);
    } catch (const JsonNode::parse_error& e) {
        // A complete value before the failing character means the text goes on after it.
        const std::size_t consumed =
            std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
        if (consumed > 0 && JsonNode::accept(text.substr(0, consumed), /*ignore_comments=*/true))
            throw JsonError(std::string(trailingTextMessage));
        throw JsonError(std::string("Malformed JSON: ") + e.what());
    }
}

std::vector<uint8_t> JsonExtension::NodeToBson(const JsonNode& node) {
    try {
        if (node.is_object())
            return JsonNode::to_bson(node);
        if (node.is_array()) {
            // BSON keeps arrays as documents keyed "0", "1", ...
            JsonNode document = JsonNode::object();
            for (std::size_t i = 0; i < node.size(); ++i)
                document[std::to_string(i)] = node[i];
            return JsonNode::to_bson(document);
        }
    } catch (const nlohmann::json::exception& e) {
        throw JsonError(std::string("Cannot write BSON: ") + e.what());
    }
    throw JsonError("BSON must start with an object or an array");
}

JsonNode JsonExtension::BsonToNode(std::span<const uint8_t> bytes, bool rootIsArray) {
    CheckBsonNesting(bytes);
    JsonNode document;
    try {
        document = JsonNode::from_bson(bytes.begin(), bytes.end());
    } catch (const nlohmann::json::exception& e) {
        throw JsonError(std::string("Malformed BSON: ") + e.what());
    }
    if (!rootIsArray)
        return document;
    JsonNode array = JsonNode::array();
    for (auto& item : document)
        array.push_back(std::move(item));
    return array;
}

}  // namespace core
