// Loads the game library into a fresh process that already holds every library it depends on,
// and prints nanoseconds on one line.
//
//   LIBRARY        the whole load: mapping, relocation and the library's static initializers,
//                  which is what the host pays when it loads the game;
//   LIBRARY init   the static initializers alone: a copy of the library whose dynamic section
//                  lists no initializers is loaded, then its initializers are called here, in
//                  the loader's order, and timed.
#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace {

long long nowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

struct InitArray {
    Elf64_Addr address = 0;
    std::size_t bytes = 0;
    std::size_t sizeEntryOffset = 0;  // where DT_INIT_ARRAYSZ's value lies in the file
};

bool findInitArray(const std::vector<char>& file, InitArray& out) {
    if (file.size() < sizeof(Elf64_Ehdr)) return false;
    Elf64_Ehdr eh;
    std::memcpy(&eh, file.data(), sizeof eh);
    if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 || eh.e_ident[EI_CLASS] != ELFCLASS64) return false;
    for (int i = 0; i < eh.e_phnum; ++i) {
        Elf64_Phdr ph;
        const std::size_t at = eh.e_phoff + static_cast<std::size_t>(i) * eh.e_phentsize;
        if (at + sizeof ph > file.size()) return false;
        std::memcpy(&ph, file.data() + at, sizeof ph);
        if (ph.p_type != PT_DYNAMIC) continue;
        for (std::size_t d = ph.p_offset; d + sizeof(Elf64_Dyn) <= ph.p_offset + ph.p_filesz; d += sizeof(Elf64_Dyn)) {
            Elf64_Dyn dyn;
            std::memcpy(&dyn, file.data() + d, sizeof dyn);
            if (dyn.d_tag == DT_NULL) break;
            if (dyn.d_tag == DT_INIT_ARRAY) out.address = dyn.d_un.d_ptr;
            if (dyn.d_tag == DT_INIT_ARRAYSZ) {
                out.bytes = dyn.d_un.d_val;
                out.sizeEntryOffset = d + offsetof(Elf64_Dyn, d_un);
            }
        }
        return out.sizeEntryOffset != 0;
    }
    return false;
}

int initializersAlone(const char* library, int argc, char** argv) {
    std::ifstream in(library, std::ios::binary);
    std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    InitArray init;
    if (!findInitArray(file, init)) {
        std::fprintf(stderr, "%s: no initializer list found\n", library);
        return 1;
    }
    const Elf64_Xword none = 0;
    std::memcpy(file.data() + init.sizeEntryOffset, &none, sizeof none);
    const std::string copy = "/tmp/quillora-load-" + std::to_string(getpid()) + ".so";
    {
        std::ofstream out(copy, std::ios::binary);
        out.write(file.data(), static_cast<std::streamsize>(file.size()));
    }
    void* handle = dlopen(copy.c_str(), RTLD_LAZY | RTLD_LOCAL);
    unlink(copy.c_str());
    link_map* map = nullptr;
    if (handle == nullptr || dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 1;
    }
    using Initializer = void (*)(int, char**, char**);
    const auto* list = reinterpret_cast<const Initializer*>(map->l_addr + init.address);
    const long long start = nowNs();
    for (std::size_t i = 0; i < init.bytes / sizeof(Initializer); ++i) list[i](argc, argv, environ);
    const long long end = nowNs();
    std::printf("%lld\n", end - start);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s LIBRARY [init]\n", argv[0]);
        return 2;
    }
    int status = 0;
    if (argc > 2 && std::strcmp(argv[2], "init") == 0) {
        status = initializersAlone(argv[1], argc, argv);
    } else {
        const long long start = nowNs();
        void* library = dlopen(argv[1], RTLD_LAZY | RTLD_LOCAL);
        const long long end = nowNs();
        if (library == nullptr) {
            std::fprintf(stderr, "%s\n", dlerror());
            return 1;
        }
        std::printf("%lld\n", end - start);
    }
    std::fflush(stdout);
    _exit(status);  // the library's exit handlers are not part of the load
}
