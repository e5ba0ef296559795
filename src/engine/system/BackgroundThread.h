#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace engine {

// A named worker thread running one body. The OS thread gets the name too (cut to 15
// bytes, the Linux limit), so it shows up in debuggers and top. An exception escaping the
// body is logged with Log::Exception instead of ending the process.
// The destructor joins a started thread, so the body must be able to finish.
class BackgroundThread {
public:
    BackgroundThread(std::string name, std::function<void()> body);
    ~BackgroundThread();

    BackgroundThread(const BackgroundThread&) = delete;
    BackgroundThread& operator=(const BackgroundThread&) = delete;

    // Starts the body. A second call is logged as an error and ignored.
    void Start();
    // Waits for the body to finish. Does nothing if not started or already joined; a
    // thread joining itself is logged as an error instead of deadlocking.
    void Join();
    // True from Start until the body has returned.
    bool IsAlive() const { return alive_.load(); }

    const std::string& Name() const { return name_; }

    // Marks a thread whose work may be abandoned at shutdown (the app decides what that
    // means; the destructor still joins). Stored only.
    bool IsBackground() const { return isBackground_; }
    void SetIsBackground(bool isBackground) { isBackground_ = isBackground; }

private:
    void Run();

    std::string name_;
    std::function<void()> body_;
    bool isBackground_ = false;
    bool started_ = false;
    std::atomic<bool> alive_{false};
    std::thread thread_;
};

}  // namespace engine
