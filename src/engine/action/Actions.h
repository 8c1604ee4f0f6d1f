#pragma once
// Factories for every action. Each returns a new autoreleased action; run it with
// node->runAction(...). Durations are seconds of virtual time.
//
//   node->runAction(act::sequence({act::delay(0.5), act::moveTo(0.3, {100, 200}),
//                                  act::call([] { ... })}));

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/action/Action.h"
#include "engine/action/Animation.h"
#include "engine/base/Geometry.h"

namespace qe::act {

// ---- composites ----
// Runs the steps one after another; the time one step leaves over goes to the next.
FiniteAction* sequence(std::initializer_list<FiniteAction*> steps);
FiniteAction* sequence(const std::vector<FiniteAction*>& steps);
// Runs the parts together; lasts as long as the longest.
FiniteAction* spawn(std::initializer_list<FiniteAction*> parts);
FiniteAction* spawn(const std::vector<FiniteAction*>& parts);
// Plays the action `times` times (its duration times `times`).
FiniteAction* repeat(FiniteAction* action, unsigned times);
// Restarts the action whenever it ends, keeping leftover time; never done.
Action* repeatForever(FiniteAction* action);

// ---- instant ----
FiniteAction* call(std::function<void()> fn);
FiniteAction* callWithNode(std::function<void(Node*)> fn);
FiniteAction* callWithData(std::function<void(Node*, void*)> fn, void* data);
FiniteAction* show();
FiniteAction* hide();
FiniteAction* toggleVisibility();
FiniteAction* place(Vec2 position);
// Removes the node from its parent (with clean-up by default).
FiniteAction* removeSelf(bool cleanup = true);

// ---- over time ----
FiniteAction* delay(double duration);
FiniteAction* moveTo(double duration, Vec2 position);
FiniteAction* moveBy(double duration, Vec2 delta);
// A push by the offset and back, as one action: the same as
// sequence({easeQuarticOut(moveBy(out, offset)), easeElasticOut(moveBy(back, -offset), period)}),
// made more cheaply.
FiniteAction* pushAndSpringBack(double out, Vec2 offset, double back, double period = 0.3);
FiniteAction* scaleTo(double duration, float scale);
FiniteAction* scaleTo(double duration, float scaleX, float scaleY);
FiniteAction* scaleBy(double duration, float factor);
FiniteAction* scaleBy(double duration, float factorX, float factorY);
// 2D rotation in degrees, clockwise. rotateTo turns the short way round.
FiniteAction* rotateTo(double duration, float degrees);
FiniteAction* rotateBy(double duration, float degrees);
// 3D rotation (x, y, z degrees); rotateTo3D goes straight to the angles given.
FiniteAction* rotateTo3D(double duration, Vec3 degrees);
FiniteAction* rotateBy3D(double duration, Vec3 degrees);
FiniteAction* fadeIn(double duration);
FiniteAction* fadeOut(double duration);
// A fade out and then a hide, as one action (the same as their sequence, made more cheaply).
FiniteAction* fadeOutThenHide(double duration);
FiniteAction* fadeTo(double duration, std::uint8_t opacity);
FiniteAction* tintTo(double duration, Color3 color);
FiniteAction* tintBy(double duration, int dr, int dg, int db);
// Cubic Bezier from the current position through two control points to the end point.
FiniteAction* bezierTo(double duration, Vec2 control1, Vec2 control2, Vec2 end);
// The same with points relative to the start position.
FiniteAction* bezierBy(double duration, Vec2 control1, Vec2 control2, Vec2 end);
// Moves to the point in `jumps` hops of the given height.
FiniteAction* jumpTo(double duration, Vec2 position, float height, int jumps);
FiniteAction* jumpBy(double duration, Vec2 delta, float height, int jumps);
// Progress timers and loading bars (any node that is a PercentTarget).
FiniteAction* progressTo(double duration, float percent);
FiniteAction* progressFromTo(double duration, float fromPercent, float toPercent);
// Plays a frame animation on a sprite; duration = the animation's duration x its loops.
FiniteAction* animate(Animation* animation);

// ---- easings (wrap an action, same duration) ----
FiniteAction* ease(FiniteAction* action, double (*curve)(double));
FiniteAction* easeSineIn(FiniteAction* action);
FiniteAction* easeSineOut(FiniteAction* action);
FiniteAction* easeSineInOut(FiniteAction* action);
FiniteAction* easeQuarticIn(FiniteAction* action);
FiniteAction* easeQuarticOut(FiniteAction* action);
FiniteAction* easeCubicInOut(FiniteAction* action);
FiniteAction* easeExponentialOut(FiniteAction* action);
FiniteAction* easeBackInOut(FiniteAction* action);
FiniteAction* easeBounceOut(FiniteAction* action);
FiniteAction* easeElasticOut(FiniteAction* action, double period = 0.3);

}  // namespace qe::act
