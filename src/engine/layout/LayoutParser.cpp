/*
 * Turns the records of a layout text into a LayoutDocument, or into an error and no document.
 * parseLayout walks the records once: each node line is read by readCommon and then
 * readTypeAttributes into one LayoutNodeSpec, which is hung below the open node one level up,
 * while a timeline line hands its indented block to readTimeline. Events and keys are put in frame
 * order as they arrive. Helpers note a failure on the line's RecordReader and may read on; a later
 * ok or finish check ends the parse.
 */
#include <algorithm>
#include <cmath>

#include "engine/layout/LayoutDocument.h"

namespace qe {
namespace {

struct TypeName {
    LayoutNodeType type;
    const char* name;
};

// Both directions of the name mapping search this table, so a new LayoutNodeType needs a row here
// as well as a case in readTypeAttributes. Without the row its nodes are refused as an unknown
// type.
constexpr TypeName kTypes[] = {
    {LayoutNodeType::Node, "Node"},         {LayoutNodeType::Sprite, "Sprite"},
    {LayoutNodeType::ImageView, "ImageView"}, {LayoutNodeType::Button, "Button"},
    {LayoutNodeType::Text, "Text"},         {LayoutNodeType::TextAtlas, "TextAtlas"},
    {LayoutNodeType::TextBMFont, "TextBMFont"}, {LayoutNodeType::LoadingBar, "LoadingBar"},
    {LayoutNodeType::ScrollView, "ScrollView"}, {LayoutNodeType::PageView, "PageView"},
    {LayoutNodeType::Layout, "Layout"},     {LayoutNodeType::Panel, "Panel"},
    {LayoutNodeType::ProjectNode, "ProjectNode"}, {LayoutNodeType::Particle, "Particle"},
    {LayoutNodeType::Skeleton, "Skeleton"}, {LayoutNodeType::Model, "Model"},
};

// Writes the field only when the attribute was given, so an absent one keeps the default set in
// LayoutNodeSpec.
template <class T>
void take(std::optional<T> v, T& out) {
    if (v) out = std::move(*v);
}

// A clash such as pos=10,20 with ppos=0.5,0.5 fails the line but does not stop the reading:
// parseLayout still calls readTypeAttributes and gives up at in.finish(2).
void readCommon(RecordReader& in, LayoutNodeSpec& n) {
    n.name = in.text("name");
    n.tag = in.integer("tag");
    n.position = in.vec2("pos");
    n.relativePosition = in.vec2("ppos");
    n.anchor = in.vec2("anchor");
    n.size = in.size("size");
    n.relativeSize = in.size("psize");
    n.scale = in.scale("scale");
    if (auto r = in.number("rotation")) n.rotation = float(*r);
    n.z = in.integer("z");
    n.visible = in.flag("visible");
    n.opacity = in.byte("opacity");
    n.color = in.color("color");
    n.touch = in.flag("touch");
    if (n.position && n.relativePosition) in.fail("pos and ppos exclude each other");
    if (n.size && n.relativeSize) in.fail("size and psize exclude each other");
}

// The exclusion goes by content, not presence, so an empty frame= beside an image= passes. Giving
// neither is accepted too.
void readPicture(RecordReader& in, LayoutNodeSpec& n) {
    take(in.text("frame"), n.frame);
    take(in.text("image"), n.image);
    if (!n.frame.empty() && !n.image.empty()) in.fail("frame and image exclude each other");
}

// nullopt means either that the key is absent or that its value was refused; the reader's state
// tells the two apart. Zero is refused along with negatives, so fontSize=0 fails the line while a
// missing fontSize is just left unset.
std::optional<float> positiveNumber(RecordReader& in, std::string_view key) {
    std::optional<double> v = in.number(key);
    if (!v) return std::nullopt;
    if (*v <= 0) {
        in.fail(std::string(key) + " is positive");
        return std::nullopt;
    }
    return float(*v);
}

// An absent key gives nullopt without a failure. A value outside the list fails with the choices
// spelled out, as in "align is one of left, center, right, got 'top'". The comparison is exact,
// including case.
std::optional<std::string> oneOf(RecordReader& in, std::string_view key,
                                 std::initializer_list<std::string_view> allowed) {
    std::optional<std::string> v = in.text(key);
    if (v && std::find(allowed.begin(), allowed.end(), *v) == allowed.end()) {
        std::string list;
        for (auto a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
        in.fail(std::string(key) + " is one of " + list + ", got '" + *v + "'");
        return std::nullopt;
    }
    return v;
}

void requireFile(RecordReader& in, LayoutNodeSpec& n) {
    take(in.text("file"), n.file);
    // Asked only while the line is still good, so that an earlier failure is not followed by a
    // complaint about the file.
    if (n.file.empty() && in.ok()) in.fail("needs file=");
}

// Reads what only this node type understands; fields of other types keep their defaults. The order
// of the reads does not matter, but checks that need several attributes come after all of them
// have been read.
void readTypeAttributes(RecordReader& in, LayoutNodeSpec& n) {
    switch (n.type) {
    case LayoutNodeType::Node: break;
    case LayoutNodeType::Sprite:
        readPicture(in, n);
        n.flipX = in.flag("flipX");
        break;
    case LayoutNodeType::ImageView: readPicture(in, n); break;
    case LayoutNodeType::Button: {
        take(in.text("normal"), n.normal);
        take(in.text("pressed"), n.pressed);
        take(in.text("disabled"), n.disabled);
        std::optional<std::string> source = oneOf(in, "source", {"file", "frame"});
        // Without source= the three pictures are image files.
        n.fromFrames = source && *source == "frame";
        n.text = in.text("title");
        take(in.text("font"), n.font);
        n.fontSize = positiveNumber(in, "fontSize");
        n.enabled = in.flag("enabled");
        break;
    }
    case LayoutNodeType::Text: {
        n.text = in.text("text");
        take(in.text("font"), n.font);
        n.fontSize = positiveNumber(in, "fontSize");
        n.area = in.size("area");
        take(oneOf(in, "align", {"left", "center", "right"}), n.align);
        break;
    }
    case LayoutNodeType::TextAtlas: {
        n.text = in.text("text");
        take(in.text("image"), n.image);
        n.glyph = in.size("glyph");
        std::optional<std::string> start = in.text("start");
        if (start) {
            // The size is counted in bytes because startChar is a single char, so a character that
            // takes several bytes in UTF-8 is refused.
            if (start->size() != 1) in.fail("start is one character");
            else n.startChar = (*start)[0];
        }
        if (in.ok() && (n.image.empty() || !n.glyph)) in.fail("TextAtlas needs image= and glyph=w,h");
        break;
    }
    case LayoutNodeType::TextBMFont:
        n.text = in.text("text");
        take(in.text("font"), n.font);
        if (in.ok() && n.font.empty()) in.fail("TextBMFont needs font=");
        break;
    case LayoutNodeType::LoadingBar: {
        readPicture(in, n);
        if (auto p = in.number("percent")) {
            // An out-of-range percent is still stored below, but the failed line keeps the spec
            // from being used.
            if (*p < 0 || *p > 100) in.fail("percent is 0 to 100");
            n.percent = float(*p);
        }
        std::optional<std::string> d = oneOf(in, "direction", {"ltr", "rtl"});
        n.rightToLeft = d && *d == "rtl";
        break;
    }
    case LayoutNodeType::ScrollView:
        n.inner = in.size("inner");
        take(oneOf(in, "direction", {"vertical", "horizontal", "both", "none"}), n.direction);
        n.bounce = in.flag("bounce");
        n.clip = in.flag("clip");
        break;
    case LayoutNodeType::PageView: break;
    case LayoutNodeType::Layout:
    case LayoutNodeType::Panel: {
        n.clip = in.flag("clip");
        if (std::optional<std::string> bg = in.text("background")) {
            double c[4];
            bool ok = parseNumbers(*bg, c, 4);
            // Each part must be a whole number that fits a byte, since the casts below would lose
            // the rest: 255,128,0,200 passes, while 12.5 or 300 in any place is refused.
            for (double part : c) ok = ok && part >= 0 && part <= 255 && part == std::floor(part);
            if (!ok) in.fail("background is r,g,b,a of 0 to 255, got '" + *bg + "'");
            else n.background = Color4(std::uint8_t(c[0]), std::uint8_t(c[1]), std::uint8_t(c[2]), std::uint8_t(c[3]));
        }
        break;
    }
    case LayoutNodeType::ProjectNode: requireFile(in, n); break;
    case LayoutNodeType::Particle:
        requireFile(in, n);
        if (auto d = in.number("duration")) n.particleDuration = float(*d);
        n.autoRemove = in.flag("autoRemove");
        break;
    case LayoutNodeType::Skeleton:
        requireFile(in, n);
        take(in.text("atlas"), n.atlas);
        take(in.text("animation"), n.animation);
        n.loop = in.flag("loop");
        take(in.text("skin"), n.skin);
        n.fileScale = positiveNumber(in, "skeletonScale");
        n.flipX = in.flag("flipX");
        break;
    case LayoutNodeType::Model: requireFile(in, n); break;
    }
}

// Accepts "." alone or names joined by single slashes. "a/b" passes; "/a", "a/" and "a//b" do not,
// so no name handed to searchNode later is empty.
bool validPath(std::string_view path) {
    if (path == ".") return true;
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    return path.find("//") == std::string_view::npos;
}

// Reads one line of the form key PATH FRAME with one or more properties, and files each property
// as its own key in the track for that path and property. On failure some properties of the line
// may already be filed; that does no harm, because the whole document is then dropped.
bool readKey(RecordReader& in, const Record& r, TimelineSpec& timeline) {
    std::optional<std::string> path = in.word(1, "node path");
    std::optional<double> frame = in.wordNumber(2, "frame");
    if (!in.ok()) return false;
    if (!validPath(*path)) {
        in.fail("bad node path '" + *path + "'");
        return false;
    }
    // Frames count from 0, so with a frame count of 60 the last one allowed is 59. The floor test
    // refuses fractions such as 3.5 before the cast to int could cut them off.
    if (*frame != std::floor(*frame) || *frame < 0 || *frame >= timeline.frameCount) {
        in.fail("frame " + r.words[2] + " is outside 0.." + std::to_string(timeline.frameCount - 1));
        return false;
    }
    struct Prop {
        const char* key;
        TimelineProperty property;
    };
    static constexpr Prop kProps[] = {{"pos", TimelineProperty::Position}, {"scale", TimelineProperty::Scale},
                                      {"rotation", TimelineProperty::Rotation}, {"opacity", TimelineProperty::Opacity},
                                      {"visible", TimelineProperty::Visible}, {"color", TimelineProperty::Color}};
    // One key object serves all properties of the line, each overwriting only the components it
    // uses. With pos=3,4 rotation=90 the rotation key holds 90,4,0; the leftover 4 does not show,
    // as Timeline::applyKeys reads just the first component of a rotation.
    TimelineKey key;
    key.frame = int(*frame);
    bool any = false;
    for (const Prop& p : kProps) {
        if (!in.has(p.key)) continue;
        any = true;
        switch (p.property) {
        case TimelineProperty::Position:
        case TimelineProperty::Scale: {
            auto v = p.property == TimelineProperty::Position ? in.vec2(p.key) : in.scale(p.key);
            if (v) key.value[0] = v->x, key.value[1] = v->y;
            break;
        }
        case TimelineProperty::Rotation:
            if (auto v = in.number(p.key)) key.value[0] = float(*v);
            break;
        case TimelineProperty::Opacity:
            if (auto v = in.byte(p.key)) key.value[0] = float(*v);
            break;
        case TimelineProperty::Visible:
            if (auto v = in.flag(p.key)) key.value[0] = *v ? 1.f : 0.f;
            break;
        case TimelineProperty::Color:
            if (auto v = in.color(p.key)) key.value[0] = v->r, key.value[1] = v->g, key.value[2] = v->b;
            break;
        }
        // A value that did not parse has left key.value untouched, so stop before a stale or zero
        // key gets into a track.
        if (!in.ok()) return false;
        auto track = std::find_if(timeline.tracks.begin(), timeline.tracks.end(), [&](const TimelineTrack& t) {
            return t.path == *path && t.property == p.property;
        });
        if (track == timeline.tracks.end()) {
            timeline.tracks.push_back({*path, p.property, {}});
            // push_back may have moved the tracks, so the iterator is taken afresh.
            track = timeline.tracks.end() - 1;
        }
        // Finds the first key at or after this frame, which is both the place that keeps the track
        // sorted and the one spot where a duplicate can be. With keys at 0 and 20, a key at 10
        // goes between them.
        auto at = std::lower_bound(track->keys.begin(), track->keys.end(), key.frame,
                                   [](const TimelineKey& k, int f) { return k.frame < f; });
        if (at != track->keys.end() && at->frame == key.frame) {
            in.fail(std::string(p.key) + " of '" + *path + "' keyed twice at frame " + std::to_string(key.frame));
            return false;
        }
        track->keys.insert(at, key);
    }
    if (!any) {
        in.fail("a key sets at least one of pos, scale, rotation, opacity, visible, color");
        return false;
    }
    // The argument matches the words of the line: key, path and frame.
    return in.finish(3);
}

// Enters with i on the timeline record and leaves it on the last record of the block. The frame
// count has to be read first, since every event and key below is checked against it.
bool readTimeline(const std::vector<Record>& records, std::size_t& i, std::string_view file,
                  TimelineSpec& timeline, FormatError* error) {
    const Record& head = records[i];
    RecordReader in(head, file, error);
    std::optional<double> frames = in.wordNumber(1, "frame count");
    if (!in.finish(2)) return false;
    // The upper limit also keeps the cast to int in range.
    if (*frames != std::floor(*frames) || *frames < 1 || *frames > 1e6) {
        in.fail("the frame count is a whole number from 1");
        return false;
    }
    timeline.frameCount = int(*frames);
    // The block ends at the first record back at depth 0, or at the end of the text. Anything
    // nested deeper than one level is refused rather than skipped.
    for (++i; i < records.size() && records[i].depth > 0; ++i) {
        const Record& r = records[i];
        RecordReader line(r, file, error);
        if (r.depth != 1) {
            line.fail("timeline lines are indented one level");
            return false;
        }
        if (r.words[0] == "event") {
            std::optional<double> frame = line.wordNumber(1, "frame");
            std::optional<std::string> name = line.word(2, "event name");
            if (!line.finish(3)) return false;
            if (*frame != std::floor(*frame) || *frame < 0 || *frame >= timeline.frameCount) {
                line.fail("frame " + r.words[1] + " is outside 0.." + std::to_string(timeline.frameCount - 1));
                return false;
            }
            TimelineEvent e{int(*frame), *name};
            // upper_bound places an event after those already at its frame, which keeps file order
            // among equals: events read at 5, 10 and 5 end up as first 5, second 5, 10.
            auto at = std::upper_bound(timeline.events.begin(), timeline.events.end(), e.frame,
                                       [](int f, const TimelineEvent& x) { return f < x.frame; });
            timeline.events.insert(at, std::move(e));
        } else if (r.words[0] == "key") {
            if (!readKey(line, r, timeline)) return false;
        } else {
            line.fail("expected 'event' or 'key', got '" + r.words[0] + "'");
            return false;
        }
    }
    // The loop stopped one past the block, and parseLayout's own ++i would otherwise skip that
    // record.
    --i;
    return true;
}

}  // namespace

// Names match exactly, including case, so "sprite" is not "Sprite".
std::optional<LayoutNodeType> layoutNodeType(std::string_view name) {
    for (const TypeName& t : kTypes)
        if (name == t.name) return t.type;
    return std::nullopt;
}

const char* layoutNodeTypeName(LayoutNodeType type) {
    for (const TypeName& t : kTypes)
        if (t.type == type) return t.name;
    return "?";
}

// A document comes back only when every record was accepted and a root was found. The loop starts
// at 1 because record 0 is the header that checkHeader has looked at.
std::optional<LayoutDocument> parseLayout(std::string_view text, std::string_view file, FormatError* error) {
    auto records = parseRecords(text, file, error);
    if (!records || !checkHeader(*records, "layout", file, error)) return std::nullopt;
    LayoutDocument doc;
    doc.file = file;
    bool haveRoot = false, haveTimeline = false;
    std::vector<LayoutNodeSpec*> stack;  // stack[d] is the open node at depth d
    for (std::size_t i = 1; i < records->size(); ++i) {
        const Record& r = (*records)[i];
        RecordReader in(r, file, error);
        if (r.words[0] == "timeline") {
            if (r.depth != 0 || haveTimeline) {
                in.fail(haveTimeline ? "a second timeline" : "the timeline is not indented");
                return std::nullopt;
            }
            haveTimeline = true;
            if (!readTimeline(*records, i, file, doc.timeline, error)) return std::nullopt;
            // Closes all open nodes. The empty stack also lets the check for a second root tell a
            // node that follows the timeline from a plain second root.
            stack.clear();
            continue;
        }
        if (r.words[0] != "node") {
            in.fail("expected 'node' or 'timeline', got '" + r.words[0] + "'");
            return std::nullopt;
        }
        if (r.depth == 0 && haveRoot) {
            in.fail(haveTimeline && stack.empty() ? "nodes come before the timeline" : "a second root node");
            return std::nullopt;
        }
        // With nodes open at depths 0 and 1 the stack holds two, so a new node may sit at depth 2
        // at most; depth 3 would have no parent.
        if (r.depth > static_cast<int>(stack.size()) || (r.depth > 0 && stack.empty())) {
            in.fail("indented deeper than one level below its parent");
            return std::nullopt;
        }
        std::optional<std::string> typeName = in.word(1, "node type");
        if (!typeName) return std::nullopt;
        std::optional<LayoutNodeType> type = layoutNodeType(*typeName);
        if (!type) {
            in.fail("unknown node type '" + *typeName + "'");
            return std::nullopt;
        }
        LayoutNodeSpec spec;
        spec.type = *type;
        spec.line = r.line;
        readCommon(in, spec);
        readTypeAttributes(in, spec);
        if (!in.finish(2)) return std::nullopt;

        // Closes the nodes at this depth and below, and must come before the push_back into the
        // parent. That call can move the siblings in memory, and pointers to them or their
        // descendants would dangle; the ancestors left on the stack live in vectors it does not
        // touch. The depth check above means this only shrinks the stack, so no null pointer is
        // added.
        stack.resize(static_cast<std::size_t>(r.depth));
        LayoutNodeSpec* placed = nullptr;
        if (r.depth == 0) {
            doc.root = std::move(spec);
            placed = &doc.root;
            haveRoot = true;
        } else {
            LayoutNodeSpec* parent = stack.back();
            // Only direct children of a PageView are restricted; what lies inside a page is free.
            if (parent->type == LayoutNodeType::PageView && spec.type != LayoutNodeType::Panel &&
                spec.type != LayoutNodeType::Layout) {
                in.fail("the pages of a PageView are Panel or Layout nodes");
                return std::nullopt;
            }
            parent->children.push_back(std::move(spec));
            placed = &parent->children.back();
        }
        stack.push_back(placed);
    }
    if (!haveRoot) {
        if (error) *error = {std::string(file), 0, "no root node"};
        return std::nullopt;
    }
    return doc;
}

}  // namespace qe
