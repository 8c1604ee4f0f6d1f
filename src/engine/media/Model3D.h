#pragma once
// A 3D model stand-in from a model descriptor (".c3b"):
//
//   model 1
//   size 40 40 8          width, height, depth (optional; content size = width x height)
//   texture coin.png      (optional)
//
// It rotates in 3D (Node::setRotation3D) and sorts by global drawing order like any node.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/media/RecordFile.h"
#include "engine/node/Node.h"

namespace qe {

struct ModelData {
    std::string file;
    Vec3 size;
    std::string texture;
};

std::optional<ModelData> parseModel(std::string_view text, std::string_view file, FormatError* error);

class Model3D : public Node {
public:
    // A missing or malformed file: a miss ("model", file) and an empty model.
    static Model3D* create(std::string_view file);
    bool init() override;
    bool init(std::string_view file);

    const std::string& file() const { return file_; }
    float depth() const { return depth_; }
    const std::string& texture() const { return texture_; }

    std::string typeName() const override { return "Model3D"; }

public:
    Model3D() = default;

private:
    std::string file_;
    std::string texture_;
    float depth_ = 0.f;
};

}  // namespace qe
