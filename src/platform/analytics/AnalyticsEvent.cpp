#include "platform/analytics/AnalyticsEvent.h"

#include "core/JsonValue.h"

namespace platform {

namespace {

std::string ParameterText(const core::JsonNode& node) {
    if (node.is_string())
        return node.get<std::string>();
    if (node.is_boolean())
        return node.get<bool>() ? "True" : "False";
    if (node.is_null())
        return "";
    return node.dump();
}

}  // namespace

std::string AnalyticsEvent::EventId() const {
    switch (kind) {
        case Kind::Text:
            return *As<std::string>();
        case Kind::Enumeration:
            // The JSON form of an enumeration is its quoted name.
            return core::JsonExtension::FromJson(json).get<std::string>();
        case Kind::Record: {
            const std::size_t colon = typeName.rfind(':');
            return colon == std::string::npos ? typeName : typeName.substr(colon + 1);
        }
        default:
            return json;
    }
}

std::vector<AnalyticsEvent::Parameter> AnalyticsEvent::Parameters() const {
    std::vector<Parameter> parameters;
    if (kind != Kind::Record)
        return parameters;
    const core::JsonNode node = core::JsonExtension::FromJson(json);
    for (const auto& [name, field] : node.items())
        parameters.emplace_back(name, ParameterText(field));
    return parameters;
}

}  // namespace platform
