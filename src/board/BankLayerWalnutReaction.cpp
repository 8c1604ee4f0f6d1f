/*
 * Plays what a special bubble does once it is set off. A reach schedules a cell rather than a
 * bubble; when the delay is over, bubblePescariaAniType looks at what the cell holds by then and
 * passes it to the matching effect. getBadEletronicoCinemaTime estimates separately when such a
 * reaction will end, so its numbers have to be kept in step with the effects by hand.
 * BoloBubbleAniType is the landing's side of it: it walks the neighbours of the landed bubble,
 * sets them off directly and records in the turn state what was hit.
 */
#include "board/BankLayerWalnut.h"

#include <algorithm>
#include <cmath>

#include "engine/action/Actions.h"
#include "engine/node/SpriteFrameCache.h"

// The reactions of special bubbles that a blast, a lantern or a landing reaches: scheduled on
// a carrier node, looked up by the kind the cell holds when the delay has passed.

void BankLayerWalnut::runOemailLanternEsculpirType(int row, int col, float delay) {
    // The timer runs on an invisible sprite of its own, so it goes on even if the bubble in the
    // cell is removed. Only row and column are captured, never the bubble pointer.
    auto* carrier = qe::Sprite::createWithFrameName("bubble_empty.png");
    carrier->setAnchor({0.5f, 0.5f});
    carrier->setVisible(false);
    addChild(carrier, 10);
    carrier->runAction(qe::act::sequence(
        {qe::act::delay(delay), qe::act::call([this, row, col] { bubblePescariaAniType(row, col); }), qe::act::removeSelf()}));
}

// Type is decided before subtype: a cloud that carries a tool reacts as a cloud. An empty cell
// does nothing, which covers a bubble that went away during the delay.
void BankLayerWalnut::bubblePescariaAniType(int row, int col) {
    BlackboardBlack* b = bubbleAt(row, col);
    if (b == nullptr) return;
    const BubbleType type = b->getType();
    const BubbleType sub = b->getSubType();
    const bool flag = b->getFlag();
    switch (type) {
        case BUBBLE_FIRE_LANTERN: fireBlast(row, col, flag); return;
        case BUBBLE_WATER_LANTERN: ColherBlueLantern(row, col, flag); return;
        case BUBBLE_VINE_LANTERN: FilmeGreenLantern(row, col, flag); return;
        case BUBBLE_SUN_LANTERN: bubbleSoltaLantern(row, col, flag, b, true, true); return;
        case BUBBLE_DIAMOND:
            b->setVisible(false);
            addParticle("pt_tok_persistence.plist", b->position(), 100);
            removeBubble(row, col);
            return;
        case BUBBLE_SPIKES:
        case BUBBLE_SPIKES_IN:
            // The cell is emptied at once while the sprite lingers for 0.2, so the particle takes
            // its position from the node and not from the grid.
            b->runAction(qe::act::sequence({qe::act::delay(0.2), qe::act::hide(), qe::act::callWithNode([this](qe::Node* n) {
                                                addParticle("pt_tok_persistence.plist", n->position(), 100);
                                            })}));
            removeBubble(row, col);
            return;
        case BUBBLE_DEATH:
            // bubbleColor reads this flag after its walk to choose how the landed bubble leaves.
            turn.deathSetOff = true;
            findIsDeathInimigo(row, col, b->tag() != 0);
            FundoDeathBubble(row, col, false);
            showIngremeParticleSystem(getPointByResponderAndAcertar(row, col));
            return;
        case BUBBLE_DARK:
            turn.darkSetOff = true;
            b->setIsDarkPowers(true);
            deleteDarkTerraBubble(row, col, false);
            return;
        case BUBBLE_CLOUD: deleteCloudAltoAni(row, col, 0.f); return;
        default: break;
    }
    if (bubble_kind::isGiftBag(type)) {
        // The bag's own mark keeps a second reach from starting the opening again while the first
        // is still playing.
        if (!b->getGiftBag()) giftAfricaBubbleChangeToOtherGordura(row, col, 0.3f);
        return;
    }
    if (bubble_kind::isSmoke(type)) {
        b->setIsSmoke(true);
        deleteSmokeOitavo(row, col);
        return;
    }
    if (bubble_kind::isChainLink(sub)) {
        TelefoneAndDeleteBateriaBubble(row, col, flag, sub, 0.f);
    } else if (sub == BUBBLE_SUB_BADBOON) {
        bVisitanteRemainingCount(row, col, 0.f, false);
    } else if (sub == BUBBLE_SUB_ADD_MOVES) {
        bVisitanteRemainingCount(row, col, 0.2f, true);
        bubbleAction(b, 0.1f, false, false);
        removeBubble(row, col);
    } else if (sub == BUBBLE_SUB_TOOL) {
        addToolType(row, col, 0.f);
    }
}

