/*
 * Keeps a base time in static fields and a separate count of seconds since that base, and adds the
 * two when asked. The launch service makes the instance, which subscribes and requests the time;
 * HttpHelper stores the reply and posts the notification, whereupon the reply is parsed into the
 * base and the count restarts at 0. From then on the clock moves only through updateIcon, so it
 * stands still while nothing ticks it.
 */
#include "shop/FlowerTimeData.h"

#include <cctype>
#include <cstdint>
#include <limits>

#include "core/KeptInstance.h"
#include "core/LaunchServices.h"
#include "core/LocalClock.h"
#include "core/ProcessState.h"
#include "core/ServerClock.h"
#include "engine/base/Log.h"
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
    // One reading shared by all six fields; separate readings could straddle a second or midnight
    // and mix two times.
    static const qe::LocalTime atLoad = qe::Clock::now();
    return atLoad.*field;
}

// Reads 1 to maxDigits decimal digits at `at` into `value`, within [low, high].
bool field(std::string_view text, std::size_t& at, std::size_t maxDigits, int low, int high, int& value) {
    std::size_t digits = 0;
    value = 0;
    // The digit limit keeps the value from overflowing and leaves `at` behind the last digit
    // taken: of "12024" a four-digit year takes 1202, and the separator check then fails on the 4.
    while (at < text.size() && digits < maxDigits && std::isdigit(static_cast<unsigned char>(text[at]))) {
        value = value * 10 + (text[at++] - '0');
        ++digits;
    }
    return digits > 0 && value >= low && value <= high;
}

bool separator(std::string_view text, std::size_t& at, char c) {
    if (at >= text.size() || text[at] != c)
        return false;
    ++at;
    return true;
}

bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The comma expression runs these registrations while the library loads; the value itself carries
// nothing.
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
    // Subscribed before the request goes out, so that no reply can arrive unheard. The observer
    // holds a bare this, which is why the destructor has to remove it.
    qe::NotificationCenter::shared().addObserver(this, kRefreshNotification,
                                                 [this](void* sender) { onNetTimeDataInfoRefresh(sender); });
    HttpHelper::sendSelectNetTimeDataInfoRequest(kPackage);
    return true;
}

void FlowerTimeData::onNetTimeDataInfoRefresh(void*) {
    if (HttpHelper::NetTimeDataInfo.empty())
        return;
    // An error page or any other text is no time: the clock stays as it is (not ready until a
    // time arrives; its tick asks again).
    if (!parseTime(HttpHelper::NetTimeDataInfo.front().configValue)) {
        qe::log("server clock: the reply holds no valid time");
        return;
    }
    isReady = true;
    // The count belongs to the old base and would otherwise be added on top of the new time.
    // parseTime leaves this step to its caller.
    m_time = 0;
}

bool FlowerTimeData::parseTime(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && isBlank(text[at]))
        ++at;
    int year, month, day, hour, minute, second;
    // The tests run left to right and stop at the first failure, so the month is known to be 1 to
    // 12 before it serves as an index below. Single digits pass, as in "2024-3-5 7:05:09"; two
    // spaces before the hour do not.
    if (!field(text, at, 4, 1, 9999, year) || !separator(text, at, '-') || !field(text, at, 2, 1, 12, month) ||
        !separator(text, at, '-') || !field(text, at, 2, 1, 31, day) || !separator(text, at, ' ') ||
        !field(text, at, 2, 0, 23, hour) || !separator(text, at, ':') || !field(text, at, 2, 0, 59, minute) ||
        !separator(text, at, ':') || !field(text, at, 2, 0, 59, second))
        return false;
    while (at < text.size() && isBlank(text[at]))
        ++at;
    int lengths[12];
    getAgitadoDay(year, lengths);
    // Leftover text and days such as 31 April are refused here, before a field is written, so a
    // failed parse cannot leave a mix of two times.
    if (at != text.size() || day > lengths[month - 1])
        return false;
    m_year = year;
    m_month = month;
    m_day = day;
    m_hour = hour;
    m_minute = minute;
    m_second = second;
    return true;
}

void FlowerTimeData::updateIcon(float) {
    ++ticks;
    // Asks again on ticks 59, 119, 179 and so on until the clock is ready.
    if (ticks % 60 == 59 && !isReady)
        HttpHelper::sendSelectNetTimeDataInfoRequest(kPackage);
    // Not counted before the clock is ready, so until then the time stays at the load time. The
    // count stops at the largest int instead of overflowing.
    if (isReady && m_time < std::numeric_limits<int>::max())
        ++m_time;
}

// Writes the clamped month back to m_month, which keeps the loop in getNetTimeAllSecs inside its
// 12 month lengths.
int FlowerTimeData::getNetTimeMonth() {
    if (m_month < 1)
        m_month = 1;
    if (m_month > 12)
        m_month = 12;
    return m_month;
}

// Seconds within the year, with days counted from 1: 1 January 00:00:00 gives 86400, and 1 March
// 2023 00:00:00 gives (1 + 31 + 28) x 86400 = 5184000. The ticks in m_time are added only here and
// not carried into the fields, so getNetTimeDay, getNetTimeHour and the like keep returning the
// base time.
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

// Leaves the instance and its subscription alone, so a valid reply that arrives afterwards makes
// the clock ready again.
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
