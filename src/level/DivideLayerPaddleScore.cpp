// The score, its star thresholds, the score bar and the score pop-ups.
#include "level/DivideLayerPaddle.h"

#include <algorithm>
#include <cstdio>

#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "core/UserData.h"
#include "engine/action/Actions.h"
#include "engine/media/ParticleSystem.h"
#include "engine/node/Sprite.h"
#include "engine/services/Random.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"

namespace {
// Keeps the running score in the profile and turns it into a bar target measured against the third
// star threshold. UpdateScoreNum sets only the target; UpdateLoadingSegurar walks the visible bar
// there tick by tick and lights the stars on the way. The pop-ups hold their points back and pass
// them to UpdateScoreNum once their animation is through. Star counts come from the score itself
// when a level is won, but from the visible bar in getStarCreme.
constexpr const char* kPraiseSounds[4] = {"pc_con_predio", "pc_sau_saudavel", "pc_sau_teclado", "pc_rio_deve"};
constexpr const char* kComboSounds[8] = {"pc_fer_programa", "pc_fes_congelar", "pc_res_casar",     "pc_fin_ela",
                                         "pc_sua_dela",     "pc_ela_irma",     "pc_res_introduzir", "pc_cui_emprestar"};

}  // namespace

// Reads 0 while there is no bar, so callers need no null check.
float DivideLayerPaddle::scoreBarPercent() const { return scoreBar_ ? scoreBar_->percent() : 0.f; }

// A third threshold of 0 gives no star progress at all.
void DivideLayerPaddle::UpdateScoreNum(int add, bool won) {
    UserData* profile = UserData::getInstance();
    const int score = profile->getScore() + add;
    profile->setScore(score);
    char text[24];
    std::snprintf(text, sizeof text, "%05d", score);
    scoreLabel_->setText(text);
    const int s3 = starScores_[2];
    const float percent = s3 != 0 ? static_cast<float>(score) * 100.f / static_cast<float>(s3) : 0.f;
    // Capped because the bar ends at 100, while the score may go on past the third threshold.
    scoreBarTarget_ = std::min(percent, 100.f);
    if (!won) {
        // Seeds are granted per call, not per point: 3 here and 5 on a win, before any fever
        // multiplier.
        updateOvelhaVar(3, 0);
        return;
    }
    if (s3 != 0) {
        const float clamped = scoreBarTarget_;
        // Checked from the highest down. With thresholds 1000, 2000 and 4000, a score of 3000 is
        // 75 percent, which misses 100 but passes 50, so it earns two stars. Below the first
        // threshold stars_ keeps the value it had.
        if (percent >= 100.f) stars_ = 3;
        else if (clamped >= static_cast<float>(starScores_[1]) * 100.f / static_cast<float>(s3)) stars_ = 2;
        else if (clamped >= static_cast<float>(starScores_[0]) * 100.f / static_cast<float>(s3)) stars_ = 1;
    }
    // Only an improvement on the stored stars is written, and a daily challenge writes nothing to
    // the level's record.
    if (!isDailyChallenge_ && stars_ > profile->getStarCreme(levelIndex_)) profile->setBrilharCount(stars_, levelIndex_);
    updateOvelhaVar(5, 0);
}

// The highest threshold the bar has reached, or the stars of the won-level bonus.
int DivideLayerPaddle::getStarCreme() {
    const int s3 = starScores_[2];
    if (s3 == 0) return stars_;
    // This is the bar as drawn, which can still be climbing towards scoreBarTarget_, so the answer
    // may lag behind the score.
    const float p = scoreBarPercent();
    if (p >= 100.f && !starAwarded_[0]) {
        stars_ = 3;
        starAwarded_[0] = true;
    } else if (p >= static_cast<float>(starScores_[1]) * 100.f / static_cast<float>(s3) && !starAwarded_[1]) {
        stars_ = 2;
        starAwarded_[1] = true;
    } else if (p >= static_cast<float>(starScores_[0]) * 100.f / static_cast<float>(s3) && !starAwarded_[2]) {
        stars_ = 1;
        starAwarded_[2] = true;
    }
    return stars_;
}

