/*
 * Carries out jobs on one background thread, with libcurl's multi interface running network
 * transfers side by side. Submit puts a job into `incoming_`; Run picks it up, reads a file
 * directly or starts a Transfer, and publishes a WebJobResult that waits in `finished_` for
 * TakeFinished. The mutex guards those two queues and `stopping_`, while the transfers and their
 * easy handles belong to the thread alone. Other threads therefore just set a flag or queue a job
 * and then wake it.
 */
#include "engine/net/WebWorker.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>

#include "engine/system/AssetFiles.h"

namespace engine {

namespace {

// libcurl wants its global setup done before other calls. call_once also makes a second caller
// wait until the first has finished.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURLM* Multi(void* handle) {
    return static_cast<CURLM*>(handle);
}

// How long the worker sleeps when nothing happens; Submit, Cancel and the destructor wake it
// at once.
constexpr int idleWaitMs = 250;

std::atomic<int> liveWorkers{0};

std::string SniffContentType(const std::vector<uint8_t>& bytes) {
    static const uint8_t png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (bytes.size() >= sizeof png && std::equal(png, png + sizeof png, bytes.begin()))
        return "image/png";
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        return "image/jpeg";
    return "application/octet-stream";
}

WebJobResult Failure(uint64_t id, std::string error) {
    WebJobResult result;
    result.id = id;
    result.error = std::move(error);
    return result;
}

std::string TooLarge(const std::string& source, uint64_t limit) {
    return source + ": the response is larger than " + std::to_string(limit) + " bytes";
}

WebJobResult ReadOwnFile(const WebJob& job) {
    WebJobResult result;
    result.id = job.id;
    std::error_code ec;
    // The error_code form gives false instead of throwing, so a directory or an unreachable path
    // ends here as well.
    if (!std::filesystem::is_regular_file(job.file, ec)) {
        result.error = job.file.string() + ": no such file";
        return result;
    }
    const auto size = std::filesystem::file_size(job.file, ec);
    // Checked before reading, so an oversized file is not loaded into memory. If the size cannot
    // be found, the read below decides.
    if (!ec && size > job.maxBytes) {
        result.error = TooLarge(job.file.string(), job.maxBytes);
        return result;
    }
    auto bytes = ReadBinaryFile(job.file);
    if (!bytes) {
        result.error = job.file.string() + ": the file could not be read";
        return result;
    }
    // Status 200 sends a file down the same path as a good HTTP answer in WebSystem::Deliver.
    result.transferred = true;
    result.status = 200;
    result.contentType = SniffContentType(*bytes);
    result.body = std::move(*bytes);
    return result;
}

}  // namespace

// One network transfer. libcurl keeps raw pointers to this object and to `errorText`, so it must
// stay at one address until its easy handle is cleaned up.
struct WebWorker::Transfer {
    std::shared_ptr<WebJob> job;
    CURL* easy = nullptr;
    std::vector<uint8_t> body;
    std::string statusLine;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    // Called for each piece of the body. With a limit of 100 and 80 bytes held, a piece of 30 is
    // refused, while one of 20 just fits. Returning another count than was offered makes libcurl
    // end the transfer; `tooLarge` remembers the reason for EndTransfer.
    static size_t OnBody(char* data, size_t size, size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        const size_t bytes = size * count;
        if (t.body.size() + bytes > t.job->maxBytes) {
            t.tooLarge = true;
            return 0;  // stops the transfer
        }
        t.body.insert(t.body.end(), data, data + bytes);
        return bytes;
    }
    static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        const size_t bytes = size * count;
        std::string_view line(data, bytes);
        if (line.starts_with("HTTP/")) {  // each response of a redirect chain starts anew
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
                line.remove_suffix(1);
            t.statusLine = std::string(line);
        }
        // The full count is returned for lines that are ignored too, since a smaller one would end
        // the transfer.
        return bytes;
    }
    // libcurl calls this during a transfer; a nonzero return aborts it, so a cancellation also
    // takes effect in the middle of curl_multi_perform.
    static int OnProgress(void* self, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
        auto& t = *static_cast<Transfer*>(self);
        t.job->received.store(now);
        t.job->expected.store(total);
        return t.job->cancelled.load() ? 1 : 0;
    }
};

WebWorker::WebWorker() : thread_("WebDownloads", [this] { Run(); }) {
    // The order counts: libcurl is set up first, then the multi handle is made, and the thread
    // starts last because Run uses that handle from its first round.
    InitCurlOnce();
    multi_ = curl_multi_init();
    thread_.Start();
    ++liveWorkers;
}

int WebWorker::LiveCount() {
    return liveWorkers.load();
}

// The flag is set under the lock and the thread is woken so that it need not sleep out its wait.
// The join must come before the multi handle is freed, as Run uses it until it returns. Results
// nobody has taken are dropped.
WebWorker::~WebWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    Wake();
    thread_.Join();
    if (multi_)
        curl_multi_cleanup(Multi(multi_));
    --liveWorkers;
}

