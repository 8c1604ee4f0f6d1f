// Loads the game library into a fresh process that already holds every library it depends on,
// and prints how many nanoseconds the load took: mapping, relocation and the library's static
// initializers, which is what the host pays when it loads the game.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s LIBRARY\n", argv[0]);
        return 2;
    }
    timespec before{}, after{};
    clock_gettime(CLOCK_MONOTONIC, &before);
    void* library = dlopen(argv[1], RTLD_LAZY | RTLD_LOCAL);
    clock_gettime(CLOCK_MONOTONIC, &after);
    if (library == nullptr) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 1;
    }
    const long long ns = (after.tv_sec - before.tv_sec) * 1000000000LL + (after.tv_nsec - before.tv_nsec);
    std::printf("%lld\n", ns);
    std::fflush(stdout);
    _exit(0);  // the library's exit handlers are not part of the load
}
