/*
 * Runs HTTP GETs on one libcurl multi handle and hands the replies to callbacks. A request moves
 * as a unique_ptr between lists guarded by mutex_: get() puts it in waiting_, active_ or failed_,
 * collectFinished() takes it out once it ended, and under fixed delivery held_ keeps it until its
 * game time. pump() drives this under the lock, then deliver() calls out without it. start(),
 * startWaiting(), mustWait(), collectFinished() and takeDue() need the mutex held; fail(),
 * resolve() and baseUrl() lock it themselves and would deadlock if called with it held.
 */
#include "engine/services/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/services/Files.h"

namespace qe {
namespace {

// The initialiser of a function-local static runs once even when several threads arrive together,
// so every client can call this before each transfer.
void globalInit() {
    static const bool done = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)done;
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

bool isHttpUrl(std::string_view url) {
    return startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
}

std::string trimmed(std::string_view s) {
    const char* ws = " \t\r\n";
    auto b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    auto e = s.find_last_not_of(ws);
    return std::string(s.substr(b, e - b + 1));
}

CURLM* asMulti(void* p) { return static_cast<CURLM*>(p); }

} // namespace

// One GET from queueing to delivery. libcurl keeps raw pointers to this object (body target, error
// buffer, private data), so it must stay at its heap address while the transfer runs; moving the
// unique_ptr between lists does not disturb that.
struct HttpClient::Request {
    HttpResponse response;
    Callback callback;
    CURL* easy = nullptr;
    std::size_t maxBody = 0;
    std::size_t maxActiveOfTag = 0;
    long connectMs = 0;
    long totalMs = 0;
    std::uint64_t sequence = 0;
    double dueAt = 0.0;  // game time of delivery (fixed delivery)
    std::chrono::steady_clock::time_point startedAt;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // A request that never started has no handle. One that did must be out of the multi handle
    // before it is destroyed.
    ~Request() {
        if (easy) curl_easy_cleanup(easy);
    }

    // Returning fewer bytes than offered makes libcurl end the transfer with a write error;
    // tooLarge lets failureReason() name the real cause. With maxBody 100 and 90 bytes stored, a
    // chunk of 10 still fits and one of 11 aborts.
    static std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
        auto* self = static_cast<Request*>(user);
        std::size_t bytes = size * count;
        if (self->response.body.size() + bytes > self->maxBody) {
            self->tooLarge = true;
            return 0;  // aborts the transfer
        }
        self->response.body.append(data, bytes);
        return bytes;
    }
};

HttpClient& HttpClient::shared() {
    static HttpClient* client = [] {
        auto* c = new HttpClient();  // lives for the process; replies may arrive until exit
        Director::instance().addFrameHook([c](double) { c->pump(); });
        return c;
    }();
    return *client;
}

// The transfer library is set up at the first request, not at start-up: most launches send
// nothing before the first scene.
HttpClient::HttpClient() = default;

// The order matters: the easy handles must leave the multi handle and be freed before the multi
// handle is cleaned up.
HttpClient::~HttpClient() {
    cancelAll();
    if (multi_) curl_multi_cleanup(asMulti(multi_));
}

void HttpClient::setBaseUrl(std::string_view base) {
    std::string value = trimmed(base);
    if (!value.empty() && !isHttpUrl(value)) {
        logf("http: ignoring server setting that is not an http or https URL");
        value.clear();
    }
    while (!value.empty() && value.back() == '/') value.pop_back();
    std::lock_guard lock(mutex_);
    base_ = std::move(value);
}

std::string HttpClient::baseUrl() const {
    std::lock_guard lock(mutex_);
    return base_;
}

