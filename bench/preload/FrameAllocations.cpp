// A counter preloaded into the real program (LD_PRELOAD, see scripts/frame-allocations): every
// allocation on the frame thread (the main thread), attributed by walking the stack to the first
// caller outside the C and C++ runtimes: the executable or its window module ("ours") or another
// library (the GL driver, SDL, X); an allocation with another library further out on the stack is
// that library's. At each SDL_GL_SwapWindow it writes one line to stderr, in order with the game's
// own log lines, so the script can tell the frame's kind from what the game logged:
//   [allocs] frame N ours K other M libname:count ... at 0xOFFSET/0xOFFSET/0xOFFSET ...
// where each "at" lists, for one of our allocations, up to eight of our return addresses
// (offsets for addr2line; the window module's carry kModuleTag), innermost first. Nothing here
// allocates on the way.
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "bench/AllocationCounter.h"

namespace {

enum class Owner : unsigned char { Runtime, Ours, Other };

struct Module {
    std::uintptr_t begin = 0, end = 0, base = 0;
    Owner owner = Owner::Other;
    char name[48] = {};
};

constexpr int kMaxModules = 256;
// Marks an offset into the window module rather than the executable.
constexpr std::uintptr_t kModuleTag = std::uintptr_t{1} << 60;
constexpr const char* kWindowModule = "libskidway-window.so";
Module g_modules[kMaxModules];
int g_moduleCount = 0;

bool IsRuntime(const char* name) {
    static constexpr const char* kRuntimes[] = {"libc.so",   "libstdc++", "libgcc_s",
                                                "libm.so",   "ld-linux",  "libskidway_frame_allocs",
                                                "libpthread"};
    for (const char* r : kRuntimes)
        if (std::strstr(name, r)) return true;
    return false;
}

void ReadModules() {
    g_moduleCount = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const char* path = info->dlpi_name ? info->dlpi_name : "";
            const char* slash = std::strrchr(path, '/');
            const char* name = slash ? slash + 1 : path;
            const bool executable = path[0] == '\0' && g_moduleCount == 0;
            if (!executable && path[0] == '\0') return 0;  // the vDSO
            for (int i = 0; i < info->dlpi_phnum && g_moduleCount < kMaxModules; ++i) {
                const ElfW(Phdr)& ph = info->dlpi_phdr[i];
                if (ph.p_type != PT_LOAD || !(ph.p_flags & PF_X)) continue;
                Module& m = g_modules[g_moduleCount++];
                m.base = info->dlpi_addr;
                m.begin = info->dlpi_addr + ph.p_vaddr;
                m.end = m.begin + ph.p_memsz;
                const bool window = std::strcmp(name, kWindowModule) == 0;
                m.owner = executable || window ? Owner::Ours
                          : IsRuntime(name)    ? Owner::Runtime
                                               : Owner::Other;
                if (window) m.base -= kModuleTag;
                std::snprintf(m.name, sizeof m.name, "%s", executable ? "skidway" : name);
            }
            return 0;
        },
        nullptr);
}

int ModuleOf(const void* address) {
    const auto a = reinterpret_cast<std::uintptr_t>(address);
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < g_moduleCount; ++i)
            if (a >= g_modules[i].begin && a < g_modules[i].end) return i;
        ReadModules();  // a library loaded since (the driver is opened late)
    }
    return -1;
}

// This frame's figures.
long long g_frame = 0, g_ours = 0, g_other = 0;
int g_otherByModule[kMaxModules] = {};
constexpr int kMaxSites = 64;
constexpr int kSiteDepth = 8;
std::uintptr_t g_sites[kMaxSites][kSiteDepth];
int g_siteCount = 0;

thread_local bool t_inside = false;
bool g_ready = false;

void OnAllocation(const void*) {
    if (!g_ready || t_inside || gettid() != getpid()) return;
    t_inside = true;
    void* stack[64];
    const int n = backtrace(stack, 64);
    // The first caller outside the runtimes owns the allocation, unless another library is
    // further out: then it is that library's work calling into code of the C++ library that
    // the executable holds (the shader compiler's strings, for one).
    int owner = -1, first = 1;
    for (int i = 1; i < n; ++i) {  // 0 is this function
        const int m = ModuleOf(stack[i]);
        if (m >= 0 && g_modules[m].owner == Owner::Runtime) continue;
        if (owner < 0) {
            owner = m;
            first = i;
        }
        if (m < 0 || g_modules[m].owner == Owner::Other) {
            owner = m;
            break;
        }
    }
    if (owner >= 0 && g_modules[owner].owner == Owner::Ours) {
        ++g_ours;
        if (g_siteCount < kMaxSites) {
            std::uintptr_t* site = g_sites[g_siteCount++];
            int k = 0;
            for (int i = first; i < n && k < kSiteDepth; ++i) {
                const int m = ModuleOf(stack[i]);
                if (m >= 0 && g_modules[m].owner == Owner::Ours)
                    site[k++] = reinterpret_cast<std::uintptr_t>(stack[i]) - g_modules[m].base;
            }
            while (k < kSiteDepth)
                site[k++] = 0;
        }
    } else {
        ++g_other;
        if (owner >= 0) ++g_otherByModule[owner];
    }
    t_inside = false;
}

void Append(char* line, std::size_t& used, std::size_t size, const char* format, auto... values) {
    if (used >= size) return;
    const int n = std::snprintf(line + used, size - used, format, values...);
    if (n > 0) used += static_cast<std::size_t>(n);
}

void ReportFrame() {
    t_inside = true;
    static char line[32768];
    std::size_t used = 0;
    Append(line, used, sizeof line, "[allocs] frame %lld ours %lld other %lld", g_frame, g_ours,
           g_other);
    for (int i = 0; i < g_moduleCount; ++i) {
        if (g_otherByModule[i] == 0) continue;
        Append(line, used, sizeof line, " %s:%d", g_modules[i].name, g_otherByModule[i]);
        g_otherByModule[i] = 0;
    }
    for (int s = 0; s < g_siteCount; ++s) {
        Append(line, used, sizeof line, " at 0x%lx", g_sites[s][0]);
        for (int k = 1; k < kSiteDepth && g_sites[s][k]; ++k)
            Append(line, used, sizeof line, "/0x%lx", g_sites[s][k]);
    }
    if (used >= sizeof line) used = sizeof line - 1;
    line[used++] = '\n';
    std::fflush(stderr);
    [[maybe_unused]] const ssize_t written = write(2, line, used);
    ++g_frame;
    g_ours = g_other = 0;
    g_siteCount = 0;
    t_inside = false;
}

__attribute__((constructor)) void Start() {
    t_inside = true;
    void* warm[4];
    backtrace(warm, 4);  // loads the unwinder now, not inside the first counted allocation
    ReadModules();
    bench::g_onAllocation = OnAllocation;
    g_ready = true;
    t_inside = false;
}

}  // namespace

// The frame's end: the swap itself is counted in the frame it presents.
extern "C" void SDL_GL_SwapWindow(void* window) {
    using Swap = void (*)(void*);
    static Swap next = [] {
        t_inside = true;
        auto f = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
        t_inside = false;
        return f;
    }();
    if (next) next(window);
    if (gettid() == getpid()) ReportFrame();
}