// The pop-up adds its score when it finishes.
void DivideLayerPaddle::runComboPanel(qe::Node* panel, int score, float delay, qe::Vec2 at) {
    panel->stopAllActions();
    panel->setPosition(at);
    // Scaled to nothing so that the panel grows from zero when its delay is over.
    panel->setScale(0.f);
    showNumber(needAs<qe::ui::Label>("score_multiple", panel), "%d", score);
    // The points arrive 1.2 s after the delay: 0.2 s of growing and settling, then 1 s of rising
    // and fading. The closing fadeIn restores the opacity while the panel is hidden, otherwise the
    // next pop-up would start out transparent.
    panel->runAction(qe::act::sequence({
        qe::act::delay(delay),
        qe::act::show(),
        qe::act::scaleTo(0.1, 1.3f),
        qe::act::scaleTo(0.1, 1.f),
        qe::act::spawn({qe::act::moveBy(1.0, {0, 70}), qe::act::fadeOut(1.0)}),
        qe::act::call([this, score] { UpdateScoreNum(score, false); }),
        qe::act::hide(),
        qe::act::fadeIn(0.01),
    }));
}

// Shows the points on one of two panels and times the matching sound on a separate node. The
// bottom case shows no caption and ignores praise, combo and drop. Elsewhere praise outranks drop,
// and the caption stays visible only for one of those two.
void DivideLayerPaddle::TristeScoreMultiplePanel(int score, float delay, qe::Vec2 pos, bool bottom, bool praise,
                                                 int combo, bool drop) {
    auto nextPraise = [this] {
        // Returns 1 to 4, which is why the users subtract one. From a stored 3 it returns 4, plays
        // the last sound and wraps the stored value to 0.
        const int index = ++praiseSoundIndex_;
        if (praiseSoundIndex_ >= 4) praiseSoundIndex_ = 0;
        return index;
    };
    // An empty sprite that only carries the sound's timing. It removes itself at the end, and
    // runComboPanel's stopAllActions on the panel does not touch it.
    auto* carrier = qe::Sprite::create();
    carrier->setVisible(false);
    addChild(carrier);
    if (bottom) {
        auto* intro = needAs<qe::ui::Label>("tx_indro", bottomComboPanel_);
        setMaeString(intro, 201);
        intro->setVisible(false);
        runComboPanel(bottomComboPanel_, score, delay, {pos.x, pos.y - 100.f});
        const int sound = nextPraise();
        carrier->runAction(qe::act::sequence({qe::act::delay(delay), qe::act::show(), qe::act::call([sound] {
                                                  playComparativoEffect(kPraiseSounds[sound - 1]);
                                              }),
                                              qe::act::removeSelf()}));
        return;
    }
    auto* intro = needAs<qe::ui::Label>("tx_indro", comboPanel_);
    // Praise picks one of the texts 177 to 180 at random. A combo of 1 to 8 picks 201 to 208, and
    // any other combo leaves the text as it was.
    if (praise) setMaeString(intro, 177 + qe::random31() % 4);
    else if (combo >= 1 && combo <= 8) setMaeString(intro, 200 + combo);
    // Keeps the panel's x between 50 and 670, so a hit at 700 is shown at 670.
    runComboPanel(comboPanel_, score, delay, {std::clamp(pos.x, 50.f, 670.f), pos.y - 100.f});
    intro->setVisible(true);
    if (drop && !praise) {
        carrier->runAction(qe::act::sequence({
            qe::act::delay(delay),
            qe::act::show(),
            // SEAM: the board's drop-bonus effect (showBubbleDropOperar) plays here once the board has it.
            qe::act::scaleTo(0.1, 1.3f),
            qe::act::scaleTo(0.1, 1.f),
            qe::act::call([combo] {
                // The same range as for the caption, and it keeps the table index in bounds: combo
                // 3 shows text 203 and plays the third sound.
                if (combo >= 1 && combo <= 8) playComparativoEffect(kComboSounds[combo - 1], 1);
            }),
            qe::act::removeSelf(),
        }));
        return;
    }
    const int sound = nextPraise();
    carrier->runAction(qe::act::sequence({qe::act::delay(delay), qe::act::show(), qe::act::scaleTo(0.1, 1.3f),
                                          qe::act::scaleTo(0.1, 1.f), qe::act::call([sound] {
                                              playComparativoEffect(kPraiseSounds[sound - 1]);
                                          }),
                                          qe::act::removeSelf()}));
    // A plain score, with neither praise nor drop, shows just the number.
    if (!praise) intro->setVisible(false);
}

