#pragma once
// The server clock: the time of the server's last game configuration, advanced by a local
// count of one-second ticks. Until a reply with a valid time has arrived it holds the local
// time of library load and is not ready, and its tick asks again every 60 seconds. Never added
// to a scene.

#include <string>
#include <string_view>

#include "engine/node/Layer.h"

class FlowerTimeData : public qe::Layer {
public:
    static int m_year;
    static int m_month;
    static int m_day;
    static int m_hour;
    static int m_minute;
    static int m_second;
    static int m_time;
    static bool isReady;
    static FlowerTimeData* m_netTimeData;

    static constexpr int kPackage = 62;
    static constexpr const char* kRefreshNotification = "NetTimeDataInfoRefresh";

    // Made on the first call and kept for the process.
    static FlowerTimeData* getInstance();
    // Drops the process's instance (a new engine session starts from nothing).
    static void releaseInstance();
    bool init() override;
    ~FlowerTimeData() override;
    void onNetTimeDataInfoRefresh(void* sender);
    // The one-second tick of the home and level scenes.
    void updateIcon(float dt);

    static bool netTimeIsReady() { return isReady; }
    static int getNetTimeAllSecs();
    static int getNetTimeMonth();
    static int getNetTimeDay() { return m_day; }
    static int getNetTimeHour() { return m_hour; }
    static int getNetTimeMinute() { return m_minute; }
    static int getNetTimeSecond() { return m_second; }

    // Takes "year-month-day hour:minute:second" (white space around it allowed) into the six
    // fields when every field is a decimal number in range (the day within its month); false,
    // with the fields unchanged, for any other text.
    static bool parseTime(std::string_view text);
    // Back to the state of library load (local time now, not ready, no ticks counted).
    static void resetToLocalTime();
    static int tickCount();

    std::string typeName() const override { return "FlowerTimeData"; }
};
