#pragma once
// Pieces the promotion panels share: the "free" badge, the picture clip, the button tint and
// the label fit.

#include "engine/base/Geometry.h"

namespace qe {
class ClippingNode;
class Node;
class Object;
class Skeleton;
class Sprite;
namespace ui {
class Label;
enum class TouchEventType;
}  // namespace ui
}  // namespace qe

// A hidden badge skeleton ("free" and "new") centred at position, running at 0.9 time scale.
qe::Skeleton* makePromotionBadge(qe::Node* parent, qe::Vec2 position, float scale, int z = 0);
// A clipping node shaped by one image (alpha threshold 0.5, not inverted) holding content at
// (0, 0).
qe::ClippingNode* makePictureClip(const char* image, qe::Node* content);
// The button convention: grey 213 while pressed, white again on cancel and end. True on end.
bool promotionTouchEnded(qe::Object* sender, qe::ui::TouchEventType type);
// Scales the label uniformly to fit the box (nothing for an empty label).
void fitPromotionLabel(qe::ui::Label* label, float width, float height);
// Gives the sprite the cached picture of the file, scaled to the size; false when the file is
// not in the cache.
bool applyCachedPicture(qe::Sprite* sprite, const char* fileName, qe::Size size);
