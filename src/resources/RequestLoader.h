#pragma once

#include <cstdint>
#include <exception>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/system/Log.h"
#include "resources/RequestBase.h"
#include "resources/ResourceTimeControl.h"

namespace resources {

// Moves the requests of one kind through start, poll and finish, once per frame: one start
// every frame whatever the budget, then polling and finishing until the frame's budget is
// spent. Requests keep first-in, first-out order within each stage.
template <class Request, class Data>
class RequestLoader {
public:
    std::shared_ptr<Request> TryGetRequest(uint64_t hash) const {
        auto it = m_dict.find(hash);
        return it == m_dict.end() ? nullptr : it->second;
    }

    // False, changing nothing, when a request for the same id is under way.
    bool PushRequst(std::shared_ptr<Request> request) {
        if (!request || m_dict.count(request->Id()))
            return false;
        m_undload.push_back(request->Id());
        m_dict.emplace(request->Id(), std::move(request));
        return true;
    }

    void Update() {
        // Launch: one start a frame, whatever the budget.
        if (!m_undload.empty()) {
            const uint64_t id = m_undload.front();
            m_undload.pop_front();
            if (auto request = TryGetRequest(id)) {
                bool started = false;
                if (Stage(*request, [&] { started = request->TryLoad(); }))
                    (started ? m_loading : m_loaded).push_back(id);
            }
        }
        if (ResourceTimeControl::TimeOut())
            return;
        // Poll.
        for (auto it = m_loading.begin(); it != m_loading.end();) {
            auto next = std::next(it);
            auto request = TryGetRequest(*it);
            bool done = false;
            if (!request || !Stage(*request, [&] { done = request->IsDone(); })) {
                m_loading.erase(it);
            } else if (done) {
                m_loaded.push_back(*it);
                m_loading.erase(it);
            }
            it = next;
            if (ResourceTimeControl::TimeOut())
                break;
        }
        if (ResourceTimeControl::TimeOut())
            return;
        // Finish.
        for (auto it = m_loaded.begin(); it != m_loaded.end();) {
            auto next = std::next(it);
            auto request = TryGetRequest(*it);
            bool finished = false;
            if (!request || !Stage(*request, [&] { finished = request->LoadDone(); })) {
                m_loaded.erase(it);
            } else if (finished) {
                m_dict.erase(*it);
                m_loaded.erase(it);
            }
            it = next;
            if (ResourceTimeControl::TimeOut())
                break;
        }
    }

    size_t PendingCount() const { return m_dict.size(); }

private:
    // Runs one stage of a request. A stage that throws ends the request: it is logged,
    // aborted (its callers end with nothing) and forgotten, so a later load of the same path
    // starts afresh instead of waiting on it for ever. False then; the caller drops the node.
    template <class F>
    bool Stage(Request& request, F&& stage) {
        try {
            stage();
            return true;
        } catch (const std::exception& e) {
            engine::Log::Error("Resource request " + std::to_string(request.Id()) +
                               " failed: " + e.what());
        } catch (...) {
            engine::Log::Error("Resource request " + std::to_string(request.Id()) + " failed");
        }
        auto keep = TryGetRequest(request.Id());
        m_dict.erase(request.Id());
        try {
            request.Abort();
        } catch (...) {
            engine::Log::Error("Resource request " + std::to_string(request.Id()) +
                               " could not be ended cleanly");
        }
        return false;
    }

    std::list<uint64_t> m_loaded;
    std::list<uint64_t> m_loading;
    std::list<uint64_t> m_undload;
    std::unordered_map<uint64_t, std::shared_ptr<Request>> m_dict;
};

}  // namespace resources