std::string HttpClient::serverSetting(const std::string& profileDir) {
    if (const char* env = std::getenv("QUILLORA_SERVER"); env && *env) return trimmed(env);
    if (profileDir.empty()) return {};
    std::string path = profileDir;
    if (path.back() != '/') path += '/';
    auto text = Files::readWholeFile(path + "server.txt");
    if (!text) return {};
    // Without a newline find() gives npos and substr() takes the whole text; trimming also drops
    // the '\r' of a CRLF line end.
    return trimmed(std::string_view(*text).substr(0, text->find('\n')));
}

std::string HttpClient::configureFromEnvironment(const std::string& profileDir) {
    setBaseUrl(serverSetting(profileDir));
    return baseUrl();
}

// Affects later get() calls only: each request copies both values when it is queued, even if it
// then has to wait.
void HttpClient::setTimeouts(Milliseconds connect, Milliseconds total) {
    std::lock_guard lock(mutex_);
    connectTimeout_ = connect;
    totalTimeout_ = total;
}

void HttpClient::setMaxBodyBytes(std::size_t bytes) {
    std::lock_guard lock(mutex_);
    maxBody_ = bytes;
}

std::string HttpClient::resolve(std::string_view urlOrPath) const {
    std::string base = baseUrl();
    if (base.empty()) return {};
    if (isHttpUrl(urlOrPath)) return std::string(urlOrPath);
    if (urlOrPath.find("://") != std::string_view::npos) return {};
    std::string url = base;
    if (urlOrPath.empty() || urlOrPath.front() != '/') url += '/';
    url.append(urlOrPath);
    return url;
}

// Parks the request for the next pump instead of calling back here, so a caller of get() is not
// called back before get() returns.
void HttpClient::fail(std::unique_ptr<Request> request, std::string why) {
    request->response.error = std::move(why);
    std::lock_guard lock(mutex_);
    failed_.push_back(std::move(request));
}

void HttpClient::get(std::string_view urlOrPath, std::string tag, Callback callback, RequestLimits limits) {
    auto request = std::make_unique<Request>();
    request->response.tag = std::move(tag);
    request->callback = std::move(callback);
    request->maxActiveOfTag = limits.maxActiveOfTag;
    {
        std::lock_guard lock(mutex_);
        request->maxBody = limits.maxBodyBytes ? limits.maxBodyBytes : maxBody_;
        request->connectMs = static_cast<long>(connectTimeout_.count());
        request->totalMs = static_cast<long>(totalTimeout_.count());
    }
    {
        std::lock_guard lock(mutex_);
        request->sequence = ++sequence_;
        // Set before the URL is checked, so a request that fails at once is still held until its
        // moment: at game time 5.0 with a delay of 0.2 it is due at 5.2.
        if (fixedDelivery_) request->dueAt = Director::instance().gameTime() + *fixedDelivery_;
    }
    std::string url = resolve(urlOrPath);
    request->response.url = url.empty() ? std::string(urlOrPath) : url;
    if (url.empty()) {
        fail(std::move(request), baseUrl().empty() ? "no server" : "unsupported URL");
        return;
    }
    // The count in mustWait() and the start share one lock, so no other request can take the tag's
    // last slot in between.
    std::lock_guard lock(mutex_);
    if (mustWait(*request)) waiting_.push_back(std::move(request));
    else start(std::move(request));
}

// Counts running transfers only, against the limit of the request that asks. With a limit of 2, a
// request waits while two of its tag are active and may start when one is left.
bool HttpClient::mustWait(const Request& request) const {
    if (request.maxActiveOfTag == 0) return false;
    std::size_t active = 0;
    for (const auto& r : active_)
        if (r->response.tag == request.response.tag) ++active;
    return active >= request.maxActiveOfTag;
}

// Goes from the front, so requests of one tag with the same limit start in order, while a full tag
// does not hold up other tags behind it. start() adds to active_, so the next mustWait() already
// counts it.
void HttpClient::startWaiting() {
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (mustWait(**it)) {
            ++it;
            continue;
        }
        std::unique_ptr<Request> request = std::move(*it);
        it = waiting_.erase(it);
        start(std::move(request));
    }
}

