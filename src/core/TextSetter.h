#pragma once

namespace qe::ui {
class Label;
}

// Puts the text of id in the current language ("languageType") into the label, with the
// language's font, and scales the label to fit the id's text box. An id or a language outside
// the tables gives the empty text; an empty text, or an id without a box (outside 0..479),
// leaves the scale alone.
// style has no effect; callers pass 0 as mode.
void setMaeString(qe::ui::Label* label, int id, int style = 0, int mode = 0);

// The ids that own a text box.
inline constexpr int kTextSetterIds = 480;
