#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/fields/Enum.h"
#include "engine/object/Object.h"
#include "engine/runtime/AsyncOperation.h"

namespace engine {

struct WebJob;

// How a download ended.
enum class WebResult {
    InProgress,
    Success,
    ConnectionError,      // no answer: refused URL, unreachable host, timeout, abort
    ProtocolError,        // the server answered with an HTTP error status (400 and up)
    DataProcessingError,  // the answer arrived but could not be decoded (images)
};
ENGINE_ENUM(WebResult, InProgress, Success, ConnectionError, ProtocolError, DataProcessingError)

struct WebRequestOptions {
    float connectTimeout = 10;  // seconds to reach the server
    float timeout = 30;         // seconds for the whole transfer; 0 for no limit
    uint64_t maxBytes = 0;      // a longer answer ends with an error; 0: the engine's own cap
};

// A download (HTTP GET) running in the background. Routines wait for it with `co_await
// request;`. The result arrives on the main thread during a frame, after the Update pass:
// then IsDone() is true, and HasError() with Error() tell what went wrong (failures are not
// logged; the caller decides what they mean).
//
// Only http and https go to the network. A "file://" URL reads a file of our own, inside the
// assets folder or the data folder; every other URL is refused: the request ends with a
// connection error on the next frame. An engine reset drops requests still in flight (they
// never finish); quitting the game aborts them.
class WebRequest final : public AsyncOperation {
public:
    // Decodes image bytes into a texture. The texture module installs it; it runs on the main
    // thread and gives nullptr for bytes it cannot decode.
    using ImageDecoder = std::function<std::shared_ptr<Object>(std::span<const uint8_t>)>;

    // Starts downloading `url`.
    static std::shared_ptr<WebRequest> Get(std::string url, WebRequestOptions options = {});
    // The same, and the answer is decoded into a texture when it arrives; an answer that
    // cannot be decoded (or no decoder) ends with a DataProcessingError.
    static std::shared_ptr<WebRequest> GetTexture(std::string url, WebRequestOptions options = {});

    static void SetImageDecoder(ImageDecoder decoder);
    static bool HasImageDecoder();

    const std::string& Url() const { return url_; }
    const WebRequestOptions& Options() const { return options_; }

    WebResult Result() const { return result_; }
    // Empty on success; otherwise says what went wrong ("HTTP/1.1 404 Not Found", "Operation
    // timed out after ...", "ftp://...: the scheme \"ftp\" is not supported ...").
    const std::string& Error() const { return error_; }
    // The HTTP status of the answer (200 for a file read), 0 when there was no answer.
    int ResponseCode() const { return responseCode_; }

    // The body of the answer, also for an HTTP error status.
    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    std::string Text() const { return std::string(bytes_.begin(), bytes_.end()); }
    uint64_t DownloadedBytes() const;
    // The Content-Type of the answer; for a file, "image/png", "image/jpeg" or
    // "application/octet-stream" after a look at its first bytes.
    const std::string& ContentType() const { return contentType_; }
    // An image by its content type or by its first bytes (PNG, JPEG).
    bool IsImage() const;
    // The body decoded by the image decoder (once, then kept); nullptr when there is no
    // decoder or the body is not an image it can read.
    std::shared_ptr<Object> Texture();
    template <class T>
    std::shared_ptr<T> TextureAs() {
        return std::dynamic_pointer_cast<T>(Texture());
    }

    // Stops the transfer; the request ends at once with the error "Request aborted". Does
    // nothing once it is done.
    void Abort();

private:
    friend class WebSystem;

    WebRequest(std::string url, WebRequestOptions options, bool decodeTexture);
    static std::shared_ptr<WebRequest> Start(std::string url, WebRequestOptions options,
                                             bool decodeTexture);

    void Succeed(int status, std::string contentType, std::vector<uint8_t> body);
    void HttpError(int status, std::string statusLine, std::string contentType,
                   std::vector<uint8_t> body);
    void FailWith(WebResult result, std::string error);
    std::shared_ptr<Object> DecodeBody();

    std::string url_;
    WebRequestOptions options_;
    bool decodeTexture_;
    uint64_t id_;
    std::shared_ptr<WebJob> job_;  // while in flight

    WebResult result_ = WebResult::InProgress;
    std::string error_;
    int responseCode_ = 0;
    std::string contentType_;
    std::vector<uint8_t> bytes_;
    std::shared_ptr<Object> texture_;
    bool decodeTried_ = false;
};

}  // namespace engine
