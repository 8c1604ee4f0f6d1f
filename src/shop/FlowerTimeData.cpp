#include "shop/FlowerTimeData.h"

#include <cctype>
#include <cstdint>
#include <limits>

#include "core/KeptInstance.h"
#include "core/LaunchServices.h"
#include "core/LocalClock.h"
#include "core/ProcessState.h"
#include "core/ServerClock.h"
#include "engine/services/Clock.h"
#include "engine/services/NotificationCenter.h"
#include "shop/HttpHelper.h"

namespace {

int ticks = 0;

ServerClockReading reading() {
    return {FlowerTimeData::netTimeIsReady(), FlowerTimeData::getNetTimeAllSecs(), FlowerTimeData::m_year};
}

void installClockSource() { setServerClockSource(reading); }

int loadField(int qe::LocalTime::* field) {
    static const qe::LocalTime atLoad = qe::Clock::now();
    return atLoad.*field;
}

// Leading decimal digits after optional white space and sign; 0 without digits. Out-of-range
// numbers stop at the int limits.
int integerValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::int64_t value = 0;
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<int>::max()} + 1;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > limit)
            value = limit;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max())
        value = std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

std::string_view before(std::string_view text, char separator) {
    return text.substr(0, text.find(separator));
}

std::string after(const std::string& text, char separator) {
    const std::size_t at = text.find(separator);
    return at == std::string::npos ? text : text.substr(at + 1);
}

const bool registered = (installClockSource(), registerProcessReset(FlowerTimeData::resetToLocalTime),
                         registerLaunchService(LaunchService::ServerClock,
                                               [] {
                                                   // Tests may have replaced the source since load.
                                                   installClockSource();
                                                   FlowerTimeData::getInstance();
                                               }),
                         true);

}  // namespace

int FlowerTimeData::m_year = loadField(&qe::LocalTime::year);
int FlowerTimeData::m_month = loadField(&qe::LocalTime::month);
int FlowerTimeData::m_day = loadField(&qe::LocalTime::day);
int FlowerTimeData::m_hour = loadField(&qe::LocalTime::hour);
int FlowerTimeData::m_minute = loadField(&qe::LocalTime::minute);
int FlowerTimeData::m_second = loadField(&qe::LocalTime::second);
int FlowerTimeData::m_time = 0;
bool FlowerTimeData::isReady = false;
FlowerTimeData* FlowerTimeData::m_netTimeData = nullptr;

FlowerTimeData* FlowerTimeData::getInstance() { return KeptInstance<FlowerTimeData, m_netTimeData>::get(); }

void FlowerTimeData::releaseInstance() { KeptInstance<FlowerTimeData, m_netTimeData>::release(); }

FlowerTimeData::~FlowerTimeData() { qe::NotificationCenter::shared().removeAllObservers(this); }

bool FlowerTimeData::init() {
    if (!qe::Layer::init())
        return false;
    m_time = 0;
    qe::NotificationCenter::shared().addObserver(this, kRefreshNotification,
                                                 [this](void* sender) { onNetTimeDataInfoRefresh(sender); });
    HttpHelper::sendSelectNetTimeDataInfoRequest(kPackage);
    return true;
}

void FlowerTimeData::onNetTimeDataInfoRefresh(void*) {
    if (HttpHelper::NetTimeDataInfo.empty())
        return;
    parseTime(HttpHelper::NetTimeDataInfo.front().configValue);
    isReady = true;
    m_time = 0;
}

void FlowerTimeData::parseTime(std::string_view text) {
    working_ = std::string(text);
    m_year = integerValue(before(working_, '-'));
    working_ = after(working_, '-');
    m_month = integerValue(before(working_, '-'));
    working_ = after(working_, '-');
    m_day = integerValue(before(working_, ' '));
    working_ = after(working_, ' ');
    m_hour = integerValue(before(working_, ':'));
    working_ = after(working_, ':');
    m_minute = integerValue(before(working_, ':'));
    m_second = integerValue(after(working_, ':'));
}

void FlowerTimeData::updateIcon(float) {
    ++ticks;
    if (ticks % 60 == 59 && !isReady)
        HttpHelper::sendSelectNetTimeDataInfoRequest(kPackage);
    if (isReady && m_time < std::numeric_limits<int>::max())
        ++m_time;
}

int FlowerTimeData::getNetTimeMonth() {
    if (m_month < 1)
        m_month = 1;
    if (m_month > 12)
        m_month = 12;
    return m_month;
}

int FlowerTimeData::getNetTimeAllSecs() {
    int lengths[12];
    getAgitadoDay(m_year, lengths);
    std::int64_t days = m_day;
    for (int m = 1; m < getNetTimeMonth(); ++m)
        days += lengths[m - 1];
    // Fields of a malformed reply may be anything: the sum is taken wide and kept in range.
    const std::int64_t secs = days * 86400 + std::int64_t{m_hour} * 3600 + std::int64_t{m_minute} * 60 +
                              m_second + m_time;
    if (secs > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (secs < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(secs);
}

void FlowerTimeData::resetToLocalTime() {
    const qe::LocalTime now = qe::Clock::now();
    m_year = now.year;
    m_month = now.month;
    m_day = now.day;
    m_hour = now.hour;
    m_minute = now.minute;
    m_second = now.second;
    m_time = 0;
    isReady = false;
    ticks = 0;
}

int FlowerTimeData::tickCount() { return ticks; }
