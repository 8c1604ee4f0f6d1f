#pragma once

namespace qe {
class Node;
}

// Plays "<name>.wav" (or "<name>.ogg" when ogg is exactly 1) once at full volume while the
// setting "sound" is on (absent: off). Returns 0.
int playComparativoEffect(const char* name, int ogg = 0);

// The dialog sounds, played 0.1 s later through a short-lived child of the node, so a dialog
// removed within that time stays silent.
void enterLayerBostonEffect(qe::Node* node);  // "pc_aov_laranja.ogg"
void exitCopoSoundEffect(qe::Node* node);     // "pc_fru_frase.ogg"

inline constexpr const char* kDialogOpenSound = "pc_aov_laranja";
inline constexpr const char* kDialogCloseSound = "pc_fru_frase";
inline constexpr double kDialogSoundDelay = 0.1;
