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
    std::call_once(seeded, [] { g.generator.seed48(1); });
    return g;
}

} // namespace

void seedRandom48(std::int64_t seed) {
    auto& g = shared48();
    std::lock_guard lock(g.mutex);
    g.generator.seed48(seed);
}

std::int32_t random31() {
    auto& g = shared48();
    std::lock_guard lock(g.mutex);
    return g.generator.next31();
}

std::int32_t randomSigned32() {
    auto& g = shared48();
    std::lock_guard lock(g.mutex);
    return g.generator.nextSigned32();
}

double randomUnit() {
    auto& g = shared48();
    std::lock_guard lock(g.mutex);
    return g.generator.nextUnit();
}

void srand31(std::uint32_t seed) {
    auto& g = shared31();
    std::lock_guard lock(g.mutex);
    g.generator.seed48(seed);
}

std::int32_t rand31() {
    auto& g = shared31();
    std::lock_guard lock(g.mutex);
    return g.generator.next31();
}

} // namespace qe
