// The stars of a newly won level fly from the middle of the screen into the star chest.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/Grant.h"
#include "core/ParticleEffects.h"
#include "core/SceneGlobals.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/UserData.h"
#include "engine/action/Actions.h"
#include "engine/media/ParticleSystem.h"
#include "engine/node/Sprite.h"
#include "engine/services/Value.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "home/TopicMapWaikikiLayer.h"

namespace {
// On tall screens the start and show points move up by 80, the chest target by 160.
constexpr float kTallRise = 80.f;
constexpr float kTallTargetRise = 160.f;
constexpr qe::Vec2 kTarget{627.25f, 1108.77f};
constexpr std::array<qe::Vec2, 3> kStartPoints{{{320.4f, 362.79f}, {356.63f, 376.3f}, {392.87f, 362.79f}}};
constexpr std::array<qe::Vec2, 3> kShowPoints{{{227.9f, 446.f}, {360.f, 517.83f}, {503.f, 451.f}}};
constexpr std::array<float, 3> kShowScales{0.7f, 0.8f, 0.7f};
constexpr std::array<float, 3> kFlightScales{0.9f, 1.0f, 0.9f};
constexpr std::array<const char*, 3> kArrivalSounds{"pc_por_generosidade", "pc_exa_exame", "pc_cie_cientista"};
// Makes the flight time follow the distance: 500 pixels take 0.4 seconds.
constexpr double kSecondsPerPixel = 0.0008;
constexpr int kParticleZ = 100;
constexpr const char* kPraiseParticle = "pt_imp_praise.plist";
constexpr const char* kLondonParticle = "motion/pt_sta_london.plist";
constexpr const char* kSomeoneParticle = "motion/pt_bre_someone.plist";

qe::Vec2 tallUp(qe::Vec2 point, float rise) { return is_18Aro() != 0 ? qe::Vec2{point.x, point.y + rise} : point; }

// Keeps a copy of the definition, or an empty value when there is none, so the returned pointer is
// never null and can be dereferenced without a check.
std::shared_ptr<const qe::Value> loadDefinition(const char* file) {
    const qe::Value* definition = qe::particleDefinition(file);
    return std::make_shared<const qe::Value>(definition ? *definition : qe::Value());
}

// The particle removes itself when finished; the caller keeps no pointer to it.
void addParticle(qe::Node* parent, const qe::Value& definition, const char* name, qe::Vec2 at) {
    auto* particle = qe::ParticleSystem::createWithDefinition(definition, name);
    particle->setAnchor({0.5f, 0.5f});
    particle->setPosition(at);
    particle->setRemoveWhenFinished(true);
    parent->addChild(particle, kParticleZ);
}
}  // namespace

// A new level won: its stars fly on the next frame, in place of the arrival pop-up.
// The stars join the chest with the flag that announces them, so they are counted once.
bool TopicMapWaikikiLayer::starFlightDue() {
    if (getDefaultAtuacao("bCreateBoxStar", 0) == 0)
        return false;
    UserData* profile = UserData::getInstance();
    // The level just won, as the board recorded it (the highest level is no guide after a
    // win at the last level).
    const int won = getExpressaoInt("createBoxStarLevel", profile->getMaxEnviarId() - 1);
    // A negative star record counts as no stars.
    m_starsEarned = std::max(profile->getStarCreme(won), 0);
    Grant grant("stars");
    OutroDefaultBool("bCreateBoxStar", false);
    // The saved total grows here in one step, while m_boxStarCount grows by one for each star that
    // lands. Leaving the screen in mid-flight therefore loses no stars.
    profile->setBoxUniversiadeNum(profile->PopularBoxStarNum() + m_starsEarned);
    grant.commit();
    // sideFeaturesFrame picks this up, clears it and starts the flight.
    m_starFlightPending = true;
    return true;
}

// Loads both definitions on the first call but returns only the first; m_starParticleB is valid
// only after this has run.
const qe::Value& TopicMapWaikikiLayer::getStarCanonePlist() {
    if (!m_starParticleA) {
        m_starParticleA = loadDefinition(kLondonParticle);
        m_starParticleB = loadDefinition(kSomeoneParticle);
    }
    return *m_starParticleA;
}

