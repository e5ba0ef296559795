#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

namespace engine::testing {

// A tiny HTTP server on 127.0.0.1 at a free port, for download tests. It listens from
// construction on; without AnswerOnce it never accepts, so a client connects and then hears
// nothing. AnswerOnce serves one connection on a thread with a canned response.
class LocalHttpServer {
public:
    LocalHttpServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (listener_ < 0)
            throw std::runtime_error("socket failed");
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;  // any free port
        socklen_t size = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(listener_, 4) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("bind/listen failed");
        port_ = ntohs(address.sin_port);
    }
    ~LocalHttpServer() {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        ::close(listener_);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    static std::string Response(int status, const std::string& reason,
                                const std::string& contentType, const std::string& body) {
        return "HTTP/1.1 " + std::to_string(status) + " " + reason +
               "\r\nContent-Type: " + contentType +
               "\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

    void AnswerOnce(std::string response) {
        thread_ = std::thread([this, response = std::move(response)] { Serve(response); });
    }

    // The request head received by AnswerOnce; valid after Join.
    void Join() {
        if (thread_.joinable())
            thread_.join();
    }
    const std::string& Request() const { return request_; }

private:
    // Waits for `fd` to become readable, giving up when the server is stopped.
    bool WaitReadable(int fd) {
        pollfd p{fd, POLLIN, 0};
        while (!stop_) {
            const int ready = ::poll(&p, 1, 20);
            if (ready > 0)
                return true;
            if (ready < 0)
                return false;
        }
        return false;
    }

    void Serve(const std::string& response) {
        if (!WaitReadable(listener_))
            return;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0)
            return;
        char buffer[4096];
        while (request_.find("\r\n\r\n") == std::string::npos && WaitReadable(client)) {
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            request_.append(buffer, static_cast<size_t>(got));
        }
        size_t sent = 0;
        while (sent < response.size()) {
            const ssize_t n =
                ::send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += static_cast<size_t>(n);
        }
        ::shutdown(client, SHUT_WR);
        ::close(client);
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::string request_;
};

}  // namespace engine::testing
