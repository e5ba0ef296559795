#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>

#include "core/DateTime.h"
#include "core/Decimal.h"
#include "core/JsonValue.h"
#include "core/OptionalString.h"
#include "core/TimeSpan.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"

// The JSON forms of the core and engine value types:
//   - OptionalString: text, or null for none.
//   - Decimal: its exact text ("1.50"), so no digit is lost; read from that text or a number.
//   - DateTime: ISO 8601 ("2024-01-31T06:00:00", "Z" for UTC, the offset for local time).
//   - TimeSpan: "[-][d.]hh:mm:ss[.fffffff]".
//   - vectors, quaternions, colours and rectangles: objects of their named components
//     ({"x": 1, "y": 2, "z": 3}, {"r", "g", "b", "a"}, {"x", "y", "width", "height"}); read
//     from such an object (missing components keep their values) or an array of all of them.
namespace core {

namespace detail {

struct FloatComponent {
    std::string_view name;
    float* value;
};
struct IntComponent {
    std::string_view name;
    int* value;
};

JsonNode WriteFloatComponents(std::initializer_list<std::pair<std::string_view, float>> components);
JsonNode WriteIntComponents(std::initializer_list<std::pair<std::string_view, int>> components);
void ReadFloatComponents(const JsonNode& node, JsonReadContext& context,
                         std::initializer_list<FloatComponent> components);
void ReadIntComponents(const JsonNode& node, JsonReadContext& context,
                       std::initializer_list<IntComponent> components);

}  // namespace detail

template <>
struct JsonAdapter<OptionalString> {
    static JsonNode Write(const OptionalString& value, const JsonWriteSettings&);
    static void Read(OptionalString& out, const JsonNode& node, JsonReadContext& context);
};

template <>
struct JsonAdapter<Decimal> {
    static JsonNode Write(const Decimal& value, const JsonWriteSettings&);
    static void Read(Decimal& out, const JsonNode& node, JsonReadContext& context);
};

template <>
struct JsonAdapter<DateTime> {
    static JsonNode Write(const DateTime& value, const JsonWriteSettings&);
    static void Read(DateTime& out, const JsonNode& node, JsonReadContext& context);
};

template <>
struct JsonAdapter<TimeSpan> {
    static JsonNode Write(const TimeSpan& value, const JsonWriteSettings&);
    static void Read(TimeSpan& out, const JsonNode& node, JsonReadContext& context);
};

template <>
struct JsonAdapter<engine::Vector2> {
    static JsonNode Write(const engine::Vector2& v, const JsonWriteSettings&) {
        return detail::WriteFloatComponents({{"x", v.x}, {"y", v.y}});
    }
    static void Read(engine::Vector2& v, const JsonNode& node, JsonReadContext& context) {
        detail::ReadFloatComponents(node, context, {{"x", &v.x}, {"y", &v.y}});
    }
};

template <>
struct JsonAdapter<engine::Vector3> {
    static JsonNode Write(const engine::Vector3& v, const JsonWriteSettings&) {
        return detail::WriteFloatComponents({{"x", v.x}, {"y", v.y}, {"z", v.z}});
    }
    static void Read(engine::Vector3& v, const JsonNode& node, JsonReadContext& context) {
        detail::ReadFloatComponents(node, context, {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}});
    }
};

template <>
struct JsonAdapter<engine::Vector4> {
    static JsonNode Write(const engine::Vector4& v, const JsonWriteSettings&) {
        return detail::WriteFloatComponents({{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}});
    }
    static void Read(engine::Vector4& v, const JsonNode& node, JsonReadContext& context) {
        detail::ReadFloatComponents(node, context,
                                    {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}, {"w", &v.w}});
    }
};

template <>
struct JsonAdapter<engine::Quaternion> {
    static JsonNode Write(const engine::Quaternion& q, const JsonWriteSettings&) {
        return detail::WriteFloatComponents({{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}});
    }
    static void Read(engine::Quaternion& q, const JsonNode& node, JsonReadContext& context) {
        detail::ReadFloatComponents(node, context,
                                    {{"x", &q.x}, {"y", &q.y}, {"z", &q.z}, {"w", &q.w}});
    }
};

template <>
struct JsonAdapter<engine::Color> {
    static JsonNode Write(const engine::Color& c, const JsonWriteSettings&) {
        return detail::WriteFloatComponents({{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}});
    }
    static void Read(engine::Color& c, const JsonNode& node, JsonReadContext& context) {
        detail::ReadFloatComponents(node, context,
                                    {{"r", &c.r}, {"g", &c.g}, {"b", &c.b}, {"a", &c.a}});
    }
};

template <>
struct JsonAdapter<engine::Rect> {
    static JsonNode Write(const engine::Rect& r, const JsonWriteSettings&) {
        return detail::WriteFloatComponents(
            {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}});
    }
    static void Read(engine::Rect& r, const JsonNode& node, JsonReadContext& context) {
        detail::ReadFloatComponents(
            node, context, {{"x", &r.x}, {"y", &r.y}, {"width", &r.width}, {"height", &r.height}});
    }
};

template <>
struct JsonAdapter<engine::Vector2Int> {
    static JsonNode Write(const engine::Vector2Int& v, const JsonWriteSettings&) {
        return detail::WriteIntComponents({{"x", v.x}, {"y", v.y}});
    }
    static void Read(engine::Vector2Int& v, const JsonNode& node, JsonReadContext& context) {
        detail::ReadIntComponents(node, context, {{"x", &v.x}, {"y", &v.y}});
    }
};

template <>
struct JsonAdapter<engine::Vector3Int> {
    static JsonNode Write(const engine::Vector3Int& v, const JsonWriteSettings&) {
        return detail::WriteIntComponents({{"x", v.x}, {"y", v.y}, {"z", v.z}});
    }
    static void Read(engine::Vector3Int& v, const JsonNode& node, JsonReadContext& context) {
        detail::ReadIntComponents(node, context, {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}});
    }
};

}  // namespace core
