#pragma once
// The coin shop: six coin packs and three rows offered by rules on the profile (first
// purchase, piggy bank, delete-five gift). A buy button only asks the host for the purchase;
// the grant arrives later through the purchase poll. A process-wide singleton that each scene
// adds to itself when it opens it. The extra-coins offer hangs off it.

#include <array>

#include "engine/node/Layer.h"

namespace qe {
class Timeline;
namespace ui {
class Button;
class Label;
class ScrollView;
enum class TouchEventType;
}  // namespace ui
}  // namespace qe

class StoreCoinsLayer : public qe::Layer {
public:
    static constexpr int kRows = 10;
    static constexpr const char* kLayoutFile = "hnb_chic_critical.csb";
    static constexpr const char* kOfferLayoutFile = "hnb_chic_symbol.csb";
    static constexpr const char* kVideoLimitLayoutFile = "layer_menu_free_collect.csb";
    // Free-coins videos a day from the shop ("watchShoppingVideoTime", reset each new day).
    static constexpr int kShopVideosPerDay = 15;
    static constexpr const char* kGiftIndexKey = "costGiftIndex_";
    static constexpr int kOfferSeconds = 1200;

    static StoreCoinsLayer* m_storeCoinsSurfista;
    static StoreCoinsLayer* getInstance();
    // Drops the process's shop (a new engine session starts from nothing).
    static void releaseInstance();
    bool init() override;
    std::string typeName() const override { return "StoreCoinsLayer"; }

    // Reloads the timeline onto the root at frame 0 and hides the layer.
    void InitActAction();
    void show();
    void CursoLanguage();
    // Decides and places the rows offered by the profile's rules.
    void updateNodeAtrasado();
    // Rolls the coin counter to the profile's coins.
    void updateGoldCommedo();
    void TamanhoChangeGoldNum(float dt);
    // Retires the first-purchase row once that pack is bought.
    void updatePiscinaNodePos();
    // The gift pack the shop offers (pack 1), bought: granted and shown by the scene.
    void PassadoGiftBagAndSupermercadoStoreState(int pack);
    void setInnerContainerSize(int index);
    void ComerBiggyBankMultiplicarState();

    void onBtnGPriceSurfando(qe::Object* sender, qe::ui::TouchEventType type);
    void onBtnOffTrabalho(qe::Object* sender, qe::ui::TouchEventType type);
    void onCorrerDddGoldRegua(qe::Object* sender, qe::ui::TouchEventType type);
    void StoreLayerSurfar();

    // The extra-coins offer.
    void DemonstracaoExtraCoinsLayer();
    void updateTime(float dt);
    void showExtraCoinsCidade();
    void closeExtraCoinsCidade();
    void onBtnExtraAdultoEncontradoTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void CasteloBtnExtraMembroCloseTouch(qe::Object* sender, qe::ui::TouchEventType type);

    // The free-coins video (StoreCoinsVideo.cpp). A video asked here is paid by the scene's
    // free-coins grant, which also clears the pending flag.
    void onBtnWatchVideoTouch(qe::Object* sender, qe::ui::TouchEventType type);
    bool shopVideoPending() const { return videoPending_; }
    void clearShopVideoPending() { videoPending_ = false; }
    // The day's videos used up: the shop's own free-collect pop-up in its limit state.
    void showVideoLimit();
    void closeVideoLimit();
    qe::ui::Button* videoButton() const { return video_; }
    qe::Node* videoLimitPopup() const { return limit_; }

    bool extraCoinsRunning() const { return extraCoinsRunning_; }
    qe::Node* extraCoinsPopup() const { return popup_; }
    qe::Timeline* extraCoinsTimeline() const { return popupTimeline_; }
    qe::Node* row(int i) const { return rows_[static_cast<std::size_t>(i)]; }
    qe::ui::Button* buyButton(int i) const { return buy_[static_cast<std::size_t>(i)]; }
    qe::ui::Button* closeButton() const { return close_; }
    qe::ui::Label* coinCounter() const { return goldNum_; }
    qe::ui::ScrollView* scrollList() const { return scroll_; }
    qe::Timeline* timeline() const { return timeline_; }

    // Closes counted in this process (decides when the offerwall is offered).
    static int closeCount();
    static void resetCloseCount();

private:
    void lookUpNodes();
    void writeRowAmounts();

    qe::Node* root_ = nullptr;
    qe::Timeline* timeline_ = nullptr;
    qe::Node* panel_ = nullptr;
    qe::ui::Button* close_ = nullptr;
    qe::ui::Button* addGold_ = nullptr;
    qe::ui::Label* goldNum_ = nullptr;
    int coinTarget_ = 0;
    qe::ui::ScrollView* scroll_ = nullptr;
    qe::Node* listTitle_ = nullptr;
    qe::Node* removeAdsLabel_ = nullptr;
    std::array<qe::Node*, kRows> rows_{};
    std::array<qe::ui::Button*, kRows> buy_{};
    std::array<qe::ui::Label*, kRows> amounts_{};
    qe::Node* piggyMark_ = nullptr;
    qe::Node* piggyMarkGray_ = nullptr;

    qe::ui::Button* video_ = nullptr;
    bool videoPending_ = false;
    qe::Node* limit_ = nullptr;
    qe::Timeline* limitTimeline_ = nullptr;

    bool extraCoinsRunning_ = false;
    int extraCoinsStart_ = 0;
    qe::Node* popup_ = nullptr;
    qe::Timeline* popupTimeline_ = nullptr;
    qe::ui::Button* popupLastBuy_ = nullptr;
    qe::Node* popupTime_ = nullptr;
};
