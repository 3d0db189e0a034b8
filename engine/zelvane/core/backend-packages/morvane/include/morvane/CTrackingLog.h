#pragma once

// The tracking log on disk: an index file (path + ".idx": a 28-byte header, then 32 bytes of
// metadata per bundle) and a data file (path + ".log": one slot of 32768 bytes per bundle, records
// packed from the slot's start as a 32-bit length, the bytes and zero padding to 4 bytes). All
// integers are 32-bit little-endian. Every change rewrites only the bundle's metadata and the
// header, and both files are flushed before an operation returns, so a record whose append
// returned survives a killed process.

#include "core/CVector.h"
#include "morvane/Tracking.h"

#include <cstdio>

namespace Morvane
{
class CTrackingLog : public ITrackingLog
{
public:
    static constexpr int SLOT_SIZE = 32768;
    static constexpr int HEADER_SIZE = 28;
    static constexpr int META_SIZE = 32;
    static constexpr int MAX_BUNDLES_PER_PRIORITY = 128;
    static constexpr int DEFAULT_RETRY_LIMIT = 10000;
    static constexpr unsigned int MAGIC = 0x0000FF1Du;
    static constexpr int VERSION = 2;

    enum EResult
    {
        EResult_Ok = 0,
        EResult_Nothing = 1,
        EResult_Io = -1,
        EResult_TooLarge = -2,
        EResult_Full = -3,
        EResult_NoBundle = -4,
        EResult_Damaged = -5
    };

    enum EState
    {
        EState_Free = 0,
        EState_Open = 1,
        EState_InFlight = 2 // in memory only; stored as open
    };

    // One bundle's metadata, as stored in the index file.
    struct SBundleMeta
    {
        unsigned int mCrc = 0; // CRC-32 of the slot's used bytes; 0 when empty
        int mState = EState_Free;
        int mSequence = 0; // when it became open: one more than the highest of the bundles not free
        int mSlot = 0;     // its own number while not free
        int mUsedBytes = 0;
        int mRecordCount = 0;
        int mPriority = 0;
        int mRetries = 0;
    };

    // Never null: a log whose files could not be opened fails every later operation with -1.
    static CTrackingLog* Open(const char* path, EMode mode);
    // The bytes a record of size bytes takes in its slot.
    static int FramedSize(int size) { return (size + 7) & ~3; }

    ~CTrackingLog() override;

    void Close() override;
    int AppendRecord(const void* data, int size, EPriority priority) override;
    int ExpidateBundle(int* bundle, EPriority* priority) override;
    int CompleteBundle(int bundle) override;
    int PostponeBundle(int bundle) override;
    void SetCapacity(EPriority, int) override {}
    void SetRetryCount(int count) override { mRetryLimit = count; }
    int GetRecordCount(int bundle) override;
    const void* GetRecord(int bundle, int index, int* size) override;
    const void* NextRecord(int bundle, const void* previous, int* size) override;

    int GetBundleCount() const { return mMeta.GetSize(); }
    const SBundleMeta& GetBundleMeta(int bundle) const { return mMeta[bundle]; }
    bool IsOpen() const { return mIndex != nullptr && mData != nullptr; }

private:
    CTrackingLog(FILE* index, FILE* data);
    void Load();
    bool CheckLoaded(int bundle, SBundleMeta& meta) const;
    void MendTornMeta(int bundle);
    int BundleForAppend(int priority, int framed);
    int NextSequence() const;
    int Persist(int bundle);
    void Release(int bundle);
    void Reset(int bundle);
    // The record starting at offset of the loaded bundle; null when it would pass the used bytes.
    const void* RecordAt(int bundle, int offset, int* size) const;

    FILE* mIndex;
    FILE* mData;
    int mRetryLimit = DEFAULT_RETRY_LIMIT;
    CVector<SBundleMeta> mMeta;
    CVector<void*> mLoaded;
};

class CTrackingLogFactory
{
public:
    static CTrackingLog* Open(const char* path, ITrackingLog::EMode mode) { return CTrackingLog::Open(path, mode); }
};
} // namespace Morvane
