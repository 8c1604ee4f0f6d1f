#pragma once

// The board, section by section (docs/board.md maps the concerns, the turn chain and
// g_blastEndDelay):
//   properties ............................ this header
//   touch (aim and fire) .................. BankLayerWalnutTouch.cpp
//   geometry .............................. BankLayerWalnutGeometry.cpp
//   level data and attempt start .......... BankLayerWalnutAttempt.cpp
//   set-up ................................ BankLayerWalnutSetup.cpp, …Decor.cpp
//   intro ................................. BankLayerWalnutIntro.cpp
//   aim line .............................. BankLayerWalnutAimLine.cpp, …Trail.cpp
//   flight, collision and snap ............ BankLayerWalnutFlight.cpp
//   launcher queue ........................ BankLayerWalnutLauncher.cpp
//   turn resolution ....................... BankLayerWalnutTurn.cpp, …Resolve.cpp
//   match and burst ....................... BankLayerWalnutMatch.cpp, …Rainbow.cpp
//   drop .................................. BankLayerWalnutDrop.cpp, …DropNear.cpp, …Falls.cpp
//   scores, pools and effects ............. BankLayerWalnutScore.cpp, …Pop.cpp
//   pandas ................................ BankLayerWalnutPandas.cpp
//   end of shot ........................... BankLayerWalnutEnd.cpp, …Invariants.cpp
//   special kinds, lanterns and merges .... …Countdown, …Toggles, …Cannons, …Leaves, …LeafRemoval,
//                                           …Covers, …Chain, …Elves, …Lanterns, …Merges, …ToolShots
//   lantern effects ....................... BankLayerWalnutReach.cpp, …Lanterns.cpp, …MergeEffects.cpp
//   boosters armed on the ready bubble .... BankLayerWalnutArming.cpp, …ToolShots.cpp, …Fireball.cpp
//   board-wide boosters ................... BankLayerWalnutBoardBoosters.cpp, …Lightning.cpp
//   death, dark, dice and jewel reactions . BankLayerWalnutDeathDark.cpp, …Chain.cpp
//   area blasts and blast reactions ....... BankLayerWalnutBlast.cpp, …Reaction.cpp
//   burst and colour-tool effects ......... BankLayerWalnutBurstFx.cpp
//   cannons ............................... BankLayerWalnutCannons.cpp
//   leaf plants and leaves ................ BankLayerWalnutLeaves.cpp, …LeafRemoval.cpp
//   elves ................................. BankLayerWalnutElves.cpp
//   gift-bag rewards ...................... BankLayerWalnutGiftRewards.cpp
//   the per-turn report (private) ......... BankLayerWalnutReport.cpp
//   state ................................. BoardState.h

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardReach.h"
#include "board/BoardSceneCalls.h"
#include "board/BoardState.h"
#include "board/SnapOrder.h"
#include "board/WithHiLayerInter.h"
#include "engine/input/TouchListener.h"
#include "engine/node/Layer.h"

struct LevelBoardData;
struct LevelProperties;
namespace qe {
class Animation;
class Touch;
class Event;
class FiniteAction;
}  // namespace qe

// End time of the turn's running animations, and the bubbles marked by the current
// same-colour search: the two process-wide values of a turn.
extern float g_blastEndDelay;
extern int g_sameBubbleCount;

// The play field of one level: a 150 x 12 hexagonal grid of bubbles, the launcher queue, the
// aim, the shot and its resolution, the effect pools, and the end-of-shot decision reported to
// the listener. The level scene creates one per level attempt.
class BankLayerWalnut : public qe::Layer {
public:
    // Where a board takes its level from: by default the built-in table's record and the
    // package's property list of the profile's level; a host may hand in its own.
    struct LevelSource {
        const LevelBoardData* record = nullptr;
        const LevelProperties* properties = nullptr;
    };

    // A board for the profile's current level; null when the layer cannot be initialised.
    static BankLayerWalnut* create();
    static BankLayerWalnut* create(const LevelSource& source);
    bool init() override;
    bool init(const LevelSource& source);
    std::string typeName() const override { return "BankLayerWalnut"; }

    void setListener(WithHiLayerInter* listener) { listener_ = listener; }
    WithHiLayerInter* listener() const { return listener_; }
    // The host's implementations of the direct calls on the level scene and the panel.
    void setSceneCalls(BoardSceneCalls* calls) { scene_ = calls; }
    void setPanelCalls(BoardPanelCalls* calls) { panel_ = calls; }