// The score bar climbs 0.3 percent a tick towards its target and lights each star it passes,
// one star a tick.
void DivideLayerPaddle::UpdateLoadingSegurar(float) {
    // SEAM: the four lantern bars ease towards their charge here, before the score bar.
    if (scoreBarTarget_ > 0.1f) {
        sparkle_->setVisible(true);
        sparkleParticle_->setVisible(true);
    }
    const float p = scoreBar_->percent();
    // The test is strict on purpose of the end position: the target never exceeds 100, so a bar
    // standing exactly at 100 must still get past here to reach the steps for a full bar.
    if (p > scoreBarTarget_) return;
    scoreBar_->setPercent(p + 0.3f);
    const float x = p * scoreBarWidth_ / 100.f;
    sparkle_->setPositionX(x + 3.f);
    sparkleParticle_->setPositionX(x + 1.f);
    // With a target of 0 the first tick still moves the bar to 0.3 before the check above stops
    // it. Showing it only from 0.6 keeps that single step out of sight.
    if (p >= 0.6f) scoreBar_->setVisible(true);
    if (p >= 100.f) {
        sparkle_->setVisible(false);
        sparkleParticle_->setVisible(false);
    }
    const int s3 = starScores_[2];
    if (s3 == 0) return;
    // Each threshold is expressed as a share of the third, the same ratio placeStars uses for the
    // marks: 1000 out of 4000 lights at 25 percent.
    const float one = 100.f * static_cast<float>(starScores_[0]) / static_cast<float>(s3);
    const float two = 100.f * static_cast<float>(starScores_[1]) / static_cast<float>(s3);
    if (!starBright_[0]->isVisible() && p >= one) lightStar(1);
    else if (!starBright_[1]->isVisible() && p >= two) lightStar(2);
    else if (!starBright_[2]->isVisible() && p >= 100.f) lightStar(3);
}

// Takes 1 to 3, while the arrays start at 0. The visible bright star is also the record that it
// has been lit: UpdateLoadingSegurar tests it, so hiding one lets it light again.
void DivideLayerPaddle::lightStar(int n) {
    playComparativoEffect("pc_sal_igreja", 1);
    starBright_[n - 1]->setVisible(true);
    qe::Node* rot = starBrightRot_[n - 1];
    rot->setScale(0.1f);
    rot->setVisible(true);
    rot->runAction(qe::act::sequence({
        qe::act::show(),
        qe::act::spawn({qe::act::scaleTo(1.5, 3.f), qe::act::rotateBy(1.5, 360.f)}),
        qe::act::spawn({qe::act::scaleTo(1.0, 0.1f), qe::act::rotateBy(1.0, 360.f)}),
        qe::act::hide(),
    }));
    auto* burst = qe::ParticleSystem::createWithDefinition(particleDefs_[4], "pt_imp_praise.plist");
    burst->setAnchor({0.5f, 0.5f});
    burst->setPosition(starMarks_[n - 1]->position());
    // Lets each burst clean itself up, since nothing here keeps a pointer to it.
    burst->setRemoveWhenFinished(true);
    loadingBarPanel_->addChild(burst, 100);
}
