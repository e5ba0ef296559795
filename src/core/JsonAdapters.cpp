#include "core/JsonAdapters.h"

#include <charconv>

namespace core {

JsonNode JsonAdapter<OptionalString>::Write(const OptionalString& value, const JsonWriteSettings&) {
    return value.IsNone() ? JsonNode(nullptr) : JsonNode(value.Value());
}

void JsonAdapter<OptionalString>::Read(OptionalString& out, const JsonNode& node,
                                       JsonReadContext& context) {
    if (node.is_null()) {
        out = OptionalString();
        return;
    }
    if (!node.is_string())
        detail::FailKind(node, context, "a text or null");
    out = OptionalString(node.get<std::string>());
}

JsonNode JsonAdapter<Decimal>::Write(const Decimal& value, const JsonWriteSettings&) {
    return JsonNode(value.ToString());
}

void JsonAdapter<Decimal>::Read(Decimal& out, const JsonNode& node, JsonReadContext& context) {
    std::optional<Decimal> value;
    if (node.is_string()) {
        value = Decimal::TryParse(node.get_ref<const std::string&>());
    } else if (node.is_number_integer() || node.is_number_unsigned()) {
        value = Decimal::TryParse(node.dump());
    } else if (node.is_number_float()) {
        // The shortest text of the double, so 0.1 reads as exactly 0.1.
        char buffer[32];
        const auto end = std::to_chars(buffer, buffer + sizeof(buffer), node.get<double>(),
                                       std::chars_format::fixed);
        if (end.ec == std::errc())
            value = Decimal::TryParse(std::string_view(buffer, end.ptr));
    } else {
        detail::FailKind(node, context, "a decimal number");
    }
    if (!value)
        context.Fail("expected a decimal number, found " + node.dump());
    out = *value;
}

JsonNode JsonAdapter<DateTime>::Write(const DateTime& value, const JsonWriteSettings&) {
    return JsonNode(value.ToIso8601());
}

void JsonAdapter<DateTime>::Read(DateTime& out, const JsonNode& node, JsonReadContext& context) {
    if (!node.is_string())
        detail::FailKind(node, context, "an ISO 8601 date and time");
    std::optional<DateTime> value = DateTime::ParseIso8601(node.get_ref<const std::string&>());
    if (!value)
        context.Fail("expected an ISO 8601 date and time, found \"" + node.get<std::string>() +
                     "\"");
    out = *value;
}

JsonNode JsonAdapter<TimeSpan>::Write(const TimeSpan& value, const JsonWriteSettings&) {
    return JsonNode(value.ToString());
}

void JsonAdapter<TimeSpan>::Read(TimeSpan& out, const JsonNode& node, JsonReadContext& context) {
    if (!node.is_string())
        detail::FailKind(node, context, "a time span text");
    std::optional<TimeSpan> value = TimeSpan::TryParse(node.get_ref<const std::string&>());
    if (!value)
        context.Fail("expected a time span, found \"" + node.get<std::string>() + "\"");
    out = *value;
}

}  // namespace core
