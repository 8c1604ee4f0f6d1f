#pragma once
// Layouts: node trees built from layout files (our text format, under the names the game
// uses, "hnb_….csb"). Every load builds a fresh tree from the file, which is read once.
//
//   qe::Node* root = qe::Layout::loadForScreen("hnb_bool_vowel.csb");
//   auto* ok = qe::nodeAt<qe::ui::Button>(root, "panel/btn_ok");
//   qe::Timeline* tl = qe::Timeline::load("hnb_bool_vowel.csb");
//   root->runAction(tl);
//   tl->play(0, 65, false);

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/layout/LayoutDocument.h"
#include "engine/layout/NodeLookup.h"
#include "engine/node/Node.h"

namespace qe {

class Layout {
public:
    // A fresh tree. A missing or malformed file is a miss ("layout", file; the fault is logged
    // with its line) and gives an empty node. A root without a name is named after the file.
    static Node* load(std::string_view file);
    // With the root sized to `rootSize` before its children are placed, so relative positions
    // and sizes (ppos, psize) follow it.
    static Node* load(std::string_view file, Size rootSize);
    // Sized to the director's visible size.
    static Node* loadForScreen(std::string_view file);

    // The parsed file, read once; nothing when missing or malformed (no miss: for checks).
    static std::shared_ptr<const LayoutDocument> document(std::string_view file,
                                                          FormatError* error = nullptr);
    // The same, but a missing or malformed file is a miss ("layout", file), with the fault
    // logged.
    static std::shared_ptr<const LayoutDocument> documentOrMiss(std::string_view file);
    static void clearCache();
};

// Builds a document's tree (the loader's second half, for tools and tests). Nested layouts
// are loaded by name; one that includes itself, directly or not, is a fault logged here and
// a miss ("layout", file).
Node* buildLayout(const LayoutDocument& document, std::optional<Size> rootSize = std::nullopt);

}  // namespace qe
