#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace engine::testing {

// A tiny HTTP server on 127.0.0.1 at a free port, for download tests. It listens from
// construction on; without AnswerOnce or ServePaths it never accepts, so a client connects
// and then hears nothing. AnswerOnce serves one connection on a thread with a canned
// response; ServePaths answers every connection from a table of paths until the server
// stops (a path not in the table gets a 404) and counts the requests of each path.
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

    // Path ("/config/serverConfig.json") -> the whole response (see Response).
    using Routes = std::map<std::string, std::string>;

    void ServePaths(Routes routes) {
        thread_ = std::thread([this, routes = std::move(routes)] {
            while (!stop_) {
                const int client = Accept();
                if (client < 0)
                    continue;
                const std::string head = ReadHead(client);
                const std::string path = PathOf(head);
                {
                    std::lock_guard lock(mutex_);
                    ++counts_[path];
                }
                const auto route = routes.find(path);
                Send(client, route != routes.end()
                                 ? route->second
                                 : Response(404, "Not Found", "text/plain", "no such path"));
            }
        });
    }

    // How many requests asked for `path` so far (ServePaths).
    int RequestCount(const std::string& path) const {
        std::lock_guard lock(mutex_);
        const auto it = counts_.find(path);
        return it == counts_.end() ? 0 : it->second;
    }
    int TotalRequests() const {
        std::lock_guard lock(mutex_);
        int total = 0;
        for (const auto& [path, count] : counts_)
            total += count;
        return total;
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

    int Accept() {
        if (!WaitReadable(listener_))
            return -1;
        return ::accept(listener_, nullptr, nullptr);
    }

    std::string ReadHead(int client) {
        std::string head;
        char buffer[4096];
        while (head.find("\r\n\r\n") == std::string::npos && WaitReadable(client)) {
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            head.append(buffer, static_cast<size_t>(got));
        }
        return head;
    }

    // "GET /a/b HTTP/1.1" -> "/a/b".
    static std::string PathOf(const std::string& head) {
        const size_t start = head.find(' ');
        if (start == std::string::npos)
            return {};
        const size_t end = head.find(' ', start + 1);
        return head.substr(start + 1,
                           end == std::string::npos ? std::string::npos : end - start - 1);
    }

    void Serve(const std::string& response) {
        const int client = Accept();
        if (client < 0)
            return;
        request_ = ReadHead(client);
        Send(client, response);
    }

    static void Send(int client, const std::string& response) {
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
    mutable std::mutex mutex_;
    std::map<std::string, int> counts_;
};

}  // namespace engine::testing
