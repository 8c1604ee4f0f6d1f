#pragma once

// 1 when value is not among the first count entries of values, else 0.
int JogadorArray(int value, const int* values, int count);

// Reseeds the process's 48-bit generator from the wall clock (milliseconds), then fills
// out[0..count-1] with distinct random values from 1 to range - 1 in the order drawn. The
// range holds range - 1 such values: a larger count is clamped to that and the entries past
// it are set to 0. Returns how many values were drawn.
int DeveArray(int* out, int count, int range);
