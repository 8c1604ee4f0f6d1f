#pragma once
// A layout file as read: the node tree to build and the timeline to play over it. The text
// format is described in docs/resources.md.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/media/RecordFile.h"

namespace qe {

enum class LayoutNodeType {
    Node, Sprite, ImageView, Button, Text, TextAtlas, TextBMFont, LoadingBar, ScrollView,
    PageView, Layout, Panel, ProjectNode, Particle, Skeleton, Model
};

std::optional<LayoutNodeType> layoutNodeType(std::string_view name);
const char* layoutNodeTypeName(LayoutNodeType type);

// One node line. Common attributes are optional: a ProjectNode applies only the ones given
// to the root of the layout it includes.
struct LayoutNodeSpec {
    LayoutNodeType type = LayoutNodeType::Node;
    int line = 0;

    std::optional<std::string> name;
    std::optional<int> tag;
    std::optional<Vec2> position;
    std::optional<Vec2> relativePosition;  // of the parent's size
    std::optional<Vec2> anchor;
    std::optional<Size> size;
    std::optional<Size> relativeSize;  // of the parent's size
    std::optional<Vec2> scale;
    std::optional<float> rotation;
    std::optional<int> z;
    std::optional<bool> visible;
    std::optional<int> opacity;
    std::optional<Color3> color;
    std::optional<bool> touch;

    // Pictures: a sprite frame or an image file (Sprite, ImageView, LoadingBar); TextAtlas
    // takes an image; Button takes three pictures from `fromFrames` sources.
    std::string frame;
    std::string image;
    std::string normal, pressed, disabled;
    bool fromFrames = false;
    std::optional<bool> flipX;
    std::optional<bool> enabled;

    // Text, Button titles, TextAtlas, TextBMFont.
    std::optional<std::string> text;
    std::string font;
    std::optional<float> fontSize;
    std::optional<Size> area;
    std::string align;
    std::optional<Size> glyph;
    char startChar = '0';

    std::optional<float> percent;
    bool rightToLeft = false;

    std::optional<Size> inner;
    std::string direction;
    std::optional<bool> bounce;
    std::optional<bool> clip;
    std::optional<Color4> background;

    // ProjectNode, Particle, Skeleton and Model files.
    std::string file;
    std::string atlas;
    std::string animation;
    std::optional<bool> loop;
    std::string skin;
    std::optional<float> fileScale;
    std::optional<float> particleDuration;
    std::optional<bool> autoRemove;

    std::vector<LayoutNodeSpec> children;
};

enum class TimelineProperty { Position, Scale, Rotation, Opacity, Visible, Color };

struct TimelineKey {
    int frame = 0;
    float value[3] = {0, 0, 0};
};

// The keys of one property of one node, in frame order.
struct TimelineTrack {
    std::string path;  // from the node the timeline runs on; "." is that node
    TimelineProperty property = TimelineProperty::Position;
    std::vector<TimelineKey> keys;
};

struct TimelineEvent {
    int frame = 0;
    std::string name;
};

struct TimelineSpec {
    int frameCount = 1;
    std::vector<TimelineTrack> tracks;
    std::vector<TimelineEvent> events;  // in frame order, then file order
};

struct LayoutDocument {
    std::string file;
    LayoutNodeSpec root;
    TimelineSpec timeline;
};

std::optional<LayoutDocument> parseLayout(std::string_view text, std::string_view file,
                                          FormatError* error);

}  // namespace qe