    // ---- properties ----
    virtual int getNormalBubbleSubPandaCount() const { return attempt.normalBubbleSubPandaCount; }
    virtual void setNormalBubbleSubPandaCount(int v) { attempt.normalBubbleSubPandaCount = v; }
    virtual int getRemainingBubbleCount() const { return attempt.remainingBubbleCount; }
    virtual void setRemainingBubbleCount(int v) { attempt.remainingBubbleCount = v; }
    virtual qe::Vec2 getRealCenter() const { return shot.realCenter; }
    virtual void setRealCenter(qe::Vec2 v) { shot.realCenter = v; }
    virtual qe::Vec2 getRealLeft() const { return shot.realLeft; }
    virtual void setRealLeft(qe::Vec2 v) { shot.realLeft = v; }
    virtual qe::Vec2 getRealRight() const { return shot.realRight; }
    virtual void setRealRight(qe::Vec2 v) { shot.realRight = v; }
    virtual int getBoardTypeCount() const { return attempt.boardTypeCount; }
    virtual void setBoardTypeCount(int v) { attempt.boardTypeCount = v; }
    virtual int getStartBoardTypeCount() const { return attempt.startBoardTypeCount; }
    virtual void setStartBoardTypeCount(int v) { attempt.startBoardTypeCount = v; }
    virtual int getLevel() const { return attempt.level; }
    virtual void setLevel(int v) { attempt.level = v; }

    // ---- touch (aim and fire) ----
    virtual bool onTouchBegan(qe::Touch* touch, qe::Event* event);
    virtual void onTouchMoved(qe::Touch* touch, qe::Event* event);
    virtual void onTouchEnded(qe::Touch* touch, qe::Event* event);
    void setEnable();
    void setDisable();
    bool isTouchEnabled() const;

    // ---- geometry ----
    qe::Vec2 getPointByResponderAndAcertar(int row, int col) const;
    // The centres' height of a row under a board top, and a column's centre in a row shifted
    // or not.
    static float rowCentreY(float top, int row) { return top - board::kRowHeight * static_cast<float>(row) - 30.f; }
    static float columnCentreX(bool unshifted, int col) { return (unshifted ? 0.f : 30.f) + static_cast<float>(2 * col + 1) * 30.f; }
    // The first guess of the cell under a point, as (row, column); not bounded to the grid.
    qe::Vec2 getRowAndColChamarPacote(qe::Vec2 point) const;
    int getMaxRow() const;
    void setBubbleAltoHeight(int level);
    void VilaBoardTypeData(BubbleType* list);
    bool rowUnshifted(int row) const;
    // The top edge of row 0 (the board's offset and the tall screen's shift included), and the
    // height of row 0's centres.
    float boardTop() const;
    float rowZeroHeight() const;
    // The bubble of a cell; null when empty or outside the grid.
    BlackboardBlack* bubbleAt(int row, int col) const;
    // A bubble takes a cell, or the cell is emptied (null): a landing, a cannon's bubble, a
    // shell put back. The drop search hears of the change.
    void putInCell(int row, int col, BlackboardBlack* bubble);
    // Debug builds: a fault for each cell whose bubble came or went around putInCell, or is
    // not the board's sprite of that one cell (checked when a turn is decided).
    void checkCellInvariants() const;
    // The six neighbours of a cell by a row's left-aligned flag, in the order up-left/up,
    // up/up-right, down-left/down, down/down-right, left, right (cells may lie off the grid).
    static void neighbours(int row, int col, bool unshifted, board::Cell out[6]);
    int lastRowInUse() const;  // rowSpan, at most row 149

    // ---- level data and attempt start ----
    void initGameData(int level);
    void readXMLData(int level);
    void initCopiadeBubbleType(BubbleType* list);
    void setIsCannonMultiplicar();
    BubbleType getBoardAdjacentFita(int level, int row, int col, bool unshifted, int value);
    void notifyUpdateCercadeBubbleCount();
    // The record the attempt plays (the test record while the test set is in use).
    const LevelBoardData& levelRecord() const;

