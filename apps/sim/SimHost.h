#pragma once
// The simulator's host application: every call the game makes goes to the transcript as it
// happens; value queries answer what the run set (--tall, `host value`), else -1.

#include <map>
#include <mutex>

#include "Transcript.h"
#include "engine/host/HostChannel.h"

namespace sim {

class SimHost final : public qe::HostChannel {
public:
    explicit SimHost(Transcript& transcript) : transcript_(transcript) {}

    void sendMessage(int code) override;
    int getValue(int id) override;
    void setCurrentLevel(int level) override;
    void onEvent(std::string_view name, std::string_view value) override;
    void sendStatistics(std::string_view name) override;
    void openUrl(std::string_view url) override;

    void setValue(int id, int answer);

private:
    Transcript& transcript_;
    std::mutex mutex_;
    std::map<int, int> values_;
};

}  // namespace sim