// Puts the stars at their start points, locks input and launches one flight per star earned. The
// lock is released by starFlightEnded.
void TopicMapWaikikiLayer::createDeveStarAni() {
    m_touchCatcher->setVisible(false);
    // The positions must be set before showBoxStarCasa, which takes each star's current position
    // as its start.
    for (std::size_t i = 0; i < m_starSprites.size(); ++i)
        m_starSprites[i]->setPosition(tallUp(kStartPoints[i], kTallRise));

    m_inputLocked = true;
    showComboioPAni();

    // Copied before the switch, so the increases to m_starFlightDelay below do not shift the stars
    // of this flight.
    const float t = m_starFlightDelay;
    switch (m_starsEarned) {
    case 1:
        showBoxStarCasa(m_starSprites[0], 1, t + 0.2f, 0.f);
        break;
    case 2:
        showBoxStarCasa(m_starSprites[0], 1, t + 0.4f, 0.f);
        showBoxStarCasa(m_starSprites[1], 2, t + 0.6f, 0.15f);
        m_starFlightDelay += 0.2f;
        break;
    // The later stars appear later and also pause longer. With t at 0 they leave for the chest at
    // 1.4, 1.75 and 2.1 seconds, so they land one after another.
    case 3:
        showBoxStarCasa(m_starSprites[0], 1, t + 0.6f, 0.f);
        showBoxStarCasa(m_starSprites[1], 2, t + 0.8f, 0.15f);
        showBoxStarCasa(m_starSprites[2], 3, t + 1.0f, 0.3f);
        m_starFlightDelay += 0.4f;
        break;
    // With no stars there is no flight to wait for; index 0 equals the earned count and the screen
    // is handed back at once.
    default:
        m_starSprites[0]->setVisible(false);
        m_starSprites[0]->setScale(0.1f);
        starFlightEnded(0);
        break;
    }
}

// Runs one star's whole path: it pops up at its show point, rests, dips back a little and curves
// into the chest. The index counts from 1, the tables from 0.
void TopicMapWaikikiLayer::showBoxStarCasa(qe::Sprite* star, int index, float delay, float pause) {
    const std::size_t k = static_cast<std::size_t>(index - 1);
    const qe::Vec2 start = star->position();
    const qe::Vec2 target = tallUp(kTarget, kTallTargetRise);
    // Measured from the start point, not the show point. On a normal screen the second star has
    // about 781 pixels to go, which gives 0.62 seconds.
    const double d = std::hypot(start.x - target.x, start.y - target.y) * kSecondsPerPixel;
    star->setVisible(false);
    star->setScale(0.1f);
    star->stopAllActions();
    namespace act = qe::act;
    // The curve, the scaling and the turn share the duration d, with the last 0.2 seconds
    // shrinking the star to half size. The max keeps the first scaling from going negative on a
    // very short path. Half a second passes between landing and starFlightEnded, leaving the
    // landing effects some time.
    star->runAction(act::sequence({
        act::delay(delay),
        act::show(),
        act::call([] { playComparativoEffect("pc_res_vejo", 1); }),
        act::spawn({act::moveTo(0.2, tallUp(kShowPoints[k], kTallRise)), act::scaleTo(0.2, kShowScales[k])}),
        act::delay(0.4),
        act::delay(pause),
        act::moveBy(0.2, {-10.f, -10.f}),
        act::spawn({act::easeSineIn(act::bezierTo(d, {start.x, start.y - 300.f}, {target.x, target.y - 100.f}, target)),
                    act::sequence({act::scaleTo(std::max(d - 0.2, 0.0), kFlightScales[k]), act::scaleTo(0.2, 0.5f)}),
                    act::rotateBy(d, 360.f)}),
        act::hide(),
        act::call([this, index] { starArrived(index); }),
        act::delay(0.5),
        act::call([this, index] { starFlightEnded(index); }),
    }));
}

void TopicMapWaikikiLayer::starArrived(int index) {
    const bool tall = is_18Aro() != 0;
    const qe::Vec2 target = tallUp(kTarget, kTallTargetRise);
    if (auto* praise = LadoaladoParticleEffect(this, kPraiseParticle, target, {0.5f, 0.5f}, 1.f))
        praise->setLocalZ(kParticleZ);
    // Has to come before the uses of m_starParticleB below, since this call loads it.
    const qe::Value& london = getStarCanonePlist();
    addParticle(this, london, kLondonParticle, {557.92f, tall ? 1320.f : 1160.f});
    addParticle(this, london, kLondonParticle, {557.92f, tall ? 1195.f : 1035.f});
    addParticle(this, *m_starParticleB, kSomeoneParticle, {427.27f, tall ? 1263.f : 1103.f});
    addParticle(this, *m_starParticleB, kSomeoneParticle, {694.27f, tall ? 1263.f : 1103.f});

    // The shown count rises star by star, and showChestStars stops it at a full chest.
    ++m_boxStarCount;
    m_starChest.chest->runAction(qe::act::sequence({qe::act::scaleTo(0.1, 0.95f), qe::act::scaleTo(0.1, 1.f)}));
    playComparativoEffect(kArrivalSounds[static_cast<std::size_t>(index - 1)], 1);
    showChestStars(m_boxStarCount);
}

// Runs after every star; the last star (or none) hands the screen back.
void TopicMapWaikikiLayer::starFlightEnded(int index) {
    // Stars land in index order, so the one whose index equals the earned count is the last: with
    // three stars, calls 1 and 2 return here.
    if (index != m_starsEarned)
        return;
    m_touchCatcher->setVisible(false);
    m_inputLocked = false;
    // A chest that is not full lets the arrival sequence go on. A full one beats instead and waits
    // for a tap; the sequence then continues from updateCalifornianoBoxValue after the claim.
    if (m_boxStarCount < kChestStars) {
        SaudavelmenteOpenLayerType();
        return;
    }
    pulseFullChest();
}
