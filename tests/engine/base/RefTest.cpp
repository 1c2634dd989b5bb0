/*
 * Pins down when counted objects die, by having their destructors add to a counter in the test.
 * Autoreleased objects live until the pool is drained, and go then unless somebody else retained
 * them.
 */
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

namespace {

class Probe : public engine::Ref {
public:
    explicit Probe(int* deaths) : deaths_(deaths) {}
    ~Probe() override { ++*deaths_; }

private:
    int* deaths_;
};

TEST(ReleasePool, FreesWhatNobodyRetainedAtDrain) {
    int deaths = 0;
    auto* kept = new Probe(&deaths);
    auto* dropped = new Probe(&deaths);
    kept->autorelease();
    dropped->autorelease();
    kept->retain();
    engine::ReleasePool::current().drain();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->referenceCount(), 1u);
    kept->release();
    EXPECT_EQ(deaths, 2);
}

class Chain : public engine::Ref {
public:
    Chain(int* deaths, bool spawn) : deaths_(deaths), spawn_(spawn) {}
    ~Chain() override {
        ++*deaths_;
        // Puts a new object into the pool while the pool is being drained; the child doesn't
        // spawn, so the chain stops at two.
        if (spawn_) (new Chain(deaths_, false))->autorelease();
    }

private:
    int* deaths_;
    bool spawn_;
};

TEST(ReleasePool, DrainAlsoReleasesObjectsAutoreleasedWhileDraining) {
    int deaths = 0;
    (new Chain(&deaths, true))->autorelease();
    engine::ReleasePool::current().drain();
    // Both the first object and the one its destructor made must be gone after a single drain.
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(engine::ReleasePool::current().size(), 0u);
}

}  // namespace
