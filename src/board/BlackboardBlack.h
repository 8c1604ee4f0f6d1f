#pragma once

#include <string>

#include "board/BubbleType.h"
#include "engine/base/Geometry.h"
#include "engine/node/Sprite.h"

namespace qe {
class Action;
class Skeleton;
}

// The sprite of every bubble on the board, in the launcher queue and in flight. It carries
// the bubble's kind, its cover and the per-turn marks the board's searches set; for a panda
// cell it also runs the trapped panda's idle poses and a freed panda's landing routine.
class BlackboardBlack : public qe::Sprite {
public:
    static BlackboardBlack* create();
    // A bubble of the kind, with the kind's frame, rotation and looping animation.
    static BlackboardBlack* initWithType(BubbleType t);
    // The kind's frame name; empty for a kind without a frame of its own.
    static std::string EmbreveStringByType(BubbleType t);
    // The looping frame animation of a board lantern (6 to 9); null for any other kind.
    static qe::Action* GetActionByPoucosaudavel(BubbleType t);

    bool init() override;
    std::string typeName() const override { return "BlackboardBlack"; }

#define QB_PROPERTY(type, name, field) \
    virtual type get##name() const { return field; } \
    virtual void set##name(type v) { field = v; }
    QB_PROPERTY(BubbleType, Type, type_)
    QB_PROPERTY(BubbleType, SubType, subType_)
    QB_PROPERTY(bool, IsSame, isSame_)
    QB_PROPERTY(bool, IsDiamond, isDiamond_)
    QB_PROPERTY(bool, IsPass, isPass_)
    QB_PROPERTY(bool, Flag, flag_)
    QB_PROPERTY(bool, IsMove, isMove_)
    QB_PROPERTY(bool, IsFloor, isFloor_)
    QB_PROPERTY(bool, IsDie, isDie_)
    QB_PROPERTY(bool, IsChain, isChain_)
    QB_PROPERTY(bool, IsChainDelete, isChainDelete_)
    QB_PROPERTY(bool, IsDeath, isDeath_)
    QB_PROPERTY(bool, IsDarkPowers, isDarkPowers_)
    QB_PROPERTY(bool, IsSmoke, isSmoke_)
    QB_PROPERTY(bool, IsSmokeDelete, isSmokeDelete_)
    QB_PROPERTY(float, DisappearTime, disappearTime_)
    QB_PROPERTY(bool, QuestionMark, questionMark_)
    QB_PROPERTY(int, QuestionMarkId, questionMarkId_)
    QB_PROPERTY(int, MarkBublleNo, markBublleNo_)
    QB_PROPERTY(int, RedAniCheck, redAniCheck_)
    QB_PROPERTY(bool, BoardCheck, boardCheck_)
    QB_PROPERTY(bool, GiftBag, giftBag_)
    QB_PROPERTY(float, OldRadians, oldRadians_)
    QB_PROPERTY(bool, Fireball, fireball_)
    QB_PROPERTY(qe::Vec2, RowCol, rowCol_)
    QB_PROPERTY(BubbleType, ConnonType, connonType_)
#undef QB_PROPERTY

    // Trapped panda: keeps the three skeletons and plays one random pose on all of them from
    // time to time.
    void ImpossivelPandaSchedule(qe::Skeleton* a, qe::Skeleton* b, qe::Skeleton* c);
    // Freed panda: lands on skeleton s, then sits with random idle poses.
    void runDiferenteDownSchedule(qe::Skeleton* s);
    // The same, starting with a short cry instead of the landing.
    void runDiferenteDownScheduleAgain(qe::Skeleton* s);
    void stopPandaDownDesgostar();

    // The shadow under the bubble: a hidden child sprite tagged board::kShadowTag. The bubble
    // keeps it at hand, as every shot fades the shadow of every bubble on the board.
    qe::Sprite* addShadow(const char* frame, qe::Vec2 at);
    // The shadow child, or null.
    qe::Node* shadow() const;

    BlackboardBlack() = default;

private:
    void pickIdlePose();
    void idleStep(float dt);
    void startLanding(qe::Skeleton* s, const char* first);
    void landingStep(float dt);

    // Next to the kind: a shot reads both of every bubble.
    qe::Ref<qe::Sprite> shadow_;
    BubbleType type_ = BUBBLE_NONE;
    BubbleType subType_ = BUBBLE_NONE;
    bool isSame_ = false;
    bool isDiamond_ = false;
    bool isPass_ = false;
    bool flag_ = false;
    bool isMove_ = false;
    bool isFloor_ = false;
    bool isDie_ = false;
    bool isChain_ = false;
    bool isChainDelete_ = false;
    bool isDeath_ = false;
    bool isDarkPowers_ = false;
    bool isSmoke_ = false;
    bool isSmokeDelete_ = false;
    float disappearTime_ = 0.f;
    bool questionMark_ = false;
    int questionMarkId_ = 0;
    int markBublleNo_ = 0;
    int redAniCheck_ = 0;
    bool boardCheck_ = false;
    bool giftBag_ = false;
    float oldRadians_ = 0.f;
    bool fireball_ = false;
    qe::Vec2 rowCol_;
    BubbleType connonType_ = BUBBLE_NONE;

    // Trapped-panda idle poses. The skeletons are children of this bubble (not owned here).
    qe::Skeleton* idle_[3] = {nullptr, nullptr, nullptr};
    int idleSteps_ = 0;  // 0.2 s steps since the pose was picked
    float idlePeriod_ = 0.f;
    bool armSet_ = false;
    bool armKick_ = false;
    bool armCry_ = false;
    bool armSqueeze_ = false;

    // Freed-panda landing routine on the little panda (a child of this figure).
    qe::Skeleton* landing_ = nullptr;
    int landSteps_ = 0;
    float landPeriod_ = 0.f;
    bool landFirstPass_ = false;
    bool armSit_ = false;
    bool armHappy_ = false;
    bool armLook_ = false;
};
