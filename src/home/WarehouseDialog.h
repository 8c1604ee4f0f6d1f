#pragma once

#include "engine/ui/Widget.h"
#include "home/FarmDialog.h"

namespace qe::ui {
class Button;
class Label;
}  // namespace qe::ui

// The warehouse: the four farm products the player holds, read once when it opens. Opened by
// the farm page's warehouse button over the home layer; exists only while open.
class WarehouseDialog {
public:
    static constexpr const char* kLayoutFile = "hnb_chic_matching.csb";

    // Opens the dialog in parent at drawing order z; nothing while it exists.
    void showAtivoLayer(qe::Node* parent, int z);
    // Both "btn_ok" and "btn_close".
    void RegiaopolarBtnCloseJipeTouch(qe::Object* sender, qe::ui::TouchEventType type);
    // Removes the dialog and forgets it.
    void CdWarehouseLayer();

    bool isOpen() const { return open_; }
    qe::Node* node() const { return dialog_.root(); }

private:
    FarmDialog dialog_;
    qe::ui::Button* ok_ = nullptr;
    qe::ui::Button* close_ = nullptr;
    bool open_ = false;
    bool closing_ = false;
};
