#pragma once

#include "level/LevelTypes.h"

// The in-level panel's listener: every button of the panel becomes one of these calls. The
// level scene implements it and registers itself with DivideLayerPaddle::setListener; the
// panel never knows the scene's class. Slot numbers in the comments.
class BoatingCostumeLayerInterface {
public:
    virtual ~BoatingCostumeLayerInterface() = default;

    virtual void gamePropDuasvezesRedLanternDuashistorias() = 0;                  // 0 red lantern
    virtual void gamePropNotifyNenhumAmbasBtn() = 0;                              // 1 green lantern
    virtual void gameTorredevigiaNotifyVizinhoLanternBtn() = 0;                   // 2 yellow lantern
    virtual void gamePropNotifyVizinhancaAnelBtn() = 0;                           // 3 blue lantern
    virtual void gameLegalExercicioBombBtn() = 0;                                 // 4 bomb
    virtual void gamePropNotifyCantorpopSeis() = 0;                               // 5 colour bubble
    virtual void gamePropCelaParrotJunho() = 0;                                   // 6 parrot
    virtual void EscadaPropNotifySurdoSightBtn() = 0;                             // 7 super sight
    virtual bool TerraPropTerraBtnEnable() = 0;                                   // 8 the board takes touches now
    virtual void gamePropCervoSuperVideoBtn() = 0;                                // 9 super swap
    virtual void gamePropCaminhoManeiraAddBubble(int code) = 0;                   // 10 add shots
    virtual void gameHotelNotifyBuyJornadaAndContineGame(int shots) = 0;          // 11 resume after a paid continue
    virtual void ViagemViagemNotifyShowBuyToolTypePanel(ShowBuyToolType type, int price) = 0;  // 12
    virtual void gamePropAventuraPauseLiverpool() = 0;                            // 13 pause
    virtual void PresenteAuditorioNotifySettingBtn() = 0;                         // 14 settings dialog
    virtual void EntediantePropLegaisBadBoonBtn() = 0;                            // 15 anti bad boon
    virtual void gameYoyoNotifyOutroBtn() = 0;                                    // 16 anti death
    virtual void gameProSinoZeroBtn() = 0;                                        // 17 leave the level
    virtual void EmocionanteProNotifyLiderarData() = 0;                           // 18 clear for a covering dialog
};
