/*
 * Holds the main-thread side of a download: what was asked for, how it ended and what came back.
 * Get and GetTexture build a request and pass it to WebSystem, which later calls Succeed,
 * HttpError or FailWith on it; Abort ends it from the caller's side. Each ending stores its result
 * before Finish or Fail, so whoever waits for the request finds the outcome in place. The image
 * decoder is shared by all requests.
 */
#include "engine/net/WebRequest.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <exception>

#include "engine/net/WebJob.h"
#include "engine/net/WebSystem.h"
#include "engine/system/Log.h"

namespace engine {

namespace {

WebRequest::ImageDecoder& Decoder() {
    static WebRequest::ImageDecoder decoder;
    return decoder;
}

// Ids start at 1 and are shared by all engine instances in the process, so WebSystem can use them
// as keys for requests in flight.
uint64_t NextId() {
    static std::atomic<uint64_t> next{0};
    return ++next;
}

bool StartsWithoutCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

WebRequest::WebRequest(std::string url, WebRequestOptions options, bool decodeTexture)
    : url_(std::move(url)), options_(options), decodeTexture_(decodeTexture), id_(NextId()) {}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, WebRequestOptions options) {
    return Start(std::move(url), options, false);
}

std::shared_ptr<WebRequest> WebRequest::GetTexture(std::string url, WebRequestOptions options) {
    return Start(std::move(url), options, true);
}

std::shared_ptr<WebRequest> WebRequest::Start(std::string url, WebRequestOptions options,
                                              bool decodeTexture) {
    // The constructor is private, which rules out std::make_shared here.
    std::shared_ptr<WebRequest> request(new WebRequest(std::move(url), options, decodeTexture));
    WebSystem::Get().Start(request);
    return request;
}

void WebRequest::SetImageDecoder(ImageDecoder decoder) {
    Decoder() = std::move(decoder);
}

bool WebRequest::HasImageDecoder() {
    return static_cast<bool>(Decoder());
}

uint64_t WebRequest::DownloadedBytes() const {
    // During a transfer the count comes from the worker's atomic, afterwards from the stored body.
    // A file read does not update the atomic, so it shows 0 until its result is delivered.
    if (job_)
        return static_cast<uint64_t>(std::max<int64_t>(0, job_->received.load()));
    return bytes_.size();
}

bool WebRequest::IsImage() const {
    if (StartsWithoutCase(contentType_, "image/"))
        return true;
    static const uint8_t png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (bytes_.size() >= sizeof png && std::equal(png, png + sizeof png, bytes_.begin()))
        return true;
    return bytes_.size() >= 3 && bytes_[0] == 0xFF && bytes_[1] == 0xD8 && bytes_[2] == 0xFF;
}

std::shared_ptr<Object> WebRequest::Texture() {
    if (!IsDone())
        return nullptr;
    return DecodeBody();
}

std::shared_ptr<Object> WebRequest::DecodeBody() {
    if (decodeTried_ || bytes_.empty())
        return texture_;
    // Set before decoding, so bytes that failed once are not decoded again on every call to
    // Texture().
    decodeTried_ = true;
    if (!Decoder()) {
        Log::Error(url_ + ": no image decoder is installed");
        return nullptr;
    }
    try {
        texture_ = Decoder()(std::span<const uint8_t>(bytes_));
    } catch (const std::exception& e) {
        Log::Error(url_ + ": the image decoder failed: " + e.what());
    }
    return texture_;
}

void WebRequest::Abort() {
    if (IsDone())
        return;
    // Existing() avoids creating a system just to abort. Forget must come before FailWith, so that
    // a result already on its way finds no entry in WebSystem.
    if (WebSystem* system = WebSystem::Existing())
        system->Forget(*this);
    job_.reset();
    FailWith(WebResult::ConnectionError, "Request aborted");
}

void WebRequest::Succeed(int status, std::string contentType, std::vector<uint8_t> body) {
    responseCode_ = status;
    contentType_ = std::move(contentType);
    bytes_ = std::move(body);
    if (decodeTexture_) {
        // Checked ahead of DecodeBody to give this case its own error text. The status, content
        // type and body stay readable after either decoding failure.
        if (!Decoder()) {
            FailWith(WebResult::DataProcessingError, url_ + ": no image decoder is installed");
            return;
        }
        if (!DecodeBody()) {
            FailWith(WebResult::DataProcessingError, url_ + ": the answer is not a readable image");
            return;
        }
    }
    result_ = WebResult::Success;
    Finish();
}

void WebRequest::HttpError(int status, std::string statusLine, std::string contentType,
                           std::vector<uint8_t> body) {
    responseCode_ = status;
    contentType_ = std::move(contentType);
    bytes_ = std::move(body);
    // With no status line, a 404 reads "HTTP error 404".
    FailWith(WebResult::ProtocolError,
             statusLine.empty() ? "HTTP error " + std::to_string(status) : std::move(statusLine));
}

void WebRequest::FailWith(WebResult result, std::string error) {
    result_ = result;
    error_ = std::move(error);
    Fail();
}

}  // namespace engine
