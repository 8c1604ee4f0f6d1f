/*
 * Takes a layout dialog from loading to removal: open must come first, and close only plays the
 * exit and calls back, leaving the root in place until remove.
 */
#include "home/FarmDialog.h"

#include "core/SceneGlobals.h"
#include "core/SoundEffects.h"
#include "engine/action/Actions.h"
#include "engine/layout/Layout.h"

namespace {
constexpr int kOpenEnd = 28;
constexpr int kCloseStart = 182;
constexpr int kCloseEnd = 204;
constexpr double kGoneDelay = 1.0 / 3.0;
}  // namespace

void FarmDialog::open(qe::Node* parent, const char* file, int z) {
    enterLayerBostonEffect(parent);
    root_ = qe::Layout::load(file);
    root_->setPositionY(is_18Aro() ? 80.f : 0.f);
    parent->addChild(root_.get(), z);
    timeline_ = qe::Timeline::load(file);
    root_->runAction(timeline_.get());
    timeline_->play(0, kOpenEnd, false);
}

void FarmDialog::close(std::function<void()> gone) {
    // With no dialog open, `gone` is dropped without being called.
    if (!root_) return;
    timeline_->play(kCloseStart, kCloseEnd, false);
    root_->runAction(qe::act::sequence({qe::act::delay(kGoneDelay), qe::act::call(std::move(gone))}));
}

void FarmDialog::remove() {
    if (!root_) return;
    // root_ is emptied first, so the dialog already tests as closed during removal, while the
    // local reference keeps the node alive.
    qe::Ref<qe::Node> root = std::move(root_);
    timeline_.reset();
    root->removeFromParent();
}
