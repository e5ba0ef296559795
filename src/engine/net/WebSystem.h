#pragma once

#include "engine/object/Subscription.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class WebRequest;
class WebWorker;

// The downloads of one engine instance. Owned by the engine's AfterUpdate hook, where it
// hands finished transfers to their requests, so results always arrive on the main thread
// during a frame. The worker thread starts with the first transfer; an engine reset (or
// quitting) stops and joins it.
class WebSystem {
public:
    // The system of the current engine, made on first use.
    static WebSystem& Get();
    // The system of the current engine if it has one.
    static WebSystem* Existing();

    WebSystem();
    ~WebSystem();

    // Checks the request's URL and hands it to the worker, or queues its refusal for the
    // next frame.
    void Start(const std::shared_ptr<WebRequest>& request);
    // Forgets a request that is being aborted, and stops its transfer.
    void Forget(WebRequest& request);

    size_t InFlightCount() const { return inFlight_.size() + refused_.size(); }

private:
    struct Refusal {
        std::shared_ptr<WebRequest> request;
        std::string error;
        int frame;
    };

    void Deliver();
    void Shutdown();

    std::unique_ptr<WebWorker> worker_;
    std::map<uint64_t, std::shared_ptr<WebRequest>> inFlight_;
    std::vector<Refusal> refused_;
    bool shutDown_ = false;
    Subscription deliver_;
    Subscription quit_;
};

}  // namespace engine
