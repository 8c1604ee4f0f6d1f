/*
 * Turns what the board reports into flags, totals and text lines that a caller can read
 * afterwards. Setup connects the board to this object through three interfaces, but time does not
 * run for it until the board announces that its tools are shown; that notification starts the
 * repeating tick. State is updated whether or not recording is on, so results can be read without
 * the event lines. Most lines open with the interface they came through, and the prefix count
 * relies on that.
 */
#include "board/BoardPlayHost.h"

#include <cstdio>

#include "engine/director/Director.h"

namespace {

// One decimal place keeps lines short and comparable: (12.34, 5) becomes "12.3,5.0". Smaller
// differences do not show in the record.
std::string point(qe::Vec2 p) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.1f,%.1f", static_cast<double>(p.x), static_cast<double>(p.y));
    return buf;
}

}  // namespace

BoardPlayHost* BoardPlayHost::create(const BankLayerWalnut::LevelSource& source) {
    return qe::create<BoardPlayHost>(source);
}

bool BoardPlayHost::init(const BankLayerWalnut::LevelSource& source) {
    if (!qe::Layer::init()) return false;
    // The board talks to its host from its first moment, so it is created with the host
    // already in place as listener.
    board_ = BankLayerWalnut::create(source);
    // Without a board the host's init fails too, before any pointer is set or child added.
    if (!board_) return false;
    board_->setListener(this);
    board_->setSceneCalls(this);
    board_->setPanelCalls(this);
    // Added last, so anything the board reports on joining the node tree already reaches this
    // host.
    addChild(board_.get());
    return true;
}

// Plain prefix matching: "slot 1" also counts "slot 12 0" and "slot 14", so end the prefix with a
// space when the line carries values. An empty prefix counts every line.
int BoardPlayHost::count(const std::string& prefix) const {
    int n = 0;
    for (const std::string& e : events_)
        if (e.compare(0, prefix.size(), prefix) == 0) ++n;
    return n;
}

// For fixed texts, which cost nothing to pass; lines with values go through the template overload,
// which builds them only when needed.
void BoardPlayHost::record(std::string_view line) {
    if (recording_) events_.emplace_back(line);
}

// The first board update runs on every tick, the second about once a second. The second gets the
// time really gathered, not a flat 1: 0.995 plus a tick of 0.01 passes 1.005, so resetting to zero
// loses nothing. A single long step of 2.5 makes one call with 2.5, not two.
void BoardPlayHost::levelTick(float dt) {
    if (!board_) return;
    board_->updateBagaDown(dt);
    secondAccumulator_ += dt;
    if (secondAccumulator_ >= 1.f) {
        board_->updatePoloGamePass(secondAccumulator_);
        secondAccumulator_ = 0.f;
    }
}

// ---- listener ----

