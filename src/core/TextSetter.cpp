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
    const bool hasBox = id >= 0 && id < kTextSetterIds;
    label->setText(hasBox ? localizedText(id, lang) : std::string());
    label->setFont(fontForLanguage(lang));
    if (!hasBox)
        return;
    if (const std::optional<float> scale = fitScale(lang, label->contentSize(), textBoxFor(id)))
        label->setScale(*scale);
}
