#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// One transfer as the download worker sees it. The main thread fills it in before handing it
// over and afterwards touches only the atomics.
struct WebJob {
    uint64_t id = 0;
    std::string url;             // for network transfers
    std::filesystem::path file;  // set for reads of our own files
    bool isFile = false;
    long connectTimeoutMs = 0;
    long timeoutMs = 0;     // 0: no limit
    uint64_t maxBytes = 0;  // the longest body accepted

    std::atomic<bool> cancelled{false};
    std::atomic<int64_t> received{0};
    std::atomic<int64_t> expected{0};  // 0 while the size is unknown
};

// What the worker hands back for a finished job.
struct WebJobResult {
    uint64_t id = 0;
    bool transferred = false;  // the transfer itself worked (any HTTP status)
    int status = 0;            // HTTP status, 200 for a file read
    std::string statusLine;    // e.g. "HTTP/1.1 404 Not Found"
    std::string contentType;
    std::string error;
    std::vector<uint8_t> body;
};

}  // namespace engine
