/*
 * Plays effects by name when the "sound" setting allows it. Dialog sounds go through playLater,
 * which ends in the same playComparativoEffect, so the setting is read when the delay is over and
 * not when the dialog asks.
 */
#include "core/SoundEffects.h"

#include <string>

#include "core/SettingsHelpers.h"
#include "engine/action/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/base/Faults.h"
#include "engine/node/Node.h"

namespace {

void playLater(qe::Node* node, const char* sound) {
    if (node == nullptr) {
        qe::reportFault("dialog sound: no node to play it on");
        return;
    }
    auto* helper = qe::Node::create();
    node->addChild(helper);
    // The lambda keeps the bare pointer, so the name must outlive the delay; the constants passed
    // here are literals and do.
    helper->runAction(qe::act::sequence({qe::act::delay(kDialogSoundDelay),
                                         qe::act::call([sound] { playComparativoEffect(sound, 1); }),
                                         qe::act::removeSelf()}));
}

}  // namespace

int playComparativoEffect(const char* name, int ogg) {
    if (name == nullptr) {
        qe::reportFault("sound effect: null name");
        return 0;
    }
    if (getDefaultAtuacao("sound", 0) == 0)
        return 0;
    qe::Audio::shared().playEffect(std::string(name) + (ogg == 1 ? ".ogg" : ".wav"), false, 1.0f);
    return 0;
}

void enterLayerBostonEffect(qe::Node* node) { playLater(node, kDialogOpenSound); }

void exitCopoSoundEffect(qe::Node* node) { playLater(node, kDialogCloseSound); }
