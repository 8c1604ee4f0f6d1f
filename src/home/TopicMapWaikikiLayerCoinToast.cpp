// The coin toast: the panel that slides down with the coins a credit brought (and the extras
// that came with them), over a mask that holds touches for its 3 s (shop/CoinToast.h).
#include "core/KeptInstance.h"
#include "core/SceneGlobals.h"
#include "engine/layout/NodeLookup.h"
#include "engine/node/Sprite.h"
#include "home/TopicMapWaikikiLayer.h"

namespace {
constexpr int kToastZ = 100;
constexpr int kMaskZ = 99;
constexpr float kTallToastLift = 160.f;
}  // namespace

void TopicMapWaikikiLayer::setUpCoinToast() {
    const bool tall = is_18Aro() != 0;
    m_toastRoot = qe::keptNodeAt<qe::Node>(this, m_rootNode, "you_have_got_node");
    moveInto(m_toastRoot, this, kToastZ);
    if (tall)
        m_toastRoot->setPositionY(m_toastRoot->position().y + kTallToastLift);

    auto* mask = qe::Sprite::create("mask.png");
    mask->setPosition(360.f, tall ? 720.f : 640.f);
    mask->setScale(10.f, 20.f);
    mask->setVisible(false);
    addChild(mask, kMaskZ);
    m_toastMask = mask;
    m_coinToast.bind(m_toastRoot, m_toastMask);
}

void TopicMapWaikikiLayer::textCenouraGoldAni(qe::Node* node) { CoinToast::textCenouraGoldAni(node); }
