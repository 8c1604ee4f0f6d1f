/*
 * Runs timed effects on top of the board. showNewBubbleBlast animates a removed bubble together
 * with a separate burst node, while addColorBubbleDeacordocom shows two lasting particle loops,
 * built on first use by initMeiaPlist, and adds a series of short bursts.
 */
#include "board/BankLayerWalnut.h"

#include "engine/action/Actions.h"
#include "engine/node/SpriteFrameCache.h"

// Two looks that change nothing on the board: the alternative burst of a removed bubble and
// the particles around the launcher while the colour tool is armed.

void BankLayerWalnut::showNewBubbleBlast(BlackboardBlack* bubble, float delay, bool flag) {
    if (bubble == nullptr) return;
    qe::SpriteFrameCache::instance().addSheet("board/blast_effects.plist");
    const double frameTime = settings.bubbleBlastTimeTest ? 0.04 : 0.03;
    auto* effect = qe::Sprite::createWithFrameName("bubble_empty.png");
    // The burst is a node of its own and copies the position now, so it outlives the bubble's fade
    // and stays where the bubble was at the call.
    effect->setPosition(bubble->position());
    effect->setScale(1.5f);
    addChild(effect, 2);
    effect->runAction(qe::act::sequence({qe::act::delay(delay + 0.05),
                                         qe::act::animate(frameRun("img_%d.png", 1, 16, frameTime)),
                                         qe::act::hide(), qe::act::removeSelf()}));
    // One above the burst's order of 2, so the swelling bubble is drawn over it.
    bubble->setLocalZ(3);
    // The bubble grows and fades for 0.2 seconds, and showBubbleRevejaSystem gets it 0.3 seconds
    // after delay.
    bubble->runAction(qe::act::sequence({qe::act::delay(delay), qe::act::spawn({qe::act::scaleTo(0.2, 1.7f), qe::act::fadeOut(0.2)}),
                                         qe::act::delay(0.1),
                                         qe::act::callWithNode([this, flag](qe::Node* n) { showBubbleRevejaSystem(n, flag); }),
                                         qe::act::hide()}));
}

void BankLayerWalnut::initMeiaPlist() {
    if (pools.colourToolLoops[0]) return;
    const char* files[2] = {"motion/pt_par_south.plist", "motion/pt_per_initialization.plist"};
    const int orders[2] = {1, 105};
    for (int i = 0; i < 2; ++i) {
        qe::ParticleSystem* p = qe::ParticleSystem::create(files[i]);
        // A slot whose file fails to load stays empty, so users of the loops test each one.
        if (p == nullptr) continue;
        p->setPosition(board::kLauncher);
        addChild(p, orders[i]);
        pools.colourToolLoops[i] = p;
    }
}

void BankLayerWalnut::addColorBubbleDeacordocom() {
    initMeiaPlist();
    for (const qe::Ref<qe::ParticleSystem>& loop : pools.colourToolLoops)
        if (loop) loop->setVisible(true);
    pools.colourToolLast[0] = addParticle("motion/pt_ouc_deaf.plist", board::kLauncher, 1);
    pools.colourToolLast[1] = addParticle("motion/pt_ove_adl.plist", board::kLauncher, 105);

    if (!pools.colourToolTimer) {
        pools.colourToolTimer = qe::Node::create();
        addChild(pools.colourToolTimer.get());
    }
    qe::Node* timer = pools.colourToolTimer.get();
    // Arming the tool again restarts the series instead of running two at once.
    timer->stopAllActions();
    // The lambda keeps only the pointer to the name and runs later, so the text must outlive the
    // sequence, as string literals do.
    auto burst = [this](const char* file) {
        return qe::act::call([this, file] { addParticle(file, board::kLauncher, 105); });
    };
    // The five bursts come 0.1 seconds apart, the last at 0.5.
    timer->runAction(qe::act::sequence({qe::act::delay(0.1), burst("motion/pt_all_robustness.plist"), qe::act::delay(0.1),
                                        burst("motion/pt_ouc_deaf.plist"), qe::act::delay(0.1), burst("motion/pt_all_robustness.plist"),
                                        qe::act::delay(0.1), burst("motion/pt_all_robustness.plist"), qe::act::delay(0.1),
                                        burst("motion/pt_the_architecture.plist")}));
}
