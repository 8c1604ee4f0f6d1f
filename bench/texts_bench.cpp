/*
 * Times the text path of a label, one language per run, and separately walks each language's slots
 * to total the size of the table. The first benchmark's result is its time, the second's is its
 * counters.
 */
#include "engine/text/FreeTypeTextMeasurer.h"
#include "texts/LanguageShape.h"
#include "texts/Languages.h"
#include "texts/TextBoxes.h"
#include "texts/TextFit.h"
#include "texts/TextLookup.h"
#include "texts/TextRules.h"

#include <benchmark/benchmark.h>

// What localizing one label costs with real measurement: look-up, shaping, fit.
static void BM_LocalizeLabelWithFreeType(benchmark::State& state) {
    const int lang = static_cast<int>(state.range(0));
    // Built once before the loop, so its construction stays out of the timing.
    qe::FreeTypeTextMeasurer measurer(std::vector<std::string>{QUILLORA_BUILD_RESOURCES "/res"});
    const std::vector<int>& ids = shownTextIds();
    std::size_t i = 0;
    for (auto _ : state) {
        // Steps through the ids and wraps at the end, spreading the time over the listed texts;
        // the list must not be empty, or the remainder divides by zero.
        const int id = ids[i++ % ids.size()];
        qe::Size content = measurer.measure(localizedText(id, lang), fontForLanguage(lang), 30.0f);
        benchmark::DoNotOptimize(fitScale(lang, content, textBoxFor(id)));
    }
}
BENCHMARK(BM_LocalizeLabelWithFreeType)->Arg(0)->Arg(5)->Arg(4)->Arg(31);

// The built-in texts: slots and the bytes of their characters.
static void BM_TextTableSize(benchmark::State& state) {
    std::size_t bytes = 0, slots = 0;
    for (auto _ : state) {
        // Zeroed on each pass, so the counters hold one pass's totals however many iterations run.
        bytes = slots = 0;
        for (int lang = 0; lang < kTextLanguageCount; ++lang)
            for (int id = 0; id < textSlotCountOf(lang); ++id, ++slots) bytes += localizedText(id, lang).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["slots"] = static_cast<double>(slots);
    state.counters["text_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_TextTableSize);
