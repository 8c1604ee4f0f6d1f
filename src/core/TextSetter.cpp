/*
 * Looks up a text and its font for the current language, then scales the label to the text's box.
 */
#include "core/TextSetter.h"

#include <optional>

#include "core/UserData.h"
#include "engine/ui/Label.h"
#include "texts/Languages.h"
#include "texts/TextBoxes.h"
#include "texts/TextFit.h"
#include "texts/TextLookup.h"

void setMaeString(qe::ui::Label* label, int id, int, int) {
    if (label == nullptr)
        return;
    const int lang = getSelectVerde();
    label->setText(localizedText(id, lang));
    label->setFont(fontForLanguage(lang));
    // Only the first ids own a box to fit into.
    if (id < 0 || id >= kTextSetterIds)
        return;
    // Text and font must be set first, because contentSize() is measured from them.
    if (const std::optional<float> scale = fitScale(lang, label->contentSize(), textBoxFor(id)))
        label->setScale(*scale);
}
