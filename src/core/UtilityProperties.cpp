/*
 * Resolves dotted property paths in two ways: over declared types alone, or over a live object,
 * where each step's value supplies the object for the next. Reading and writing share one walk
 * that yields the last segment's owner and property, and they differ only in the final GetValue or
 * SetValue. In that walk an unknown name throws, while a missing object along the way comes back
 * as a null property for the caller to handle.
 */
#include <stdexcept>
#include <vector>

#include "core/Format.h"
#include "core/Utility.h"
#include "core/reflection/ClassInfo.h"

namespace core {

namespace {

// Empty segments are kept: "A..B" gives "A", "" and "B", and an empty path gives one empty
// segment, so the result always has a back(). The views point into the path's characters and must
// not outlive them.
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> segments;
    size_t start = 0;
    while (true) {
        const size_t dot = path.find('.', start);
        // Without a further dot the count is npos - start, which substr cuts to the rest of the
        // path.
        segments.push_back(path.substr(start, dot - start));
        if (dot == std::string_view::npos)
            return segments;
        start = dot + 1;
    }
}

[[noreturn]] void ThrowMissing(std::string_view path, const ObjectHandle& obj) {
    throw std::invalid_argument(Format("Failed to find property {0} in {1}", path, obj.ToString()));
}

// The owner of the path's last segment and that segment's property; a null owner when a
// step before it holds no object.
std::pair<ObjectHandle, const PropertyInfo*> ResolveOwner(const ObjectHandle& obj,
                                                          std::string_view path) {
    if (!obj)
        throw std::invalid_argument("obj is null");
    if (path.empty())
        throw std::invalid_argument("propertyName is null");
    const auto segments = Split(path);
    ObjectHandle current = obj;
    for (size_t i = 0; i + 1 < segments.size(); ++i) {
        const PropertyInfo* property = FindPropertyOf(current, segments[i]);
        if (!property)
            ThrowMissing(path, obj);
        const Value next = property->GetValue(current);
        // This test comes before Object(), so a null or a plain value in mid-path ends the walk
        // without an exception.
        if (next.IsNull() || next.Kind() != ValueKind::Object)
            return {ObjectHandle(), nullptr};
        current = next.Object();
    }
    const PropertyInfo* property = FindPropertyOf(current, segments.back());
    if (!property)
        ThrowMissing(path, obj);
    return {current, property};
}

}  // namespace

const PropertyInfo* Utility::FindProperty(const ClassInfo* type, std::string_view path) {
    const PropertyInfo* property = nullptr;
    for (std::string_view segment : Split(path)) {
        // The first segment is looked up on the type passed in, and later ones on the previous
        // property's declared type. A non-object property sets type to null, which ends the search
        // below.
        if (property) {
            const ValueType& declared = property->Type();
            type = declared.kind == ValueKind::Object
                       ? ClassRegistry::Instance().Find(*declared.type)
                       : nullptr;
        }
        property = type ? type->FindProperty(segment) : nullptr;
        if (!property)
            return nullptr;
    }
    return property;
}

Value Utility::GetPropertyValue(const ObjectHandle& obj, std::string_view path) {
    auto [owner, property] = ResolveOwner(obj, path);
    return property ? property->GetValue(owner) : Value();
}

bool Utility::SetPropertyValue(const ObjectHandle& obj, std::string_view path, const Value& value) {
    auto [owner, property] = ResolveOwner(obj, path);
    if (!property)
        return false;
    property->SetValue(owner, value);
    return true;
}

const MethodInfo* Utility::GetMethod(const ClassInfo* type, std::string_view name) {
    return type ? type->FindMethod(name) : nullptr;
}

}  // namespace core
