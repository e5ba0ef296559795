#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/JsonOptions.h"
#include "core/JsonReadContext.h"
#include "core/JsonValue.h"

namespace data {

// One member of a document's save form: its name and how it is written from, and read
// into, the document through the document's own property.
template <class Owner>
struct DocumentMember {
    std::string_view name;
    std::function<core::JsonNode(const Owner&, const core::JsonWriteSettings&)> write;
    std::function<void(Owner&, const core::JsonNode&, core::JsonReadContext&)> read;
};

namespace detail {

template <class T>
inline constexpr bool IsSharedPointer = false;
template <class T>
inline constexpr bool IsSharedPointer<std::shared_ptr<T>> = true;

// A nested record or dictionary is its object; none writes null. Reading makes a new
// object, so a document never shares it with another; null reads as a new empty one.
template <class V>
core::JsonNode WriteMemberValue(const V& value, const core::JsonWriteSettings& settings) {
    if constexpr (IsSharedPointer<V>)
        return value ? core::ToJsonNode(*value, settings) : core::JsonNode(nullptr);
    else
        return core::ToJsonNode(value, settings);
}

template <class V>
V ReadMemberValue(const core::JsonNode& node, core::JsonReadContext& context) {
    if constexpr (IsSharedPointer<V>) {
        auto object = std::make_shared<typename V::element_type>();
        if (!node.is_null())
            core::FromJsonNode(*object, node, context);
        return object;
    } else {
        V value{};
        core::FromJsonNode(value, node, context);
        return value;
    }
}

// Calls read(member, value) for each key of the object: the member of exactly that name,
// else the first whose name matches without case; other keys are skipped.
void ForEachMatchedMember(const core::JsonNode& node, core::JsonReadContext& context,
                          std::span<const std::string_view> names,
                          const std::function<void(std::size_t, const core::JsonNode&)>& read);

}  // namespace detail

// The member `name` read by `getter` and written by the property setter `setter`.
template <class Owner, class Getter, class Value>
DocumentMember<Owner> Member(std::string_view name, Getter getter, void (Owner::*setter)(Value)) {
    using V = std::remove_cvref_t<Value>;
    return DocumentMember<Owner>{
        name,
        [getter](const Owner& owner, const core::JsonWriteSettings& settings) {
            return detail::WriteMemberValue<V>(std::invoke(getter, owner), settings);
        },
        [setter](Owner& owner, const core::JsonNode& node, core::JsonReadContext& context) {
            (owner.*setter)(detail::ReadMemberValue<V>(node, context));
        }};
}

// The document's JSON object: every member, in the table's order.
template <class Owner>
core::JsonNode WriteDocument(const Owner& owner, const std::vector<DocumentMember<Owner>>& members,
                             const core::JsonWriteSettings& settings) {
    core::JsonNode object = core::JsonNode::object();
    for (const DocumentMember<Owner>& member : members)
        object[std::string(member.name)] = member.write(owner, settings);
    return object;
}

// Sets the members the object holds through their properties, in the object's order;
// members it lacks keep their values. Anything but an object throws core::JsonError.
template <class Owner>
void ReadDocument(Owner& owner, const core::JsonNode& node, core::JsonReadContext& context,
                  const std::vector<DocumentMember<Owner>>& members) {
    std::vector<std::string_view> names;
    names.reserve(members.size());
    for (const DocumentMember<Owner>& member : members)
        names.push_back(member.name);
    detail::ForEachMatchedMember(
        node, context, names, [&](std::size_t index, const core::JsonNode& value) {
            core::JsonReadContext::Scope scope(context, std::string(members[index].name));
            members[index].read(owner, value, context);
        });
}

}  // namespace data