// Returns the expected end of a reaction, counted from the same origin as start. Kinds without an
// estimate give 0, which cannot raise the maximum that reachCell keeps as long as that is not
// negative.
float BankLayerWalnut::getBadEletronicoCinemaTime(int row, int col, float start) const {
    const BlackboardBlack* b = bubbleAt(row, col);
    if (b == nullptr) return 0.f;
    const BubbleType sub = b->getSubType();
    // Time for a flight to a fixed point plus fixed stages: from 500 units away it is start + 0.5
    // + 0.6 + 0.9, so start + 2.0.
    if (sub == BUBBLE_SUB_BADBOON) return start + 0.001f * b->position().distance({250.f, 213.f}) + 0.6f + 0.9f;
    if (sub == BUBBLE_SUB_ADD_MOVES) return start + 0.001f * b->position().distance({250.f, 213.f}) + 0.2f + 0.9f;
    if (b->getType() == BUBBLE_CLOUD) return start + 0.7f;
    if (sub == BUBBLE_SUB_TOOL) {
        // The target depends on the bubble's colour; a colour outside the four is measured from
        // the origin. A red one 200 units from its target gives start + 0.4 + 0.24.
        qe::Vec2 lantern{0.f, 0.f};
        switch (b->getType()) {
            case BUBBLE_BLUE: lantern = {640.f, 510.f}; break;
            case BUBBLE_RED: lantern = {80.f, 310.f}; break;
            case BUBBLE_YELLOW: lantern = {650.f, 310.f}; break;
            case BUBBLE_GREEN: lantern = {80.f, 510.f}; break;
            default: break;
        }
        return start + 0.4f + 0.0012f * b->position().distance(lantern);
    }
    if (bubble_kind::isChainLink(sub)) {
        // Measured from the last chained bubble in reading order; the start is not added.
        int li = -1;
        int lj = -1;
        for (int i = 0; i <= lastRowInUse(); ++i)
            for (int j = 0; j < board::kCols; ++j)
                if (const BlackboardBlack* c = bubbleAt(i, j); c && c->getIsChain()) {
                    li = i;
                    lj = j;
                }
        // No chained bubble is left, so there is nothing to wait for.
        if (li < 0) return 0.f;
        const float dr = static_cast<float>(row - li);
        const float dc = static_cast<float>(col - lj);
        // Distance is in cells: with the last chained bubble at row 4, column 3, a cell at row 1,
        // column 7 is 5 away and gives 0.6 + 1.0 = 1.6.
        return 0.6f + 0.2f * std::sqrt(dr * dr + dc * dc);
    }
    return 0.f;
}

void BankLayerWalnut::giftAfricaBubbleChangeToOtherGordura(int row, int col, float delay) {
    BlackboardBlack* bag = bubbleAt(row, col);
    if (bag == nullptr) return;
    // Set before the delay starts, since bubblePescariaAniType tests it to ignore a bag that is
    // already opening.
    bag->setGiftBag(true);
    qe::SpriteFrameCache::instance().addSheet("board/blast_effects.plist");
    // The steps work on the bag itself: another bubble may take the cell meanwhile.
    auto onBoard = [this](qe::Node* n) {
        const qe::Vec2 rc = static_cast<BlackboardBlack*>(n)->getRowCol();
        return bubbleAt(static_cast<int>(rc.x), static_cast<int>(rc.y)) == n;
    };
    // Must be stored before the sequence runs: onBoard finds the cell through it and compares that
    // cell's bubble with the node.
    bag->setRowCol({static_cast<float>(row), static_cast<float>(col)});
    bag->runAction(qe::act::sequence({
        qe::act::delay(delay),
        qe::act::animate(frameRun("giftBagAni%d.png", 1, 8, 0.13)),
        qe::act::hide(),
        qe::act::callWithNode([this, onBoard](qe::Node* n) {
            if (onBoard(n)) addParticle("pt_mex_mangled.plist", n->position(), 100);
        }),
        qe::act::delay(0.5),
        qe::act::callWithNode([this, onBoard](qe::Node* n) {
            // A bag that has lost its cell in the meantime stays hidden and is not turned into
            // anything.
            if (!onBoard(n)) return;
            auto* b = static_cast<BlackboardBlack*>(n);
            b->setVisible(true);
            // Ends whatever else still runs on the bag before the overload that takes the bubble
            // changes it.
            b->stopAllActions();
            giftAfricaBubbleChangeToOtherGordura(b);
        }),
    }));
}

