// The coin toast: a panel that slides down from the top with the coins credited and the
// extras that came with them, over a mask that holds touches for its 3 s.
#include "engine/action/Actions.h"
#include "engine/layout/NodeLookup.h"
#include "engine/node/Sprite.h"
#include "engine/ui/Label.h"
#include "home/TopicMapWaikikiLayer.h"
#include "core/SceneGlobals.h"

namespace {
constexpr int kToastZ = 100;
constexpr int kMaskZ = 99;
constexpr float kTallToastLift = 160.f;
constexpr double kToastSeconds = 3.0;
}  // namespace

void TopicMapWaikikiLayer::setUpCoinToast() {
    const bool tall = is_18Aro() != 0;
    HomeCoinToast& t = m_toast;
    t.root = qe::keptNodeAt<qe::Node>(this, m_rootNode, "you_have_got_node");
    {
        qe::Ref<qe::Node> keep(t.root);
        t.root->removeFromParent(false);
        addChild(t.root, kToastZ);
    }
    if (tall)
        t.root->setPositionY(t.root->position().y + kTallToastLift);
    auto node = [this, &t](const char* name) { return qe::keptNodeAt<qe::Node>(this, t.root, name); };
    auto label = [this, &t](const char* name) { return qe::keptNodeAt<qe::ui::Label>(this, t.root, name); };
    t.panel = node("add_gold_panel");
    t.touchCatch = node("btn_touch_catch");
    t.title = node("tx_you_have_got");
    t.gold = node("gold_ani");
    t.goldNum = label("add_mub");
    t.color = node("gift_tool_color");
    t.colorNum = label("add_color_mub");
    t.live = node("gift_tool_live");
    t.liveNum = label("add_live_mub");
    t.twoHours = node("live_2_hr");
    t.twoHoursNum = label("live_2_hr_mub");
    for (qe::Node* hidden : {t.panel, t.touchCatch, node("gift_ani"), t.color, static_cast<qe::Node*>(t.colorNum), t.live,
                             static_cast<qe::Node*>(t.liveNum), t.twoHours, static_cast<qe::Node*>(t.twoHoursNum)})
        hidden->setVisible(false);

    t.mask = qe::Sprite::create("mask.png");
    t.mask->setPosition(360.f, tall ? 720.f : 640.f);
    t.mask->setScale(10.f, 20.f);
    t.mask->setVisible(false);
    addChild(t.mask, kMaskZ);
}

void TopicMapWaikikiLayer::textCenouraGoldAni(qe::Node* node) {
    node->stopAllActions();
    node->runAction(qe::act::sequence(
        {qe::act::show(), qe::act::fadeIn(0.7), qe::act::delay(1.8), qe::act::fadeOut(0.5), qe::act::hide()}));
}

void TopicMapWaikikiLayer::placeToastExtras() {
    m_toast.color->setPosition(681.09f, 73.38f);
    m_toast.colorNum->setPosition(605.51f, 69.6f);
    m_toast.live->setPosition(603.66f, 74.38f);
    m_toast.liveNum->setPosition(550.51f, 69.6f);
}

void TopicMapWaikikiLayer::runCoinToast(int amount) {
    HomeCoinToast& t = m_toast;
    t.touchCatch->stopAllActions();
    t.touchCatch->setVisible(true);
    t.touchCatch->runAction(qe::act::sequence({qe::act::delay(kToastSeconds), qe::act::hide()}));
    t.mask->stopAllActions();
    t.mask->runAction(qe::act::sequence({qe::act::show(), qe::act::delay(kToastSeconds), qe::act::hide()}));
    t.panel->setPosition(360.f, 1370.f);
    t.panel->stopAllActions();
    t.panel->runAction(qe::act::sequence({
        qe::act::show(),
        qe::act::spawn({qe::act::fadeIn(0.7), qe::act::moveTo(0.7, {360.f, 1190.f})}),
        qe::act::delay(1.8),
        qe::act::fadeOut(0.5),
        qe::act::hide(),
    }));
    textCenouraGoldAni(t.title);
    t.goldNum->setText(std::to_string(amount));
    t.gold->setPosition(581.55f, 74.38f);
    t.goldNum->setPosition(431.08f, 70.6f);
    textCenouraGoldAni(t.gold);
    textCenouraGoldAni(t.goldNum);
}
