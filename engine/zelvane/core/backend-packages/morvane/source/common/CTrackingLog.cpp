/*
 * Keeps records on disk in two files until they are delivered. The data file is a row of equal
 * slots, one per bundle, and the index file holds a header and one fixed-size metadata entry per
 * bundle. AppendRecord writes the record bytes first and the metadata after; ExpidateBundle loads
 * a bundle into memory, GetRecord and NextRecord walk it there, and CompleteBundle or
 * PostponeBundle ends the round. mMeta and mLoaded run in parallel, with the bundle number as
 * index into both and into the slots. A CRC over the used bytes ties each bundle's metadata to its
 * slot.
 */
#include "morvane/CTrackingLog.h"

#include "core/CCrc.h"
#include "core/Log.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace Morvane
{
namespace
{
const unsigned char kZeroSlot[CTrackingLog::SLOT_SIZE] = {};

// Writes the low byte first whatever the byte order of the processor: 0x01020304 is stored as 04
// 03 02 01.
void PutLe(unsigned char* out, unsigned int value)
{
    out[0] = static_cast<unsigned char>(value);
    out[1] = static_cast<unsigned char>(value >> 8);
    out[2] = static_cast<unsigned char>(value >> 16);
    out[3] = static_cast<unsigned char>(value >> 24);
}

unsigned int GetLe(const unsigned char* in)
{
    return static_cast<unsigned int>(in[0]) | static_cast<unsigned int>(in[1]) << 8 |
           static_cast<unsigned int>(in[2]) << 16 | static_cast<unsigned int>(in[3]) << 24;
}

// A stored word with its top bit set comes out negative, which is why the checks on lengths and
// counts also test the lower bound.
int GetLeInt(const unsigned char* in)
{
    return static_cast<int>(GetLe(in));
}

// The offsets are the file format and must match DecodeMeta field for field. A bundle in flight is
// written as open, because being in flight has a meaning only within the running process.
void EncodeMeta(const CTrackingLog::SBundleMeta& meta, unsigned char* out)
{
    PutLe(out, meta.mCrc);
    PutLe(out + 4, static_cast<unsigned int>(meta.mState == CTrackingLog::EState_InFlight ? CTrackingLog::EState_Open
                                                                                           : meta.mState));
    PutLe(out + 8, static_cast<unsigned int>(meta.mSequence));
    PutLe(out + 12, static_cast<unsigned int>(meta.mSlot));
    PutLe(out + 16, static_cast<unsigned int>(meta.mUsedBytes));
    PutLe(out + 20, static_cast<unsigned int>(meta.mRecordCount));
    PutLe(out + 24, static_cast<unsigned int>(meta.mPriority));
    PutLe(out + 28, static_cast<unsigned int>(meta.mRetries));
}

void DecodeMeta(const unsigned char* in, CTrackingLog::SBundleMeta& meta)
{
    meta.mCrc = GetLe(in);
    meta.mState = GetLeInt(in + 4);
    meta.mSequence = GetLeInt(in + 8);
    meta.mSlot = GetLeInt(in + 12);
    meta.mUsedBytes = GetLeInt(in + 16);
    meta.mRecordCount = GetLeInt(in + 20);
    meta.mPriority = GetLeInt(in + 24);
    meta.mRetries = GetLeInt(in + 28);
}

bool SeekTo(FILE* file, long long offset)
{
    return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0;
}

// Leaves the file position at the end, so a caller has to seek before it reads. A failure gives
// -1, which is below any size asked for and so counts as too short.
long long FileSize(FILE* file)
{
    if (fseeko(file, 0, SEEK_END) != 0)
        return -1;
    return static_cast<long long>(ftello(file));
}

bool WriteAll(FILE* file, const void* data, size_t size)
{
    return size == 0 || fwrite(data, 1, size, file) == size;
}
} // namespace

CTrackingLog::CTrackingLog(FILE* index, FILE* data) : mIndex(index), mData(data) {}

// Returns a log object even when the files cannot be opened; its calls then answer EResult_Io. Any
// mode other than EMode_OpenOrCreate goes straight to "wb+", which empties files that exist.
CTrackingLog* CTrackingLog::Open(const char* path, EMode mode)
{
    char indexName[1024];
    char dataName[1024];
    snprintf(indexName, sizeof(indexName), "%s%s", path != nullptr ? path : "", ".idx");
    snprintf(dataName, sizeof(dataName), "%s%s", path != nullptr ? path : "", ".log");

    FILE* index = nullptr;
    FILE* data = nullptr;
    bool load = false;
    if (mode == EMode_OpenOrCreate)
    {
        index = fopen(indexName, "rb+");
        if (index != nullptr)
        {
            data = fopen(dataName, "rb+");
            load = true;
        }
    }
    // Also reached when there is no index to open: slots without an index cannot be told apart, so
    // the data file is emptied as well.
    if (index == nullptr)
    {
        index = fopen(indexName, "wb+");
        data = fopen(dataName, "wb+");
    }
    if (load && data == nullptr)
    {
        // The index names bundles whose bytes are gone: the log starts afresh rather than failing
        // every call from now on.
        ZV_LOG_WARNING("backend", "Tracking log %s has no data file; both files are made afresh", path);
        fclose(index);
        index = fopen(indexName, "wb+");
        data = fopen(dataName, "wb+");
        load = false;
    }
    CTrackingLog* log = new CTrackingLog(index, data);
    if (index == nullptr || data == nullptr)
    {
        ZV_LOG_WARNING("backend", "Tracking log %s could not be opened", path);
        return log;
    }
    if (load)
    {
        log->Load();
        // Each bundle owns a full slot, so 3 bundles need at least 3 * SLOT_SIZE bytes in the data
        // file.
        const long long needed = static_cast<long long>(log->mMeta.GetSize()) * SLOT_SIZE;
        if (FileSize(data) < needed)
        {
            ZV_LOG_WARNING("backend", "Tracking log %s: the data file is shorter than its %d bundles; both files are made afresh",
                           path, log->mMeta.GetSize());
            // The destructor closes both files, which has to happen before they are opened again
            // under the same names.
            delete log;
            index = fopen(indexName, "wb+");
            data = fopen(dataName, "wb+");
            log = new CTrackingLog(index, data);
        }
    }
    return log;
}

CTrackingLog::~CTrackingLog()
{
    for (int i = 0; i < mLoaded.GetSize(); ++i)
        free(mLoaded[i]);
    // The owner closes first; files still open are closed rather than leaked.
    Close();
}

void CTrackingLog::Close()
{
    if (mIndex != nullptr)
        fclose(mIndex);
    if (mData != nullptr)
        fclose(mData);
    mIndex = nullptr;
    mData = nullptr;
}

// Fills mMeta and mLoaded from the index file. On a header that does not fit, a short file or no
// memory it returns with both empty, and the log then starts with no bundles.
void CTrackingLog::Load()
{
    unsigned char header[HEADER_SIZE];
    if (!SeekTo(mIndex, 0) || fread(header, 1, HEADER_SIZE, mIndex) != HEADER_SIZE)
        return;
    if (GetLe(header) != MAGIC || GetLeInt(header + 8) != VERSION)
        return;
    const int count = GetLeInt(header + 12);
    if (count <= 0)
        return;
    // A count beyond what the file holds would arrive short: checked before anything is read.
    const long long bytes = static_cast<long long>(count) * META_SIZE;
    // FileSize moves the position to the end, so the seek to the first metadata entry has to come
    // after it.
    if (FileSize(mIndex) < HEADER_SIZE + bytes || !SeekTo(mIndex, HEADER_SIZE))
        return;
    unsigned char* raw = static_cast<unsigned char*>(malloc(static_cast<size_t>(bytes)));
    if (raw == nullptr)
        return;
    if (fread(raw, 1, static_cast<size_t>(bytes), mIndex) != static_cast<size_t>(bytes))
    {
        free(raw);
        return;
    }
    mMeta.Reserve(count);
    mLoaded.Reserve(count);
    // Damaged bundles are only noted in the loop. Persist writes the size of mMeta into the
    // header, so saving bundle 1 of 5 inside the loop would leave a header that counts fewer than
    // 5.
    CVector<int> damaged;
    for (int i = 0; i < count; ++i)
    {
        SBundleMeta meta;
        DecodeMeta(raw + static_cast<size_t>(i) * META_SIZE, meta);
        if (!CheckLoaded(i, meta))
            damaged.PushBack(i);
        mMeta.PushBack(meta);
        mLoaded.PushBack(nullptr);
    }
    free(raw);
    for (int i = 0; i < damaged.GetSize(); ++i)
    {
        ZV_LOG_WARNING("backend", "Tracking log: bundle %d has impossible metadata and is freed", damaged[i]);
        Reset(damaged[i]);
        Persist(damaged[i]);
    }
    // Runs after the damaged bundles are reset, so the used bytes of each bundle looked at here
    // are known to fit in a slot.
    for (int i = 0; i < count; ++i)
        if (mMeta[i].mState == EState_Open)
            MendTornMeta(i);
}

// A bundle's 32 bytes of metadata can straddle a page of the index file (bundle 127 does, at 4092),
// and a process killed while the kernel copies them keeps only the first page: the new CRC with the
// old used bytes and record count, or the other way round. Every record the CRC or the counts name
// is in the slot already (records are flushed before their metadata), so the counts that match the
// CRC are found by walking the slot's records. A bundle no prefix matches is left as it is, and is
// dropped as damaged when it is picked for sending.
void CTrackingLog::MendTornMeta(int bundle)
{
    SBundleMeta& meta = mMeta[bundle];
    unsigned char* slot = static_cast<unsigned char*>(malloc(SLOT_SIZE));
    if (slot == nullptr)
        return;
    if (!SeekTo(mData, static_cast<long long>(bundle) * SLOT_SIZE) || fread(slot, 1, SLOT_SIZE, mData) != SLOT_SIZE)
    {
        free(slot);
        return;
    }
    const char* bytes = reinterpret_cast<const char*>(slot);
    // The usual case: the metadata agrees with the slot and nothing is changed.
    if (static_cast<unsigned int>(CCrc::GetCrc(bytes, meta.mUsedBytes)) == meta.mCrc)
    {
        free(slot);
        return;
    }
    int crc = 0;
    int offset = 0;
    int records = 0;
    bool mended = false;
    // Stops where no room is left for a length word and four more bytes.
    while (offset <= SLOT_SIZE - 8)
    {
        const int length = GetLeInt(slot + offset);
        // A zero length marks the end of the records, and the upper bound keeps a stray length
        // from leading the walk out of the slot.
        if (length <= 0 || length > SLOT_SIZE - offset - 4)
            break;
        const int framed = FramedSize(length);
        // Passing the last result back in continues the CRC, just as AppendRecord does. After n
        // records the value is therefore the one stored at the nth append, and a match gives both
        // the count and the used bytes.
        crc = CCrc::GetCrc(bytes + offset, framed, crc);
        offset += framed;
        ++records;
        if (static_cast<unsigned int>(crc) == meta.mCrc)
        {
            mended = true;
            break;
        }
    }
    free(slot);
    if (!mended)
        return;
    ZV_LOG_WARNING("backend", "Tracking log: bundle %d had torn metadata; its %d records are kept", bundle, records);
    meta.mUsedBytes = offset;
    meta.mRecordCount = records;
    Persist(bundle);
}

// Tells whether metadata read from disk can be used as bundle number and range without further
// checks. The slot is compared only for bundles that are not free.
bool CTrackingLog::CheckLoaded(int bundle, SBundleMeta& meta) const
{
    if (meta.mState < EState_Free || meta.mState > EState_InFlight)
        return false;
    if (meta.mUsedBytes < 0 || meta.mUsedBytes > SLOT_SIZE || meta.mRecordCount < 0)
        return false;
    if (meta.mState != EState_Free && meta.mSlot != bundle)
        return false;
    // A bundle in flight at the end of a run is open again.
    if (meta.mState == EState_InFlight)
        meta.mState = EState_Open;
    return true;
}

// Free bundles do not count: with open bundles at 3 and 7 and a free one at 9 the result is 8.
// With no bundle in use it is 1.
int CTrackingLog::NextSequence() const
{
    int highest = 0;
    for (int i = 0; i < mMeta.GetSize(); ++i)
        if (mMeta[i].mState != EState_Free && mMeta[i].mSequence > highest)
            highest = mMeta[i].mSequence;
    return highest + 1;
}

// Looks for a place in three steps: an open bundle of this priority with room, then a free one of
// this priority, then a new slot at the end. Returns the bundle number or a result code, which
// AppendRecord tells apart by the sign.
int CTrackingLog::BundleForAppend(int priority, int framed)
{
    const int count = mMeta.GetSize();
    for (int i = 0; i < count; ++i)
    {
        const SBundleMeta& meta = mMeta[i];
        // Only open bundles take records. One in flight stays as it is, so its loaded bytes, CRC
        // and count still belong together while answers are awaited.
        if (meta.mState == EState_Open && meta.mPriority == priority && SLOT_SIZE - meta.mUsedBytes >= framed)
            return i;
    }
    for (int i = 0; i < count; ++i)
    {
        SBundleMeta& meta = mMeta[i];
        if (meta.mState == EState_Free && meta.mPriority == priority)
        {
            // Taken while the bundle is still marked free, so its own old sequence has no say in
            // the new one.
            meta.mSequence = NextSequence();
            meta.mState = EState_Open;
            meta.mSlot = i;
            return i;
        }
    }
    int ofPriority = 0;
    for (int i = 0; i < count; ++i)
        if (mMeta[i].mPriority == priority)
            ++ofPriority;
    // Free bundles count too, but none of this priority is left at this point, as the loop above
    // would have returned it.
    if (ofPriority >= MAX_BUNDLES_PER_PRIORITY)
        return EResult_Full;
    const unsigned char zero = 0;
    // Writing the last byte of the new slot stretches the data file over the whole slot: for count
    // 2 that is byte 3 * SLOT_SIZE - 1. Open compares the file size with the number of bundles, so
    // the slot must exist before the index names it.
    if (!SeekTo(mData, static_cast<long long>(count) * SLOT_SIZE + SLOT_SIZE - 1) || !WriteAll(mData, &zero, 1) ||
        fflush(mData) != 0)
        return EResult_Io;
    SBundleMeta meta;
    meta.mState = EState_Open;
    meta.mSequence = NextSequence();
    meta.mSlot = count;
    meta.mPriority = priority;
    mMeta.PushBack(meta);
    mLoaded.PushBack(nullptr);
    return count;
}

// Writes one bundle's metadata and the header. The header goes out each time because the number of
// bundles may have grown since the last call.
int CTrackingLog::Persist(int bundle)
{
    unsigned char meta[META_SIZE];
    EncodeMeta(mMeta[bundle], meta);
    unsigned char header[HEADER_SIZE] = {};
    PutLe(header, MAGIC);
    PutLe(header + 8, VERSION);
    PutLe(header + 12, static_cast<unsigned int>(mMeta.GetSize()));
    // The bundle's record first: a header that counts a bundle never names one not yet written.
    if (!SeekTo(mIndex, HEADER_SIZE + static_cast<long long>(bundle) * META_SIZE) || !WriteAll(mIndex, meta, META_SIZE))
        return EResult_Io;
    if (!SeekTo(mIndex, 0) || !WriteAll(mIndex, header, HEADER_SIZE) || fflush(mIndex) != 0)
        return EResult_Io;
    return EResult_Ok;
}

// Pointers handed out by GetRecord and NextRecord for this bundle end here.
void CTrackingLog::Release(int bundle)
{
    free(mLoaded[bundle]);
    mLoaded[bundle] = nullptr;
}

// Frees the metadata but keeps the priority, because BundleForAppend reuses a free bundle only for
// the priority it had. The bytes in the slot are not touched.
void CTrackingLog::Reset(int bundle)
{
    const int priority = mMeta[bundle].mPriority;
    mMeta[bundle] = SBundleMeta();
    mMeta[bundle].mPriority = priority;
}

int CTrackingLog::AppendRecord(const void* data, int size, EPriority priority)
{
    if (!IsOpen())
        return EResult_Io;
    // A record has at least one byte (a zero length word ends a walk) and fits one slot.
    if (data == nullptr || size <= 0 || size > SLOT_SIZE - 4)
        return EResult_TooLarge;
    const int framed = FramedSize(size);
    const int bundle = BundleForAppend(priority, framed);
    if (bundle < 0)
        return bundle;
    // Taken only after BundleForAppend, whose PushBack may move the elements of mMeta.
    SBundleMeta& meta = mMeta[bundle];
    unsigned char length[4];
    PutLe(length, static_cast<unsigned int>(size));
    const unsigned char padding[4] = {};
    // The frame is length word, data and padding: if FramedSize gives 12 for 5 bytes of data, 3
    // bytes of padding remain.
    const int paddingSize = framed - 4 - size;
    // Flushed before the metadata is saved, which is what MendTornMeta relies on. If a write
    // fails, mUsedBytes has not moved, so the partial bytes do not count and the next append to
    // this bundle writes over them.
    if (!SeekTo(mData, static_cast<long long>(bundle) * SLOT_SIZE + meta.mUsedBytes) || !WriteAll(mData, length, 4) ||
        !WriteAll(mData, data, static_cast<size_t>(size)) || !WriteAll(mData, padding, static_cast<size_t>(paddingSize)) ||
        fflush(mData) != 0)
        return EResult_Io;
    // Continues from the stored CRC over the same bytes, in the same order, as they lie in the
    // slot. ExpidateBundle computes it in one go over the used bytes and must get the same value.
    int crc = static_cast<int>(meta.mCrc);
    crc = CCrc::GetCrc(reinterpret_cast<const char*>(length), 4, crc);
    crc = CCrc::GetCrc(static_cast<const char*>(data), size, crc);
    crc = CCrc::GetCrc(reinterpret_cast<const char*>(padding), paddingSize, crc);
    meta.mCrc = static_cast<unsigned int>(crc);
    meta.mUsedBytes += framed;
    meta.mRecordCount += 1;
    return Persist(bundle);
}

// Picks an open bundle, loads and checks it, and marks it as in flight. The caller then has to end
// the round with CompleteBundle or PostponeBundle, or the bundle is not offered again in this run.
int CTrackingLog::ExpidateBundle(int* bundle, EPriority* priority)
{
    if (!IsOpen())
        return EResult_Io;
    int best = -1;
    for (int i = 0; i < mMeta.GetSize(); ++i)
    {
        const SBundleMeta& meta = mMeta[i];
        if (meta.mState != EState_Open)
            continue;
        // Highest priority value first, and the newest sequence within it: from (1,5), (2,3) and
        // (2,4), as priority and sequence, it takes (2,4).
        if (best < 0 || meta.mPriority > mMeta[best].mPriority ||
            (meta.mPriority == mMeta[best].mPriority && meta.mSequence > mMeta[best].mSequence))
            best = i;
    }
    if (best < 0)
        return EResult_Nothing;
    SBundleMeta& meta = mMeta[best];
    // At least one byte, so that a loaded bundle is never a null content.
    void* bytes = malloc(static_cast<size_t>(meta.mUsedBytes > 0 ? meta.mUsedBytes : 1));
    if (bytes == nullptr)
        return EResult_Io;
    if (!SeekTo(mData, static_cast<long long>(best) * SLOT_SIZE) ||
        (meta.mUsedBytes > 0 && fread(bytes, 1, static_cast<size_t>(meta.mUsedBytes), mData) !=
                                    static_cast<size_t>(meta.mUsedBytes)))
    {
        free(bytes);
        return EResult_Io;
    }
    const unsigned int crc =
        static_cast<unsigned int>(CCrc::GetCrc(static_cast<const char*>(bytes), meta.mUsedBytes));
    if (crc != meta.mCrc)
    {
        // Only this bundle is lost; the others are still sound.
        free(bytes);
        ZV_LOG_WARNING("backend", "Tracking log: bundle %d is damaged (CRC mismatch); its %d records are dropped", best,
                       meta.mRecordCount);
        Reset(best);
        Persist(best);
        return EResult_Damaged;
    }
    free(mLoaded[best]);
    mLoaded[best] = bytes;
    // Not saved: on disk the bundle stays open, so a run that ends before the answers arrive
    // offers it again at the next start.
    meta.mState = EState_InFlight;
    if (bundle != nullptr)
        *bundle = best;
    if (priority != nullptr)
        *priority = static_cast<EPriority>(meta.mPriority);
    return EResult_Ok;
}

// Ends the round for a delivered bundle and makes it free for new records of the same priority.
int CTrackingLog::CompleteBundle(int bundle)
{
    if (!IsOpen())
        return EResult_Io;
    if (bundle < 0 || bundle >= mMeta.GetSize())
        return EResult_NoBundle;
    // The slot is cleared before the metadata. If the process ends between the two, the index
    // still names the bundle, but its records are gone and cannot be sent a second time.
    if (!SeekTo(mData, static_cast<long long>(bundle) * SLOT_SIZE) || !WriteAll(mData, kZeroSlot, SLOT_SIZE) ||
        fflush(mData) != 0)
        return EResult_Io;
    Release(bundle);
    Reset(bundle);
    return Persist(bundle);
}

// Ends the round for a bundle that was not delivered. It keeps its records and its sequence, so it
// competes for the next sending as before.
int CTrackingLog::PostponeBundle(int bundle)
{
    if (!IsOpen())
        return EResult_Io;
    if (bundle < 0 || bundle >= mMeta.GetSize())
        return EResult_NoBundle;
    Release(bundle);
    SBundleMeta& meta = mMeta[bundle];
    // With a limit of 3, the first three calls open the bundle again and the fourth drops it.
    if (meta.mRetries < mRetryLimit)
    {
        meta.mRetries += 1;
        meta.mState = EState_Open;
    }
    else
    {
        ZV_LOG_WARNING("backend", "Tracking log: bundle %d was postponed %d times; its %d records are dropped", bundle,
                       meta.mRetries, meta.mRecordCount);
        Reset(bundle);
    }
    return Persist(bundle);
}

int CTrackingLog::GetRecordCount(int bundle)
{
    if (bundle < 0 || bundle >= mMeta.GetSize())
        return 0;
    return mMeta[bundle].mRecordCount;
}

// Reads the frame at offset and returns a pointer just past its length word, or null at the end of
// the used bytes. The bundle number must already be checked, which GetRecord and NextRecord do.
const void* CTrackingLog::RecordAt(int bundle, int offset, int* size) const
{
    const int used = mMeta[bundle].mUsedBytes;
    if (mLoaded[bundle] == nullptr || offset < 0 || offset > used - 4)
        return nullptr;
    const unsigned char* start = static_cast<const unsigned char*>(mLoaded[bundle]) + offset;
    const int length = GetLeInt(start);
    if (length <= 0 || length > used - offset - 4)
        return nullptr;
    if (size != nullptr)
        *size = length;
    return start + 4;
}

const void* CTrackingLog::GetRecord(int bundle, int index, int* size)
{
    if (bundle < 0 || bundle >= mMeta.GetSize() || index < 0 || index >= mMeta[bundle].mRecordCount)
        return nullptr;
    int offset = 0;
    for (int i = 0;; ++i)
    {
        int length = 0;
        const void* record = RecordAt(bundle, offset, &length);
        if (record == nullptr)
            return nullptr;
        if (i == index)
        {
            if (size != nullptr)
                *size = length;
            return record;
        }
        // Records vary in length, so reaching one by index means walking over those before it;
        // NextRecord spares a loop that cost.
        offset += FramedSize(length);
    }
}

const void* CTrackingLog::NextRecord(int bundle, const void* previous, int* size)
{
    if (previous == nullptr)
        return GetRecord(bundle, 0, size);
    if (bundle < 0 || bundle >= mMeta.GetSize() || mLoaded[bundle] == nullptr)
        return nullptr;
    // Compared as integers, since previous may come from another block of memory, where comparing
    // the pointers themselves has no defined order.
    const uintptr_t base = reinterpret_cast<uintptr_t>(mLoaded[bundle]);
    const uintptr_t at = reinterpret_cast<uintptr_t>(previous);
    if (at < base + 4 || at >= base + static_cast<uintptr_t>(mMeta[bundle].mUsedBytes))
        return nullptr;
    // Steps back over the length word to the start of the frame. For the first record, at base +
    // 4, that is 0; with a frame of 12 bytes the next record is returned at base + 16.
    const int start = static_cast<int>(at - base) - 4;
    int length = 0;
    if (RecordAt(bundle, start, &length) == nullptr)
        return nullptr;
    return RecordAt(bundle, start + FramedSize(length), size);
}
} // namespace Morvane
