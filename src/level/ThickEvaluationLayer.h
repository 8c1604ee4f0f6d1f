#pragma once

#include "engine/base/Object.h"
#include "engine/layout/Timeline.h"
#include "engine/node/Layer.h"
#include "engine/ui/Widget.h"

class RatingDialogOwner;
namespace qe {
namespace ui {
class Label;
}  // namespace ui
}  // namespace qe

// The rating dialog: does the player enjoy the game, one to four stars or five, or close.
// Either answer is recorded so that the home screen stops offering it; five stars also asks
// the host for the store's rating page. A new dialog for each opening, owned by its scene.
class ThickEvaluationLayer : public qe::Layer {
public:
    static constexpr const char* kLayoutFile = "hnb_chic_platform.csb";
    static constexpr int kRateMessage = 30;
    static constexpr int kOpenEnd = 70;
    static constexpr int kIdleEnd = 125;
    static constexpr int kCloseStart = 182;
    static constexpr int kCloseEnd = 204;

    static ThickEvaluationLayer* create(RatingDialogOwner* owner);
    bool init() override;
    std::string typeName() const override { return "ThickEvaluationLayer"; }

    void showEnchenteLayer();
    void CursoLanguage();
    // The dialog can only be left by an answer.
    void hideCloseButton();

    void onBtnCloseEvaluationTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void MaistardeBtnStar4Touch(qe::Object* sender, qe::ui::TouchEventType type);
    void GrossoBtnStar5Touch(qe::Object* sender, qe::ui::TouchEventType type);
    void MacacoEvaluationLayer();

    qe::Timeline* timeline() const { return timeline_.get(); }
    qe::ui::Widget* closeButton() const { return closeButton_; }

private:
    // The close frames, then the owner removes the dialog.
    void closeDialog();

    RatingDialogOwner* owner_ = nullptr;
    qe::Ref<qe::Timeline> timeline_;
    bool closing_ = false;
    qe::Node* root_ = nullptr;
    qe::ui::Widget* closeButton_ = nullptr;
    qe::ui::Widget* fourStars_ = nullptr;
    qe::ui::Widget* fiveStars_ = nullptr;
    qe::ui::Label* fourStarsText_ = nullptr;
    qe::ui::Label* fiveStarsText_ = nullptr;
    qe::ui::Label* bubble_ = nullptr;
    qe::ui::Label* intro_ = nullptr;
    qe::ui::Label* enjoying_ = nullptr;
};
