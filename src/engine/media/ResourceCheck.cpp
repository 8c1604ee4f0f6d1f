/*
 * Gathers the files of the given folders under their relative names, then parses them by extension
 * and collects the faults as lines of one report. Property lists go first, because they fill the
 * sets of frame and particle names that the layout checks look up. A layout is walked node by
 * node, and the names it holds are checked against the file map, those sets or a parsed skeleton.
 * Layouts it includes are opened again just to follow inclusion. Skeleton results are kept per
 * file pair, so nodes sharing a pair share one parse.
 */
#include "engine/media/ResourceCheck.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/layout/LayoutDocument.h"
#include "engine/media/ImageFiles.h"
#include "engine/media/Model3D.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/SheetFile.h"
#include "engine/media/SkeletonData.h"
#include "engine/services/PropertyList.h"

namespace qe {
namespace {

namespace fs = std::filesystem;

// Lower-cased and with its dot: "ui/Icon.PNG" gives ".png". A dot before the last slash belongs to
// a folder, so "v1.2/readme" gives nothing.
std::string extensionOf(const std::string& name) {
    auto dot = name.rfind('.');
    auto slash = name.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = name.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
}

// Cuts by length, which lower-casing leaves unchanged: "ui/Hero.SKEL" loses five characters and
// gives "ui/Hero".
std::string stem(const std::string& name) { return name.substr(0, name.size() - extensionOf(name).size()); }

class Checker {
public:
    // The first folder to hold a relative name keeps it; the same name in a later folder is left
    // out. So the order of the folders decides which copy is checked.
    explicit Checker(const std::vector<std::string>& folders) {
        for (const std::string& folder : folders) {
            std::error_code ec;
            if (!fs::is_directory(folder, ec)) continue;
            for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
                 it.increment(ec)) {
                if (!it->is_regular_file(ec)) continue;
                // generic_string() writes forward slashes on every platform, so the map's names
                // compare equal to the names written in layouts.
                std::string rel = fs::relative(it->path(), folder, ec).generic_string();
                if (!files_.count(rel)) files_[rel] = it->path().string();
            }
        }
    }

    ResourceReport run() {
        // Counted after the folders are merged, so a name present in two of them counts once.
        report_.files = files_.size();
        // Sheets first: layouts name their frames.
        for (const auto& [name, path] : files_)
            if (extensionOf(name) == ".plist") checkPlist(name);
        // The .plist files are done by now. An extension with no branch here adds nothing but its
        // place in the file count.
        for (const auto& [name, path] : files_) {
            std::string ext = extensionOf(name);
            if (ext == ".csb") checkLayout(name);
            else if (ext == ".xml") readPlist(name);
            else if (ext == ".skel" || ext == ".atlas") checkSkeletonFile(name);
            else if (ext == ".c3b") checkModel(name);
            else if (ext == ".png" || ext == ".jpg" || ext == ".jpeg") checkImage(name);
        }
        // By file, each file's faults in the order found.
        auto fileOf = [](const std::string& p) { return p.substr(0, p.find(':')); };
        // The file name ends at the first colon, so "a.csb: no image" and "a.csb:12: bad value"
        // both sort under a.csb. The sort must be stable, as the comparison sees nothing beyond
        // that name.
        std::stable_sort(report_.problems.begin(), report_.problems.end(),
                         [&](const std::string& a, const std::string& b) { return fileOf(a) < fileOf(b); });
        return report_;
    }

private:
    // For faults whose text does not yet name the file.
    void problem(const std::string& name, const std::string& fault) { report_.problems.push_back(name + ": " + fault); }
    // A fault that already names its file ("FILE:LINE: message").
    void fault(std::string text) { report_.problems.push_back(std::move(text)); }

    // Layouts may write a name with the search path in front: "res/ui/bg.png" is looked up as
    // "ui/bg.png". One leading "res/" is removed, no more.
    static std::string resolve(std::string name) {
        if (name.rfind("res/", 0) == 0) name.erase(0, 4);
        return name;
    }
    bool exists(const std::string& name) const { return files_.count(resolve(name)) != 0; }

