#pragma once
// The shared HTTP client with no server for one test: what a previous test left pending is
// dropped and requests fail at the next pump; the test's end drops its own and puts the
// server back.

#include <string>

#include "engine/services/HttpClient.h"

namespace core_test {

class HttpOff {
public:
    void begin() {
        http().cancelAll();
        saved_ = http().baseUrl();
        http().setBaseUrl("");
    }
    void end() {
        http().cancelAll();
        http().setBaseUrl(saved_);
    }

private:
    static qe::HttpClient& http() { return qe::HttpClient::shared(); }
    std::string saved_;
};

}  // namespace core_test
