#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qe {

struct HttpResponse {
    std::string tag;
    std::string url;         // as requested, after the base URL was applied
    bool succeeded = false;  // the transfer completed with a 2xx status
    long status = 0;         // the HTTP status, 0 when no reply arrived
    std::string body;
    // Why it failed, empty on success: "no server", "unsupported URL", "timeout", "refused",
    // "too large", "status N", or the transfer library's own message.
    std::string error;
};

// Limits of one request.
struct RequestLimits {
    std::size_t maxBodyBytes = 0;    // a longer reply fails ("too large"); 0: the client's limit
    std::size_t maxActiveOfTag = 0;  // at most this many requests of the same tag transfer at once;
                                     // later ones wait, in order (0: no limit)
};

// Asynchronous HTTP GET on libcurl's multi interface. Transfers advance only in pump(), which
// also delivers finished replies, so callbacks always run on the thread that pumps (the main
// thread: the shared client pumps from the director's frame hook).
//
// A path ("/list.php?id=1") is appended to the server base URL; full http:// or https:// URLs
// are taken as they are; any other scheme fails. With no base URL set, every request fails
// without touching the network: the failure arrives at the next pump, and nothing is logged.
class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    using Milliseconds = std::chrono::milliseconds;

    // The process-wide client, pumped at the start of every director frame.
    static HttpClient& shared();

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // "" clears it; a base that is not an http(s) URL is refused (logged) and clears it too.
    void setBaseUrl(std::string_view base);
    std::string baseUrl() const;
    // Sets the base URL from QUILLORA_SERVER, else the first line of server.txt in the
    // profile folder, else none. Returns the base in force.
    std::string configureFromEnvironment(const std::string& profileDir);
    static std::string serverSetting(const std::string& profileDir);

    void setTimeouts(Milliseconds connect, Milliseconds total);
    // Replies longer than this fail (32 MiB by default).
    void setMaxBodyBytes(std::size_t bytes);

    // Queues a GET; the callback runs once, from a later pump(), on success or failure.
    void get(std::string_view urlOrPath, std::string tag, Callback callback, RequestLimits limits = {});

    // Advances transfers without blocking and delivers every finished reply.
    void pump();
    // Requests not yet delivered (waiting ones included).
    std::size_t pendingCount() const;
    // Drops every request without calling back, also the replies a pump in progress has
    // not delivered yet.
    void cancelAll();

    // The URL a request would go to, or "" when it would fail at once.
    std::string resolve(std::string_view urlOrPath) const;

    // Sees every reply, failures included, just before its callback runs (the simulator's
    // transcript). An empty function removes it.
    void setReplyObserver(Callback observer);

    // Repeatable delivery for runs on virtual time: every reply (or failure) is delivered
    // exactly `seconds` of game time after its request, in the order of the requests; a pump
    // that reaches that moment before the transfer ended waits for it in wall time, up to the
    // request's own timeout ("timeout"). Nothing: replies arrive as their transfers end.
    void setFixedDelivery(std::optional<double> seconds);

private:
    struct Request;

    void fail(std::unique_ptr<Request> request, std::string why);
    // With the mutex held.
    void start(std::unique_ptr<Request> request);
    bool mustWait(const Request& request) const;
    void startWaiting();
    // With the mutex held: the transfers that ended, as replies or failures.
    void collectFinished(std::vector<std::unique_ptr<Request>>& done);
    // With the mutex held: moves the requests due by now into `due`, waiting for transfers.
    void takeDue(double now, std::vector<std::unique_ptr<Request>>& due);
    void deliver(std::vector<std::unique_ptr<Request>>& done);

    mutable std::mutex mutex_;
    void* multi_ = nullptr;
    std::string base_;
    Milliseconds connectTimeout_{10000};
    Milliseconds totalTimeout_{30000};
    std::size_t maxBody_ = 32u << 20;
    std::vector<std::unique_ptr<Request>> active_;
    std::deque<std::unique_ptr<Request>> waiting_;  // over their tag's limit
    Callback observer_;
    std::deque<std::unique_ptr<Request>> failed_;
    std::optional<double> fixedDelivery_;
    std::vector<std::unique_ptr<Request>> held_;  // finished, held until their moment
    std::uint64_t sequence_ = 0;
    std::uint64_t cancels_ = 0;  // cancelAll() calls, so a pump in progress sees one
};

} // namespace qe
