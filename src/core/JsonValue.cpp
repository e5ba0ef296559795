#include "core/JsonValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "core/JsonError.h"

namespace core {

void JsonReadContext::Fail(std::string_view what) const {
    throw JsonError("JSON at '" + Path() + "': " + std::string(what));
}

std::string JsonReadContext::Path() const {
    if (path_.empty())
        return "(root)";
    std::string path;
    for (const std::string& segment : path_) {
        if (!path.empty() && segment.front() != '[')
            path += '.';
        path += segment;
    }
    return path;
}

namespace detail {

namespace {

std::string_view KindOf(const JsonNode& node) {
    switch (node.type()) {
        case JsonNode::value_t::null:
            return "null";
        case JsonNode::value_t::boolean:
            return "true or false";
        case JsonNode::value_t::string:
            return "text";
        case JsonNode::value_t::array:
            return "a list";
        case JsonNode::value_t::object:
            return "an object";
        case JsonNode::value_t::binary:
            return "binary data";
        default:
            return "a number";
    }
}

// A whole number written as text ("12", "-3"); nullopt for anything else.
template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<double> ParseNumberText(std::string_view text) {
    if (text == "NaN")
        return std::numeric_limits<double>::quiet_NaN();
    if (text == "Infinity")
        return std::numeric_limits<double>::infinity();
    if (text == "-Infinity")
        return -std::numeric_limits<double>::infinity();
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) ||
                          text.front() == '-' || text.front() == '.'))
        return std::nullopt;  // refuses "inf", "nan" and the like
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

void FailKind(const JsonNode& node, JsonReadContext& context, std::string_view what) {
    context.Fail("expected " + std::string(what) + ", found " + std::string(KindOf(node)));
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

JsonNode WriteDouble(double value) {
    if (std::isnan(value))
        return JsonNode("NaN");
    if (std::isinf(value))
        return JsonNode(value > 0 ? "Infinity" : "-Infinity");
    return JsonNode(value);
}

JsonNode WriteSingle(float value) {
    if (!std::isfinite(value))
        return WriteDouble(value);
    // The double nearest to the float's shortest text, so 0.1f is written "0.1" and not
    // "0.10000000149011612".
    char buffer[32];
    const auto shortest = std::to_chars(buffer, buffer + sizeof(buffer), value);
    double widened = value;
    std::from_chars(buffer, shortest.ptr, widened);
    return JsonNode(widened);
}

double ReadDouble(const JsonNode& node, JsonReadContext& context) {
    if (node.is_number())
        return node.get<double>();
    if (node.is_string()) {
        if (auto value = ParseNumberText(node.get_ref<const std::string&>()))
            return *value;
        context.Fail("expected a number, found the text \"" + node.get<std::string>() + "\"");
    }
    FailKind(node, context, "a number");
}

float ReadSingle(const JsonNode& node, JsonReadContext& context) {
    const double value = ReadDouble(node, context);
    // Beyond the float range is infinity, as a float conversion gives it.
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())
        return value > 0 ? std::numeric_limits<float>::infinity()
                         : -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

int64_t ReadSigned(const JsonNode& node, JsonReadContext& context, int64_t min, int64_t max) {
    std::optional<int64_t> value;
    if (node.is_number_unsigned()) {
        const uint64_t v = node.get<uint64_t>();
        if (v > static_cast<uint64_t>(max))
            context.Fail("number " + std::to_string(v) + " is out of range");
        value = static_cast<int64_t>(v);
    } else if (node.is_number_integer()) {
        value = node.get<int64_t>();
    } else if (node.is_number_float()) {
        const double d = node.get<double>();
        // Whole values only, inside the 64-bit range (2^63 itself is outside).
        if (std::trunc(d) != d)
            context.Fail("expected a whole number, found " + node.dump());
        if (d < -9223372036854775808.0 || d >= 9223372036854775808.0)
            context.Fail("number " + node.dump() + " is out of range");
        value = static_cast<int64_t>(d);
    } else if (node.is_string()) {
        value = ParseWhole<int64_t>(node.get_ref<const std::string&>());
        if (!value)
            context.Fail("expected a whole number, found the text \"" + node.get<std::string>() +
                         "\"");
    } else {
        FailKind(node, context, "a whole number");
    }
    if (*value < min || *value > max)
        context.Fail("number " + std::to_string(*value) + " is out of range");
    return *value;
}

uint64_t ReadUnsigned(const JsonNode& node, JsonReadContext& context, uint64_t max) {
    std::optional<uint64_t> value;
    if (node.is_number_unsigned()) {
        value = node.get<uint64_t>();
    } else if (node.is_number_integer()) {
        // Signed as BSON gives every integer; only negative ones are out of range.
        const int64_t v = node.get<int64_t>();
        if (v < 0)
            context.Fail("number " + std::to_string(v) + " is out of range");
        value = static_cast<uint64_t>(v);
    } else if (node.is_number_float()) {
        const double d = node.get<double>();
        if (std::trunc(d) != d)
            context.Fail("expected a whole number, found " + node.dump());
        if (d < 0.0 || d >= 18446744073709551616.0)
            context.Fail("number " + node.dump() + " is out of range");
        value = static_cast<uint64_t>(d);
    } else if (node.is_string()) {
        value = ParseWhole<uint64_t>(node.get_ref<const std::string&>());
        if (!value)
            context.Fail("expected a whole number, found the text \"" + node.get<std::string>() +
                         "\"");
    } else {
        FailKind(node, context, "a whole number");
    }
    if (*value > max)
        context.Fail("number " + std::to_string(*value) + " is out of range");
    return *value;
}

bool ReadBool(const JsonNode& node, JsonReadContext& context) {
    if (!node.is_boolean())
        FailKind(node, context, "true or false");
    return node.get<bool>();
}

std::string ReadString(const JsonNode& node, JsonReadContext& context) {
    if (node.is_null())
        return {};
    if (!node.is_string())
        FailKind(node, context, "a text");
    return node.get<std::string>();
}

int64_t ReadEnumText(const std::string& text, const engine::EnumDescription* names,
                     JsonReadContext& context, int64_t min, int64_t max) {
    std::optional<int64_t> value =
        names ? names->Parse(text, /*ignoreCase=*/true) : ParseWhole<int64_t>(text);
    if (!value)
        context.Fail("unknown enumeration value \"" + text + "\"");
    if (*value < min || *value > max)
        context.Fail("enumeration value " + std::to_string(*value) + " is out of range");
    return *value;
}

JsonNode WriteFloatComponents(
    std::initializer_list<std::pair<std::string_view, float>> components) {
    JsonNode object = JsonNode::object();
    for (const auto& [name, value] : components)
        object[std::string(name)] = WriteSingle(value);
    return object;
}

JsonNode WriteIntComponents(std::initializer_list<std::pair<std::string_view, int>> components) {
    JsonNode object = JsonNode::object();
    for (const auto& [name, value] : components)
        object[std::string(name)] = value;
    return object;
}

namespace {

// Reads each component from an object (exact key first, then without case; a missing one is
// left as it is) or from an array holding exactly all of them, in order.
template <class Component, class ReadOne>
void ReadComponentsOf(const JsonNode& node, JsonReadContext& context,
                      std::initializer_list<Component> components, ReadOne readOne) {
    if (node.is_array()) {
        if (node.size() != components.size())
            context.Fail("expected " + std::to_string(components.size()) + " components, found " +
                         std::to_string(node.size()));
        std::size_t i = 0;
        for (const Component& component : components) {
            JsonReadContext::Scope scope(context, "[" + std::to_string(i) + "]");
            readOne(component, node[i++]);
        }
        return;
    }
    if (!node.is_object())
        FailKind(node, context, "an object of components");
    for (const Component& component : components) {
        auto it = node.find(std::string(component.name));
        for (auto candidate = node.begin(); it == node.end() && candidate != node.end();
             ++candidate) {
            if (EqualsIgnoreCase(candidate.key(), component.name))
                it = candidate;
        }
        if (it != node.end()) {
            JsonReadContext::Scope scope(context, std::string(component.name));
            readOne(component, *it);
        }
    }
}

}  // namespace

void ReadFloatComponents(const JsonNode& node, JsonReadContext& context,
                         std::initializer_list<FloatComponent> components) {
    ReadComponentsOf(node, context, components,
                     [&](const FloatComponent& component, const JsonNode& value) {
                         *component.value = ReadSingle(value, context);
                     });
}

void ReadIntComponents(const JsonNode& node, JsonReadContext& context,
                       std::initializer_list<IntComponent> components) {
    ReadComponentsOf(
        node, context, components, [&](const IntComponent& component, const JsonNode& value) {
            *component.value = static_cast<int>(ReadSigned(value, context, INT32_MIN, INT32_MAX));
        });
}

}  // namespace detail

}  // namespace core
