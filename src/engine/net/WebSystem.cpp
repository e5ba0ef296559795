/*
 * Links requests on the main thread with the worker thread. Start checks the URL, then either
 * queues a refusal or fills in a WebJob and submits it; Deliver, run after each Update pass,
 * collects what is ready and ends the matching requests. Request and worker share the job, whose
 * atomics carry progress one way and cancellation the other. A request leaves the lists before it
 * is ended, because its callbacks may call back into this class.
 */
#include "engine/net/WebSystem.h"

#include <algorithm>

#include "engine/net/UrlCheck.h"
#include "engine/net/WebJob.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebWorker.h"
#include "engine/object/Subscription.h"
#include "engine/runtime/Engine.h"
#include "engine/system/Paths.h"

namespace engine {

namespace {

// The negated test also sends NaN to 0. The cap of 1e6 seconds keeps the product at 1e9, which
// fits a 32-bit long; 2.5 seconds give 2500.
long Milliseconds(float seconds) {
    if (!(seconds > 0))
        return 0;
    return static_cast<long>(std::min(seconds, 1e6f) * 1000.0f);
}

}  // namespace

// An engine local: when the engine goes, the system (and its worker thread) go too.
WebSystem& WebSystem::Get() {
    Engine& engine = Engine::Get();
    if (WebSystem* existing = engine.FindLocal<WebSystem>())
        return *existing;
    WebSystem& system = engine.Local<WebSystem>();
    // Reached once per engine, as later calls return the existing system above.
    system.deliver_ = engine.AfterUpdate().Subscribe([&system] { system.Deliver(); });
    system.quit_ = engine.QuittingSignal().Subscribe([&system] { system.Shutdown(); });
    return system;
}

WebSystem* WebSystem::Existing() {
    return Engine::Get().FindLocal<WebSystem>();
}

WebSystem::WebSystem() = default;

WebSystem::~WebSystem() = default;  // the worker joins its thread

void WebSystem::Start(const std::shared_ptr<WebRequest>& request) {
    // Fails at once instead of queueing: Shutdown has already emptied the lists, and going on
    // would start a new worker.
    if (shutDown_) {
        request->FailWith(WebResult::ConnectionError,
                          request->Url() + ": the game is quitting; nothing is downloaded");
        return;
    }
    std::string error;
    std::vector<std::filesystem::path> folders;
    // The folders matter for file URLs alone; CheckUrl does not look at them for other schemes.
    if (UrlScheme(request->Url()) == "file")
        folders = {Paths::AssetsPath(), Paths::PersistentDataPath()};
    auto target = CheckUrl(request->Url(), folders, error);
    if (!target) {
        // Refused at once, reported on the next frame like any other answer.
        refused_.push_back({request, std::move(error), Engine::Get().TimeValues().frameCount});
        return;
    }
    auto job = std::make_shared<WebJob>();
    job->id = request->id_;
    job->url = request->Url();
    job->isFile = target->kind == UrlTarget::Kind::File;
    job->file = target->file;
    job->connectTimeoutMs = Milliseconds(request->Options().connectTimeout);
    job->timeoutMs = Milliseconds(request->Options().timeout);
    job->maxBytes = WebWorker::BodyLimit(request->Options().maxBytes);
    request->job_ = job;
    inFlight_[job->id] = request;
    // Made for the first accepted URL, so refusals alone start no thread. The job must be complete
    // by now, since the worker may read it as soon as it is submitted.
    if (!worker_)
        worker_ = std::make_unique<WebWorker>();
    worker_->Submit(std::move(job));
}

// The request may be in either list; erasing an absent one does nothing. The cancel flag lives in
// the job, so it is set before the request lets go of it.
void WebSystem::Forget(WebRequest& request) {
    std::erase_if(refused_, [&](const Refusal& r) { return r.request.get() == &request; });
    inFlight_.erase(request.id_);
    if (request.job_ && worker_)
        worker_->Cancel(*request.job_);
    request.job_.reset();
}

void WebSystem::Deliver() {
    // Collect first: completion callbacks may start or abort other requests.
    std::vector<std::pair<std::shared_ptr<WebRequest>, WebJobResult>> done;
    const int frame = Engine::Get().TimeValues().frameCount;
    std::vector<Refusal> refusals;
    for (auto it = refused_.begin(); it != refused_.end();) {
        // A refusal from frame 10 is held back in frame 10's own pass and goes out in frame 11.
        if (it->frame < frame) {
            refusals.push_back(std::move(*it));
            it = refused_.erase(it);
        } else {
            ++it;
        }
    }
    if (worker_) {
        for (WebJobResult& result : worker_->TakeFinished()) {
            auto it = inFlight_.find(result.id);
            if (it == inFlight_.end())
                continue;  // aborted meanwhile
            done.emplace_back(std::move(it->second), std::move(result));
            inFlight_.erase(it);
        }
        for (auto& [id, request] : inFlight_)
            if (request->job_) {
                const int64_t expected = request->job_->expected.load();
                const int64_t received = request->job_->received.load();
                // An unknown size leaves the progress as it was. 50 of 200 bytes give 0.25, and
                // the cap of 0.99 keeps a full count from looking finished before the result is
                // delivered.
                if (expected > 0)
                    request->SetProgress(std::min(
                        0.99f, static_cast<float>(received) / static_cast<float>(expected)));
            }
    }
    for (Refusal& refusal : refusals)
        refusal.request->FailWith(WebResult::ConnectionError, std::move(refusal.error));
    for (auto& [request, result] : done) {
        // A callback earlier in this pass may have aborted this request; without the check it
        // would end twice.
        if (request->IsDone())
            continue;
        // From here on DownloadedBytes counts the stored body.
        request->job_.reset();
        if (!result.transferred)
            request->FailWith(WebResult::ConnectionError, std::move(result.error));
        else if (result.status >= 400)
            request->HttpError(result.status, std::move(result.statusLine),
                               std::move(result.contentType), std::move(result.body));
        else
            request->Succeed(result.status, std::move(result.contentType), std::move(result.body));
    }
}

void WebSystem::Shutdown() {
    // The flag comes first, so a callback below that starts a new download is refused at once.
    // Dropping the worker joins its thread before any request is failed.
    shutDown_ = true;
    worker_.reset();
    // The lists are moved out because callbacks may call Abort, which erases from the members and
    // would upset these loops.
    auto requests = std::exchange(inFlight_, {});
    auto refusals = std::exchange(refused_, {});
    for (auto& [id, request] : requests) {
        request->job_.reset();
        request->FailWith(WebResult::ConnectionError, "Request aborted: the game is quitting");
    }
    for (Refusal& refusal : refusals)
        refusal.request->FailWith(WebResult::ConnectionError, std::move(refusal.error));
}

}  // namespace engine
