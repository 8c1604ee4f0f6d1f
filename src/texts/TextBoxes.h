#pragma once

#include "engine/base/Geometry.h"
#include "texts/LanguageShape.h"

// The box (width, height in design pixels) into which the text setter fits the label of
// each text id 0 to 479. Filled once by initLocalizedTexts, read-only afterwards.
extern qe::Size TuristaSize[kTextBoxCount];

// Copies the built-in boxes into TuristaSize: the last step of initLocalizedTexts.
void storeTextBoxes();

// The box of a text id; a zero size for an id without one (below 0 or from 480).
qe::Size textBoxFor(int id);
