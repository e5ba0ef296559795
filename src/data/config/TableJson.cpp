#include "data/config/TableJson.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/JsonError.h"
#include "core/JsonExtension.h"

namespace data {

namespace {

using core::JsonNode;

// Largest exponent spelled out in plain digits; beyond it no decimal could hold the value.
constexpr int MaxPlainExponent = 64;
// Whole doubles below this are exact, so they may stay numbers.
constexpr double ExactWholeLimit = 9007199254740992.0;  // 2^53

// Builds the tree from the parser's events (nlohmann's SAX interface), keeping number texts
// and refusing repeated keys.
class TreeBuilder {
public:
    using number_integer_t = JsonNode::number_integer_t;
    using number_unsigned_t = JsonNode::number_unsigned_t;
    using number_float_t = JsonNode::number_float_t;
    using string_t = JsonNode::string_t;
    using binary_t = JsonNode::binary_t;

    explicit TreeBuilder(std::string_view malformedPrefix) : malformedPrefix_(malformedPrefix) {}

    JsonNode Take() { return std::move(root_); }

    bool null() { return Put(JsonNode(nullptr)); }
    bool boolean(bool value) { return Put(JsonNode(value)); }
    bool number_integer(number_integer_t value) { return Put(JsonNode(value)); }
    bool number_unsigned(number_unsigned_t value) { return Put(JsonNode(value)); }
    bool number_float(number_float_t value, const string_t& text) {
        // Binary input has no text; whole values inside the exact range read the same
        // either way.
        if (text.empty() || (std::trunc(value) == value && std::fabs(value) < ExactWholeLimit))
            return Put(JsonNode(value));
        return Put(JsonNode(TableJson::PlainNumberText(text)));
    }
    bool string(string_t& value) { return Put(JsonNode(std::move(value))); }
    bool binary(binary_t& value) {
        const bool hasSubtype = value.has_subtype();
        const auto subtype = value.subtype();
        auto& bytes = static_cast<binary_t::container_type&>(value);
        return Put(hasSubtype ? JsonNode::binary(std::move(bytes), subtype)
                              : JsonNode::binary(std::move(bytes)));
    }
    bool start_object(std::size_t) { return Open(JsonNode::object()); }
    bool key(string_t& key) {
        if (stack_.back()->contains(key)) {
            path_.push_back(key);
            Fail("the key \"" + key + "\" is written twice");
        }
        pendingKey_ = std::move(key);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(JsonNode::array()); }
    bool end_array() { return Close(); }

    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& error) {
        throw core::JsonError(std::string(malformedPrefix_) + error.what());
    }

private:
    // Places a value where the parser is: the root, the next element of a list, or the
    // member named by the last key.
    JsonNode* Place(JsonNode value) {
        if (stack_.empty()) {
            root_ = std::move(value);
            segment_ = "(root)";
            return &root_;
        }
        JsonNode& parent = *stack_.back();
        if (parent.is_array()) {
            segment_ = "[" + std::to_string(parent.size()) + "]";
            parent.push_back(std::move(value));
            return &parent.back();
        }
        segment_ = pendingKey_;
        JsonNode& slot = parent[pendingKey_];
        slot = std::move(value);
        return &slot;
    }
    bool Put(JsonNode value) {
        Place(std::move(value));
        return true;
    }
    bool Open(JsonNode container) {
        if (stack_.size() >= static_cast<std::size_t>(core::JsonExtension::MaxDepth))
            throw core::JsonError("JSON nests deeper than " +
                                  std::to_string(core::JsonExtension::MaxDepth) + " levels");
        JsonNode* node = Place(std::move(container));
        stack_.push_back(node);
        path_.push_back(segment_);
        return true;
    }
    bool Close() {
        stack_.pop_back();
        path_.pop_back();
        return true;
    }
    [[noreturn]] void Fail(const std::string& what) const {
        std::string where;
        for (std::size_t i = 1; i < path_.size(); ++i) {
            if (!where.empty() && path_[i].front() != '[')
                where += '.';
            where += path_[i];
        }
        throw core::JsonError("JSON at '" + (where.empty() ? "(root)" : where) + "': " + what);
    }

    std::string_view malformedPrefix_;
    JsonNode root_;
    std::vector<JsonNode*> stack_;   // the open objects and lists, innermost last
    std::vector<std::string> path_;  // where each open one sits, for messages
    std::string pendingKey_;
    std::string segment_;
};

}  // namespace

JsonNode TableJson::ParseJson(std::string_view text) {
    TreeBuilder builder("Malformed JSON: ");
    JsonNode::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json,
                        /*strict=*/true, /*ignore_comments=*/true);
    return builder.Take();
}

JsonNode TableJson::ParseBson(std::span<const uint8_t> bytes) {
    TreeBuilder builder("Malformed BSON: ");
    JsonNode::sax_parse(bytes.begin(), bytes.end(), &builder, nlohmann::json::input_format_t::bson,
                        /*strict=*/true);
    return builder.Take();
}

std::string TableJson::PlainNumberText(std::string_view text) {
    std::size_t at = 0;
    std::string sign;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        sign = text[at++] == '-' ? "-" : "";
    std::string digits;
    int pointAt = -1;  // digits before the point
    for (; at < text.size() && text[at] != 'e' && text[at] != 'E'; ++at) {
        if (text[at] == '.')
            pointAt = static_cast<int>(digits.size());
        else
            digits += text[at];
    }
    if (pointAt < 0)
        pointAt = static_cast<int>(digits.size());
    int exponent = 0;
    if (at < text.size()) {
        const std::string_view written = text.substr(at + 1);
        std::size_t i = 0;
        const bool negative = i < written.size() && written[i] == '-';
        if (i < written.size() && (written[i] == '-' || written[i] == '+'))
            ++i;
        for (; i < written.size(); ++i) {
            exponent = exponent * 10 + (written[i] - '0');
            if (exponent > MaxPlainExponent)
                return std::string(text);
        }
        if (negative)
            exponent = -exponent;
    }
    // The digits stay as written (so "1.50" keeps its scale); the exponent moves the point.
    pointAt += exponent;
    std::string whole;
    std::string fraction;
    if (pointAt <= 0) {
        fraction = std::string(static_cast<std::size_t>(-pointAt), '0') + digits;
    } else if (pointAt >= static_cast<int>(digits.size())) {
        whole = digits + std::string(static_cast<std::size_t>(pointAt) - digits.size(), '0');
    } else {
        whole = digits.substr(0, static_cast<std::size_t>(pointAt));
        fraction = digits.substr(static_cast<std::size_t>(pointAt));
    }
    const std::size_t firstDigit = whole.find_first_not_of('0');
    whole = firstDigit == std::string::npos ? "0" : whole.substr(firstDigit);
    return sign + whole + (fraction.empty() ? "" : "." + fraction);
}

}  // namespace data
