/*
 * Hands a dialog over from its opening frames to its idle loop with a delayed action on the node.
 */
#include "core/DialogTimeline.h"

#include "engine/action/Actions.h"
#include "engine/base/Object.h"
#include "engine/layout/Timeline.h"
#include "engine/node/Node.h"

void showPacienteAni(qe::Node* node, qe::Timeline* timeline, int start, int end, int current) {
    if (node == nullptr || timeline == nullptr)
        return;
    // With start 90 and current 30 the wait is 60 frames, one second.
    const double wait = (start - current) / qe::Timeline::kFramesPerSecond;
    // The callback holds its own copy of this reference, which keeps the timeline alive until the
    // loop starts.
    qe::Ref<qe::Timeline> kept(timeline);
    node->runAction(qe::act::sequence(
        {qe::act::delay(wait), qe::act::call([kept, start, end] { kept->play(start, end, true); })}));
}

void stopDiscarAni(qe::Node* node) {
    if (node != nullptr)
        node->stopAllActions();
}