    // Nothing means that the name is not in the file map. The file is read in binary so that image
    // bytes arrive unchanged.
    std::optional<std::string> text(const std::string& name) const {
        auto it = files_.find(resolve(name));
        if (it == files_.end()) return std::nullopt;
        std::ifstream in(it->second, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Reports the fault itself, so a caller that gets nothing just stops.
    std::optional<Value> readPlist(const std::string& name) {
        std::optional<std::string> t = text(name);
        PropertyListError error;
        std::optional<Value> v = t ? PropertyList::parse(*t, name, &error) : std::nullopt;
        if (!v) fault(t ? error.text() : name + ": unreadable");
        return v;
    }

    // "frames" is tested before "duration", so a list with both is taken as a sheet. A list with
    // neither needs only to parse.
    void checkPlist(const std::string& name) {
        std::optional<Value> v = readPlist(name);
        if (!v) return;
        if (v->find("frames")) {
            std::string error;
            std::optional<SheetData> sheet = parseSheet(*v, name, &error);
            if (!sheet) return fault(error);
            // Reached only when the whole sheet parsed. One bad frame therefore keeps all the
            // sheet's names out of the set, and layouts using them are reported as well.
            for (const SheetFrame& f : sheet->frames) frames_.insert(f.name);
        } else if (v->find("duration")) {
            // The name is recorded only when the definition passes; a layout that uses a failing
            // one gets a fault of its own in checkNode.
            if (auto fault = checkParticleDefinition(*v)) problem(name, *fault);
            else particles_.insert(name);
        }
    }

    void checkImage(const std::string& name) {
        std::optional<std::string> t = text(name);
        if (!t || !imageSizeFromHeader(*t)) problem(name, "not a PNG or JPEG image with a readable size");
    }

    // Returns null with the reason in `why`. The caller decides which file the reason is reported
    // under, since both the pair's own check and layout nodes come here.
    std::shared_ptr<const SkeletonData> skeleton(const std::string& skel, const std::string& atlas, std::string& why) {
        std::string key = skel + "|" + atlas;
        auto it = skeletons_.find(key);
        if (it != skeletons_.end()) {
            why = it->second.second;
            return it->second.first;
        }
        std::optional<std::string> s = text(skel), a = text(atlas);
        std::shared_ptr<const SkeletonData> data;
        if (!s || !a) {
            // If both files are absent, the skeleton is the one named.
            why = s ? skel + ": no " + atlas : "no " + skel;
        } else {
            FormatError error;
            std::optional<SkeletonData> d = parseSkeleton(*s, skel, *a, atlas, &error);
            if (d) data = std::make_shared<const SkeletonData>(std::move(*d));
            else why = error.text();
        }
        // Failures are kept too, with their reason, so each later user of the pair gets the same
        // text without a new parse.
        skeletons_[key] = {data, why};
        return data;
    }

    void checkSkeletonFile(const std::string& name) {
        std::string skel = stem(name) + ".skel";
        if (extensionOf(name) == ".atlas") {
            // Checked with its descriptor.
            if (!exists(skel)) problem(name, "no " + skel + " beside it");
            // An atlas has no fault of its own beyond a missing partner: its content is parsed
            // when the .skel file's turn comes.
            return;
        }
        std::string why;
        // The reason already begins with a file name here, as in "hero.skel: no hero.atlas", so it
        // goes through fault() and not problem().
        if (!skeleton(name, stem(name) + ".atlas", why)) fault(why);
    }

    void checkModel(const std::string& name) {
        FormatError error;
        if (!parseModel(*text(name), name, &error)) fault(error.text());
    }

    std::optional<LayoutDocument> layout(const std::string& name, FormatError& error) {
        std::optional<std::string> t = text(name);
        if (!t) {
            error = {name, 0, "no such file"};
            return std::nullopt;
        }
        return parseLayout(*t, name, &error);
    }

    void checkLayout(const std::string& name) {
        FormatError error;
        std::optional<LayoutDocument> doc = layout(name, error);
        if (!doc) return fault(error.text());
        // The chain starts with the layout itself, so that an inclusion leading back to it is
        // recognised.
        std::vector<std::string> chain{name};
        checkNode(name, doc->root, chain, true);
        checkTimeline(name, *doc);
    }

    void needFile(const std::string& layoutName, int line, const std::string& what, const std::string& file) {
        if (!exists(file)) problem(layoutName, "line " + std::to_string(line) + ": no " + what + " " + file);
    }

    // An empty name means the node sets no picture and is no fault. A frame may come from any
    // sheet in the tree; it is not tied to one the layout names.
    void needPicture(const std::string& layoutName, int line, const std::string& name, bool frame) {
        if (name.empty()) return;
        if (frame) {
            if (!frames_.count(name))
                problem(layoutName, "line " + std::to_string(line) + ": no sheet has the frame " + name);
            return;
        }
        needFile(layoutName, line, "image", name);
    }

    // Included layouts are walked again only to find inclusion cycles: their own names are
    // checked with the file itself.
    void checkNode(const std::string& file, const LayoutNodeSpec& n, std::vector<std::string>& chain, bool names) {
        if (!names) {
            if (n.type == LayoutNodeType::ProjectNode) include(file, n, chain);
            for (const LayoutNodeSpec& c : n.children) checkNode(file, c, chain, false);
            return;
        }
        // When a node has both a frame and an image, the frame is the one checked.
        bool byFrame = !n.frame.empty();
        needPicture(file, n.line, byFrame ? n.frame : n.image, byFrame);
        // One flag covers all three state pictures: they are all frames or all image files.
        for (const std::string* p : {&n.normal, &n.pressed, &n.disabled}) needPicture(file, n.line, *p, n.fromFrames);
        switch (n.type) {
        case LayoutNodeType::ProjectNode:
            needFile(file, n.line, "layout", n.file);
            include(file, n, chain);
            break;
        case LayoutNodeType::Particle:
            needFile(file, n.line, "particle definition", n.file);
            // The exists() test avoids a second fault for a file that needFile has just reported
            // missing. The set holds relative names, hence resolve().
            if (exists(n.file) && !particles_.count(resolve(n.file)))
                problem(file, "line " + std::to_string(n.line) + ": " + n.file + " is not a particle definition");
            break;
        case LayoutNodeType::Skeleton: {
            // A node without an atlas name uses its skeleton's name for both files.
            std::string skel = skeletonFileName(n.file), atlas = atlasFileName(n.atlas.empty() ? n.file : n.atlas);
            std::string why;
            auto data = skeleton(resolve(skel), resolve(atlas), why);
            std::string at = "line " + std::to_string(n.line) + ": ";
            // The tests are chained, so a node gives at most one of these faults. The later ones
            // need the data that the first has shown to be there.
            if (!data) problem(file, at + why);
            else if (!n.animation.empty() && !data->animation(n.animation))
                problem(file, at + skel + " has no animation " + n.animation);
            else if (!n.skin.empty() && !data->hasSkin(n.skin))
                problem(file, at + skel + " has no skin " + n.skin);
            break;
        }
        case LayoutNodeType::Model: needFile(file, n.line, "model", n.file); break;
        default: break;
        }
        for (const LayoutNodeSpec& c : n.children) checkNode(file, c, chain, true);
    }

    void include(const std::string& file, const LayoutNodeSpec& n, std::vector<std::string>& chain) {
        // The chain holds the layouts now open, outermost first. If a.csb includes b.csb and b.csb
        // includes a.csb, a check of a.csb has the chain a, b when a.csb comes up again. It is the
        // front, so the fault goes to the node's line in b.csb. A cycle that does not return to
        // the front just ends the walk.
        if (std::find(chain.begin(), chain.end(), n.file) != chain.end()) {
            // Reported once, by the file the cycle starts from.
            if (n.file == chain.front()) problem(file, "line " + std::to_string(n.line) + ": " + n.file + " includes itself");
            return;
        }
        FormatError error;
        std::optional<LayoutDocument> inner = exists(n.file) ? layout(n.file, error) : std::nullopt;
        // Silent on purpose of the split in duties: a missing file is left to needFile, and a .csb
        // that does not parse to its own checkLayout.
        if (!inner) return;
        chain.push_back(n.file);
        checkNode(n.file, inner->root, chain, false);
        // Popping keeps the chain to the current path, so including one layout twice side by side
        // is not taken for a cycle.
        chain.pop_back();
    }

    // Timeline keys name nodes of the file's own tree (included layouts not looked into).
    static bool hasPath(const LayoutNodeSpec& root, const std::string& path) {
        // "." stands for the root itself, which the search below, starting at its children, would
        // not find.
        if (path == ".") return true;
        const LayoutNodeSpec* at = &root;
        std::size_t from = 0;
        // One turn per path segment. For "panel/icon" the first turn finds a panel at any depth,
        // the second an icon at any depth below that panel. An empty segment matches only a node
        // whose name is empty.
        while (at && from <= path.size()) {
            std::size_t slash = path.find('/', from);
            std::string name = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
            std::deque<const LayoutNodeSpec*> queue;
            for (const auto& c : at->children) queue.push_back(&c);
            at = nullptr;
            // Breadth first, so the shallowest match wins. The choice is final: if the rest of the
            // path fails under it, another node of the same name is not tried.
            while (!queue.empty() && !at) {
                const LayoutNodeSpec* n = queue.front();
                queue.pop_front();
                if (n->name && *n->name == name) at = n;
                for (const auto& c : n->children) queue.push_back(&c);
            }
            if (slash == std::string::npos) break;
            from = slash + 1;
        }
        return at != nullptr;
    }

    // One fault for each track whose path leads nowhere.
    void checkTimeline(const std::string& name, const LayoutDocument& doc) {
        for (const TimelineTrack& t : doc.timeline.tracks)
            if (!hasPath(doc.root, t.path)) problem(name, "timeline key on a node not in the layout: " + t.path);
    }

    std::map<std::string, std::string> files_;  // relative name -> full path
    // Frame names of all sheets that parsed, without the sheet they came from.
    std::set<std::string> frames_;
    std::set<std::string> particles_;
    // "SKEL|ATLAS" -> the parsed data, null on failure, and the reason for the failure.
    std::map<std::string, std::pair<std::shared_ptr<const SkeletonData>, std::string>> skeletons_;
    ResourceReport report_;
};

}  // namespace

ResourceReport checkResources(const std::vector<std::string>& folders) { return Checker(folders).run(); }

}  // namespace qe
