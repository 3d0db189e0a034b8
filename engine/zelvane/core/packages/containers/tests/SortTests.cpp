/*
 * Checks Sort::QuickSortList on CVector with whole vectors in both directions, an inner range, an
 * empty vector and already sorted input on a small stack. FromList and ToList convert from and to
 * std::vector, so results can be compared with std::sort or a literal list. An end index of -1
 * stands for the whole vector.
 */
#include "core/Sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <pthread.h>
#include <random>
#include <vector>

namespace
{
struct Less
{
    bool operator()(int a, int b) const { return a < b; }
};
struct Greater
{
    // Not const, unlike the one in Less, so the sort must also accept a comparator it can only
    // call as non-const.
    bool operator()(int a, int b) { return a > b; }
};

CVector<int> FromList(const std::vector<int>& values)
{
    CVector<int> v;
    for (int x : values)
    {
        v.PushBack(x);
    }
    return v;
}

std::vector<int> ToList(const CVector<int>& v)
{
    return std::vector<int>(v.begin(), v.end());
}
} // namespace

TEST(QuickSortList, SortsWholeVectorsAndRanges)
{
    std::mt19937 random(7);
    std::vector<int> values(500);
    for (int& x : values)
    {
        // 500 values drawn from 0 to 99 are certain to contain many duplicates.
        x = static_cast<int>(random() % 100);
    }
    Less less;
    CVector<int> v = FromList(values);
    Sort::QuickSortList(v, less, 0, -1);
    std::vector<int> expected = values;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ToList(v), expected);

    Greater greater;
    Sort::QuickSortList(v, greater, 0, v.GetSize() - 1);
    std::sort(expected.begin(), expected.end(), std::greater<int>());
    EXPECT_EQ(ToList(v), expected);

    // Only the range moves.
    CVector<int> part = FromList({9, 8, 7, 6, 5, 4});
    // Both bounds are inclusive: indexes 1 to 4 hold 8, 7, 6, 5 and become 5, 6, 7, 8, while 9 and
    // 4 stay put.
    Sort::QuickSortList(part, less, 1, 4);
    EXPECT_EQ(ToList(part), (std::vector<int>{9, 5, 6, 7, 8, 4}));

    CVector<int> empty;
    Sort::QuickSortList(empty, less, 0, -1);
    EXPECT_TRUE(empty.IsEmpty());
}

// Sorted input is the worst case for a last-element pivot: every partition peels off one
// element. Run on a thread with a small stack, the sort must not recurse once per element.
TEST(QuickSortList, SortedInputKeepsTheStackShallow)
{
    struct Job
    {
        CVector<int> values;
        bool sorted = false;
    } job;
    for (int i = 0; i < 6000; ++i)
    {
        job.values.PushBack(i);
    }
    auto run = [](void* argument) -> void*
    {
        Job* work = static_cast<Job*>(argument);
        Less less;
        Sort::QuickSortList(work->values, less, 0, -1);
        work->sorted = std::is_sorted(work->values.begin(), work->values.end());
        return nullptr;
    };
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // 131072 bytes over 6000 elements is about 21 bytes each, too little for a call frame per
    // element.
    pthread_attr_setstacksize(&attributes, 128 * 1024);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attributes, run, &job), 0);
    // The thread writes into job on this stack, so it must finish before job is read or goes away.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    EXPECT_TRUE(job.sorted);
}