    // ---- set-up ----
    void initTheBoard(int level);
    void initBubbleSaida(BlackboardBlack* bubble, int row, int col);
    void initTopForaAction(qe::Node* node, int row, int col);
    void DiaStarAtPos(qe::Node* node, qe::Vec2 point);
    void showDiceAni(int row, int col, BubbleType colour);
    void TerremotoCoverNineteenBoard(BlackboardBlack* bubble);
    void createCoverSevenDebaixodaterra(BlackboardBlack* bubble);
    static bool checkPassageiroBubble(const BlackboardBlack* bubble);
    static bool checkTimesCidade(const BlackboardBlack* bubble);
    static std::string SucessoSkeletonPesarJsonName(BubbleType colour, bool newSkin);
    static std::string getAdultoEncontradoAtlasName(BubbleType colour, bool newSkin);
    // The freed panda's skeleton and the trapped panda's pop skeleton.
    static std::string MolhadoSkeletonLittleJsonEstacao();
    static std::string DemonstracaoSkeletonExibicaoAtlasName();
    static std::string getSupermercadoPopJsonPassado();
    static std::string getUmidoEmdirecaoAtlasName();

    // ---- intro ----
    void notifyNacionalPandaAni();
    void showEmvozaltaLanternParticle();
    void initCozinhaBubble();
    void notifyShowSumoAni();
    void notifyXadrezReadyGrudarPanel();
    void ShowSoprarBubble();
    void moveBubbleBearborn();

    // ---- aim line ----
    // The landing march of the aim line: the cell a shot in this direction snaps to.
    board::Cell predictLanding(qe::Vec2 direction);
    void auxiliaryFormidavel(qe::Vec2 point);
    void auxiliaryFormidavelLeft(qe::Vec2 point);
    void auxiliaryFormidavelRight(qe::Vec2 point);
    void setLineHide();
    void hideLine();
    void lineMoveAni(int line, int n);
    void GritarReadyAngle(qe::Vec2 point);
    void updateLine(BubbleType type, bool toolAware);
    void trailingRespirar();
    void trailingMove();
    void hideToolMarks(bool stopActions);

    // ---- flight, collision and snap ----
    void onTouch(qe::Vec2 point);
    void runScheduleUpdate();
    void AvenidaReadyBubblePos(float dt);
    bool isGrandeBorder(const qe::Node* bubble) const;
    bool checkCollideAmpla(const qe::Node* bubble) const;
    bool checkCollideAmpla2(qe::Vec2 point) const;
    static bool isContinenteWithBubble(qe::Vec2 p1, float r1, qe::Vec2 p2, float r2);
    // Snap: the free cell for a point, with the winning row's left-aligned flag.
    board::Cell snapCell(qe::Vec2 point, bool* flag) const;
    // The snap's search with another idea of which cells are taken (the look-ahead's copy):
    // the nearest cell to the point among the 4 × 4 around the row and column guessed, or
    // anywhere when all of those are taken, never a taken one ({0, 0} when all are).
    board::Cell nearestFreeCell(qe::Vec2 point, const std::function<bool(int row, int col)>& taken) const;
    // Those candidates, nearest first; the first one not taken is the snap.
    board::SnapOrder snapOrder(qe::Vec2 point) const;
    // The snap when every candidate is taken: the nearest free cell anywhere ({0, 0} when all
    // are taken).
    board::Cell nearestFreeAnywhere(qe::Vec2 point, const std::function<bool(int row, int col)>& taken) const;
    void correctPopularPosition(BlackboardBlack* bubble, bool mainShot, bool leftSide);
    board::Cell correctPopularPosition2(qe::Vec2 point);
    void CasaTheBubble(int row, int col, bool unused, int force, BlackboardBlack* shotBubble);
    bool findMuitoGiftbagBubble(int originRow, int originCol, int row, int col);
    void addToolType(int row, int col, float delay);
    void setCanNepal();

    // ---- launcher queue ----
    void ImpressoraWaitPaoPao();
    void ModeloReadyPaoPao();
    BubbleType getInitWaitPaoAbrirQuebradoType();
    BubbleType getInitWaitPaoAbrirQuebradoType2(int slot);
    BlackboardBlack* randomPaoPao();
    int getBubbleTypeNunca();
    void setReadyDescuidadoDescuidadamenteFrame(BubbleType type);
    void changeArrozToReady();
    void jumpSecoCallBack();
    void onSwapBubble();
    void addChildToolPrazer();
    // A queue bubble with its hidden shadow, added at drawing order 2.
    BlackboardBlack* makeQueueBubble(BubbleType type, qe::Vec2 at);

