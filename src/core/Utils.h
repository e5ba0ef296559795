#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <numeric>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/DateTime.h"
#include "core/Dictionary.h"
#include "core/TimeService.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/scene/FindObjects.h"
#include "engine/system/Random.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace core {

// The game's grab-bag of static helpers: random picks, null-safe calls, vibration,
// hierarchy helpers, conversions and small vector maths. Main thread only (the random
// picks use the engine's global generator).
class Utils {
public:
    Utils() = delete;

    static constexpr int32_t c_KEY_SIZE = 24;
    static constexpr engine::Matrix4x4 IdentityMatrix = engine::Matrix4x4::Identity();

    // ---- Random picks ----

    // A random element: the type's default value for an empty list, the element of a
    // one-element list (without drawing), else the element at a uniform random index.
    template <class T>
    static T RandomOne(const std::vector<T>& list) {
        if (list.empty())
            return T{};
        if (list.size() == 1)
            return list.front();
        return list[static_cast<std::size_t>(engine::Random::Range(0, Count(list)))];
    }

    // `returnCount` distinct elements picked at random, in the order drawn. A list shorter
    // than `returnCount` is returned as it is; a count of 0 or less gives an empty list;
    // a count equal to the size gives the whole list in random order.
    template <class T>
    static std::vector<T> RandomList(const std::vector<T>& data, int returnCount) {
        if (static_cast<int64_t>(data.size()) < returnCount)
            return data;
        if (returnCount <= 0)
            return {};
        // A partial Fisher-Yates shuffle of the indices: each step draws uniformly among the
        // indices not drawn yet, which is what drawing again on a repeat amounts to.
        std::vector<std::size_t> indices(data.size());
        std::iota(indices.begin(), indices.end(), std::size_t{0});
        std::vector<T> picked;
        picked.reserve(static_cast<std::size_t>(returnCount));
        for (int i = 0; i < returnCount; ++i) {
            const int j = engine::Random::Range(i, Count(data));
            std::swap(indices[static_cast<std::size_t>(i)], indices[static_cast<std::size_t>(j)]);
            picked.push_back(data[indices[static_cast<std::size_t>(i)]]);
        }
        return picked;
    }

    // A new dictionary with the same entries, enumerated in key order: the keys' natural
    // order, or that of `compare`, which is either a "less" predicate (returns bool) or a
    // three-way comparison (returns a number, negative when a comes first). The input is
    // left unchanged.
    template <class K, class V>
    static Dictionary<K, V> DictionarySort(const Dictionary<K, V>& dictionary) {
        return DictionarySort(dictionary, std::less<K>());
    }
    template <class K, class V, class Compare>
    static Dictionary<K, V> DictionarySort(const Dictionary<K, V>& dictionary, Compare compare) {
        std::vector<K> keys;
        keys.reserve(static_cast<std::size_t>(dictionary.Count()));
        for (const K& key : dictionary.Keys())
            keys.push_back(key);
        std::stable_sort(keys.begin(), keys.end(), [&](const K& a, const K& b) {
            if constexpr (std::is_same_v<std::invoke_result_t<Compare&, const K&, const K&>, bool>)
                return compare(a, b);
            else
                return compare(a, b) < 0;
        });
        Dictionary<K, V> sorted;
        for (const K& key : keys)
            sorted.Add(key, dictionary.At(key));
        return sorted;
    }

    // Uniform in [0, 1] from the engine's generator.
    static float Random01();
    // (random in [-1, 1], 0, 0).
    static engine::Vector3 RangeVecture2();
    // Random between v.x and v.y.
    static float RangeWithVet2(const engine::Vector2& v);

    // ---- Calls ----

    // Calls the callback with the arguments when it is set; an empty std::function or a null
    // function pointer is skipped.
    template <class Callback, class... Args>
    static void SafeInvoke(const Callback& callback, Args&&... args) {
        if constexpr (std::is_constructible_v<bool, const Callback&>) {
            if (!static_cast<bool>(callback))
                return;
        }
        std::invoke(callback, std::forward<Args>(args)...);
    }

    // Runs the callback once, `during` milliseconds of real time from now, through the
    // scene's TimeService. With no TimeService in the scene nothing is scheduled and the
    // returned task is empty.
    static ScheduledTask DelayCallBack(std::function<void()> callback, int during);
    // Stops a delay started by DelayCallBack so its callback never runs; an empty task, or one
    // whose service is gone, is ignored.
    static void StopDelayBack(ScheduledTask& task);

