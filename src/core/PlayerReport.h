#pragma once
// What the player was given or lost, and the moments that decide it, told to one registered
// observer (the simulator's transcript). The game acts the same without one.

#include <string_view>

class PlayerReport {
public:
    virtual ~PlayerReport() = default;
    // A committed grant changed one holding (core/MoneyKeys.h) by delta; source is the word its
    // Grant was opened with.
    virtual void granted(std::string_view what, int delta, std::string_view source) = 0;
    // The lucky wheel stopped on a sector (1 to 8) with its prize.
    virtual void wheelSector(int sector, std::string_view prize) = 0;
    // The daily reward of a day (1 to 7) was claimed.
    virtual void dailyReward(int day) = 0;
    // The player chose a language (0 to 66).
    virtual void languageChosen(int language) = 0;
};

void setPlayerReport(PlayerReport* report);
// Null when none is registered.
PlayerReport* playerReport();
