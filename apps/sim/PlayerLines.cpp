/*
 * Writes each player report as one transcript event. The object registers itself in its
 * constructor and holds the transcript by reference, so the transcript must outlive it.
 */
#include "PlayerLines.h"

#include "Transcript.h"

namespace sim {

std::string grantLine(std::string_view what, int delta, std::string_view source) {
    // to_string brings its own minus: 3 gives "+3", -3 gives "-3" and 0 gives "+0".
    return "grant " + std::string(what) + (delta >= 0 ? " +" : " ") + std::to_string(delta) + " " + std::string(source);
}

PlayerLines::PlayerLines(Transcript& transcript) : transcript_(transcript) { setPlayerReport(this); }

PlayerLines::~PlayerLines() {
    // A report registered later is left in place.
    if (playerReport() == this) setPlayerReport(nullptr);
}

void PlayerLines::granted(std::string_view what, int delta, std::string_view source) {
    transcript_.event(grantLine(what, delta, source));
}

void PlayerLines::wheelSector(int sector, std::string_view prize) {
    transcript_.event("wheel sector=" + std::to_string(sector) + " prize=" + std::string(prize));
}

void PlayerLines::dailyReward(int day) { transcript_.event("daily day=" + std::to_string(day)); }

void PlayerLines::languageChosen(int language) { transcript_.event("language " + std::to_string(language)); }

}  // namespace sim