void WebWorker::Wake() {
    // curl_multi_wakeup may be called from another thread while the worker polls. A wake-up sent
    // before the poll begins makes that poll return at once, so it is not lost.
    if (multi_)
        curl_multi_wakeup(Multi(multi_));
}

void WebWorker::Submit(std::shared_ptr<WebJob> job) {
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(job));
    }
    Wake();
}

// Sets the flag and leaves the ending to the worker thread, since easy handles must not be touched
// from here.
void WebWorker::Cancel(WebJob& job) {
    job.cancelled.store(true);
    Wake();
}

std::vector<WebJobResult> WebWorker::TakeFinished() {
    std::lock_guard lock(mutex_);
    // Leaves an empty list behind under the lock, so each result is handed out once.
    return std::exchange(finished_, {});
}

void WebWorker::Publish(WebJobResult result) {
    std::lock_guard lock(mutex_);
    finished_.push_back(std::move(result));
}

void WebWorker::StartTransfer(const std::shared_ptr<WebJob>& job) {
    auto transfer = std::make_unique<Transfer>();
    transfer->job = job;
    CURL* easy = curl_easy_init();
    // A setup failure is published like any other result; otherwise the request would stay in
    // flight without an end.
    if (!easy || !multi_) {
        if (easy)
            curl_easy_cleanup(easy);
        Publish(Failure(job->id, job->url + ": the download could not be set up"));
        return;
    }
    transfer->easy = easy;
    // Still valid after the unique_ptr moves into `transfers_`, because the object itself does not
    // move.
    Transfer* t = transfer.get();
    curl_easy_setopt(easy, CURLOPT_URL, job->url.c_str());
    // Run gets this pointer back through CURLINFO_PRIVATE when the handle is done.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t);
    // Redirects may not leave http and https either.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    // Keeps libcurl from using signals for timeouts, which do not go well with several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "trainarena");
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, job->connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, job->timeoutMs);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, t);
    // Progress calls are off by default, and OnProgress would not run without this.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, t);
    if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        Publish(Failure(job->id, job->url + ": the download could not be started"));
        return;
    }
    transfers_.push_back(std::move(transfer));
}

// Publishes the outcome unless the job was cancelled, then releases the handle. The Transfer stays
// in the list with a null `easy`, because callers may be looping over `transfers_`; they erase it
// afterwards.
void WebWorker::EndTransfer(Transfer& t, int code) {
    if (!t.job->cancelled.load()) {
        WebJobResult result;
        result.id = t.job->id;
        const auto curlCode = static_cast<CURLcode>(code);
        // An HTTP error such as 404 is also CURLE_OK here, as the transfer itself worked;
        // WebSystem tells them apart by status.
        if (curlCode == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
            char* type = nullptr;
            curl_easy_getinfo(t.easy, CURLINFO_CONTENT_TYPE, &type);
            result.transferred = true;
            result.status = static_cast<int>(status);
            result.statusLine = t.statusLine;
            // The string belongs to the easy handle, so it is copied before the cleanup below.
            result.contentType = type ? type : "";
            result.body = std::move(t.body);
        } else if (t.tooLarge) {
            result.error = TooLarge(t.job->url, t.job->maxBytes);
        } else {
            result.error = t.errorText[0] ? t.errorText : curl_easy_strerror(curlCode);
        }
        Publish(std::move(result));
    }
    curl_multi_remove_handle(Multi(multi_), t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
}

void WebWorker::Run() {
    for (;;) {
        std::vector<std::shared_ptr<WebJob>> jobs;
        {
            std::lock_guard lock(mutex_);
            if (stopping_)
                break;
            // Taking the whole queue keeps the lock short, so the main thread does not wait while
            // files are read or transfers are set up.
            jobs.swap(incoming_);
        }
        for (const auto& job : jobs) {
            if (job->cancelled.load())
                continue;
            if (job->isFile)
                Publish(ReadOwnFile(*job));
            else
                StartTransfer(job);
        }
        // Ends cancelled transfers even when their server sends nothing. The code passed has no
        // effect, as EndTransfer publishes nothing for them.
        for (auto& t : transfers_)
            if (t->job->cancelled.load())
                EndTransfer(*t, CURLE_ABORTED_BY_CALLBACK);
        std::erase_if(transfers_, [](const auto& t) { return t->easy == nullptr; });

        int running = 0;
        curl_multi_perform(Multi(multi_), &running);
        int left = 0;
        // Removing the handle invalidates `message`, so its result is passed by value and the
        // message is not used after EndTransfer.
        while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &t);
            if (t)
                EndTransfer(*t, message->data.result);
        }
        // Ended transfers must be gone before the next round, whose loops expect a live handle in
        // each entry.
        std::erase_if(transfers_, [](const auto& t) { return t->easy == nullptr; });
        curl_multi_poll(Multi(multi_), nullptr, 0, idleWaitMs, nullptr);
    }
    // Transfers cut off by stopping publish no result. Their handles leave the multi handle here,
    // before the destructor frees it.
    for (auto& t : transfers_) {
        curl_multi_remove_handle(Multi(multi_), t->easy);
        curl_easy_cleanup(t->easy);
    }
    transfers_.clear();
}

}  // namespace engine
