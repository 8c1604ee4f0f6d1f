/*
 * Parses layout files into a process-wide cache and builds a new tree from the cached document on
 * each load. The loaders share one path that reports a miss and falls back to an empty node named
 * after the file, so a bad file still yields a node.
 */
#include "engine/layout/Layout.h"

#include <map>

#include "engine/base/Log.h"
#include "engine/base/ResourceMisses.h"
#include "engine/director/Director.h"
#include "engine/services/Files.h"

namespace qe {
namespace {

// A null document marks a file that was read but failed to parse; `error` then says why.
struct CacheEntry {
    std::shared_ptr<const LayoutDocument> document;
    FormatError error;
};

std::map<std::string, CacheEntry, std::less<>>& cache() {
    // Never deleted, so it stays usable while static objects are destroyed at exit.
    static auto* c = new std::map<std::string, CacheEntry, std::less<>>();
    return *c;
}

Node* standIn(std::string_view file) {
    Node* n = Node::create();
    n->setName(file);
    return n;
}

Node* loadWith(std::string_view file, std::optional<Size> rootSize) {
    std::shared_ptr<const LayoutDocument> doc = Layout::documentOrMiss(file);
    return doc ? buildLayout(*doc, rootSize) : standIn(file);
}

}  // namespace

std::shared_ptr<const LayoutDocument> Layout::document(std::string_view file, FormatError* error) {
    auto& c = cache();
    auto it = c.find(file);
    if (it == c.end()) {
        CacheEntry entry;
        std::optional<std::string> text = Files::shared().readText(file);
        if (!text) {
            // A file added later is seen then: absence is not cached.
            if (error) *error = {std::string(file), 0, "no such file"};
            return nullptr;
        }
        // Failures are cached too: a malformed file isn't parsed again until clearCache, and later
        // callers get the stored error.
        std::optional<LayoutDocument> doc = parseLayout(*text, file, &entry.error);
        if (doc) entry.document = std::make_shared<const LayoutDocument>(std::move(*doc));
        it = c.emplace(std::string(file), std::move(entry)).first;
    }
    if (!it->second.document && error) *error = it->second.error;
    return it->second.document;
}

std::shared_ptr<const LayoutDocument> Layout::documentOrMiss(std::string_view file) {
    FormatError error;
    std::shared_ptr<const LayoutDocument> doc = document(file, &error);
    if (!doc) {
        // Must match the text set in document(), so that plain absence is reported as a miss
        // without a log line.
        if (error.line > 0 || error.message != "no such file") log("layout: " + error.text());
        reportMiss("layout", file);
    }
    return doc;
}

// Documents that callers still hold survive through their shared_ptr.
void Layout::clearCache() { cache().clear(); }

Node* Layout::load(std::string_view file) { return loadWith(file, std::nullopt); }

Node* Layout::load(std::string_view file, Size rootSize) { return loadWith(file, rootSize); }

Node* Layout::loadForScreen(std::string_view file) {
    return loadWith(file, Director::instance().visibleSize());
}

}  // namespace qe