void BoardPlayHost::bubbleLayerNotifyUpdateTargetLondresVerde(int freed) {
    // Holds the latest value reported, not a sum; shotsShown_ works the same way.
    freedShown_ = freed;
    record([&] { return "slot 0 " + std::to_string(freed); });
}
void BoardPlayHost::bubbleLayerNotifyEnviarTargetVezAni(qe::Vec2 from, qe::Vec2 to, float delay) {
    record([&] { return "slot 1 " + point(from) + " " + point(to) + " " + std::to_string(delay); });
}
void BoardPlayHost::bubbleLayerNotifyUpdateCercadeBubbleCount(int shots, bool won) {
    shotsShown_ = shots;
    record([&] { return "slot 2 " + std::to_string(shots) + " " + std::to_string(won ? 1 : 0); });
}
void BoardPlayHost::MamaeLayerNotifyMaePandaHappy(bool won) {
    // Kept apart from levelComplete_, which a different notification sets: a decided level is not
    // yet a completed one. A repeated call would overwrite won_.
    decided_ = true;
    won_ = won;
    record([&] { return std::string("slot 3 ") + (won ? "1" : "0"); });
}
void BoardPlayHost::bubbleLayerCavaloDificuldadeRotationArrowState() { record("slot 4"); }
void BoardPlayHost::MakahaLayerNotifyShowEnterrarGoPanel() { record("slot 5"); }
void BoardPlayHost::bubbleLayerVenderCompletoPandaAni() { record("slot 6"); }
void BoardPlayHost::bubbleManchesterLentoShowToolAni() {
    record("slot 7");
    // The notification may come again; each one is recorded, but only the first schedules the
    // tick, so the board is not driven twice per interval.
    if (playStarted_) return;
    playStarted_ = true;
    schedule([this](float dt) { levelTick(dt); }, "level_tick", 0.01f);
}
void BoardPlayHost::bubbleDevagarNotifySetToolOcupadoUse(bool busy) {
    record([&] { return std::string("slot 8 ") + (busy ? "1" : "0"); });
}
void BoardPlayHost::bubblePincelparaescritaNotifyShowGatoLeftPanel() { record("slot 9"); }
void BoardPlayHost::AgasalhoLayerNotifyShowPassChapeu(int) {
    levelComplete_ = true;
    // Written with the "scene" prefix although it arrives through the listener, so a count of
    // "slot" lines leaves it out.
    record("scene AgasalhoLayerNotifyShowPassChapeu");
}
void BoardPlayHost::bubbleCadaNotifyTodoomundoWinLayer() { record("slot 11"); }
void BoardPlayHost::bubbleLayerNotifyShowTodoomundoOverTudoLayer(GameOverType type) {
    // Counts every offer but keeps only the type of the last one.
    ++overOffers_;
    overType_ = type;
    record([&] { return "slot 12 " + std::to_string(static_cast<int>(type)); });
}
void BoardPlayHost::bubbleLayerNotifyCentavoAmericaNum(int score, bool flag) {
    // Each call brings an increment: 100 and then 50 leave score_ at 150, while the two lines show
    // 100 and 50.
    score_ += score;
    record([&] { return "slot 13 " + std::to_string(score) + " " + (flag ? "1" : "0"); });
}
void BoardPlayHost::bubbleLayerNotifyShowPandaOsestadosunidosBonito() { record("slot 14"); }
void BoardPlayHost::bubbleLayerDolarShowDeliciosoTyped() { record("slot 15"); }
void BoardPlayHost::bubblePortaNotifyCapachoSwapBubble() { record("slot 16"); }
void BoardPlayHost::EuaLayerAmericanoTristeScoreMultiplePanel(int bonus, float, qe::Vec2, bool, bool blast, int cycles,
                                                              bool cycleEnd) {
    // The delay, the position and the first flag are left out of the line. A bonus of 200 with
    // blast set, 3 cycles and no cycle end reads "slot 17 200 1 3 0".
    record([&] {
        return "slot 17 " + std::to_string(bonus) + " " + (blast ? "1" : "0") + " " + std::to_string(cycles) + " " +
               (cycleEnd ? "1" : "0");
    });
}
void BoardPlayHost::EstrondoLayerNotifyUpdateToolBoorbellState(BubbleType colour, qe::Vec2, float) {
    record([&] { return "slot 18 " + std::to_string(colour); });
}
void BoardPlayHost::bubbleLayerFaUpdateEnigmaLoadingBar(BubbleType colour, bool dropped) {
    record([&] { return "slot 19 " + std::to_string(colour) + " " + (dropped ? "1" : "0"); });
}
void BoardPlayHost::bubbleMetroNotifyMoveParticleSegredoLanternLoadingBar(BubbleType colour, qe::Vec2) {
    record([&] { return "slot 20 " + std::to_string(colour); });
}
// The answer comes from a public field the caller can change at any time, and asking leaves no
// line in the record.
bool BoardPlayHost::CodigoLayerNotifyCheckSecretarioTouch() { return allowTouch; }
void BoardPlayHost::bubbleAbelhaOvelhaUpdateColorToolNewquay() { record("slot 22"); }
void BoardPlayHost::bubbleLayerAlgodaoUpdateParrotToolPao() { record("slot 23"); }

// ---- scene ----

