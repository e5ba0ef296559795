#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/fields/Enum.h"
#include "engine/fields/Fields.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/object/Ref.h"

namespace engine {

class GameObject;
class Component;
class Asset;

// A scene or template file that cannot be read: names the file and the place in it.
class SceneFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FieldReader;

// A component of an object, looked up once the object's type is complete.
template <class T, class G>
T* ComponentOf(G& object) {
    return object.template GetComponent<T>();
}

// Specialise for a field type the reader does not know (events do).
template <class M>
struct FieldValueReader;

// Reads declared fields from the JSON of a scene, template or data file. Object references
// are resolved once the whole file's objects exist (ResolveReferences). Every error throws a
// SceneFormatError naming the file and the path of the offending value.
class FieldReader {
public:
    explicit FieldReader(std::string file) : file_(std::move(file)) {}

    const std::string& File() const { return file_; }
    // Finds an object of the file being read by its path of names ("Root/Child").
    void SetObjectResolver(std::function<GameObject*(std::string_view)> resolver) {
        resolver_ = std::move(resolver);
    }

    template <HasFields T>
    void ReadFields(T& object, const nlohmann::json& j);

    template <class M>
    void ReadValue(M& out, const nlohmann::json& j);

    // Runs the deferred reference look-ups, in reading order.
    void ResolveReferences();

    [[noreturn]] void Fail(std::string_view what) const;
    void Warn(std::string_view what) const;
    std::string CurrentPath() const;

    class Scope {
    public:
        Scope(FieldReader& reader, std::string segment) : reader_(reader) {
            reader_.path_.push_back(std::move(segment));
        }
        ~Scope() { reader_.path_.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FieldReader& reader_;
    };

    // Deferred work that needs every object of the file, with the path to report on failure.
    void Defer(std::function<void()> fixup);
    GameObject& ResolveObject(std::string_view path) const;

    // Asset and template look-ups (defined out of line to keep this header light).
    static Asset* LoadAsset(std::string_view path, const std::type_info& type);
    static GameObject* LoadTemplate(std::string_view path);

private:
    template <class T>
    void ReadRef(Ref<T>& out, const nlohmann::json& j);
    template <class V, size_t N>
    void ReadFloats(V& out, const nlohmann::json& j, std::string_view what);

