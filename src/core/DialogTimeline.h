#pragma once

namespace qe {
class Node;
class Timeline;
}  // namespace qe

// The rhythm every dialog follows: the opening segment plays from frame `current`, and once it
// reaches `start` the idle loop start..end takes over. A delay of (start - current) / 60 s
// runs on node, then the timeline loops start..end; stopping the node's actions before then
// cancels the loop. Nothing happens without a node or a timeline.
void showPacienteAni(qe::Node* node, qe::Timeline* timeline, int start, int end, int current);

// Stops every action of the node (before a replay or a close, so a pending loop start cannot
// fire afterwards).
void stopDiscarAni(qe::Node* node);
