// Preloaded into the browser the web tests drive: the machine's CPU count is answered with the
// CPUs this process may run on. A run held to a few cores of a big machine (taskset, a CI slot)
// would otherwise have the browser size its thread pools for every core, and the software GPU's
// workers (one per core) spin against each other on the few they get: twice the time a frame takes.
#include <dlfcn.h>
#include <sched.h>
#include <unistd.h>

namespace {

long allowedCpus() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) != 0) return -1;
    return CPU_COUNT(&set);
}

}  // namespace

extern "C" long sysconf(int name) {
    using Sysconf = long (*)(int);
    static const auto real = reinterpret_cast<Sysconf>(dlsym(RTLD_NEXT, "sysconf"));
    if (name == _SC_NPROCESSORS_ONLN || name == _SC_NPROCESSORS_CONF) {
        if (const long allowed = allowedCpus(); allowed > 0) return allowed;
    }
    return real ? real(name) : -1;
}

extern "C" int get_nprocs() {
    const long allowed = allowedCpus();
    return allowed > 0 ? static_cast<int>(allowed) : 1;
}

extern "C" int get_nprocs_conf() { return get_nprocs(); }
