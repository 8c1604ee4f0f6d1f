#pragma once
// A tiny HTTP/1.0 server on 127.0.0.1 for client tests. Answers by path:
//   a path given to serve(): its body and status
//   /slow...     waits `slowSeconds` before answering (for timeouts)
//   /status/N    status N with an empty body
//   anything else: 200 with the body "path=<path and query>"
// Every request line it receives is kept.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qe::test {

class LocalHttpServer {
public:
    LocalHttpServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 16);
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serve(); });
    }

    ~LocalHttpServer() {
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
        for (auto& w : workers_) w.join();
    }

    int port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<std::string> requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    double slowSeconds = 2.0;

    // The most requests it was answering at one time.
    int maxConcurrent() const { return maxConcurrent_.load(); }

    // Answers the path (query included) with this body and status from now on.
    void serve(const std::string& path, std::string body, int status = 200) {
        std::lock_guard lock(mutex_);
        routes_[path] = {status, std::move(body)};
    }

    // A port on which nothing listens (connections are refused).
    static int closedPort() {
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(s);
        return ntohs(addr.sin_port);
    }

private:
    void serve() {
        while (!stopping_) {
            int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            workers_.emplace_back([this, client] { answer(client); });
        }
    }

    void answer(int client) {
        std::string request;
        char buf[1024];
        while (request.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = ::recv(client, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, static_cast<std::size_t>(n));
        }
        const int now = ++concurrent_;
        for (int seen = maxConcurrent_.load(); now > seen && !maxConcurrent_.compare_exchange_weak(seen, now);) {}
        std::string line = request.substr(0, request.find("\r\n"));
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(line);
        }
        std::string path = line.size() > 4 ? line.substr(4, line.rfind(' ') - 4) : "";
        int status = 200;
        std::string body = "path=" + path;
        bool routed = false;
        {
            std::lock_guard lock(mutex_);
            if (auto it = routes_.find(path); it != routes_.end()) {
                status = it->second.first;
                body = it->second.second;
                routed = true;
            }
        }
        if (!routed && path.rfind("/slow", 0) == 0) {
            auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(slowSeconds);
            while (!stopping_ && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } else if (!routed && path.rfind("/status/", 0) == 0) {
            status = std::stoi(path.substr(8));
            body.clear();
        }
        std::string reply = "HTTP/1.0 " + std::to_string(status) + " X\r\nContent-Length: " +
                            std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        for (std::size_t sent = 0; sent < reply.size();) {
            ssize_t n = ::send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;  // the client hung up
            sent += static_cast<std::size_t>(n);
        }
        --concurrent_;  // before the close: the client starts its next request only after it
        ::close(client);
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> concurrent_{0};
    std::atomic<int> maxConcurrent_{0};
    std::thread thread_;
    std::vector<std::thread> workers_;  // touched by the accepting thread only, then joined
    std::mutex mutex_;
    std::vector<std::string> requests_;
    std::map<std::string, std::pair<int, std::string>> routes_;
};

} // namespace qe::test
