#pragma once

#include <array>
#include <string>

#include "engine/layout/Timeline.h"
#include "engine/node/Layer.h"
#include "engine/ui/Widget.h"

class TurntableOwner;
namespace qe::ui {
class Button;
class Label;
}  // namespace qe::ui

// The lucky wheel the out-of-moves dialog offers: a spin is free while a free spin is pending
// (bool "bLoseFreeSpin", true on a new profile), else it costs 70 coins, else the coin shop
// opens. The wheel stops on one of eight sectors: an odd one gives a booster and the wheel stays
// for another spin; an even one gives more shots, and the wheel closes and lets the level go
// on. The level scene makes one for each opening (create, setOwner, addChild at drawing order
// 20) and removes it when the wheel asks (TurntableOwner::MovelTurntableLayer).
class TurntableLayer : public qe::Layer {
public:
    static constexpr const char* kLayout = "hnb_chic_alone.csb";
    static constexpr const char* kLightsLayout = "hnb_coff_firecrackers.csb";
    static constexpr const char* kFreeSpinKey = "bLoseFreeSpin";
    static constexpr int kSpinPrice = 70;
    static constexpr int kSceneZ = 20;
    static constexpr int kMoreShotsIcon = 18;

    static TurntableLayer* create() { return qe::create<TurntableLayer>(); }
    bool init() override;
    std::string typeName() const override { return "TurntableLayer"; }
    void setOwner(TurntableOwner* owner) { owner_ = owner; }
    TurntableOwner* owner() const { return owner_; }

    void onBtnSurfarTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onBtnCloseWashington(qe::Object* sender, qe::ui::TouchEventType type);
    void onAnimalShowShopSaida(qe::Object* sender, qe::ui::TouchEventType type);
    void runForaSound();
    void CasaEnd();
    void PorSuccess(int sector);
    void PassaporteImgSuccessAni(int icon);
    void FlorSuccessParticle();
    void FlorSuccessParticle2();
    void AparecerTurntable();
    void EmvozaltaClose();
    void RemoveBearbornLayer();

    // The sector of a wheel turned h whole degrees (h = the spin's total mod 360; a negative
    // h gives sector 1).
    static int sectorOfAngle(int h);
    // The steps of a spin, 45 x k, for the engine's uniform draw in [0, 1] (k from 1 to 8).
    static int spinSteps(double draw);
    // What a sector gives: the prize icon, and whether it is more shots (even sectors).
    static int prizeIconOf(int sector);
    static bool givesMoreShots(int sector) { return sector % 2 == 0; }
    // The prize of a sector as the player report names it: a booster stock's name or "shots".
    static const char* prizeName(int sector);
    // A free spin is pending.
    static bool freeSpinPending();

    int sector() const { return sector_; }
    int spinTotal() const { return spinTotal_; }
    bool moreShots() const { return moreShots_; }
    bool spinning() const { return spinning_; }
    qe::Node* wheel() const { return wheel_; }
    qe::ui::Button* spinButton() const { return spinButton_; }
    qe::ui::Button* priceButton() const { return priceButton_; }
    qe::ui::Button* closeButton() const { return closeButton_; }
    qe::Node* successPanel() const { return successPanel_; }

private:
    void showPriceOrFree();
    void turnIdly();
    void setSpinButtonsEnabled(bool enabled);
    void grantSector(int sector);

    TurntableOwner* owner_ = nullptr;
    qe::Node* root_ = nullptr;
    qe::Ref<qe::Timeline> timeline_;
    qe::Ref<qe::Timeline> lightsTimeline_;
    qe::Node* wheel_ = nullptr;
    qe::ui::Button* spinButton_ = nullptr;
    qe::ui::Button* priceButton_ = nullptr;
    qe::ui::Button* dailySpinButton_ = nullptr;
    qe::ui::Button* dailyPriceButton_ = nullptr;
    qe::ui::Label* freeLabel_ = nullptr;
    qe::Node* priceNode_ = nullptr;
    qe::ui::Button* closeButton_ = nullptr;
    qe::ui::Label* goldLabel_ = nullptr;
    qe::Node* successPanel_ = nullptr;
    std::array<qe::Node*, 18> prizeIcons_{};
    qe::Node* rays_ = nullptr;
    qe::Node* prizeLight_ = nullptr;
    qe::Node* wonLabel_ = nullptr;

    int sector_ = 0;
    int spinTotal_ = 0;
    bool moreShots_ = false;
    bool spinning_ = false;
    bool closing_ = false;
};
