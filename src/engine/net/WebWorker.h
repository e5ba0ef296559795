#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/net/WebJob.h"
#include "engine/system/BackgroundThread.h"

namespace engine {

// A background thread that runs every download at once through one libcurl multi handle,
// and reads our own files. Jobs go in with Submit; finished ones come out with
// TakeFinished, to be handed to their requests on the main thread. Destroying the worker
// drops every transfer and joins the thread.
class WebWorker {
public:
    WebWorker();
    ~WebWorker();

    WebWorker(const WebWorker&) = delete;
    WebWorker& operator=(const WebWorker&) = delete;

    void Submit(std::shared_ptr<WebJob> job);
    // Drops the job; it gives no result (it may already have given one).
    void Cancel(WebJob& job);
    std::vector<WebJobResult> TakeFinished();

    // Workers alive in the process (each owns one thread), for shutdown checks.
    static int LiveCount();

    // The most a response body may hold before the transfer is stopped.
    static constexpr size_t maxBodyBytes = 256u << 20;
    // The body limit of a request asking for at most `maxBytes` (0: no limit of its own).
    static uint64_t BodyLimit(uint64_t maxBytes) {
        return maxBytes == 0 || maxBytes > maxBodyBytes ? maxBodyBytes : maxBytes;
    }

private:
    struct Transfer;

    void Run();
    void StartTransfer(const std::shared_ptr<WebJob>& job);
    void EndTransfer(Transfer& transfer, int code);
    void Publish(WebJobResult result);
    void Wake();

    void* multi_ = nullptr;  // CURLM*, used by the worker thread only (and to wake it)
    std::mutex mutex_;
    std::vector<std::shared_ptr<WebJob>> incoming_;
    std::vector<WebJobResult> finished_;
    bool stopping_ = false;
    std::vector<std::unique_ptr<Transfer>> transfers_;  // worker thread only
    BackgroundThread thread_;
};

}  // namespace engine