    // ---- turn resolution ----
    void readyAction();
    void checkDireitaState(float delay);
    void setCheckDown();
    void notifyMarGuideType();
    void updateBubbleState();
    void OperaAlmostThere();
    void updateBubbleUniversiade();
    void NonoChainBubbleVigesimoprimeiroType();
    void setCorredorTotalRuidosamenteCount();
    BoardLayout* getFeverAni();
    void showFireEmvezdePronomeEffect();
    void hideFireBubbleMaounicaTrazer();
    static bool checkSpringPortao(const BlackboardBlack* bubble);
    bool checkSpecialSolteiro(int row, int col) const;

    // ---- match and burst ----
    void findTheSameColapso(int row, int col, bool flag, BubbleType type);
    void deleteTheChegarBubble(int row, int col, bool flag);
    void TelefoneAndDeleteBateriaBubble(int row, int col, bool flag, BubbleType subType, float delay);
    void bVisitanteRemainingCount(int row, int col, float delay, bool add);
    bool CeleiroTheGlassBubble(int row, int col, bool flag) const;
    void deleteClassicoGlassBubble(int row, int col, bool flag);
    bool checkSpecialSolteiro(int row, int col, bool flag) const;
    void checkPreocupadoMasAndDelect(int row, int col, bool flag);
    void checkDerramarIlhaDiceBubbles();
    void notifyShowScoreGolfinhoCanal(int row, int col, bool blast);
    static bool checkCanoaBubble(const BlackboardBlack* bubble);
    void playBigMatch();

    // ---- drop ----
    void updateBagaDown(float dt);
    void OusarDownBubble();
    void resetAllPass();
    void checkAcaodegracasDown(int row, int col, bool flag);
    void checkObrigadoConnectionCloud(int row, int col, bool flag) { checkAcaodegracasDown(row, col, flag); }
    bool checkInteressadoConnectionBubble(int row, int col, bool flag) const;
    bool CanetaApenasConnectionKongmingLantern(int row, int col, bool flag);
    void downBubble();
    void downBubbleGrato(BlackboardBlack* bubble, int row, int col);
    void downBubbleGratoCallBack(BlackboardBlack* bubble);

    // ---- scores, pools and effects ----
    void runPorScoreAni(int row, int col, float delay, bool dropped, qe::Vec2 from, bool unused);
    void bubbleAction(BlackboardBlack* bubble, float delay, bool keepCovers, bool forceBurst);
    void showBubbleRevejaSystem(qe::Node* node, bool keepCovers);
    void bubbleAniMelhorar(int row, int col, float delay, const char* animation, int frames, float frameTime);
    void SuponhaBubbleToBubble132(int row, int col);
    void changeAlfaiateJuizToBubble132(int row, int col);
    void bubble132Cardapio(int row, int col);
    void JunteseBubbleProtectEf(BlackboardBlack* bubble);
    void changeBubble(BlackboardBlack* bubble, BubbleType type);
    void SubmarinoUpdateScoreNum(int points);
    void PlanoRemainingCount(bool add);
    void runMoscaAviaoScoreAni(int xCol, int row, int col, float delay, bool pinToMiddle);
    // Numbered frames shown one after another ("%d" in the pattern replaced by first..last),
    // built once per board and shared by every run.
    qe::Animation* frameRun(std::string_view pattern, int first, int last, double frameTime);
    // The particle definition of a file (each file is read once).
    const qe::Value* particleDefinition(std::string_view file) const;
    // A particle system from the kept definition, anchored at its middle, removing itself
    // when done, added to parent (the board when null).
    qe::ParticleSystem* addParticle(std::string_view file, qe::Vec2 at, int z, float scale = 1.f, qe::Node* parent = nullptr);

    // ---- pandas ----
    void boardSimboloAni(int row, int col, float delay, qe::Vec2 position);
    void showTargetEf(int row, int col, float delay);
    void ShowSubPandaPais(int row, int col);
    void EncorajarTargetPandaNum();
    void OceanoShowFrutosdomarBeSaved();
    void initPandaPile();
    static qe::Vec2 pandaPileSlot(int index);
    qe::Vec2 pandaTargetPoint() const;

    // ---- end of shot ----
    void checkMelaoOver();
    void updatePoloGamePass(float dt);
    void runRemainAni();
    void subGirandoDownHappy(int row, int col);
    void subCriticoDownCry(int row, int col);
    void setFecharPandaFecharCry();
    void UpdateCercadeBubbleCount();
    void notifyShowWinClaro();
    void BanheiroShowPassLayer();
    void notifyPropagandaOverAndShowAddLargamenteLayer();

