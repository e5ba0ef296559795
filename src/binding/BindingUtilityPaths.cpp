/*
 * Splits a dotted property path into the object owning its last property and that property's name,
 * and reads single properties by reflection. For "a.b.name", GetBindingObject reads a, then b, and
 * returns what b holds, while GetPropertyName gives "name". The walk does not look up the last
 * segment, so a wrong last name shows only when that property is used.
 */
#include <stdexcept>

#include "binding/ArgumentNullError.h"
#include "binding/BindingUtility.h"
#include "core/Format.h"
#include "core/reflection/ClassInfo.h"
#include "engine/system/Log.h"

namespace binding {

std::string BindingUtility::GetPropertyName(std::string_view path) {
    if (path.empty())
        throw ArgumentNullError("path is null");
    const size_t dot = path.rfind('.');
    if (dot == std::string_view::npos)
        return std::string(path);
    // "ab.c" has size 4 and its dot at 2, which leaves 1 character and throws; "ab.cd" leaves 2
    // and passes.
    if (path.size() - dot - 1 < 2)
        throw std::invalid_argument("Invalid path " + std::string(path));
    return std::string(path.substr(dot + 1));
}

core::ObjectHandle BindingUtility::GetBindingObject(const core::ObjectHandle& obj,
                                                    std::string_view path) {
    if (!obj)
        throw ArgumentNullError("obj is null");
    if (path.empty())
        throw ArgumentNullError("path is null");
    core::ObjectHandle current = obj;
    size_t start = 0;
    // For "a.b.name" the passes take "a" (start 0, dot 1) and "b" (start 2, dot 3); a path without
    // a dot skips the loop and returns obj itself.
    for (size_t dot = path.find('.'); dot != std::string_view::npos;
         start = dot + 1, dot = path.find('.', start)) {
        const core::PropertyInfo* property =
            core::FindPropertyOf(current, path.substr(start, dot - start));
        if (!property)
            throw std::invalid_argument(
                core::Format("Failed to find property {0} in {1}", path, obj.ToString()));
        const core::Value next = property->GetValue(current);
        if (next.IsNull())
            return {};
        // A value that is not an object cannot be walked into, so it is reported like a missing
        // property.
        if (next.Kind() != core::ValueKind::Object)
            throw std::invalid_argument(
                core::Format("Failed to find property {0} in {1}", path, obj.ToString()));
        current = next.Object();
    }
    return current;
}

core::Value BindingUtility::GetPropertyValue(const core::ObjectHandle& obj,
                                             std::string_view propertyName) {
    if (!obj)
        throw ArgumentNullError("obj is null");
    if (propertyName.empty())
        throw ArgumentNullError("propertyName is null");
    const core::PropertyInfo* property = core::FindPropertyOf(obj, propertyName);
    if (!property) {
        engine::Log::Error(
            core::Format("Failed to find property {0} in {1}", propertyName, obj.ToString()),
            LogContextOf(obj));
        return {};
    }
    return property->GetValue(obj);
}

}  // namespace binding
