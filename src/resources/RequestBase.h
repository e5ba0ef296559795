#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "resources/ResourceClock.h"

namespace resources {

// One asynchronous piece of work for one path hash, moved by a RequestLoader through three
// stages: TryLoad (start; false = nothing to wait for), IsDone (poll), LoadDone (finish; false
// = call again on a later frame).
template <class Data>
class RequestBase {
public:
    using DoneHandler = std::function<void(RequestBase&)>;

    explicit RequestBase(uint64_t id) : m_id(id) {}
    virtual ~RequestBase() = default;

    uint64_t Id() const { return m_id; }
    const Data& asset() const { return m_data; }
    int64_t costTime() const { return m_costTime; }
    int32_t priority() const { return m_priority; }

    // Handlers run, in order, when the request finishes.
    std::vector<DoneHandler> OnLoadDone;

    virtual bool TryLoad() {
        m_startTime = ResourceClock::Now();
        return true;
    }
    virtual bool IsDone() { return true; }
    virtual bool LoadDone() {
        m_costTime = ResourceClock::ToMilliseconds(ResourceClock::Now() - m_startTime);
        for (const auto& handler : OnLoadDone)
            if (handler)
                handler(*this);
        return true;
    }
    // Ends the request after one of its stages failed: whoever waits on it is told there is
    // nothing, and what it holds is given back.
    virtual void Abort() {}

protected:
    uint64_t m_id;
    int32_t m_priority = 0;
    Data m_data{};
    int64_t m_costTime = 0;
    int64_t m_startTime = 0;
};

}  // namespace resources