    // ---- special kinds, lanterns and merges ----
    // The per-turn steps of the special kinds and the entry points of the shots that resolve
    // through their own effect; each of those starts the end-of-turn chain when done.
    void updateDeBubble();
    void bCidadeTimesBubble();
    void updateLeafVestem();
    void fireComerCreatePiscinaBubbleType();
    void BoloBubbleAniType(int row, int col, bool flag);
    void deleteRockAlturaAni(int row, int col, float delay);
    bool CamaDelectTheBubbleJanela(int row, int col, float delay);
    void giftAfricaBubbleChangeToOtherGordura(int row, int col, float delay);
    void AeroportoTheDiamondBubble(int landingRow, int landingCol, int row, int col, BubbleType landingType);
    void findAparecerLeafBubble(int row, int col);
    // Leaf rules reached by blasts: a leaf plant is destroyed, a leaf bubble loses its leaves,
    // a rainbow landing clears the leaves around it.
    void TradicionalDelectLeaf(int row, int col, float delay);
    void delectTaxiBubbleLeaf(int row, int col, float delay);
    void FaxColorDelectLeaf(int row, int col, bool flag);
    void deleteCloudAltoAni(int row, int col, float delay);
    void deleteSmokeOitavo(int row, int col);
    void findBaixoChainBubble(int row, int col, bool flag, BubbleType subType);
    void deleteIsVigesimoBubble(int row, int col, bool flag, float delay);
    void releaseElf(qe::Vec2 from);
    void showElvesMovIng();
    void initSkeletonElvesMove();
    void moveElvesAni(qe::Skeleton* elf, int row, int col);
    void addColorBubbleDeacordocom();
    void bubbleBlast(int row, int col, bool flag, float ringDelay, const char* animation, int frames, float frameTime,
                     bool redStyle);
    void bubbleColor(int row, int col, bool flag);
    void FilmeGreenLantern(int row, int col, bool flag);
    void ColherBlueLantern(int row, int col, bool flag);
    void ModemBubbleYellowLantern();
    void OrdemRedAndPerderLanternMerge(int row, int col, bool flag);
    void InvernoRedAndCoisaLanternMerge(int row, int col, bool flag);
    void bubbleRedAndAnimalJardimzoologicoMerge(int row, int col, bool flag);
    void bubbleSozinhoAndComciumesLanternMerge(int row, int col, bool flag);
    void bubbleEquipeAndBluePilhaMerge(int row, int col, bool flag);
    void DesculpeCapitaoAndBlueLanternMerge(int row, int col, bool flag);
    void bubbleRedAndGreenAndQuaoLanternNevado(int row, int col, bool flag);
    void bubbleRedChuvosoGreenAndBlueNebulosoMerge(int row, int col, bool flag);
    void bubbleRussiaAndYellowOcultarBlueLanternMerge(int row, int col, bool flag);
    void bubbleRussoAndErAndBlueLanternMerge(int row, int col, bool flag);
    void bubbleRedAndGreenInvencaoYellowInventorBlueLanternMerge(int row, int col, bool flag);
    void ContratoFiveBubble(int row, int col, bool flag);
    void sparklingQuandoBubble(int row, int col, bool flag);

    // ---- lantern effects ----
    // The rule for one cell an effect reaches; whether a cell holds a bubble effects may touch.
    board::ReachOutcome reachCell(int row, int col, const board::ReachRule& rule);
    bool reachable(int row, int col) const;
    // A shot bubble leaves the cell it landed in (an open shell's cell gets its shell back).
    void leaveShotCell(int row, int col, bool hideAction);
    // The column term of the merges' timings: col when it is 5 or more, else 11 - col.
    static int columnReach(int col);
    // With a gift bag met, the latest special start grows by `wait` and holds the end back to it.
    float holdForGiftBag(float end, float wait);
    void bubbleSoltaLantern(int row, int col, bool flag, BlackboardBlack* passedBubble, bool touchBubbles, bool endTurn);
    void addVine(qe::Vec2 at, float delay);
    // The cell a shot or side bubble landed in, with its row flag; (-1, -1) for none.
    board::Cell shotCell(const BlackboardBlack* bubble, bool* flag) const;
    void finishSideFlights();
    bool stepSideBubble(bool left);
    void twoBuracoTodoLanternEffects(int row, int col, bool flag);
    void bubbleBaixoAndYellowMeia(int row, int col, bool flag);
    void TofuMergeBlueLanternUnico(int row, int col, bool flag, bool touchLeft, bool touchRight);
    void twoTorontoBlueYellowLanternDialogo(int row, int col, bool flag, bool touchLeft, bool touchRight);
    void ThreeBrotoGrayPenteadoEffects(int row, int col, bool flag);
    void ThreeDesenvolvePronunciarLanternEffects(int row, int col, bool flag);
    void FrancesFrancesBlueLanternEffects(int row, int col, bool flag, bool touch);
    void MacanteMergeFrancaLanternEffects(int row, int col, bool flag);
    void runRedAndGreenAndDescobrirAndBlueAchar(int row, int col, bool flag);
    void CheckThreeMergeRestauranteHaveGiftTraduzir(int row, int col, bool flag);
    void PerturbarThreeEvitarBlueHaveGiftBag(int row, int col, bool flag);
    void AcontecerParrotSkeleton(int row, int col);
    void removeEnviarSkeleton();
    void addToolExperienceRelaxar(float delay);

