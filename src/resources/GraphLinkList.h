/*
 * Links values by integer node ids instead of pointers. The map turns a key into an index, the
 * head list at that index gives the newest node, and the next list leads from each node to the
 * next older one of the same key, with -1 as the end. Readers start at GetFirstID and follow
 * GetNextID, fetching each value by its id.
 */
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace resources {

// A small multimap with no removal: each key's values form a chain through flat lists, newest
// first. Keys get indexes 0, 1, 2, ... in the order they are first added.
template <class TKey, class TValue>
class GraphLinkList {
public:
    GraphLinkList() : GraphLinkList(0, 0) {}
    // Room for `keys` key heads (filled with -1) and `nodes` nodes.
    GraphLinkList(int32_t keys, int32_t nodes) {
        m_head.assign(static_cast<size_t>(keys > 0 ? keys : 0), -1);
        m_nxt.reserve(static_cast<size_t>(nodes > 0 ? nodes : 0));
        m_value.reserve(static_cast<size_t>(nodes > 0 ? nodes : 0));
    }

    void Add(const TKey& key, const TValue& value) {
        // The size is read before the insertion, so a new key gets the old count as its index; a
        // known key keeps its own.
        auto [it, added] = m_dict.try_emplace(key, static_cast<int32_t>(m_dict.size()));
        const int32_t index = it->second;
        // Indexes grow by one, so a single push is enough once the pre-sized heads are used up.
        if (static_cast<size_t>(index) >= m_head.size())
            m_head.push_back(-1);
        const int32_t n = m_nodeCount;
        if (static_cast<size_t>(n) < m_nxt.size()) {
            m_nxt[static_cast<size_t>(n)] = m_head[static_cast<size_t>(index)];
            m_value[static_cast<size_t>(n)] = value;
        } else {
            m_nxt.push_back(m_head[static_cast<size_t>(index)]);
            m_value.push_back(value);
        }
        // Must follow the storing of the old head as the new node's successor. Adding a:x, b:y,
        // a:z leaves heads {2, 1} and next {-1, -1, 0}, so a reads z, then x.
        m_head[static_cast<size_t>(index)] = n;
        ++m_nodeCount;
    }

    int32_t GetFirstID(const TKey& key) const {
        auto it = m_dict.find(key);
        if (it == m_dict.end() || it->second < 0 ||
            static_cast<size_t>(it->second) >= m_head.size())
            return -1;
        return m_head[static_cast<size_t>(it->second)];
    }

    int32_t GetNextID(int32_t id) const {
        if (id < 0 || static_cast<size_t>(id) >= m_nxt.size())
            return -1;
        return m_nxt[static_cast<size_t>(id)];
    }

    bool GetValueByID(int32_t id, TValue& retValue) const {
        if (id < 0 || static_cast<size_t>(id) >= m_value.size()) {
            retValue = TValue{};
            return false;
        }
        retValue = m_value[static_cast<size_t>(id)];
        return true;
    }

    // Includes pre-sized heads that no key uses yet.
    int32_t KeyHeadCount() const { return static_cast<int32_t>(m_head.size()); }

private:
    std::unordered_map<TKey, int32_t> m_dict;
    std::vector<int32_t> m_head;
    std::vector<int32_t> m_nxt;
    std::vector<TValue> m_value;
    int32_t m_nodeCount = 0;
};

}  // namespace resources