    // ---- Effects and meshes ----

    // `count` local-rotation tweens played one after another, each to Euler angles drawn per
    // axis between `min` and `max` and lasting time / count seconds. count <= 0 gives an empty
    // sequence.
    static engine::Sequence RandomRotate(engine::Transform& transform, float time, int count,
                                         const engine::Vector3& min, const engine::Vector3& max);
    // Plays the colours of the texture's middle row over `during` seconds (backwards when
    // flipped), calling `colour` at every step and `complete` once the end is near.
    static engine::Tween ColorAnimWithTexture(const engine::Texture& texture, float during,
                                              std::function<void(engine::Color)> colour,
                                              std::function<void()> complete, bool isFlip);
    // The texture sampled bilinearly at (1 / width, 0.5).
    static engine::Color GetBaseColor(const engine::Texture& texture);
    // A new mesh holding all of them, as they are.
    static std::unique_ptr<engine::Mesh> MergeMesh(std::span<const engine::Mesh* const> meshes);
    // Clears `target` and fills it with `a` and `b`, each moved by t's local position.
    static engine::Mesh& MergeMesh2(const engine::Transform& t, const engine::Mesh& a,
                                    const engine::Mesh& b, engine::Mesh& target);

    // ---- Device ----

    // Writes "vibrate", then plays a short vibration when the game's vibration setting is on.
    static void Vibrate();
    // Writes "LongVibrate", then plays the standard vibration when the setting is on.
    static void LongVibrate();
    // How the vibration setting is asked (installed by the settings screen). Without one,
    // vibration counts as switched off. An empty function removes it.
    static void SetVibrationSettingHook(std::function<bool()> isVibrationOn);
    // True when the internet is reachable through carrier data or a local network.
    static bool NetworkLinkState();
    // The screen follows the system's sleep setting when true, never sleeps when false.
    static void ScreenSleepTimeOut(bool isSystemSetting);
    // The screen's aspect relative to the 750 x 1624 design: 1 on a 750 x 1624 screen.
    static float ScreenFitScale();

    // ---- Hierarchy ----

    // Destroys the objects of all current children of root (listed first, then destroyed).
    static void ClearAllChilds(engine::Transform& root);

    // The T on the object, else on its nearest ancestor that has one; nullptr for none.
    template <class T>
    static T* FindInParents(const engine::GameObject* object) {
        if (!object)
            return nullptr;
        for (engine::Transform* t = &object->GetTransform(); t; t = t->Parent()) {
            if (T* found = t->GetGameObject().template GetComponent<T>())
                return found;
        }
        return nullptr;
    }

    // Every T of the loaded scenes, inactive objects included: for each one found, all the
    // T of its object, each once, in the order found.
    template <class T>
    static std::vector<T*> FindCompomentAll() {
        std::vector<T*> all;
        for (T* found : engine::FindObjectsOfType<T>(true)) {
            for (T* sibling : found->GetGameObject().template GetComponents<T>()) {
                if (std::find(all.begin(), all.end(), sibling) == all.end())
                    all.push_back(sibling);
            }
        }
        return all;
    }

    // Depth first: the transform itself when its name matches, else each child in order.
    static engine::Transform* FindChild(engine::Transform* transform, std::string_view name);
    // Climbs from the transform itself to the first one named `name` (when not empty), or
    // to the top of the hierarchy.
    static engine::Transform* FindRootParent(engine::Transform* transform, std::string_view name);
    // Moves child under parent and gives it back its former local position, scale and
    // rotation.
    static void SetParentSaveChildLocalTranform(engine::Transform& parent,
                                                engine::Transform& child);
    // Sets the layer of the object and of all its descendants.
    static void SetTargetLayer(engine::GameObject& object, int layer);
    // Does nothing (an editor hook).
    static void SetDirty(const void*) {}

    // ---- Conversions ----

    // One byte per character of the UTF-8 text; a character above 255 (or text that is not
    // UTF-8) throws std::invalid_argument.
    static std::vector<uint8_t> ToByteArray(std::string_view text);
    // The bytes decoded as UTF-8; invalid sequences become U+FFFD.
    static std::string ToString(std::span<const uint8_t> bytes);
    // Lowercase hexadecimal without prefix or leading zeros; a negative int gives its
    // 32-bit two's complement ("ffffffff" for -1).
    static std::string ToHexString(int32_t value);
    static std::string ToHexString(uint32_t value);
    // Removes every "0x" (case-sensitive).
    static std::string DeleteHexPrefix(std::string_view text);
    // Hexadecimal text (after DeleteHexPrefix; surrounding white space allowed) as a 32-bit
    // pattern: "0xff" is 255, "ffffffff" is -1 for ToInt. Bad text throws
    // std::invalid_argument, more than 32 bits std::out_of_range.
    static int32_t ToInt(std::string_view hex);
    static uint32_t ToUInt(std::string_view hex);

