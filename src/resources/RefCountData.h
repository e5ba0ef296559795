#pragma once

#include <cstdint>

#include "resources/ResourceClock.h"

namespace resources {

// A record under a reference count that remembers when it was last referenced or released.
class RefCountData {
public:
    RefCountData() : RefCountData(0) {}
    explicit RefCountData(uint64_t id) : m_id(id), m_lastUsedTime(ResourceClock::Now()) {}
    virtual ~RefCountData() = default;

    void AddRef() {
        ++m_refCount;
        m_lastUsedTime = ResourceClock::Now();
    }
    // A release at zero stays at zero.
    void Release() {
        if (m_refCount > 0)
            --m_refCount;
        m_lastUsedTime = ResourceClock::Now();
    }
    bool IsRefZero() const { return m_refCount == 0; }
    uint64_t Id() const { return m_id; }
    uint64_t RefCount() const { return m_refCount; }
    // Milliseconds since the record was made or last referenced or released.
    int64_t ElapsedMilliseconds() const {
        return ResourceClock::ToMilliseconds(ResourceClock::Now() - m_lastUsedTime);
    }
    void MergeRefCount(const RefCountData& data) { m_refCount += data.m_refCount; }

protected:
    uint64_t m_id;
    uint64_t m_refCount = 0;
    int64_t m_lastUsedTime;
};

}  // namespace resources