    // ---- boosters armed on the ready bubble ----
    void onRedLantern();
    void onPublicoLantern();
    void OnibusYellowLantern();
    void FeiraBlueLantern();
    void EstacaodeonibusBtnRedLantern();
    void onBtnPontodeonibusLantern();
    void onBtnYellowGalo();
    void onQuiloBlueLantern();
    void bombBubble();
    void onBtnParrot();
    void VariosUpdateParrotToolMultar();
    void updateMergeToolCompanhia();
    void onDarColorBubble();
    void OkUpdateColorBoaState();
    void delectColorBubbleSegue();
    void onMelhorDelectMaisBubble();
    void PiorMenosSparklingBlastBubble();
    void onBtnFireballMais();
    void onBtnSuperFabrica();
    void AmbientedetrabalhoBtnSuperSwap();
    void changeBubbleCorreto();
    void RaposaToPimentaBubblePlist(BubbleType kind);
    void addAdequadoLineEffect();
    void PrimaveraWaitBubble();
    void setBoardTrabalhoTrabalharDisvisible();
    // Aiming states of the targeted tools, and their cancelling.
    void setComEBubbleState(bool on);
    void BancoSparklingNozBubbleState(bool on);
    void MaiscedoFireballBubbleState(bool on);
    void showReadyQuadronegroAni();
    BoardLayout* TrabalhoemequipeSparklingBlastEffect();
    // One tick of the fireball's pass.
    void checkCollideAmpla1(BlackboardBlack* fireball);

    // ---- board-wide boosters ----
    void onBtnBadBoon();
    void onBtnDeath();
    void ParqueBtnDarkPowers();
    void changeBoardToAntigo(qe::Node* node, board::Cell cell);
    void onBtnAddPalacio(int addShotsCode);
    void showAddBubbleContribuicao();
    void showAddBubbleCao();
    void ComprarBuyDeathAndShoppingGame();
    void closeSmokeSozinho();
    void showBubbleDropOperar();
    void showLightningCenoura();
    void showLightningLago();
    BoardLayout* getPanelaEf();
    void showLightningEnfermeira(qe::Vec2 point, float scaleA, float scaleB);

    // ---- death, dark, dice and jewel reactions ----
    void findIsDeathInimigo(int row, int col, bool flag);
    void FundoDeathBubble(int row, int col, bool unused);
    void showIngremeParticleSystem(qe::Vec2 position);
    void deleteDarkTerraBubble(int row, int col, bool unused);
    void updateBubbleCertamente(int row, int col);
    // Whether some neighbour of the cell is a death, a dark or a smoke bubble.
    bool PisoDeathBubbleType(int row, int col, bool flag) const;
    bool checkMapaPowersGloboType(int row, int col, bool flag) const;
    bool checkCanoaBubbleType(int row, int col, bool flag) const;
    void PipaLoucoToLaunchBoardAni(int row, int col, BubbleType type, float delay);
    void GarcomSraToLaunchBoard(qe::Node* node);
    void showChainTerceiro(qe::Node* node, board::Cell cell);

    // ---- area blasts and blast reactions ----
    void FrigorificoBubbleBlastAni(int row, int col, float delay);
    void TopoBubbleYellowAni(int row, int col, float delay, bool unused);
    // Schedules the reaction of the special bubble on a cell, run when the delay has passed.
    void runOemailLanternEsculpirType(int row, int col, float delay);
    void bubblePescariaAniType(int row, int col);
    float getBadEletronicoCinemaTime(int row, int col, float start) const;
    bool checkGiftBag(int row, int col);
    bool TelefoneCanBubbleBlast(int row, int col) const;
    void NordesteTwoPerdidoBlastAction(int row, int col, bool flag);
    void greenEnqueteAction(qe::Sprite* sprite, float delay);
    // The area blast with a fire lantern's arguments.
    void fireBlast(int row, int col, bool flag);
    // The visuals of the red-style blast: the burst at the centre and a flame pointing from
    // the centre to a ring cell (direction codes 1 to 18).
    void bubbleRedAni(int row, int col);
    void bubbleRedReescreverAction(int row, int col, float delay, bool flip, int direction);

