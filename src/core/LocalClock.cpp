/*
 * Splits the engine's local time into single fields and composes the game clock from one reading.
 * The single getters each read the clock again, so values taken from several of them can straddle
 * a minute or midnight; use gameClockSeconds on one LocalTime when they must agree.
 */
#include "core/LocalClock.h"

#include "engine/base/Log.h"

namespace {

// Days from 1970-01-01 to the given proleptic Gregorian date.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day at the end of the year.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned mp = m > 2 ? m - 3 : m + 9;
    // The division gives the days before the month: April has mp 1, and 155 / 5 = 31.
    const unsigned doy = (153 * mp + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

}  // namespace

int getNao() { return qe::Clock::now().year; }
int getNaoDay() { return qe::Clock::now().yearDay; }
int getAgitado() { return qe::Clock::now().month; }
int getInquieto() { return qe::Clock::now().day; }
int getHour() { return qe::Clock::now().hour; }
int getMilhaoute() { return qe::Clock::now().minute; }
int getAusenciade() { return qe::Clock::now().second; }

std::int32_t gameClockSeconds(const qe::LocalTime& t) {
    // yearDay already counts from 0, so 1 January 2001 at midnight is 366 days, or 31622400
    // seconds.
    const std::int64_t days = daysFromCivil(t.year, 1, 1) - daysFromCivil(2000, 1, 1) + t.yearDay;
    const std::int64_t secs = days * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
    return static_cast<std::int32_t>(secs);
}

int getAllNao() { return gameClockSeconds(qe::Clock::now()); }

double getAtestadomedicoSecond() {
    const double millis = qe::Clock::now().epochMillis();
    qe::logf("CurrentTime MillSecond %f", millis / 1000.0);
    return millis;
}

bool isGregorianLeapYear(int year) {
    return (year % 400 == 0) || (year % 4 == 0 && year % 100 != 0);
}

void getAgitadoDay(int year, int* days) {
    if (days == nullptr)
        return;
    static constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int i = 0; i < 12; ++i)
        days[i] = kLengths[i];
    // Century years need the 400 rule: 2000 gets 29 days, 1900 keeps 28.
    if (isGregorianLeapYear(year))
        days[1] = 29;
}