void BoardPlayHost::setCannonLiga(qe::Vec2 p) { record([&] { return "scene setCannonLiga " + point(p); }); }
void BoardPlayHost::hideArrowVir() { record("scene hideArrowVir"); }
void BoardPlayHost::updateArrowVela(BubbleType type, bool gray) {
    record([&] { return "scene updateArrowVela " + std::to_string(type) + " " + (gray ? "1" : "0"); });
}
void BoardPlayHost::pandaDropBallCara() { record("scene pandaDropBallCara"); }
void BoardPlayHost::FimTopPanel() { record("scene FimTopPanel"); }
void BoardPlayHost::PenaToolPanel() { record("scene PenaToolPanel"); }
void BoardPlayHost::hideExemploAndTopConectar() { record("scene hideExemploAndTopConectar"); }
void BoardPlayHost::showFireEmvezdePronomeEffect(bool strong) {
    record([&] { return std::string("scene showFireEmvezdePronomeEffect ") + (strong ? "1" : "0"); });
}
void BoardPlayHost::hideFireBubbleMaounicaTrazer() { record("scene hideFireBubbleMaounicaTrazer"); }
void BoardPlayHost::DigitarNewGameAtaqueNode() { record("scene DigitarNewGameAtaqueNode"); }

// ---- panel ----

void BoardPlayHost::PassaroColorJovemCallBack() { record("panel PassaroColorJovemCallBack"); }
// The flag is not recorded, so switching on and switching off give the same line.
void BoardPlayHost::updateNenhumacoisaBarPState(bool) { record("panel updateNenhumacoisaBarPState"); }
void BoardPlayHost::EstacaoTips4() { record("panel EstacaoTips4"); }
void BoardPlayHost::setToolSuaUse(bool busy) {
    record([&] { return std::string("panel setToolSuaUse ") + (busy ? "1" : "0"); });
}
void BoardPlayHost::setLeiteColorUsed(bool used) {
    record([&] { return std::string("panel setLeiteColorUsed ") + (used ? "1" : "0"); });
}
void BoardPlayHost::CarneColorBubbleNum() { record("panel CarneColorBubbleNum"); }
void BoardPlayHost::setToolSegurancaUsed() { record("panel setToolSegurancaUsed"); }
void BoardPlayHost::setToolAiAustraliaUsed() { record("panel setToolAiAustraliaUsed"); }
void BoardPlayHost::setComoDeleteFiveBubbleCaro() { record("panel setComoDeleteFiveBubbleCaro"); }
void BoardPlayHost::setEmordemSparklingBlastBubbleConsertar() {
    record("panel setEmordemSparklingBlastBubbleConsertar");
}
void BoardPlayHost::setCannonPontuacao(qe::Vec2) { record("panel setCannonPontuacao"); }
void BoardPlayHost::BoneAddBubbleBtn() { record("panel BoneAddBubbleBtn"); }
void BoardPlayHost::hideBgSecretario() { record("panel hideBgSecretario"); }
void BoardPlayHost::runPrefiraPowers() { record("panel runPrefiraPowers"); }
void BoardPlayHost::CodigoErrorGuidingLayer() { record("panel CodigoErrorGuidingLayer"); }
void BoardPlayHost::initCollectOfertaLantern() { record("panel initCollectOfertaLantern"); }
// The line holds the count alone; calls for different kinds with equal counts look alike.
void BoardPlayHost::updateOvelhaVar(int count, BubbleType) {
    record([&] { return "panel updateOvelhaVar " + std::to_string(count); });
}
void BoardPlayHost::clearToolSelection(int tool) {
    record([&] { return "panel clearToolSelection " + std::to_string(tool); });
}
void BoardPlayHost::showAddAtuacaoCountOutro(int count) {
    record([&] { return "panel showAddAtuacaoCountOutro " + std::to_string(count); });
}
void BoardPlayHost::updateFeverFaEstrondoState(int level) {
    record([&] { return "panel updateFeverFaEstrondoState " + std::to_string(level); });
}
void BoardPlayHost::EsculturadegeloBadBoonRemainingGelo(float, bool add, qe::Vec2, qe::Vec2, float) {
    record([&] { return std::string("panel EsculturadegeloBadBoonRemainingGelo ") + (add ? "1" : "0"); });
}
void BoardPlayHost::EnigmaAlmostThere() { record("panel EnigmaAlmostThere"); }

// Stands still while game time does. From a start of 1000000, a game time of 2.5 s gives 3500000;
// the product is a double, and the cast drops any fraction of a microsecond.
std::int64_t VirtualTimeClockSource::nowMicros() const {
    return start_ + static_cast<std::int64_t>(qe::Director::instance().gameTime() * 1e6);
}
