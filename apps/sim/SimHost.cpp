#include "SimHost.h"

#include <string>

namespace sim {

void SimHost::sendMessage(int code) { transcript_.event("host.message " + std::to_string(code)); }

int SimHost::getValue(int id) {
    int answer = -1;
    {
        std::lock_guard lock(mutex_);
        if (auto it = values_.find(id); it != values_.end()) answer = it->second;
    }
    transcript_.event("host.value " + std::to_string(id) + " -> " + std::to_string(answer));
    return answer;
}

void SimHost::setCurrentLevel(int level) { transcript_.event("host.level " + std::to_string(level)); }

void SimHost::onEvent(std::string_view name, std::string_view value) {
    transcript_.event("host.event " + std::string(name) + " " + std::string(value));
}

void SimHost::sendStatistics(std::string_view name) { transcript_.event("host.stats " + std::string(name)); }

void SimHost::openUrl(std::string_view url) { transcript_.event("host.url " + std::string(url)); }

void SimHost::setValue(int id, int answer) {
    std::lock_guard lock(mutex_);
    values_[id] = answer;
}

}  // namespace sim
