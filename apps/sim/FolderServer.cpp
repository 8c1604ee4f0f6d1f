/*
 * Serves files over a loopback socket from a thread of its own. The constructor opens the listener
 * and starts the thread, which accepts a client, reads its request, maps the path to a file and
 * sends the reply before accepting the next. The main thread shares only the clock and the stop
 * flag with it while it runs, and both are atomic.
 */
#include "FolderServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "engine/services/Clock.h"
#include "engine/services/Files.h"

namespace sim {
namespace {

std::string clockText(std::int64_t micros) {
    const qe::LocalTime t = qe::localTimeAt(micros);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

}  // namespace

FolderServer::FolderServer(std::string folder) : folder_(std::move(folder)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) return;
    int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // Zeroed, so the port is 0 and the system picks a free one; getsockname then reads back which.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(listener_);
        // Makes ok() false and keeps the destructor from closing the socket twice.
        listener_ = -1;
        return;
    }
    port_ = ntohs(addr.sin_port);
    // Started last, because the thread reads listener_ as soon as it runs.
    thread_ = std::thread([this] { acceptLoop(); });
}

FolderServer::~FolderServer() {
    // Set before the shutdown, so the loop sees it when it next tests its condition. The join then
    // waits out a reply in progress, since the thread uses this object's members.
    stopping_ = true;
    if (listener_ >= 0) {
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
    }
    if (thread_.joinable()) thread_.join();
}

std::string FolderServer::base() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::string FolderServer::fileFor(const std::string& folder, const std::string& target) {
    std::string path = target.substr(0, target.find('?'));
    if (path.empty() || path.front() != '/') return {};
    namespace fs = std::filesystem;
    const fs::path root = fs::weakly_canonical(fs::path(folder));
    // relative_path() drops the leading slash; joined as an absolute path, it would replace the
    // root. Canonical form resolves ".." and links, and a missing file is still allowed.
    const fs::path file = fs::weakly_canonical(root / fs::path(path).relative_path());
    // Compares whole path components, so with root /srv/a the file /srv/ab/x is outside. "/../x"
    // becomes /srv/x, which leaves the root unmatched and gives "".
    const auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    if (rootEnd != root.end() || file == root) return {};
    return file.string();
}

std::string FolderServer::reply(const std::string& target, int& status) const {
    const std::string file = fileFor(folder_, target);
    if (file.empty()) {
        status = 403;
        return {};
    }
    std::error_code ec;
    std::optional<std::string> body =
        std::filesystem::is_regular_file(file, ec) ? qe::Files::readWholeFile(file) : std::nullopt;
    if (!body) {
        status = 404;
        return {};
    }
    status = 200;
    const std::string now = clockText(now_.load());
    // The search resumes behind the inserted time; 5 is the length of "{now}".
    for (std::size_t at = body->find("{now}"); at != std::string::npos; at = body->find("{now}", at + now.size()))
        body->replace(at, 5, now);
    return *body;
}

void FolderServer::acceptLoop() {
    while (!stopping_) {
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        // One request at a time: the game's requests are few and small.
        answer(client);
    }
}

void FolderServer::answer(int client) {
    std::string request;
    char buf[2048];
    // Reads up to the blank line that ends the headers, or until the size limit stops a request
    // that has none.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        const ssize_t n = ::recv(client, buf, sizeof buf, 0);
        if (n <= 0) break;
        request.append(buf, static_cast<std::size_t>(n));
    }
    const std::string line = request.substr(0, request.find("\r\n"));
    int status = 400;
    std::string body;
    // For "GET /a HTTP/1.0" the last space is at 6, so the target is the 2 characters from 4. With
    // no second space the status stays 400.
    if (line.rfind("GET ", 0) == 0 && line.rfind(' ') > 4) body = reply(line.substr(4, line.rfind(' ') - 4), status);
    const std::string head = "HTTP/1.0 " + std::to_string(status) + (status == 200 ? " OK" : " Error") +
                             "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
    const std::string all = head + body;
    // send may take only part of the data. MSG_NOSIGNAL turns a closed connection into an error
    // return instead of a signal.
    for (std::size_t sent = 0; sent < all.size();) {
        const ssize_t n = ::send(client, all.data() + sent, all.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    ::close(client);
}

}  // namespace sim
