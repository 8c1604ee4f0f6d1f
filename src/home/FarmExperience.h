#pragma once
// Build experience: the pending experience levels add, the experience toward the current
// build target ("curExperienceCount") and beyond it ("remainExperienceCount").

struct ExperienceFold {
    int cur = 0;
    int remain = 0;
};

// Folds pending experience in: reaching the target fills it (cur = target) and keeps the rest,
// at least 1; short of it everything goes toward the target.
ExperienceFold foldExperience(int pending, int cur, int remain, int target);
// The same on the profile: the pending experience is 0 afterwards.
void foldPendingExperience();

// cur / target x 100; a build with no target (all built) counts as full.
float buildProgressPercent(int cur, int target);
// The build tab's bar: (remain + cur) / target x 100, at most 100.
float buildTabPercent();
// The experience held reaches the current target while something is left to build.
bool buildTargetReached(bool withPending);
