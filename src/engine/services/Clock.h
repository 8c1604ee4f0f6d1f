#pragma once

#include <cstdint>
#include <memory>

namespace qe {

// Calendar fields of one reading, in local time (the process's time zone and daylight saving).
struct LocalTime {
    int year = 1970;      // four digits
    int yearDay = 0;      // 0 for 1 January
    int month = 1;        // 1..12
    int day = 1;          // 1..31
    int hour = 0;         // 0..23
    int minute = 0;       // 0..59
    int second = 0;       // 0..60 (60 in a leap second)
    std::int64_t epochMicros = 0;

    double epochMillis() const { return static_cast<double>(epochMicros) / 1000.0; }
    std::int64_t epochSeconds() const;  // rounded down, also before 1970
};

// Where the clock takes its readings from: microseconds since the epoch.
class ClockSource {
public:
    virtual ~ClockSource() = default;
    virtual std::int64_t nowMicros() const = 0;
};

class SystemClockSource final : public ClockSource {
public:
    std::int64_t nowMicros() const override;
};

// A clock for tests: stands still until set or advanced.
class ManualClockSource final : public ClockSource {
public:
    explicit ManualClockSource(std::int64_t epochMicros = 0) : micros_(epochMicros) {}
    std::int64_t nowMicros() const override { return micros_; }
    void setMicros(std::int64_t epochMicros) { micros_ = epochMicros; }
    void setSeconds(std::int64_t epochSeconds) { micros_ = epochSeconds * 1000000; }
    // Sets the reading to a local date and time (month 1..12); false if it does not exist.
    bool setLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    void advanceSeconds(double seconds) { micros_ += static_cast<std::int64_t>(seconds * 1e6); }

private:
    std::int64_t micros_;
};

// The clock service. Every call to now() makes one reading of the current source, so all the
// fields of one LocalTime agree with each other.
class Clock {
public:
    static LocalTime now();
    static std::int64_t nowMicros();
    // Installs a source; nullptr restores the system clock.
    static void setSource(std::shared_ptr<ClockSource> source);
    static std::shared_ptr<ClockSource> source();
};

// Local calendar fields of an instant.
LocalTime localTimeAt(std::int64_t epochMicros);

} // namespace qe