// Takes ownership and leaves the request in active_, or in failed_ with a reason when libcurl
// cannot set it up.
void HttpClient::start(std::unique_ptr<Request> request) {
    globalInit();
    CURL* easy = curl_easy_init();
    if (!easy) {
        request->response.error = "cannot create transfer";
        failed_.push_back(std::move(request));
        return;
    }
    request->easy = easy;
    request->startedAt = std::chrono::steady_clock::now();
    curl_easy_setopt(easy, CURLOPT_URL, request->response.url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // Both the first URL and any redirect target are held to http and https; a fourth redirect
    // fails the transfer.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Quillora");
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, request->connectMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, request->totalMs);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Request::onData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
    // Made at the first start. Requests reach active_ only past this check, which is why code that
    // finds active_ non-empty can use multi_ without testing it.
    if (!multi_) multi_ = curl_multi_init();
    if (!multi_ || curl_multi_add_handle(asMulti(multi_), easy) != CURLM_OK) {
        request->response.error = "cannot start transfer";
        failed_.push_back(std::move(request));
        return;
    }
    active_.push_back(std::move(request));
}

namespace {

// The size limit is tested first because such a transfer ends with a generic write error. The
// buffer is empty when libcurl wrote no detail; its standard text for the code is used then.
std::string failureReason(CURLcode result, bool tooLarge, const char* errorBuffer) {
    if (tooLarge) return "too large";
    switch (result) {
    case CURLE_OPERATION_TIMEDOUT: return "timeout";
    case CURLE_COULDNT_CONNECT: return "refused";
    default: return errorBuffer[0] ? errorBuffer : curl_easy_strerror(result);
    }
}

}  // namespace

void HttpClient::collectFinished(std::vector<std::unique_ptr<Request>>& done) {
    while (!failed_.empty()) {
        done.push_back(std::move(failed_.front()));
        failed_.pop_front();
    }
    if (active_.empty()) return;
    int running = 0;
    curl_multi_perform(asMulti(multi_), &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(asMulti(multi_), &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // Both fields are read before the handle is removed, since removal invalidates msg.
        CURL* easy = msg->easy_handle;
        CURLcode result = msg->data.result;
        curl_multi_remove_handle(asMulti(multi_), easy);
        auto it = std::find_if(active_.begin(), active_.end(), [easy](const auto& r) { return r->easy == easy; });
        if (it == active_.end()) continue;
        std::unique_ptr<Request> request = std::move(*it);
        active_.erase(it);
        HttpResponse& r = request->response;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.status);
        // A broken transfer loses its partial body. A reply outside 200 to 299 is a completed
        // transfer for libcurl, so it gets an error but keeps its body for the callback.
        if (result != CURLE_OK) {
            r.error = failureReason(result, request->tooLarge, request->errorBuffer);
            r.body.clear();
        } else if (r.status < 200 || r.status > 299) {
            r.error = "status " + std::to_string(r.status);
        } else {
            r.succeeded = true;
        }
        done.push_back(std::move(request));
    }
    // Runs after the finished requests left active_, so their slots are free for waiting ones.
    startWaiting();
}