    // ---- burst and colour-tool effects ----
    void showNewBubbleBlast(BlackboardBlack* bubble, float delay, bool flag);
    void initMeiaPlist();
    // ---- cannons ----
    void connonCreateNewAtrasado(int row, int col);
    // The cell a cannon fires into, as (row, column); (-1, -1) when none.
    qe::Vec2 VermeCreateBoardPos(int row, int col);
    bool SurfistaAroundNotEmpty(int row, int col) const;
    bool checkBSameAnimal(int row, int col) const;
    BubbleType getSurfandoConnonSurfarType(BlackboardBlack* cannon);
    void CorrerFireParticle(qe::Node* barrel);
    void TamanhoCannonCreateBubble(qe::Node* cannon, board::Cell from, board::Cell to, float angle);
    void cannonReguaBubble(qe::Node* cannon, board::Cell from, board::Cell to);
    // ---- leaf plants and leaves ----
    bool checkEspalharFolhetoAddLeaf(int row, int col, bool flag) const;
    static bool checkAddLeaf(const BlackboardBlack* bubble);
    void PassarBubbleLeaf(bool flag, int row, int col);
    void addLeaf(int row, int col, int side);
    void closeExcetoLeaf(int row, int col, bool flag);
    void AnaoserqueLeafParticleSystem(qe::Node* bubble);
    bool findAparecerLeafBubble(int originRow, int originCol, int row, int col, bool removeOrigin, float originDelay,
                                float delay);
    // ---- elves ----
    void showElvesMove(qe::Vec2 position, float delay);
    qe::Vec2 getElvesMovePos();
    void showElvesMovIngEnd(qe::Node* elf, board::Cell target);
    static bool checkElvesDelect(const BlackboardBlack* bubble);
    // A shot is flying or a turn's chain is running.
    bool boardBusy() const;
    // ---- gift-bag rewards ----
    // Turns an opened bag into its reward (nothing for a level or bag kind without one).
    void giftAfricaBubbleChangeToOtherGordura(BlackboardBlack* bag);
    // The reward token drawn for a bag kind on a level ("6".."9", "c", "cr", "cb", "cy", "m"); empty for none.
    static std::string_view giftBagReward(int level, BubbleType bag);
    BubbleType getGiftBagCorderosaBubbleVento();
    void changeBubbleEncenacaoTypeTb(BlackboardBlack* bubble, BubbleType lantern);
    void changeBubbleClassificarCompartilharFill(BlackboardBlack* bubble, BubbleType colour);
    void changeBubbleToTypeMinutoTumulo(BlackboardBlack* bubble, BubbleType colour);

    // ---- state (public: the board's effects and the tests work on it) ----
    BoardGrid grid;
    BoardDrop drop;
    BoardPresence presence;
    BoardAttempt attempt;
    BoardSettings settings;
    BoardShot shot;
    BoardTools tools;
    BoardTurn turn;
    BoardPools pools;
    BoardObjects objects;  // cannons and leaf plants
    FireballPass fireball;
    BoardReport report;

    BankLayerWalnut() = default;

protected:
    ~BankLayerWalnut() override;

private:
    // Calls on the host, skipped while it has none.
    WithHiLayerInter* listener_ = nullptr;
    BoardSceneCalls* scene_ = nullptr;
    BoardPanelCalls* panel_ = nullptr;
    qe::Ref<qe::TouchListener> touchListener_;
    LevelSource source_;

    friend class BoardNotify;
    friend struct BoardSetupPass;

    // Set-up helpers.
    void makePools();
    void makeFixedSprites();
    void buildFirstPass(int level);
    void buildQuestionMarks(int level);
    void seatElves(int level);
    void startIntro();
    void decorateSubType(BlackboardBlack* bubble, int row, int col, int l3);
    void addShadow(BlackboardBlack* bubble);
    void addChainPiece(BlackboardBlack* bubble, int l1);
    void addCountdown(BlackboardBlack* bubble, int row, int col);
    void addCannonFront(BlackboardBlack* bubble, int row, int col);
    void addPanda(BlackboardBlack* bubble, int row, int col);
    void addSkyLantern(BlackboardBlack* bubble);
    BubbleType setupColour(int level, int row, int col, bool* fromOwnValue, bool* build);
    void placeCell(BlackboardBlack* bubble, int row, int col);
    void introSteps(float firstWait);

