#include "tools/solver/PlayMemory.h"

#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SANITIZE_ADDRESS__)
#define PV_OWN_MALLOC 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PV_OWN_MALLOC 0
#endif
#endif
#ifndef PV_OWN_MALLOC
#define PV_OWN_MALLOC 1
#endif

namespace solver::memory {

namespace {

// Every block starts with this, 16 bytes so the payload keeps malloc's alignment.
struct BlockHeader {
    std::uint32_t sizeClass;  // kAlignedMark: an aligned block; offset leads to the real one
    std::uint32_t offset;
    std::uint64_t requested;  // the payload bytes the program may use: the rest of the class is slack
};
constexpr std::uint32_t kAlignedMark = 0xFFFFFFFFu;
constexpr std::uint32_t kFreeMark = 0xF4EEu;  // in `offset` of a block on a free list
constexpr std::size_t kHeader = sizeof(BlockHeader);

// Classes: 16-byte steps up to 1 KiB, then powers of two.
constexpr std::size_t kSmallStep = 16, kSmallLimit = 1024;
constexpr int kSmallClasses = static_cast<int>(kSmallLimit / kSmallStep);  // 64
constexpr int kClasses = kSmallClasses + 40;

std::size_t classSize(int c) {
    if (c < kSmallClasses) return static_cast<std::size_t>(c + 1) * kSmallStep;
    return kSmallLimit << (c - kSmallClasses + 1);
}

int classOf(std::size_t total) {
    if (total <= kSmallLimit) return static_cast<int>((total + kSmallStep - 1) / kSmallStep) - 1;
    int c = kSmallClasses;
    while (classSize(c) < total) ++c;
    return c;
}

// An arena keeps its own bookkeeping in its first bytes, so a copy of the arena is a copy of its
// allocator too.
struct ArenaState {
    char* top;
    char* end;
    void* freeLists[kClasses];
};

struct Arena {
    char* base = nullptr;
    char* limit = nullptr;
    ArenaState* state() const { return reinterpret_cast<ArenaState*>(base); }
    bool owns(const void* p) const { return p >= base && p < limit; }
};

constexpr std::size_t kRestReserve = std::size_t{32} << 30;
constexpr std::size_t kPlayReserve = std::size_t{8} << 30;

Arena rest, play;
bool usePlay = false;
bool frozen = false;
std::atomic_flag lock = ATOMIC_FLAG_INIT;

// A frozen worker is a forked copy of one thread: nothing to lock against there.
struct Locked {
    Locked() : held(!frozen) {
        if (!held) return;
        while (lock.test_and_set(std::memory_order_acquire)) {
        }
    }
    ~Locked() {
        if (held) lock.clear(std::memory_order_release);
    }
    bool held;
};

char* firstBlock(const Arena& arena) { return arena.base + ((sizeof(ArenaState) + 63) & ~std::size_t{63}); }

bool reserve(Arena& arena, std::size_t size) {
    void* at = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (at == MAP_FAILED) return false;
    arena.base = static_cast<char*>(at);
    arena.limit = arena.base + size;
    ArenaState* s = arena.state();
    s->top = firstBlock(arena);
    s->end = arena.limit;
    return true;
}

bool ready() {
    if (rest.base) return true;
    return reserve(rest, kRestReserve) && reserve(play, kPlayReserve);
}

void* take(std::size_t size) {
    if (!ready()) return nullptr;
    Arena& arena = (usePlay || frozen) ? play : rest;
    const std::size_t total = size + kHeader;
    if (total < size) return nullptr;
    const int c = classOf(total);
    if (c >= kClasses) return nullptr;
    ArenaState* s = arena.state();
    char* block = static_cast<char*>(s->freeLists[c]);
    if (block) {
        s->freeLists[c] = *reinterpret_cast<void**>(block + kHeader);
    } else {
        const std::size_t bytes = classSize(c);
        if (static_cast<std::size_t>(s->end - s->top) < bytes) return nullptr;
        block = s->top;
        s->top += bytes;
    }
    BlockHeader* h = reinterpret_cast<BlockHeader*>(block);
    h->sizeClass = static_cast<std::uint32_t>(c);
    h->offset = 0;
    h->requested = size;
    return block + kHeader;
}

BlockHeader* headerOf(void* p) { return reinterpret_cast<BlockHeader*>(static_cast<char*>(p) - kHeader); }

// The block an aligned pointer was carved from.
void* realPointer(void* p) {
    BlockHeader* h = headerOf(p);
    return h->sizeClass == kAlignedMark ? static_cast<char*>(p) - h->offset : p;
}

// The arena a block came from; null for memory from before this allocator (the loader's own).
[[maybe_unused]] Arena* arenaOf(const void* p) { return play.owns(p) ? &play : rest.owns(p) ? &rest : nullptr; }

// Unused when the sanitizers replace malloc (PV_OWN_MALLOC 0).
[[maybe_unused]] void give(void* p) {
    if (!p) return;
    p = realPointer(p);
    Arena* arena = arenaOf(p);
    // Memory from before this allocator (the loader's own) is never reused; nor, in a frozen
    // worker, anything outside the play arena.
    if (!arena || (frozen && arena == &rest)) return;
    char* block = static_cast<char*>(p) - kHeader;
    BlockHeader* h = reinterpret_cast<BlockHeader*>(block);
    const std::uint32_t c = h->sizeClass;
    h->offset = kFreeMark;
    ArenaState* s = arena->state();
    *reinterpret_cast<void**>(p) = s->freeLists[c];
    s->freeLists[c] = block;
}

[[maybe_unused]] std::size_t usable(void* p) {
    void* real = realPointer(p);
    const std::size_t whole = classSize(static_cast<int>(headerOf(real)->sizeClass)) - kHeader;
    return whole - static_cast<std::size_t>(static_cast<char*>(p) - static_cast<char*>(real));
}

// The bytes from p on that the program asked for (and so may have written).
[[maybe_unused]] std::size_t requested(void* p) {
    void* real = realPointer(p);
    return headerOf(real)->requested - static_cast<std::size_t>(static_cast<char*>(p) - static_cast<char*>(real));
}

[[maybe_unused]] void* takeAligned(std::size_t alignment, std::size_t size) {
    if (alignment <= kSmallStep) return take(size);
    if (size + alignment + kHeader < size) return nullptr;
    char* raw = static_cast<char*>(take(size + alignment + kHeader));
    if (!raw) return nullptr;
    const std::uintptr_t at = (reinterpret_cast<std::uintptr_t>(raw) + kHeader + alignment - 1) & ~(alignment - 1);
    char* aligned = reinterpret_cast<char*>(at);
    BlockHeader* h = headerOf(aligned);
    h->sizeClass = kAlignedMark;
    h->offset = static_cast<std::uint32_t>(aligned - raw);
    return aligned;
}

// The writable globals (data and bss) of the program and of the libraries it loaded, less what
// the loader has made read-only, and less the loader's own. The libraries' globals are in the copy
// too because some of them point at memory they allocate on first use (the C++ library's locale
// caches, the C library's stdio buffers): if a shot made such an allocation in the play arena,
// only the library's pointer would survive the restore, pointing at reused memory.
struct RegionList {
    Snapshot::Region* regions;
    std::size_t* count;
    std::size_t capacity;

