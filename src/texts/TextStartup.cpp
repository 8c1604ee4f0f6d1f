#include "texts/TextBoxes.h"
#include "texts/TextTables.h"

void initLocalizedTexts() {
    static bool started = false;
    if (started) return;
    started = true;
    initLangTextTable();
    buildExtraLanguageTables();
    initLangTextTable2();
    storeTextBoxes();
}

namespace {
// The tables are complete when the library has loaded, before the host starts the engine.
[[maybe_unused]] const bool kTextsBuiltAtLoad = (initLocalizedTexts(), true);
}  // namespace
