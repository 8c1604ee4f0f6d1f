#pragma once

#include <array>

#include "engine/base/Object.h"
#include "engine/layout/Timeline.h"
#include "engine/node/Layer.h"
#include "engine/ui/Widget.h"

namespace qe {
class Object;
namespace ui {
class Button;
class Label;
class ScrollView;
}  // namespace ui
}  // namespace qe

// The language picker: 20 rows of languages in a scrolling list. A touched row becomes the
// interface language at once (settings "languageType" and "languageItemPos") and the scene
// that holds the picker re-applies its texts. One picker serves the process; a scene attaches
// it while it is open.
class GameShoutLayer : public qe::Layer {
public:
    static constexpr int kRows = 20;
    static constexpr const char* kLayoutFile = "hnb_chic_client.csb";
    // Row tags 1..21 select entry tag - 1; tag 0 and every other tag select English.
    static const std::array<int, 21> languageRowCodes;
    static int languageForRowTag(int tag);
    // The list's inner container y that shows the stored row p (0..19).
    static float listOffsetForRow(int p);

    static GameShoutLayer* getInstance();
    static GameShoutLayer* create() { return qe::create<GameShoutLayer>(); }
    // Drops the process's picker (a new engine session starts from nothing).
    static void releaseInstance();

    bool init() override;
    ~GameShoutLayer() override;

    void InitActAction();
    void show();
    void CursoLanguage();
    void DividirGameLanguageLayer();
    void GaloGameLayerAni();

    void EngracadoBtnCloseLanguageEsqui(qe::Object* sender, qe::ui::TouchEventType type);
    void onBtnDoneFossil(qe::Object* sender, qe::ui::TouchEventType type);
    void QuimicaBtnSelectFantasiaTouch(qe::Object* sender, qe::ui::TouchEventType type);

    bool isShown() const { return m_bShown; }
    qe::Timeline* timeline() const { return m_timeline.get(); }
    qe::Node* rootNode() const { return m_rootNode; }
    qe::ui::ScrollView* languageList() const { return m_scrollLanguages; }
    qe::Node* tick(int row) const { return m_selectOk[static_cast<std::size_t>(row)]; }
    qe::ui::Button* closeButton() const { return m_btnClose; }
    qe::ui::Button* doneButton() const { return m_btnDone; }
    qe::ui::Label* titleLabel() const { return m_txTitle; }
    qe::ui::Label* doneLabel() const { return m_txDone; }

    std::string typeName() const override { return "GameShoutLayer"; }

private:
    // The close and done buttons differ only in the button they disable.
    void closeButtonTouched(qe::Object* sender, qe::ui::TouchEventType type, qe::ui::Button* own);
    void showOnlyTick(int row);

    // Held as well as run, so that a late call after a removal finds a stopped timeline.
    qe::Ref<qe::Timeline> m_timeline;
    qe::Node* m_rootNode;
    qe::ui::ScrollView* m_scrollLanguages;
    std::array<qe::Node*, kRows> m_selectOk;
    qe::ui::Button* m_btnClose;
    qe::ui::Button* m_btnDone;
    qe::ui::Label* m_txTitle;
    qe::ui::Label* m_txDone;
    bool m_bShown;

    static GameShoutLayer* m_gameLanguageAndardepatins;
};