    // Runs that touch are one region.
    bool add(void* at, std::size_t size) {
        if (*count && static_cast<char*>(regions[*count - 1].first) + regions[*count - 1].second == at) {
            regions[*count - 1].second += size;
            return true;
        }
        if (*count >= capacity) return false;
        regions[(*count)++] = {at, size};
        return true;
    }
};

// A free block's bytes past its header and free-list link are never read, nor a block's slack past
// what was asked for: above this many, the copy leaves them out (the textures' and files' buffers
// freed while the stage was built; the quarter of Box2D's world block its size class rounds up).
constexpr std::size_t kSkipAbove = 256;

// The play arena, block by block: its bookkeeping, every block in use up to its requested size, and
// of the free ones their header and link.
bool addPlayArena(RegionList& list) {
    Locked guard;
    const ArenaState* s = play.state();
    char* block = firstBlock(play);
    if (!list.add(play.base, static_cast<std::size_t>(block - play.base))) return false;
    while (block < s->top) {
        const BlockHeader* h = reinterpret_cast<const BlockHeader*>(block);
        const std::size_t size = classSize(static_cast<int>(h->sizeClass));
        const std::size_t used = h->offset == kFreeMark ? sizeof(void*) : h->requested;
        if (!list.add(block, size > kHeader + used + kSkipAbove ? kHeader + used : size)) return false;
        block += size;
    }
    return true;
}

// Takes `hole` out of the region that holds it, which may leave two.
bool cutOut(RegionList& list, Snapshot::Region hole) {
    char* const from = static_cast<char*>(hole.first);
    char* const to = from + hole.second;
    for (std::size_t i = 0; i < *list.count; ++i) {
        char* const start = static_cast<char*>(list.regions[i].first);
        char* const end = start + list.regions[i].second;
        if (from < start || to > end) continue;
        if (to < end) {
            if (*list.count >= list.capacity) return false;
            std::copy_backward(list.regions + i + 1, list.regions + *list.count, list.regions + *list.count + 1);
            list.regions[i + 1] = {to, static_cast<std::size_t>(end - to)};
            ++*list.count;
        }
        list.regions[i].second = static_cast<std::size_t>(from - start);
        return true;
    }
    return true;  // not copied anyway
}

int addWritableData(dl_phdr_info* info, std::size_t, void* out) {
    auto* list = static_cast<RegionList*>(out);
    const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
    if (name.find("ld-linux") != std::string_view::npos || name.find("linux-vdso") != std::string_view::npos) return 0;
    std::uintptr_t relroEnd = 0;
    const long page = sysconf(_SC_PAGESIZE);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type == PT_GNU_RELRO)
            relroEnd = (info->dlpi_addr + ph.p_vaddr + ph.p_memsz) & ~static_cast<std::uintptr_t>(page - 1);
    }
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD || !(ph.p_flags & PF_W)) continue;
        std::uintptr_t from = info->dlpi_addr + ph.p_vaddr;
        const std::uintptr_t to = from + ph.p_memsz;
        if (relroEnd > from && relroEnd < to) from = relroEnd;
        else if (relroEnd >= to) continue;
        list->add(reinterpret_cast<void*>(from), to - from);
    }
    return 0;
}

}  // namespace

