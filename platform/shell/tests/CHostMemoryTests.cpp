/*
 * Lets eight threads allocate at the same moment, then counts the arenas in the C library's own
 * report and expects no more than two. Skipped where that allocator is not in use.
 */
#include "platform/CHostMemory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kOwnAllocator = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
// Nested because a compiler without __has_feature could not parse the call in the same condition.
constexpr bool kOwnAllocator = true;
#else
constexpr bool kOwnAllocator = false;
#endif
#else
constexpr bool kOwnAllocator = false;
#endif
} // namespace

// Threads that allocate at once share the two arenas instead of getting one each.
TEST(CHostMemory, ThreadsThatAllocateTogetherShareTwoArenas)
{
#if !defined(__GLIBC__)
    GTEST_SKIP() << "arenas are the GNU C library's";
#else
    if (kOwnAllocator)
    {
        GTEST_SKIP() << "the sanitizer replaces the C library's allocator";
    }
    CHostMemory::LimitArenas();
    std::vector<std::thread> threads;
    std::vector<void*> blocks(8, nullptr);
    // Every thread is alive when it first allocates, so none can take over the arena of another.
    std::latch started(static_cast<std::ptrdiff_t>(blocks.size()));
    // Holds each thread until the last has allocated: one that exited early would give its arena
    // back for reuse, and the count could stay low without any limit.
    std::latch allocated(static_cast<std::ptrdiff_t>(blocks.size()));
    for (std::size_t i = 0; i < blocks.size(); ++i)
    {
        threads.emplace_back(
            [&, i]
            {
                started.arrive_and_wait();
                // Each thread writes its own slot, and the slots are read after the joins, so no
                // lock is needed.
                blocks[i] = std::malloc(1024);
                allocated.arrive_and_wait();
            });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    for (void* block : blocks)
    {
        EXPECT_NE(block, nullptr);
        std::free(block);
    }
    char* text = nullptr;
    std::size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(malloc_info(0, out), 0);
    // Closing the stream makes text and size final; the buffer is then ours to free.
    ASSERT_EQ(std::fclose(out), 0);
    const std::string info(text, size);
    std::free(text);
    int heaps = 0;
    for (std::size_t at = info.find("<heap nr="); at != std::string::npos; at = info.find("<heap nr=", at + 1))
    {
        ++heaps;
    }
    // Catches a report whose format no longer matches the search, where zero would pass the upper
    // bound.
    EXPECT_GE(heaps, 1);
    EXPECT_LE(heaps, 2) << info.substr(0, 400);
#endif
}
