#pragma once

// Counts the allocations of the whole program (every thread) while an instance lives; the test
// binary replaces the global operator new for it (AllocationCounter.cpp). One instance at a time.

namespace BackendTest
{
class CAllocationCounter
{
public:
    CAllocationCounter();
    ~CAllocationCounter();
    CAllocationCounter(const CAllocationCounter&) = delete;
    CAllocationCounter& operator=(const CAllocationCounter&) = delete;

    long Count() const;
};
} // namespace BackendTest
