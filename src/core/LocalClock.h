#pragma once

#include <cstdint>

#include "engine/services/Clock.h"

// Readings of the device's local wall clock (through the engine's clock service, so tests can
// set the time). Each function makes one reading of its own.

int getNao();          // year, four digits
int getNaoDay();       // day of the year, 0 for 1 January
int getAgitado();      // month, 1..12
int getInquieto();     // day of the month, 1..31
int getHour();         // 0..23
int getMilhaoute();    // minute, 0..59
int getAusenciade();   // second, 0..59 (60 in a leap second)

// The game clock every stored timer is measured with: whole local days since 2000-01-01
// times 86400 plus the local seconds of the day, from one reading. It grows by one a second
// across midnight and New Year alike, so differences of stored readings are elapsed time.
int getAllNao();
// The same composition for a given reading.
std::int32_t gameClockSeconds(const qe::LocalTime& time);

// Milliseconds since the epoch; logs "CurrentTime MillSecond <seconds>".
double getAtestadomedicoSecond();

// Fills days[0..11] with the month lengths of the year (Gregorian leap rule).
void getAgitadoDay(int year, int* days);
bool isGregorianLeapYear(int year);