    std::string file_;
    std::vector<std::string> path_;
    std::function<GameObject*(std::string_view)> resolver_;
    std::vector<std::pair<std::vector<std::string>, std::function<void()>>> fixups_;
};

template <HasFields T>
void FieldReader::ReadFields(T& object, const nlohmann::json& j) {
    if (!j.is_object())
        Fail("expected an object of fields");
    size_t known = 0;
    ForEachField(object, [&](std::string_view name, auto& member) {
        auto it = j.find(std::string(name));
        if (it == j.end())
            return;  // absent fields keep their defaults
        ++known;
        Scope scope(*this, std::string(name));
        ReadValue(member, *it);
    });
    if (known != j.size()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool declared = false;
            ForEachField(object,
                         [&](std::string_view name, auto&) { declared |= name == it.key(); });
            if (!declared)
                Warn("unknown field \"" + it.key() + "\" ignored");
        }
    }
}

template <class V, size_t N>
void FieldReader::ReadFloats(V& out, const nlohmann::json& j, std::string_view what) {
    if (!j.is_array() || j.size() != N)
        Fail("expected " + std::string(what));
    float values[N];
    for (size_t i = 0; i < N; ++i) {
        if (!j[i].is_number())
            Fail("expected " + std::string(what));
        values[i] = j[i].template get<float>();
    }
    if constexpr (N == 2)
        out = V(values[0], values[1]);
    if constexpr (N == 3)
        out = V(values[0], values[1], values[2]);
    if constexpr (N == 4)
        out = V(values[0], values[1], values[2], values[3]);
}

template <class M>
void FieldReader::ReadValue(M& out, const nlohmann::json& j) {
    if constexpr (std::is_same_v<M, bool>) {
        if (!j.is_boolean())
            Fail("expected true or false");
        out = j.get<bool>();
    } else if constexpr (std::is_integral_v<M>) {
        if (!j.is_number_integer())
            Fail("expected a whole number");
        if (j.is_number_unsigned()) {
            auto v = j.get<uint64_t>();
            if (v > static_cast<uint64_t>(std::numeric_limits<M>::max()))
                Fail("number out of range");
            out = static_cast<M>(v);
        } else {
            auto v = j.get<int64_t>();
            if (v < static_cast<int64_t>(std::numeric_limits<M>::min()) ||
                (v > 0 &&
                 static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<M>::max())))
                Fail("number out of range");
            out = static_cast<M>(v);
        }
    } else if constexpr (std::is_floating_point_v<M>) {
        if (!j.is_number())
            Fail("expected a number");
        out = j.get<M>();
    } else if constexpr (std::is_same_v<M, std::string>) {
        if (!j.is_string())
            Fail("expected a text");
        out = j.get<std::string>();
    } else if constexpr (DeclaredEnum<M>) {
        if (j.is_number_integer()) {
            out = static_cast<M>(j.get<int64_t>());
        } else if (j.is_string()) {
            auto v = EnumFromString<M>(j.get<std::string>());
            if (!v)
                Fail("unknown enumeration value \"" + j.get<std::string>() + "\"");
            out = *v;
        } else {
            Fail("expected an enumeration name or number");
        }
    } else if constexpr (std::is_same_v<M, Vector2>) {
        ReadFloats<Vector2, 2>(out, j, "[x, y]");
    } else if constexpr (std::is_same_v<M, Vector3>) {
        ReadFloats<Vector3, 3>(out, j, "[x, y, z]");
    } else if constexpr (std::is_same_v<M, Vector4>) {
        ReadFloats<Vector4, 4>(out, j, "[x, y, z, w]");
    } else if constexpr (std::is_same_v<M, Quaternion>) {
        // Written as Euler angles in degrees.
        Vector3 euler;
        ReadFloats<Vector3, 3>(euler, j, "Euler angles [x, y, z]");
        out = Quaternion::Euler(euler);
    } else if constexpr (std::is_same_v<M, Color>) {
        if (j.is_array() && j.size() == 3) {
            Vector3 rgb;
            ReadFloats<Vector3, 3>(rgb, j, "[r, g, b] or [r, g, b, a]");
            out = Color(rgb.x, rgb.y, rgb.z, 1.0f);
        } else {
            Vector4 rgba;
            ReadFloats<Vector4, 4>(rgba, j, "[r, g, b] or [r, g, b, a]");
            out = Color(rgba.x, rgba.y, rgba.z, rgba.w);
        }
    } else if constexpr (std::is_same_v<M, Rect>) {
        Vector4 r;
        ReadFloats<Vector4, 4>(r, j, "[x, y, width, height]");
        out = Rect(r.x, r.y, r.z, r.w);
    } else if constexpr (IsVector<M>) {
        if (!j.is_array())
            Fail("expected a list");
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            Scope scope(*this, "[" + std::to_string(i) + "]");
            ReadValue(out[i], j[i]);
        }
    } else if constexpr (requires(M m) {
                             m.Get();
                             m.Alive();
                         }) {
        ReadRef(out, j);
    } else if constexpr (HasFields<M>) {
        ReadFields(out, j);
    } else {
        FieldValueReader<M>::Read(out, j, *this);
    }
}

template <class T>
void FieldReader::ReadRef(Ref<T>& out, const nlohmann::json& j) {
    out.Reset();
    if (j.is_null())
        return;
    if constexpr (std::is_base_of_v<Asset, T>) {
        if (!j.is_string())
            Fail("expected an asset path");
        Asset* asset = LoadAsset(j.get<std::string>(), typeid(T));
        T* typed = dynamic_cast<T*>(asset);
        if (!typed)
            Fail("asset \"" + j.get<std::string>() + "\" is missing or of another type");
        out = Ref<T>(typed);
    } else {
        if (!j.is_object())
            Fail("expected {\"object\": path} or {\"template\": path}");
        if (auto t = j.find("template"); t != j.end()) {
            if constexpr (std::is_same_v<T, GameObject>) {
                if (!t->is_string())
                    Fail("expected a template path");
                GameObject* templ = LoadTemplate(t->template get<std::string>());
                if (!templ)
                    Fail("template \"" + t->template get<std::string>() + "\" not found");
                out = Ref<T>(templ);
                return;
            } else {
                Fail("only object fields can name a template");
            }
        }
        auto o = j.find("object");
        if (o == j.end() || !o->is_string())
            Fail("expected {\"object\": path}");
        std::string path = o->template get<std::string>();
        Defer([this, &out, path] {
            GameObject& target = ResolveObject(path);
            if constexpr (std::is_same_v<T, GameObject>) {
                out = Ref<T>(&target);
            } else {
                T* component = ComponentOf<T>(target);
                if (!component)
                    Fail("object \"" + path + "\" has no component of the field's type");
                out = Ref<T>(component);
            }
        });
    }
}

}  // namespace engine
