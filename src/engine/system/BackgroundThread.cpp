#include "engine/system/BackgroundThread.h"

#include <pthread.h>

#include <exception>

#include "engine/system/Log.h"

namespace engine {

namespace {

// Linux allows 15 bytes plus the terminator for a thread name.
constexpr std::size_t maxOsThreadName = 15;

}  // namespace

BackgroundThread::BackgroundThread(std::string name, std::function<void()> body)
    : name_(std::move(name)), body_(std::move(body)) {}

BackgroundThread::~BackgroundThread() {
    Join();
}

void BackgroundThread::Start() {
    if (started_) {
        Log::Error("Thread \"" + name_ + "\" was started twice");
        return;
    }
    started_ = true;
    alive_.store(true);
    thread_ = std::thread([this] { Run(); });
}

void BackgroundThread::Join() {
    if (!thread_.joinable()) {
        return;
    }
    if (thread_.get_id() == std::this_thread::get_id()) {
        Log::Error("Thread \"" + name_ + "\" cannot join itself");
        return;
    }
    thread_.join();
}

void BackgroundThread::Run() {
    const std::string osName = name_.substr(0, maxOsThreadName);
    pthread_setname_np(pthread_self(), osName.c_str());
    try {
        if (body_) {
            body_();
        }
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Error("Thread \"" + name_ + "\" ended with an unknown exception");
    }
    alive_.store(false);
}

}  // namespace engine
