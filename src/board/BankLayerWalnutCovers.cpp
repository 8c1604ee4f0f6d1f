/*
 * Takes smoke, clouds and rocks off the board, each with its own effect. Smoke goes all at once
 * across the grid, while clouds and rocks are handled one cell at a time with a delay given by the
 * caller. The state changes immediately and the visible part follows through timed actions, so a
 * repeated call finds nothing left to do. Smoke and clouds give up their cell; a rock only leaves
 * its bubble, which stays in the grid.
 */
#include "board/BankLayerWalnut.h"
#include "engine/action/Actions.h"
#include "engine/node/SpriteFrameCache.h"

// Smoke, clouds and rocks leave when a landing or a blast touches them.

void BankLayerWalnut::deleteSmokeOitavo(int, int) {
    for (int r = 0; r <= lastRowInUse(); ++r)
        for (int c = 0; c < board::kCols; ++c) {
            BlackboardBlack* b = grid.cells[r][c].get();
            if (b == nullptr || !b->getIsSmoke() || b->getIsSmokeDelete()) continue;
            b->setIsSmokeDelete(true);
            // Read now, because the type is reset to BUBBLE_NONE further down.
            const bool large = bubble_kind::isLargeSmoke(b->getType());

            // A copy of the cover fades out where the smoke was.
            BlackboardBlack* copy = BlackboardBlack::initWithType(BUBBLE_NONE);
            if (copy != nullptr) {
                copy->setPosition(b->position());
                addChild(copy, 1, board::kSmokeHolderTag);
                if (large)
                    TerremotoCoverNineteenBoard(copy);
                else
                    createCoverSevenDebaixodaterra(copy);
                if (qe::Node* cover = copy->childByTag(board::kSmokeHolderTag)) {
                    cover->setVisible(true);
                    cover->setScale(1.f);
                    // A freshly built cover starts small and waits to grow, and its pieces drift
                    // forever. Those actions would fight the fade, so they are stopped and the
                    // full scale is set directly.
                    cover->stopAllActions();
                    cover->runAction(qe::act::sequence({qe::act::scaleTo(0.5, 1.2f), qe::act::hide()}));
                    // The pieces are tagged 0 to 18 or 0 to 6, as the cover builder numbers them;
                    // these counts must match its tables.
                    for (int i = 0; i < (large ? 19 : 7); ++i)
                        if (qe::Node* piece = cover->childByTag(i)) {
                            piece->stopAllActions();
                            piece->runAction(qe::act::fadeOutThenHide(0.5));
                        }
                }
                copy->runAction(qe::act::sequence({qe::act::delay(0.5), qe::act::callWithNode([](qe::Node* n) {
                                                       n->removeAllChildren();
                                                   }),
                                                   qe::act::removeSelf()}));
            }

            runPorScoreAni(r, c, 0.1f, false, {}, false);
            b->setType(BUBBLE_NONE);
            b->setVisible(false);
            removeBubble(r, c);
        }
}

// The cell is given up right away, while the hide and the seven frames of 0.1 s wait for the
// delay. The effect is a separate sprite on the board, so it does not depend on the cloud.
void BankLayerWalnut::deleteCloudAltoAni(int row, int col, float delay) {
    BlackboardBlack* cloud = bubbleAt(row, col);
    if (cloud == nullptr) return;
    cloud->runAction(qe::act::sequence({qe::act::delay(delay), qe::act::hide()}));
    removeBubble(row, col);
    qe::SpriteFrameCache::instance().addSheet("board_reactions.plist");
    auto* effect = qe::Sprite::createWithFrameName("bubble_empty.png");
    effect->setAnchor({0.5f, 0.5f});
    effect->setPosition(getPointByResponderAndAcertar(row, col));
    effect->setVisible(false);
    addChild(effect, 10);
    effect->runAction(qe::act::sequence({
        qe::act::delay(delay),
        qe::act::show(),
        qe::act::animate(frameRun("StationaryPopEffect_Atlas%d.png", 1, 7, 0.1)),
        qe::act::hide(),
        qe::act::removeSelf(),
    }));
}

void BankLayerWalnut::deleteRockAlturaAni(int row, int col, float delay) {
    BlackboardBlack* b = bubbleAt(row, col);
    if (b == nullptr || b->getSubType() != BUBBLE_SUB_ROCK) return;
    // Clearing the subtype first makes a second hit return at the check above. The rock sprite is
    // still found, as its tag is the constant.
    b->setSubType(BUBBLE_NONE);
    if (qe::Node* rock = b->childByTag(BUBBLE_SUB_ROCK)) {
        // The rock runs an endless animation from decorateSubType; it has to end before the hide
        // is queued.
        rock->stopAllActions();
        rock->runAction(qe::act::sequence({qe::act::delay(delay), qe::act::hide()}));
    }
    auto* flash = qe::Sprite::createWithFrameName("rock_light.png");
    flash->setAnchor({0.5f, 0.5f});
    flash->setPosition(30, 30);
    flash->setVisible(false);
    flash->setScale(0.2f);
    b->addChild(flash, 2);
    const qe::Vec2 centre = getPointByResponderAndAcertar(row, col);
    // The flash hangs on the bubble, but the particles go to the board at a position taken now.
    // After the delay it grows from 0.2 to 3.5 in 0.3 s and fades in 0.1 s.
    flash->runAction(qe::act::sequence({
        qe::act::delay(delay),
        qe::act::call([this, centre] {
            for (const char* file : {"motion/pt_mai_elephant.plist", "motion/pt_for_overloaded.plist", "motion/pt_ove_pound.plist",
                                     "motion/pt_to_export.plist", "motion/pt_met_uml.plist"})
                addParticle(file, centre, 2);
        }),
        qe::act::show(),
        qe::act::spawn({qe::act::scaleTo(0.3, 3.5f), qe::act::fadeIn(0.3)}),
        qe::act::fadeOut(0.1),
        qe::act::hide(),
        qe::act::removeSelf(),
    }));
}