void HttpClient::takeDue(double now, std::vector<std::unique_ptr<Request>>& due) {
    // The small tolerance absorbs rounding in sums of game time: 0.1 + 0.2 comes out just above
    // 0.3 but is due at 0.3.
    auto isDue = [now](const std::unique_ptr<Request>& r) { return r->dueAt <= now + 1e-9; };
    // A due request still waiting for its tag's turn starts now: its moment has come.
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (!isDue(*it)) {
            ++it;
            continue;
        }
        std::unique_ptr<Request> request = std::move(*it);
        it = waiting_.erase(it);
        start(std::move(request));
    }
    // Wait, in wall time, for the due transfers still running.
    for (;;) {
        std::vector<std::unique_ptr<Request>> finished;
        collectFinished(finished);
        // Everything finished goes through held_, due or not; the sort and split below decide what
        // leaves.
        for (auto& r : finished) held_.push_back(std::move(r));
        const bool pending = std::any_of(active_.begin(), active_.end(), isDue);
        if (!pending) break;
        const auto wallNow = std::chrono::steady_clock::now();
        for (auto it = active_.begin(); it != active_.end();) {
            Request& r = **it;
            // Ends the wait for a due transfer once its total timeout has passed since start(), so
            // the loop cannot run on without limit.
            if (isDue(*it) && wallNow - r.startedAt >= std::chrono::milliseconds(r.totalMs)) {
                curl_multi_remove_handle(asMulti(multi_), r.easy);
                r.response.error = "timeout";
                r.response.body.clear();
                held_.push_back(std::move(*it));
                it = active_.erase(it);
            } else {
                ++it;
            }
        }
        // Sleeps until a socket is ready or 20 ms pass instead of spinning. The mutex stays held,
        // so get() on another thread blocks meanwhile.
        if (std::any_of(active_.begin(), active_.end(), isDue))
            curl_multi_poll(asMulti(multi_), nullptr, 0, 20, nullptr);
    }
    // Requests due at the same moment go out in the order they were made, whichever transfer ended
    // first. The stable partition keeps that order, and the moved-from front is then erased.
    std::stable_sort(held_.begin(), held_.end(), [](const auto& a, const auto& b) {
        return a->dueAt != b->dueAt ? a->dueAt < b->dueAt : a->sequence < b->sequence;
    });
    auto split = std::stable_partition(held_.begin(), held_.end(), isDue);
    for (auto it = held_.begin(); it != split; ++it) due.push_back(std::move(*it));
    held_.erase(held_.begin(), split);
}

void HttpClient::pump() {
    std::vector<std::unique_ptr<Request>> done;
    {
        std::lock_guard lock(mutex_);
        if (fixedDelivery_) {
            takeDue(Director::instance().gameTime(), done);
        } else {
            collectFinished(done);
        }
    }
    deliver(done);
}

void HttpClient::deliver(std::vector<std::unique_ptr<Request>>& done) {
    // Callbacks run unlocked: they may queue new requests.
    Callback observer;
    std::uint64_t cancels;
    {
        std::lock_guard lock(mutex_);
        // A copy, so a callback may replace the observer; the new one takes effect with the next
        // pump.
        observer = observer_;
        cancels = cancels_;
    }
    auto cancelled = [&] {
        std::lock_guard lock(mutex_);
        return cancels_ != cancels;
    };
    for (auto& request : done) {
        // A callback that cancels everything also drops the replies of this pump not yet given.
        if (cancelled()) break;
        if (observer) observer(request->response);
        // Asked again because the observer itself may have called cancelAll().
        if (request->callback && !cancelled()) request->callback(request->response);
    }
}

// Applies to later requests. One queued while no delay was set has a due time of 0, so at any game
// time from 0 on the next pump waits for it.
void HttpClient::setFixedDelivery(std::optional<double> seconds) {
    std::lock_guard lock(mutex_);
    fixedDelivery_ = seconds;
}

void HttpClient::setReplyObserver(Callback observer) {
    std::lock_guard lock(mutex_);
    observer_ = std::move(observer);
}

std::size_t HttpClient::pendingCount() const {
    std::lock_guard lock(mutex_);
    return active_.size() + waiting_.size() + failed_.size() + held_.size();
}

// Raising the counter stops a deliver() in progress, whose requests are no longer in these lists.
// Handles leave the multi handle before clear() destroys their requests.
void HttpClient::cancelAll() {
    std::lock_guard lock(mutex_);
    ++cancels_;
    for (auto& request : active_) curl_multi_remove_handle(asMulti(multi_), request->easy);
    active_.clear();
    waiting_.clear();
    failed_.clear();
    held_.clear();
}

} // namespace qe
