#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/CallLog.h"
#include "engine/host/HostChannel.h"

namespace qe {

// Records every host call in order, for tests and the simulator. Value queries answer what was
// set with setValue, else -1 (the answer of a host that lacks the call).
//
// Lines:  message 21 | value 1 -> -1 | level 5 | event "game_start" "1" |
//         statistics "coins_store_dialog_open" | url "https://..."
// (strings quoted, with \" \\ and \xNN escapes).
class RecordingHostChannel final : public HostChannel {
public:
    struct Call {
        enum class Kind { Message, Value, Level, Event, Statistics, Url };
        Kind kind;
        int number = 0;    // message code, value id or level
        int answer = 0;    // value queries
        std::string text;  // event name, statistics name or URL
        std::string value; // event value
        bool operator==(const Call&) const = default;
    };

    void sendMessage(int code) override;
    int getValue(int id) override;
    void setCurrentLevel(int level) override;
    void onEvent(std::string_view name, std::string_view value) override;
    void sendStatistics(std::string_view name) override;
    void openUrl(std::string_view url) override;

    void setValue(int id, int answer);
    void clearValues();

    // Sees every call as it is recorded (outside the recorder's lock); empty removes it.
    using Observer = CallLog<Call>::Observer;
    void setObserver(Observer observer) { log_.setObserver(std::move(observer)); }

    std::vector<Call> calls() const;
    std::vector<std::string> lines() const;
    // Lines from index `from` on (for transcripts that print as they go).
    std::vector<std::string> linesFrom(std::size_t from) const;
    std::size_t size() const;
    void clear();

    // Message codes in order (a common check).
    std::vector<int> messages() const;

    static std::string describe(const Call& call);

private:
    void record(Call call) { log_.record(std::move(call)); }

    CallLog<Call> log_;
    mutable std::mutex mutex_;  // the answers
    std::map<int, int> values_;
};

} // namespace qe
