/*
 * Builds and sizes the small visual parts that promotion panels place in their own node trees. The
 * badge is attached to its parent here, while the picture clip is returned for the caller to
 * position and attach. Labels are scaled evenly, pictures separately on each axis.
 */
#include "shop/PromotionWidgets.h"

#include <algorithm>
#include <string>

#include "core/ButtonTint.h"
#include "engine/media/Skeleton.h"
#include "engine/node/ClippingNode.h"
#include "engine/node/Sprite.h"
#include "engine/node/SpriteFrame.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "shop/KxImageNotificationCenter.h"

namespace {
constexpr const char* kBadgeSkeleton = "spine/ad_free/free.skel";
constexpr const char* kBadgeAtlas = "spine/ad_free/free.atlas";
}  // namespace

qe::Skeleton* makePromotionBadge(qe::Node* parent, qe::Vec2 position, float scale, int z) {
    qe::Skeleton* badge = qe::Skeleton::create(kBadgeSkeleton, kBadgeAtlas, 1.0f);
    badge->setAnchor({0.5f, 0.5f});
    badge->setPosition(position.x, position.y);
    badge->setScale(scale);
    badge->setTimeScale(0.9f);
    badge->setVisible(false);
    parent->addChild(badge, z);
    return badge;
}

qe::ClippingNode* makePictureClip(const char* image, qe::Node* content) {
    qe::Node* stencil = qe::Node::create();
    stencil->addChild(qe::Sprite::create(image));
    qe::ClippingNode* clip = qe::ClippingNode::create(stencil);
    clip->setInverted(false);
    clip->setAlphaThreshold(0.5f);
    // The content sits at the clip's origin, so placing the clip moves stencil and picture
    // together.
    content->setPosition(0, 0);
    clip->addChild(content);
    return clip;
}

bool promotionTouchEnded(qe::Object* sender, qe::ui::TouchEventType type) { return buttonTouchEnded(sender, type); }

void fitPromotionLabel(qe::ui::Label* label, float width, float height) {
    if (label == nullptr)
        return;
    const qe::Size size = label->contentSize();
    // An empty label has a zero side, which the division below could not take.
    if (size.width <= 0 || size.height <= 0)
        return;
    // The tighter axis decides: a 660x45 label in a 330x45 box gets min(0.5, 1) = 0.5. A label
    // smaller than the box is enlarged.
    label->setScale(std::min(width / size.width, height / size.height));
}

bool applyCachedPicture(qe::Sprite* sprite, const char* fileName, qe::Size size) {
    qe::SpriteFrame* frame = KxImageNotificationCenter::getMenosPiorWriteablePath(fileName);
    if (sprite == nullptr || frame == nullptr || frame->size().width <= 0 || frame->size().height <= 0)
        return false;
    sprite->setFrame(frame);
    // Each axis has its own factor, so the picture fills the size exactly even if its proportions
    // change: 312x312 into 156x78 gives 0.5 and 0.25.
    sprite->setScaleX(size.width / frame->size().width);
    sprite->setScaleY(size.height / frame->size().height);
    return true;
}
