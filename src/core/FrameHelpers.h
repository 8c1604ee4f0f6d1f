#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace qe {
class Animation;
class Node;
class Sprite;
class SpriteFrame;
}  // namespace qe

// Numbered sprite frames "<name><k>.png" and sprites placed by frame name.

// An animation of length frames, delay seconds each, played once: for i from start to
// start + length - 1 the frame k = (i mod length) + 1, so it starts at (start mod length) + 1
// and wraps round to 1. Cached under key and returned.
qe::Animation* addAnimation(const char* name, int length, float delay, const char* key, int start);
// The frames count down to 1, cached under key.
qe::Animation* AulaReverseAnimation(const char* name, int count, float delay, const char* key);

// A sprite of the frame at the position, anchored at its centre, added to parent.
qe::Sprite* JornalChildByReclamarPoint(qe::Node* parent, const char* frame, qe::Vec2 position);
qe::Sprite* addFrameLibraGuardaPoint(qe::Node* parent, const char* frame, qe::Vec2 position,
                                     qe::Vec2 anchor);

// The cached frame "<name><n>.png", or of the full name; nullptr (a reported miss) if absent.
qe::SpriteFrame* getDisplayCentenas(const char* name, int n);
qe::SpriteFrame* getDisplayCentenas(const std::string& name);
