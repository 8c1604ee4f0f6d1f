/*
 * Keeps two independent process-wide Random48 streams, each beside its own mutex, and runs every
 * draw or seeding through locked(), so each is atomic. Threads sharing a stream split its one
 * sequence between them in the order they take the lock.
 */
#include "engine/services/Random.h"

#include <mutex>

namespace qe {
namespace {

struct SharedGenerator {
    std::mutex mutex;
    Random48 generator;
};

SharedGenerator& shared48() {
    static SharedGenerator g;
    return g;
}

SharedGenerator& shared31() {
    static SharedGenerator g;
    static std::once_flag seeded;
    // Seed 1 goes in before the first caller gets the reference, so an srand31() that comes first
    // replaces it.
    std::call_once(seeded, [] { g.generator.seed48(1); });
    return g;
}

// Runs f on the generator under its lock.
template <class F>
auto locked(SharedGenerator& g, F f) {
    std::lock_guard lock(g.mutex);
    return f(g.generator);
}

} // namespace

void seedRandom48(std::int64_t seed) {
    locked(shared48(), [seed](Random48& r) { r.seed48(seed); });
}
std::int32_t random31() { return locked(shared48(), [](Random48& r) { return r.next31(); }); }
std::int32_t randomSigned32() { return locked(shared48(), [](Random48& r) { return r.nextSigned32(); }); }
double randomUnit() { return locked(shared48(), [](Random48& r) { return r.nextUnit(); }); }

void srand31(std::uint32_t seed) {
    locked(shared31(), [seed](Random48& r) { r.seed48(seed); });
}
std::int32_t rand31() { return locked(shared31(), [](Random48& r) { return r.next31(); }); }

} // namespace qe
