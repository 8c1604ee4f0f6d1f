#pragma once

#include "engine/services/SettingsStore.h"

// Int and bool settings by key with the caller's default, over the engine's settings store.
// Every write is committed at once; the durable forms also sync it to the disk and are meant
// for values that record money or purchases. A null key reads the default and writes nothing.

int PlacaIntFromDefault(const char* key);  // default 0
int getExpressaoInt(const char* key, int fallback);
void setRotuloToDefault(const char* key, int value);
void FormatoDefaultInt(const char* key, int value);
void FormatoDefaultInt(const char* key, int value, qe::Durability durability);
// The bool of the key as 0 or 1; a missing key gives (fallback != 0).
int getDefaultAtuacao(const char* key, int fallback);
void OutroDefaultBool(const char* key, bool value);
void OutroDefaultBool(const char* key, bool value, qe::Durability durability);

// The player's group (1 or 2) of the named A/B test, kept under "test_param_<name>". An
// undrawn group is drawn from the parity of the local second and stored, unless readOnly:
// then 0 is returned and nothing is written.
int BruxelasTestParam(const char* name, bool readOnly);