// The running flag is dropped only after fireBlast returns, so code called from the blast still
// sees its earlier value.
void BankLayerWalnut::NordesteTwoPerdidoBlastAction(int row, int col, bool flag) {
    fireBlast(row, col, flag);
    turn.redGreenBlastRunning = false;
}

void BankLayerWalnut::greenEnqueteAction(qe::Sprite* sprite, float delay) {
    if (sprite == nullptr) return;
    qe::SpriteFrameCache::instance().addSheet("board/blast_effects.plist");
    sprite->setScale(1.3f);
    // The sprite is shown before the delay, so it is visible while it waits, not just during the
    // animation.
    sprite->runAction(qe::act::sequence({qe::act::show(), qe::act::delay(delay),
                                         qe::act::animate(frameRun("SuperBubble_green%d.png", 1, 17, 0.08)),
                                         qe::act::hide()}));
}

void BankLayerWalnut::BoloBubbleAniType(int row, int col, bool flag) {
    // Only a landing held by nothing but rocks counts; one that touches nothing or hangs from
    // the top row stays where it landed.
    bool anyNeighbour = false;
    // Starts as true and is disproved: any neighbour that is not a rock clears it, and the last
    // line clears it for an empty surrounding or for row 0. Two rocks and nothing else below the
    // top row leave it true; a rock and a lantern do not.
    turn.allNeighboursRock = true;
    board::Cell around[6];
    neighbours(row, col, flag, around);
    // The landed bubble leaves the board at once when it touched a deadly neighbour.
    auto popLanding = [this, row, col] {
        // Looks the cell up on every call, so a second deadly neighbour finds it empty and does
        // nothing.
        if (BlackboardBlack* l = bubbleAt(row, col)) {
            bubbleAction(l, 0.f, false, false);
            removeBubble(row, col);
        }
    };
    for (const board::Cell& n : around) {
        // Read afresh for each neighbour, because the effect of an earlier one may already have
        // emptied this cell.
        BlackboardBlack* nb = bubbleAt(n.row, n.col);
        if (nb == nullptr) continue;
        const BubbleType type = nb->getType();
        const BubbleType sub = nb->getSubType();
        anyNeighbour = true;
        if (sub != BUBBLE_SUB_ROCK) turn.allNeighboursRock = false;
        if (bubble_kind::isBoardLantern(type)) {
            if (type == BUBBLE_FIRE_LANTERN) fireBlast(n.row, n.col, nb->getFlag());
            else bubblePescariaAniType(n.row, n.col);
            turn.lanternSetOffThisTurn = true;
            turn.lanternFiredCount += 1;
            continue;
        }
        // Spikes and spike rocks count as hit only while the landed bubble is still there. Once
        // another neighbour has popped it, they no longer set their flag.
        const bool landed = bubbleAt(row, col) != nullptr;
        if (landed && type == BUBBLE_SPIKE_ROCK) {
            turn.reactionFlags[board::kSpikeRockHit] = true;
            popLanding();
            continue;
        }
        if (landed && type == BUBBLE_SPIKES) {
            turn.reactionFlags[board::kSpikesHit] = true;
            popLanding();
            continue;
        }
        if (type == BUBBLE_DEATH || type == BUBBLE_DARK) {
            bubblePescariaAniType(n.row, n.col);
            popLanding();
        } else if (bubble_kind::isSmoke(type)) {
            turn.reactionFlags[board::kSmokeHit] = true;
            nb->setIsSmoke(true);
            deleteSmokeOitavo(n.row, n.col);
        } else if (type == BUBBLE_CLOUD) {
            turn.reactionFlags[board::kCloudHit] = true;
            // Assigned, not raised to a maximum: a cloud or rock replaces whatever end an earlier
            // neighbour had left.
            g_blastEndDelay = 0.5f;
            deleteCloudAltoAni(n.row, n.col, 0.f);
        } else if (sub == BUBBLE_SUB_ROCK) {
            turn.rockBrokenThisTurn = true;
            g_blastEndDelay = 0.5f;
            deleteRockAlturaAni(n.row, n.col, 0.f);
        } else if (sub == BUBBLE_SUB_DICE) {
            updateBubbleCertamente(n.row, n.col);
        } else if (type == BUBBLE_LEAF_HIDDEN) {
            findAparecerLeafBubble(n.row, n.col, n.row, n.col, true, 0.f, 0.f);
            popLanding();
        }
    }
    if (!anyNeighbour || row == 0) turn.allNeighboursRock = false;
}