    // 1970-01-01 00:00:00 plus the seconds, no kind. Out of the calendar's range throws
    // std::out_of_range (or std::overflow_error for a double beyond any time span); NaN
    // throws std::invalid_argument.
    static DateTime ToDateTime(double unixSeconds);
    static DateTime ToDateTime(int64_t unixSeconds);
    static DateTime ToDateTime(int32_t unixSeconds) { return ToDateTime(int64_t{unixSeconds}); }
    // Whole seconds from 1970-01-01 00:00:00 UTC to the moment (no kind counts as local
    // time). A moment outside the 32-bit range throws std::overflow_error.
    static int32_t ToUtcTime(DateTime time);
    // ToUtcTime(ToDateTime(seconds)): the value shifted by the local UTC offset.
    static int32_t ToUtcTime(int32_t unixSeconds);
    // 1970-01-01 plus the seconds, taken as UTC and given as local time.
    static DateTime FromUtcTime(int32_t unixSeconds);
    // Whole days from 1970-01-01 to the current local date and time.
    static int32_t DayCount();
    // Unix seconds now.
    static int32_t CurrentUtcTime();
    // A refilling counter: one unit per `resetTime` seconds since `unixTimeStamp`, added to
    // `currentSta` and capped at `maxSta`; a count already above the cap is kept. A clock
    // set back never takes units away. A `resetTime` of 0 or less throws
    // std::invalid_argument.
    static int32_t GetIntervalGetStaCount(int32_t unixTimeStamp, int32_t resetTime,
                                          int32_t currentSta, int32_t maxSta);
    // Each byte combined with the key's bytes in turn by exclusive or; applying it twice
    // with the same key gives the text back. An empty key throws std::invalid_argument.
    static std::string XOR_EncryptDecrypt(std::string_view text, std::string_view key);

    // Fixed point with two decimals: truncate(f x 100) to 16 bits; s / 100. Values beyond
    // the 16-bit range wrap; NaN gives 0.
    static int16_t FloatToShort(float value);
    static float ShortToFloat(int16_t value);
    // Truncate to 16 bits (wrapping, NaN gives 0); plain widening.
    static int16_t FloatToShotNoPoint(float value);
    static float ShortToFloatNoPoint(int16_t value);

    static int64_t Max(int64_t a, int64_t b) { return a > b ? a : b; }
    static int64_t Min(int64_t a, int64_t b) { return a < b ? a : b; }

    // ---- Files ----

    // Copies every file of `source` into `destination` (created when missing, existing
    // files overwritten), recursing into subfolders when asked. A missing source throws
    // std::runtime_error "Source directory does not exist or could not be found: <path>".
    static void DirectoryCopy(const std::filesystem::path& source,
                              const std::filesystem::path& destination, bool copySubDirs);

    // ---- Vector maths ----

    // The squared length of the difference is below 0.0001.
    static bool V3Equal(const engine::Vector3& a, const engine::Vector3& b);
    // The absolute difference is below the smallest positive float (in effect, equality).
    static bool FloatCompare(float a, float b);
    // Component-wise product.
    static engine::Vector3 VectureMultiply(const engine::Vector3& a, const engine::Vector3& b);
    // Degrees from the x axis to dir, counter-clockwise in 0..360: the angle between them
    // when the z component of (x axis x dir) is positive, else 360 minus it (so dir along
    // +x gives 360).
    static float Dir2Angle(const engine::Vector3& dir);
    // The unsigned angle between the two, negated when their cross product points against
    // the up axis (a zero cross product counts as positive).
    static float AngleFromVecture(const engine::Vector3& from, const engine::Vector3& to);
    // Per component: |c| raised to `power`, keeping the sign of c (0 counts as positive).
    static engine::Vector3 Pow(const engine::Vector3& v, int power);
    // The identity with the offset as its translation column.
    static engine::Matrix4x4 TranslationMatrix(const engine::Vector3& offset);

private:
    template <class T>
    static int Count(const std::vector<T>& list) {
        return static_cast<int>(std::min<std::size_t>(list.size(), INT32_MAX));
    }
};

}  // namespace core
