#pragma once
// What the player got, in the transcript: the game's player report (core/PlayerReport.h) as
//   grant WHAT +N|-N SOURCE     one holding a committed grant changed
//   wheel sector=N prize=P      the lucky wheel stopped
//   daily day=N                 the daily reward of a day was claimed
//   language N                  the player chose a language
// Registered while it lives.

#include <string>
#include <string_view>

#include "core/PlayerReport.h"

namespace sim {

class Transcript;

std::string grantLine(std::string_view what, int delta, std::string_view source);

class PlayerLines : public PlayerReport {
public:
    explicit PlayerLines(Transcript& transcript);
    ~PlayerLines() override;
    PlayerLines(const PlayerLines&) = delete;
    PlayerLines& operator=(const PlayerLines&) = delete;

    void granted(std::string_view what, int delta, std::string_view source) override;
    void wheelSector(int sector, std::string_view prize) override;
    void dailyReward(int day) override;
    void languageChosen(int language) override;

private:
    Transcript& transcript_;
};

}  // namespace sim
