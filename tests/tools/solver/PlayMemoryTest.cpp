#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "tools/solver/PlayMemory.h"

namespace {

// Where the blocks are kept, as the game's memory is reachable from its globals: otherwise the
// compiler may take it that the restore cannot touch a block only this test knows of.
unsigned char* volatile kept[2];

// Plays `play` in a child inside a play scope (a restore writes over the program's globals) and
// gives the child's exit code: what `play` returned, or the code it ended with; -1 when the child
// could not be started or did not exit.
template <typename Play>
int exitCodeOfPlay(Play play) {
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        int wrong = 0;
        {
            solver::memory::PlayScope scope;
            wrong = play();
        }
        _exit(wrong);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// A restore leaves out a large block's slack past what was asked for, so a block that grew in
// place (realloc within its size class) or was handed out whole (malloc_usable_size) must count
// its new bytes as asked for. Played in a child: a restore writes over the program's globals.
TEST(PlaySnapshot, PutsBackTheBytesOfABlockGrownInPlace) {
    if (!solver::memory::available()) GTEST_SKIP() << "the sanitizer's allocator is not ours";
    const int wrongs = exitCodeOfPlay([] {
        int wrong = 0;
        // 1500 bytes take a 2 KiB block: over 500 bytes of slack. Volatile, so that the compiler
        // does not hold the blocks to the size they were first asked for.
        volatile std::size_t asked = 1500;
        auto* same = static_cast<unsigned char*>(std::malloc(asked));
        const volatile std::uintptr_t firstAt = reinterpret_cast<std::uintptr_t>(same);
        same = static_cast<unsigned char*>(std::realloc(same, 2000));
        auto* whole = static_cast<unsigned char*>(std::malloc(asked));
        const std::size_t all = malloc_usable_size(whole);
        if (all < 2000) _exit(8);
        kept[0] = same;
        kept[1] = whole;
        std::memset(same, 1, 2000);
        std::memset(whole, 2, all);
        solver::memory::Snapshot copy({});
        if (!copy.valid()) _exit(9);
        std::memset(same, 7, 2000);
        std::memset(whole, 7, all);
        copy.restore();
        for (std::size_t i = 0; i < 2000; ++i) wrong |= same[i] != 1 ? 1 : 0;
        for (std::size_t i = 0; i < all; ++i) wrong |= whole[i] != 2 ? 2 : 0;
        if (reinterpret_cast<std::uintptr_t>(same) != firstAt) wrong |= 8;
        return wrong;
    });
    // 1: the grown block's new bytes, 2: the whole block's, 8: no growth in place or no whole
    // block, 9: no copy.
    EXPECT_EQ(wrongs, 0);
}

// Scratch left out of the copy keeps what was written there since, and only that: the bytes on
// either side of it are put back, and so is a block beside it.
TEST(PlaySnapshot, LeavesOutOnlyTheScratchItIsGiven) {
    if (!solver::memory::available()) GTEST_SKIP() << "the sanitizer's allocator is not ours";
    const int wrongs = exitCodeOfPlay([] {
        int wrong = 0;
        auto* block = static_cast<unsigned char*>(std::malloc(3000));
        auto* beside = static_cast<unsigned char*>(std::malloc(100));
        kept[0] = block;
        kept[1] = beside;
        std::memset(block, 1, 3000);
        std::memset(beside, 2, 100);
        solver::memory::Snapshot copy({}, {{block + 1000, 1000}});
        if (!copy.valid()) _exit(9);
        std::memset(block, 7, 3000);
        std::memset(beside, 7, 100);
        copy.restore();
        for (int i = 0; i < 3000; ++i) wrong |= block[i] != (i >= 1000 && i < 2000 ? 7 : 1) ? 1 : 0;
        for (int i = 0; i < 100; ++i) wrong |= beside[i] != 2 ? 2 : 0;
        return wrong;
    });
    // 1: the block around the scratch (or the scratch itself put back), 2: the block beside, 9: no copy.
    EXPECT_EQ(wrongs, 0);
}

}  // namespace
