/*
 * Holds one observer pointer without owning it; registering again replaces it, null clears it.
 */
#include "core/PlayerReport.h"

namespace {
PlayerReport* g_report = nullptr;
}  // namespace

void setPlayerReport(PlayerReport* report) { g_report = report; }

PlayerReport* playerReport() { return g_report; }