    // Flight helpers.
    void contactRows(qe::Vec2 p, int* first, int* last) const;
    // Whether a bubble at p touches one in a cell near it that `stops` accepts.
    template <class Stops>
    bool touchesNear(qe::Vec2 p, Stops stops) const;
    void flyMainBubble();

    // Aim helpers.
    bool touchGate();
    bool inFireBand(float y) const;
    bool panelOverlayOpen() const;
    void drawLine(int line, qe::Vec2 direction, bool sideLine);
    void placeToolPreview(board::Cell landing);
    void hideAimDots(int line, bool stopActions);

    // Turn helpers.
    // The per-turn state a landing resets, shared by the elves' re-run, the fireball and the lightning.
    void resetTurnState();
    void clearTurnCounters();
    // Resolves the landed shot by its kind; true for a plain ending, whose chain readyAction
    // starts itself. noticeSent tells whether the plain steps sent the blast notice.
    bool resolveShot(int row, int col, bool flag, BlackboardBlack* landed, bool* noticeSent);
    bool resolveLanternShot(int row, int col, bool flag, BubbleType type);
    void relaunchAfterTool();
    void runChainSteps(float delay, bool withCorrection);
    void closingStep();
    void flashLanding(BlackboardBlack* bubble);
    bool decideOnce();

    // Drop and pop helpers.
    void markAnchored(int row, int col);
    void stoneLanding(BlackboardBlack* bubble, float t);
    void rockLanding(BlackboardBlack* bubble);
    void spikeRockSplit(BlackboardBlack* bubble);
    void plainBurst(BlackboardBlack* bubble, float delay);
    void hideMarkers(BlackboardBlack* bubble, float delay, bool keepCovers);
    // A cell loses its bubble: counted as taken off the board, or not (clearCell).
    void removeBubble(int row, int col);
    void clearCell(int row, int col);
    void dropCell(int row, int col);
    // Sets every bubble's pass flag to whether it hangs from an anchor and lists the loose
    // ones for the fall: from what changed since the last search, or over the whole board.
    // A burst that reaches a chain link or a bubble under a bad-boon or extra-moves cover: the
    // cover's own rule; true when it took the hit.
    bool burstCover(int row, int col, BlackboardBlack* b, float delay);
    // The cells the same-colour search marked, in the board's row and column order, the list
    // left empty; and back on the list, those whose bubbles are still marked.
    void takeSameMarks(std::vector<board::Cell>& cells);
    void keepSameMarks(std::vector<board::Cell>& cells);
    void markAnchoredBubbles();
    void markAnchoredWholeBoard();
    void markAnchoredNear();
    // Searches the piece from a cell. With `oldHolds`, any bubble that was there at the last
    // search (and lies in no loose piece found since) is an anchor.
    void searchPiece(board::Cell start, bool oldHolds);
    // A row's occupied columns and the columns this drop's searches reached, a bit each.
    std::uint16_t occupiedColumns(int row) const;
    std::uint16_t reachedInDrop(int row) const;

    // Lantern and merge helpers.
    void waterBand(int row, int col, bool touchLeft, bool touchRight, bool yellowBlue);
    void lavaBand(int row, int col);
    void giftTestRows(int first, int last);
    void runMergeSteps(std::vector<qe::FiniteAction*> steps);
    void loadLantern(int index);  // 0 red, 1 green, 2 yellow, 3 blue
    void lanternFromButton(int index);

    // Tool helpers.
    void armLauncherSprite(qe::Sprite* launcher, const char* first, qe::Vec2 firstAt, float firstScale);
    void leaveToolAim(int tool, qe::Sprite* launcher);
    BubbleType readyKind() const;
    void fireballHit(int row, int col, BlackboardBlack* b);
    void endFireballPass(BlackboardBlack* ball);
    void runRemover(int which);
    void creditShots(int code);
    bool lightningCandidate(int row, int col) const;
    std::vector<board::Cell> lightningTargets();

    // The per-turn report.
    std::string shotKindName() const;
    void beginReport(const std::string& kind);
    void sendReport();
    void pandaMood(int row, int col, bool happy);
    void staggerLandedPandas(bool happy);
    void feverOff();
};
