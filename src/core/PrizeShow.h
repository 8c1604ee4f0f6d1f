#pragma once
// The "you have got" presentation the reward games share (the coin drop and the lucky wheel):
// the prize icon popping in, the turning rays, the title dropping into place, and the panel's
// own rhythm with its particles. Only timing and looks: the prize itself is granted elsewhere.

#include <functional>

namespace qe {
class Node;
}

// The prize is shown this long after it is won, once the panel has come in.
inline constexpr double kPrizeShowDelay = 1.2;

// Hidden at scale 0.1; after 1.2 s + 0.4167 s shown, scaled to peak in 0.18 s, then to rest.
void popPrizeIcon(qe::Node* icon, float peak = 1.3f, float rest = 1.0f);
// The rays: hidden at scale 0.1; after 1.2 s + 0.5333 s shown, scaled to 1 in 0.1 s, then two
// whole turns in 4 s.
void spinPrizeRays(qe::Node* rays);

// The title: hidden at scale `from` at (29.45, 646.82); after 1.2 s + 0.4167 s shown, faded in
// while it shrinks to `settle` and drops to (29.45, 466.82), then scaled to `end`, held 5 s
// and hidden.
struct PrizeTitleScales {
    float from = 5.f;
    float settle = 0.6f;
    float end = 1.f;
};
void dropPrizeTitle(qe::Node* title, PrizeTitleScales scales = {});

// The big bursts at the foot of the screen ("motion/pt_pil_nearest.plist" twice, scale 3.2;
// "motion/pt_ser_palace.plist" twice, scale 1) and the side bursts at the top
// ("pt_adl_parent.plist" and "pt_sou_ouch.plist"), added to the layer.
void FlorSuccessParticle(qe::Node* layer);
void FlorSuccessParticle2(qe::Node* layer);

// The panel's rhythm, its running actions stopped first: hidden; 0.5 s; the big bursts; 1 s;
// shown with the sound "pc_apo_decidir" and the side bursts; faded in over 1 s; `hold`
// seconds; afterHold; `linger` seconds; faded out over 1 s; afterFade; hidden.
struct PrizePanelRhythm {
    double hold = 0.5;
    std::function<void()> afterHold;
    double linger = 2.5;
    std::function<void()> afterFade;
};
void runPrizePanel(qe::Node* panel, qe::Node* layer, PrizePanelRhythm rhythm);