bool available() { return PV_OWN_MALLOC && ready(); }

PlayScope::PlayScope() : previous_(usePlay) { usePlay = true; }
PlayScope::~PlayScope() { usePlay = previous_; }

void freezeRest() { frozen = true; }

// The copy's room, reserved once (only what is written is ever backed by memory): the list of
// regions first, then their bytes.
constexpr std::size_t kMaxRegions = std::size_t{1} << 20;
constexpr std::size_t kRegionsBytes = kMaxRegions * sizeof(Snapshot::Region);
constexpr std::size_t kCopyReserve = std::size_t{1} << 30;

Snapshot::Snapshot(std::initializer_list<Region> extra, std::initializer_list<Region> leaveOut) {
    for (const Region& r : extra)
        if (extraCount_ < kMaxExtra) extra_[extraCount_++] = r;
    for (const Region& r : leaveOut)
        if (leaveOutCount_ < kMaxExtra && r.first && r.second) leaveOut_[leaveOutCount_++] = r;
    void* at = mmap(nullptr, kCopyReserve, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (at == MAP_FAILED) return;
    copy_ = static_cast<char*>(at);
    regions_ = reinterpret_cast<Region*>(copy_);
    take();
}

Snapshot::~Snapshot() {
    if (copy_) munmap(copy_, kCopyReserve);
}

void Snapshot::take() {
    if (!copy_) return;
    count_ = 0;
    RegionList list{regions_, &count_, kMaxRegions};
    bool fits = addPlayArena(list);
    dl_iterate_phdr(addWritableData, &list);
    for (int i = 0; i < extraCount_; ++i) fits = fits && list.add(extra_[i].first, extra_[i].second);
    for (int i = 0; i < leaveOutCount_ && fits; ++i) fits = cutOut(list, leaveOut_[i]);
    bytes_ = 0;
    for (std::size_t i = 0; i < count_; ++i) bytes_ += regions_[i].second;
    if (!fits || bytes_ > kCopyReserve - kRegionsBytes) {
        munmap(copy_, kCopyReserve);
        copy_ = nullptr;
        return;
    }
    char* to = copy_ + kRegionsBytes;
    for (std::size_t i = 0; i < count_; ++i) {
        std::memcpy(to, regions_[i].first, regions_[i].second);
        to += regions_[i].second;
    }
}

void Snapshot::restore() {
    const char* from = copy_ + kRegionsBytes;
    for (std::size_t i = 0; i < count_; ++i) {
        std::memcpy(regions_[i].first, from, regions_[i].second);
        from += regions_[i].second;
    }
}

}  // namespace solver::memory

