/*
 * Holds the label box of each text id; until storeTextBoxes has run, every lookup gives a zero
 * size.
 */
#include "texts/TextBoxes.h"

#include "texts/TextData.h"

constinit qe::Size TuristaSize[kTextBoxCount] = {};

void storeTextBoxes() {
    for (int id = 0; id < kTextBoxCount; ++id) TuristaSize[id] = qe::Size(kTextBoxData[id].width, kTextBoxData[id].height);
}

qe::Size textBoxFor(int id) { return id >= 0 && id < kTextBoxCount ? TuristaSize[id] : qe::Size(); }
