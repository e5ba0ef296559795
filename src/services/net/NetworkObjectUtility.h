#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/Dictionary.h"

namespace services::net {

// An object known across the network by a 32-bit id.
class INetworkObject {
public:
    virtual ~INetworkObject() = default;
    virtual int32_t InstanceID() const = 0;
    virtual void SetInstanceID(int32_t id) = 0;
};

// Helpers for objects identified by InstanceID: fresh ids, objects made with an id, and a
// dictionary filed again under its objects' own ids.
class NetworkObjectUtility {
public:
    NetworkObjectUtility() = delete;

    static constexpr int UniqueKeyMaxIterationCount = 10;

    // A non-zero, non-negative 31-bit id from the random source; after 10 draws that are
    // all 0 throws std::runtime_error "Key generation failed".
    static int32_t GenerateKey() {
        return Search([](int32_t) { return false; });
    }
    // The same, also refusing every id in `used` (any range of ids).
    template <class Used>
    static int32_t GenerateKey(const Used& used) {
        return Search([&](int32_t key) { return Contains(used, key); });
    }
    // The same, refusing the ids of both collections.
    template <class UsedA, class UsedB>
    static int32_t GenerateKey(const UsedA& first, const UsedB& second) {
        return Search([&](int32_t key) { return Contains(first, key) || Contains(second, key); });
    }

    // A new T with the id.
    template <class T>
    static std::shared_ptr<T> CreateObject(int32_t instanceID) {
        auto object = std::make_shared<T>();
        object->SetInstanceID(instanceID);
        return object;
    }

    // Files every object again under its own InstanceID, in the dictionary's order.
    template <class T>
    static void RebuildDictionary(core::Dictionary<int32_t, std::shared_ptr<T>>& dictionary) {
        std::vector<std::shared_ptr<T>> objects;
        for (const auto& object : dictionary.Values())
            objects.push_back(object);
        dictionary.Clear();
        for (auto& object : objects)
            dictionary.Add(object->InstanceID(), object);
    }

    // Where the draws come from (tests); empty restores Utility::GenerateRandomInt32.
    static void SetRandomSource(std::function<int32_t()> source);

private:
    static int32_t Draw();

    template <class Refused>
    static int32_t Search(const Refused& refused) {
        for (int i = 0; i < UniqueKeyMaxIterationCount; ++i) {
            const int32_t key = Draw() & 0x7FFFFFFF;
            if (key != 0 && !refused(key))
                return key;
        }
        throw std::runtime_error("Key generation failed");
    }

    template <class Used>
    static bool Contains(const Used& used, int32_t key) {
        if constexpr (requires { used.contains(key); })
            return used.contains(key);
        else
            return std::find(std::begin(used), std::end(used), key) != std::end(used);
    }
};

}  // namespace services::net