#if PV_OWN_MALLOC
// The C allocator for the whole program (the loader, the C and C++ libraries and Box2D call it too).
using namespace solver::memory;
extern "C" {

void* malloc(std::size_t size) {
    Locked guard;
    void* p = take(size);
    if (!p) errno = ENOMEM;
    return p;
}

void free(void* p) {
    if (!p) return;
    Locked guard;
    give(p);
}

void* calloc(std::size_t count, std::size_t size) {
    if (size && count > static_cast<std::size_t>(-1) / size) {
        errno = ENOMEM;
        return nullptr;
    }
    void* p = malloc(count * size);
    if (p) std::memset(p, 0, count * size);
    return p;
}

void* realloc(void* p, std::size_t size) {
    if (!p) return malloc(size);
    if (size == 0) {
        free(p);
        return nullptr;
    }
    std::size_t had = 0;
    {
        Locked guard;
        // Keep the block when it fits and may stay where it is.
        const bool movable = play.owns(p) || !frozen;
        if (size <= usable(p) && movable && realPointer(p) == p) {
            if (arenaOf(p)) headerOf(p)->requested = size;
            return p;
        }
        had = requested(p);
    }
    void* q = malloc(size);
    if (!q) return nullptr;
    std::memcpy(q, p, had < size ? had : size);
    free(p);
    return q;
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1))) return EINVAL;
    Locked guard;
    void* p = takeAligned(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    if (alignment == 0 || (alignment & (alignment - 1))) {
        errno = EINVAL;
        return nullptr;
    }
    Locked guard;
    void* p = takeAligned(alignment, size);
    if (!p) errno = ENOMEM;
    return p;
}

void* memalign(std::size_t alignment, std::size_t size) { return aligned_alloc(alignment, size); }
void* valloc(std::size_t size) { return aligned_alloc(static_cast<std::size_t>(sysconf(_SC_PAGESIZE)), size); }
void* pvalloc(std::size_t size) {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return aligned_alloc(page, (size + page - 1) & ~(page - 1));
}

std::size_t malloc_usable_size(void* p) {
    if (!p) return 0;
    Locked guard;
    // The caller may now use all of it.
    const std::size_t all = usable(p);
    void* real = realPointer(p);
    if (arenaOf(real))
        headerOf(real)->requested = all + static_cast<std::size_t>(static_cast<char*>(p) - static_cast<char*>(real));
    return all;
}

}  // extern "C"
#endif
