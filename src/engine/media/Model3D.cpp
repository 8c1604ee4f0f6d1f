/*
 * Turns a short text descriptor into a node's content size, depth and texture name. The text
 * passes through parseRecords() and checkHeader(), then each further record gets its own
 * RecordReader, and the first fault abandons the whole model. Model3D::init() copies the parsed
 * values into the node, or leaves size, depth and texture at their defaults.
 */
#include "engine/media/Model3D.h"

#include "engine/base/Log.h"
#include "engine/base/ResourceMisses.h"
#include "engine/services/Files.h"

namespace qe {

std::optional<ModelData> parseModel(std::string_view text, std::string_view file, FormatError* error) {
    auto records = parseRecords(text, file, error);
    if (!records || !checkHeader(*records, "model", file, error)) return std::nullopt;
    ModelData model;
    model.file = file;
    bool sized = false, textured = false;
    for (std::size_t i = 1; i < records->size(); ++i) {
        const Record& r = (*records)[i];
        RecordReader in(r, file, error);
        if (r.depth != 0) in.fail("unexpected indent");
        else if (r.words[0] == "size" && !sized) {
            auto w = in.wordNumber(1, "width");
            auto h = in.wordNumber(2, "height");
            auto d = in.wordNumber(3, "depth");
            // finish() is false after any earlier failure, so the three optionals are dereferenced
            // only when each holds a number.
            if (in.finish(4) && (*w < 0 || *h < 0 || *d < 0)) in.fail("a size is not negative");
            if (in.ok()) model.size = Vec3{float(*w), float(*h), float(*d)};
            sized = true;
        } else if (r.words[0] == "texture" && !textured) {
            auto t = in.word(1, "texture name");
            if (in.finish(2)) model.texture = *t;
            textured = true;
        } else {
            // A repeated size or texture record also lands here, because its flag is already set.
            in.fail("unexpected record '" + r.words[0] + "'");
        }
        if (!in.ok()) return std::nullopt;
    }
    return model;
}

Model3D* Model3D::create(std::string_view file) { return qe::create<Model3D>(file); }

bool Model3D::init() { return Node::init(); }

bool Model3D::init(std::string_view file) {
    if (!Node::init()) return false;
    file_ = file;
    std::optional<std::string> text = Files::shared().readText(file);
    FormatError error;
    std::optional<ModelData> model = text ? parseModel(*text, file, &error) : std::nullopt;
    if (!model) {
        // The error is filled in by parsing alone; a file that could not be read has no text and
        // is only reported as a miss.
        if (text) log("model: " + error.text());
        reportMiss("model", file);
        return true;
    }
    setContentSize(model->size.x, model->size.y);
    depth_ = model->size.z;
    texture_ = model->texture;
    return true;
}

}  // namespace qe
