/*
 * Checks the tracking log's two files and the life of its bundles, from appending through picking
 * to completing, postponing or dropping. Records go into 32768-byte slots of the .log file, while
 * the .idx file holds a 28-byte header and 32 bytes of metadata per bundle. A pick puts a bundle
 * in flight, and CompleteBundle or PostponeBundle then settles it. Many tests close the log,
 * change bytes in a file and open it again, to show what is mended, freed or thrown away at open
 * or at the pick.
 */
#include "core/CCrc.h"
#include "core/CLogCapture.h"
#include "morvane/CTrackingLog.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Morvane::CTrackingLog;
using Morvane::ITrackingLog;

// Reads four bytes, lowest first. The casts to unsigned char keep bytes from 0x80 up from being
// sign-extended, and the top byte is made unsigned before its shift so that it cannot reach the
// sign bit of an int. The offset must leave four bytes in the string.
unsigned int Le(const std::string& bytes, size_t offset)
{
    return static_cast<unsigned char>(bytes[offset]) | static_cast<unsigned char>(bytes[offset + 1]) << 8 |
           static_cast<unsigned char>(bytes[offset + 2]) << 16 |
           static_cast<unsigned int>(static_cast<unsigned char>(bytes[offset + 3])) << 24;
}

// The reverse of Le: 0xFF1D becomes 1D FF 00 00. The braces build the string from four single
// characters, so zero bytes stay in it.
std::string LeBytes(unsigned int value)
{
    return std::string{static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
                       static_cast<char>(value >> 24)};
}

class TrackingLogTest : public ::testing::Test
{
protected:
    // Works on the same path each time, so a second call sees the files that the first log left,
    // or empties them with EMode_Create.
    std::unique_ptr<CTrackingLog> Open(ITrackingLog::EMode mode = ITrackingLog::EMode_OpenOrCreate)
    {
        return std::unique_ptr<CTrackingLog>(Morvane::CTrackingLogFactory::Open(path.c_str(), mode));
    }
    static int Append(CTrackingLog& log, const std::string& text, int priority)
    {
        return log.AppendRecord(text.data(), static_cast<int>(text.size()), static_cast<ITrackingLog::EPriority>(priority));
    }
    // The records of the bundle picked next, or {"<result>"} when the pick failed.
    static std::vector<std::string> Pick(CTrackingLog& log, int* bundle = nullptr)
    {
        // A successful pick leaves the bundle in flight; the test has to complete or postpone it
        // before it can be picked again.
        int picked = -1;
        ITrackingLog::EPriority priority;
        const int result = log.ExpidateBundle(&picked, &priority);
        if (bundle != nullptr)
            *bundle = picked;
        // The angle brackets keep a result code apart from record text: "<1>" means that nothing
        // was open to pick, and negative codes are errors.
        if (result != 0)
            return {std::string("<") + std::to_string(result) + ">"};
        std::vector<std::string> records;
        // A null record asks for the first one; after that each record found is handed back to get
        // the one behind it.
        const void* record = nullptr;
        for (int i = 0; i < log.GetRecordCount(picked); ++i)
        {
            int size = 0;
            record = log.NextRecord(picked, record, &size);
            // The walk can end before the stored record count is reached, when the used bytes are
            // exhausted.
            if (record == nullptr)
                break;
            records.emplace_back(static_cast<const char*>(record), static_cast<size_t>(size));
        }
        return records;
    }
    // Index and Data read the files themselves, so they show what an append has really written
    // while the log is still open.
    std::string Index() const { return TestSupport::CTempFolder::Read(path + ".idx"); }
    std::string Data() const { return TestSupport::CTempFolder::Read(path + ".log"); }

    // Must stay above path, whose initial value is built from this folder.
    TestSupport::CTempFolder folder{"trackinglog"};
    std::string path = folder.Path() + "tracking.dat";
};

TEST_F(TrackingLogTest, AFreshLogWithOneRecordHasTheStoredLayoutByteForByte)
{
    auto log = Open();
    // Opening writes nothing; header, metadata and slot come with the first append.
    EXPECT_EQ(Index(), "");
    EXPECT_EQ(Data(), "");
    ASSERT_EQ(Append(*log, "hello", 2), 0);

    const std::string index = Index();
    // 28 bytes of header and 32 bytes of metadata for the one bundle.
    ASSERT_EQ(index.size(), 60u);
    const std::string data = Data();
    // The data file grows by a whole slot, however small the record.
    ASSERT_EQ(data.size(), 32768u);
    // The slot: length 5, the bytes, three zero bytes; nothing else.
    const std::string framed = LeBytes(5) + "hello" + std::string(3, '\0');
    EXPECT_EQ(data.substr(0, 12), framed);
    EXPECT_EQ(data.substr(12), std::string(32768 - 12, '\0'));
    // Four words and 12 zero bytes make the 28-byte header; its fourth word, 1, is the number of
    // bundles.
    std::string expected = LeBytes(0xFF1D) + LeBytes(0) + LeBytes(2) + LeBytes(1) + std::string(12, '\0');
    expected += LeBytes(static_cast<unsigned int>(CCrc::GetCrc(framed.data(), 12))); // CRC of the used bytes
    // After the CRC: state 1 (open), sequence 1, slot 0, 12 used bytes, 1 record, priority 2 and a
    // last word of 0.
    expected += LeBytes(1) + LeBytes(1) + LeBytes(0) + LeBytes(12) + LeBytes(1) + LeBytes(2) + LeBytes(0);
    EXPECT_EQ(index, expected);
}

TEST_F(TrackingLogTest, RecordsTakeTheirLengthWordAndPaddingToFourBytes)
{
    // The framed size is the length plus 4, rounded up to a multiple of 4: 5 + 4 = 9 gives 12, and
    // 32764 + 4 fills a slot exactly.
    const struct
    {
        int size;
        int framed;
    } cases[] = {{1, 8}, {4, 8}, {5, 12}, {8, 12}, {9, 16}, {32764, 32768}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.size);
        // Starting empty puts the record of every case in bundle 0.
        auto log = Open(ITrackingLog::EMode_Create);
        const std::string record(static_cast<size_t>(c.size), 'x');
        ASSERT_EQ(Append(*log, record, 0), 0);
        EXPECT_EQ(log->GetBundleMeta(0).mUsedBytes, c.framed);
        EXPECT_EQ(CTrackingLog::FramedSize(c.size), c.framed);
        EXPECT_EQ(Pick(*log), std::vector<std::string>{record});
    }
    // Records that fit no slot, and empty ones, are refused before any bundle is made.
    auto log = Open(ITrackingLog::EMode_Create);
    // One byte more than the largest record: with its length word it needs 32769 bytes, more than
    // a slot has.
    const std::string tooLarge(32765, 'x');
    EXPECT_EQ(Append(*log, tooLarge, 0), -2);
    EXPECT_EQ(log->AppendRecord("", 0, ITrackingLog::EPriority_0), -2);
    EXPECT_EQ(log->AppendRecord(nullptr, 3, ITrackingLog::EPriority_0), -2);
    EXPECT_EQ(log->GetBundleCount(), 0);
    EXPECT_EQ(Data(), "");
}

TEST_F(TrackingLogTest, ARecordThatFillsTheRoomLeftStaysInItsBundleAndOneByteMoreStartsAnother)
{
    auto log = Open();
    // The first record takes 20000 bytes, leaving 12768: a record of 12764 bytes fills them.
    ASSERT_EQ(Append(*log, std::string(19996, 'a'), 1), 0);
    ASSERT_EQ(Append(*log, std::string(12764, 'b'), 1), 0);
    EXPECT_EQ(log->GetBundleCount(), 1);
    EXPECT_EQ(log->GetBundleMeta(0).mUsedBytes, 32768);

    auto other = Open(ITrackingLog::EMode_Create);
    ASSERT_EQ(Append(*other, std::string(19996, 'a'), 1), 0);
    // 12765 + 4 is 12769, padded to 12772: 4 bytes more than the 12768 left in bundle 0.
    ASSERT_EQ(Append(*other, std::string(12765, 'b'), 1), 0);
    ASSERT_EQ(other->GetBundleCount(), 2);
    EXPECT_EQ(other->GetBundleMeta(0).mRecordCount, 1);
    EXPECT_EQ(other->GetBundleMeta(1).mRecordCount, 1);
    EXPECT_EQ(other->GetBundleMeta(1).mSequence, 2);
    // Smaller records still go to the first bundle with room.
    ASSERT_EQ(Append(*other, "c", 1), 0);
    // Bundle 1 has room for this record as well, so this shows that the lowest bundle with room is
    // taken, not the newest.
    EXPECT_EQ(other->GetBundleMeta(0).mRecordCount, 2);
}

TEST_F(TrackingLogTest, APriorityHoldsAtMost128BundlesWhileTheOthersStillStore)
{
    auto log = Open();
    // 32764 bytes and the length word fill a slot, so every append needs a new bundle.
    const std::string full(32764, 'f');
    for (int i = 0; i < 128; ++i)
        ASSERT_EQ(Append(*log, full, 2), 0) << i;
    // One bundle in flight does not make room either.
    int bundle = -1;
    ASSERT_EQ(log->ExpidateBundle(&bundle, nullptr), 0);
    EXPECT_EQ(Append(*log, "x", 2), -3);
    EXPECT_EQ(Append(*log, "x", 1), 0);
    EXPECT_EQ(Append(*log, "y", 0), 0);
    // 128 bundles of priority 2 and one each for priorities 1 and 0; the refused append added
    // none.
    EXPECT_EQ(log->GetBundleCount(), 130);
    EXPECT_EQ(Data().size(), 130u * 32768u);
    // A completed bundle is free for its priority again.
    ASSERT_EQ(log->CompleteBundle(bundle), 0);
    EXPECT_EQ(Append(*log, "x", 2), 0);
    // The completed bundle itself is open again, so neither the bundle count nor the data file has
    // to grow.
    EXPECT_EQ(log->GetBundleMeta(bundle).mState, CTrackingLog::EState_Open);
    EXPECT_EQ(log->GetBundleCount(), 130);
}

TEST_F(TrackingLogTest, BundlesArePickedByPriorityThenNewestFirst)
{
    auto log = Open();
    // Framed, this takes 20004 bytes. Bundle 0 holds 12 + 20004, which leaves 12752, so the second
    // half-size record has to open bundle 1.
    const std::string half(20000, 'h');
    ASSERT_EQ(Append(*log, "p1-old", 1), 0);
    ASSERT_EQ(Append(*log, half, 1), 0);
    ASSERT_EQ(Append(*log, half, 1), 0); // opens bundle 1, newer
    ASSERT_EQ(Append(*log, "p0", 0), 0);
    ASSERT_EQ(Append(*log, "p2", 2), 0);
    int bundle = -1;
    EXPECT_EQ(Pick(*log, &bundle), std::vector<std::string>{"p2"});
    // Bundles are numbered as they were opened: 0 and 1 have priority 1, 2 has priority 0 and 3
    // has priority 2. The picks therefore come as 3, 1, 0, 2.
    EXPECT_EQ(bundle, 3);
    EXPECT_EQ(Pick(*log, &bundle), std::vector<std::string>{half});
    EXPECT_EQ(bundle, 1);
    EXPECT_EQ(Pick(*log, &bundle), (std::vector<std::string>{"p1-old", half}));
    EXPECT_EQ(Pick(*log, &bundle), std::vector<std::string>{"p0"});
    EXPECT_EQ(Pick(*log), std::vector<std::string>{"<1>"});
    // While a bundle is in flight its priority's records go to another bundle.
    auto fresh = Open(ITrackingLog::EMode_Create);
    ASSERT_EQ(Append(*fresh, "a", 1), 0);
    ASSERT_EQ(Pick(*fresh, &bundle), std::vector<std::string>{"a"});
    ASSERT_EQ(Append(*fresh, "b", 1), 0);
    EXPECT_EQ(fresh->GetBundleCount(), 2);
    // The record "b" must not join the bundle in flight: completing that one would discard a
    // record that was never sent.
    EXPECT_EQ(fresh->GetRecordCount(bundle), 1);
    // A bundle number outside the log gives -4, whether too high or negative.
    EXPECT_EQ(fresh->CompleteBundle(7), -4);
    EXPECT_EQ(fresh->PostponeBundle(-1), -4);
}

TEST_F(TrackingLogTest, ABundleIsPostponedUpToTheRetryLimitThenDropped)
{
    auto log = Open();
    ASSERT_EQ(Append(*log, "kept", 2), 0);
    // 10000 is the limit that holds until SetRetryCount is called: that many postponements keep
    // the bundle, the next one drops it.
    for (int i = 0; i < 10000; ++i)
    {
        int bundle = -1;
        ASSERT_EQ(log->ExpidateBundle(&bundle, nullptr), 0) << i;
        ASSERT_EQ(log->PostponeBundle(bundle), 0);
        ASSERT_EQ(log->GetBundleMeta(0).mState, CTrackingLog::EState_Open);
    }
    EXPECT_EQ(log->GetBundleMeta(0).mRetries, 10000);
    // A postponed bundle still takes records.
    ASSERT_EQ(Append(*log, "late", 2), 0);
    // This pick also puts the bundle in flight for the postponement that goes over the limit.
    EXPECT_EQ(Pick(*log), (std::vector<std::string>{"kept", "late"}));
    CLogCapture capture;
    ASSERT_EQ(log->PostponeBundle(0), 0);
    EXPECT_TRUE(capture.Contains("dropped"));
    const CTrackingLog::SBundleMeta& meta = log->GetBundleMeta(0);
    EXPECT_EQ(meta.mState, CTrackingLog::EState_Free);
    EXPECT_EQ(meta.mRecordCount, 0);
    // A dropped bundle keeps its priority, and that lets a later record of the same priority take
    // its place.
    EXPECT_EQ(meta.mPriority, 2);
    EXPECT_EQ(Pick(*log), std::vector<std::string>{"<1>"});

    // A smaller limit, and a dropped bundle reused by its priority.
    log->SetRetryCount(1);
    ASSERT_EQ(Append(*log, "again", 2), 0);
    EXPECT_EQ(log->GetBundleCount(), 1);
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_EQ(Pick(*log), std::vector<std::string>{"again"});
        ASSERT_EQ(log->PostponeBundle(0), 0);
    }
    EXPECT_EQ(log->GetBundleMeta(0).mState, CTrackingLog::EState_Free);
}

TEST_F(TrackingLogTest, ABundleInFlightAtTheEndOfARunIsOpenAtTheNextWithItsRecords)
{
    {
        auto log = Open();
        ASSERT_EQ(Append(*log, "one", 1), 0);
        ASSERT_EQ(Append(*log, "two", 1), 0);
        ASSERT_EQ(Pick(*log), (std::vector<std::string>{"one", "two"}));
        EXPECT_EQ(log->GetBundleMeta(0).mState, CTrackingLog::EState_InFlight);
        log->Close();
        // After Close the object can still be called, but appends, picks and completions answer
        // -1.
        EXPECT_EQ(Append(*log, "closed", 1), -1);
        EXPECT_EQ(Pick(*log), std::vector<std::string>{"<-1>"});
        EXPECT_EQ(log->CompleteBundle(0), -1);
    }
    // State 2 never reaches the file.
    EXPECT_EQ(Le(Index(), 28 + 4), 1u);
    auto log = Open();
    ASSERT_EQ(log->GetBundleCount(), 1);
    EXPECT_EQ(log->GetBundleMeta(0).mState, CTrackingLog::EState_Open);
    EXPECT_EQ(Pick(*log), (std::vector<std::string>{"one", "two"}));
    ASSERT_EQ(log->CompleteBundle(0), 0);
    // Completing a bundle overwrites its records with zeros but keeps the slot in the file.
    EXPECT_EQ(Data(), std::string(32768, '\0'));

    // Mode 1 starts empty whatever was there.
    ASSERT_EQ(Append(*log, "gone", 1), 0);
    log.reset();
    log = Open(ITrackingLog::EMode_Create);
    EXPECT_EQ(log->GetBundleCount(), 0);
    EXPECT_EQ(Index(), "");
}

TEST_F(TrackingLogTest, ADamagedByteLosesOnlyItsBundle)
{
    {
        auto log = Open();
        ASSERT_EQ(Append(*log, "first", 1), 0);
        // Framed, this takes 32764 bytes, which no longer fit behind "first" in bundle 0.
        ASSERT_EQ(Append(*log, std::string(32760, 's'), 1), 0); // bundle 1
        ASSERT_EQ(Append(*log, "other", 0), 0);                  // bundle 2
    }
    std::string data = Data();
    // Byte 4 is the first one after the length word, so the length stays right and just the CRC
    // can tell the damage.
    data[4] = 'F';
    folder.Write("tracking.dat.log", data);
    auto log = Open();
    ASSERT_EQ(log->GetBundleCount(), 3);
    // Of the two bundles with priority 1 the newer, sound one is picked first; the damaged one is
    // reached by the next pick.
    EXPECT_EQ(Pick(*log), std::vector<std::string>{std::string(32760, 's')});
    ASSERT_EQ(log->CompleteBundle(1), 0);
    CLogCapture capture;
    // The damage costs one pick: it answers -5 and frees the bundle, and the pick after it goes on
    // with the next bundle.
    EXPECT_EQ(Pick(*log), std::vector<std::string>{"<-5>"});
    EXPECT_TRUE(capture.Contains("damaged"));
    EXPECT_EQ(log->GetBundleMeta(0).mState, CTrackingLog::EState_Free);
    EXPECT_EQ(log->GetBundleMeta(0).mPriority, 1);
    EXPECT_EQ(Pick(*log), std::vector<std::string>{"other"});
    // The freed slot 0 takes the next record of its priority, also after a restart.
    log.reset();
    log = Open();
    ASSERT_EQ(Append(*log, "next", 1), 0);
    EXPECT_EQ(log->GetBundleMeta(0).mRecordCount, 1);
    EXPECT_EQ(Pick(*log), std::vector<std::string>{"next"});
}

// A process killed while its metadata write straddles a page keeps one part of the 32 bytes: the
// CRC (its first four) from one append and the counts from the other. Nothing stored is lost, and
// later appends continue from the mended counts.
TEST_F(TrackingLogTest, TornMetadataOfAnAppendIsMendedFromTheRecordsAtOpen)
{
    struct SCase
    {
        const char* name;
        bool newCrc; // the CRC field from after the last append, the rest from before, or the reverse
        std::vector<std::string> kept;
    };
    // Each record here takes 12 bytes. In the first case the counts say 2 records and 24 bytes
    // while the CRC covers 36, so "third" is taken in. In the second the counts say 3 while the
    // CRC covers 24, so "third" is left out; its append had not finished.
    const SCase cases[] = {{"new CRC, old counts", true, {"first", "second", "third", "fourth"}},
                           {"old CRC, new counts", false, {"first", "second", "fourth"}}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string before;
        {
            auto log = Open(ITrackingLog::EMode_Create);
            ASSERT_EQ(Append(*log, "first", 1), 0);
            ASSERT_EQ(Append(*log, "second", 1), 0);
            before = Index();
            ASSERT_EQ(Append(*log, "third", 1), 0);
        }
        const std::string after = Index();
        const size_t meta = CTrackingLog::HEADER_SIZE; // bundle 0
        std::string torn = c.newCrc ? after : before;
        // Swaps the 28 bytes behind the CRC, so the CRC comes from one append and all other fields
        // from the other.
        torn.replace(meta + 4, CTrackingLog::META_SIZE - 4, (c.newCrc ? before : after).substr(meta + 4, CTrackingLog::META_SIZE - 4));
        folder.Write("tracking.dat.idx", torn);
        {
            // The capture has to start before the log is opened, because the mending is reported
            // at open.
            CLogCapture capture;
            auto log = Open();
            EXPECT_TRUE(capture.Contains("torn"));
            ASSERT_EQ(Append(*log, "fourth", 1), 0);
        }
        // Opened once more, so that the records are read with the counts that the append after the
        // mending wrote to the file.
        auto log = Open();
        EXPECT_EQ(Pick(*log), c.kept);
    }
}

TEST_F(TrackingLogTest, AnIndexWithoutItsDataOrWithAShortDataFileStartsAfresh)
{
    for (const bool removeData : {true, false})
    {
        SCOPED_TRACE(removeData);
        {
            auto log = Open(ITrackingLog::EMode_Create);
            ASSERT_EQ(Append(*log, "lost", 1), 0);
            ASSERT_EQ(Append(*log, std::string(32760, 'z'), 1), 0); // a second bundle
        }
        // Either the data file is gone, or it ends 100 bytes into the slot of bundle 1.
        if (removeData)
            std::remove((path + ".log").c_str());
        else
            folder.Write("tracking.dat.log", Data().substr(0, 32768 + 100));
        CLogCapture capture;
        auto log = Open();
        EXPECT_TRUE(capture.Contains("afresh"));
        // In the short file the slot of bundle 0 is still whole, yet that bundle is given up too:
        // the log starts afresh as a whole.
        EXPECT_EQ(log->GetBundleCount(), 0);
        EXPECT_EQ(Index(), "");
        EXPECT_EQ(Data(), "");
        ASSERT_EQ(Append(*log, "works", 1), 0);
        EXPECT_EQ(Pick(*log), std::vector<std::string>{"works"});
    }
}

TEST_F(TrackingLogTest, ForeignOrImpossibleIndexContentsNeverReachTheRecords)
{
    // A foreign header gives an empty log; the data file is reused from slot 0.
    folder.Write("tracking.dat.idx", std::string("not a tracking index at all, no"));
    folder.Write("tracking.dat.log", std::string(40000, 'q'));
    {
        auto log = Open();
        EXPECT_EQ(log->GetBundleCount(), 0);
        ASSERT_EQ(Append(*log, "a", 0), 0);
        EXPECT_EQ(Pick(*log), std::vector<std::string>{"a"});
    }
    // A count beyond the file's length gives no bundles rather than a huge read.
    folder.Write("tracking.dat.idx", LeBytes(0xFF1D) + LeBytes(0) + LeBytes(2) + LeBytes(0x7FFFFFFF) + std::string(12, '\0'));
    EXPECT_EQ(Open()->GetBundleCount(), 0);

    // Metadata that cannot be right frees its bundle; the sound ones stay.
    struct SCase
    {
        const char* what;
        size_t offset;
        unsigned int value;
    };
    // Offsets count from the start of a bundle's metadata. 32772 is one word more than a slot
    // holds, 0xFFFFFFF0 is -16 as a signed number, and slot 5 does not belong to bundle 0.
    const SCase cases[] = {{"used bytes", 16, 32772}, {"negative used bytes", 16, 0xFFFFFFF0u},
                           {"state", 4, 3},           {"record count", 20, 0xFFFFFFFFu},
                           {"slot", 12, 5}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        {
            auto log = Open(ITrackingLog::EMode_Create);
            ASSERT_EQ(Append(*log, "bad", 1), 0);
            ASSERT_EQ(Append(*log, "good", 2), 0);
        }
        std::string index = Index();
        index.replace(28 + c.offset, 4, LeBytes(c.value));
        folder.Write("tracking.dat.idx", index);
        CLogCapture capture;
        auto log = Open();
        EXPECT_TRUE(capture.Contains("impossible metadata"));
        // The bad bundle is freed in its place rather than removed, so the sound one keeps its
        // number and its slot.
        ASSERT_EQ(log->GetBundleCount(), 2);
        EXPECT_EQ(log->GetBundleMeta(0).mState, CTrackingLog::EState_Free);
        EXPECT_EQ(Pick(*log), std::vector<std::string>{"good"});
        EXPECT_EQ(Pick(*log), std::vector<std::string>{"<1>"});
    }

    // A record count above what the used bytes hold: the walk stops at the used bytes.
    {
        auto log = Open(ITrackingLog::EMode_Create);
        ASSERT_EQ(Append(*log, "only", 1), 0);
    }
    std::string index = Index();
    // "only" takes 8 used bytes, and the CRC over them still matches. The log therefore accepts
    // the bundle despite the count of 9, and reading has to stop at byte 8.
    index.replace(28 + 20, 4, LeBytes(9));
    folder.Write("tracking.dat.idx", index);
    auto log = Open();
    int bundle = -1;
    ASSERT_EQ(log->ExpidateBundle(&bundle, nullptr), 0);
    int size = 0;
    const void* first = log->GetRecord(bundle, 0, &size);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::string(static_cast<const char*>(first), static_cast<size_t>(size)), "only");
    EXPECT_EQ(log->NextRecord(bundle, first, &size), nullptr);
    // Record 1 lies below the claimed count but beyond the used bytes; record 9 is beyond both.
    EXPECT_EQ(log->GetRecord(bundle, 1, &size), nullptr);
    EXPECT_EQ(log->GetRecord(bundle, 9, &size), nullptr);
}

TEST_F(TrackingLogTest, ALogWhoseFilesCannotBeOpenedFailsEveryCall)
{
    const std::string missing = folder.Path() + "no/such/folder/tracking.dat";
    std::unique_ptr<CTrackingLog> log(CTrackingLog::Open(missing.c_str(), ITrackingLog::EMode_OpenOrCreate));
    // A failed open still gives an object, so a caller learns of the failure from the -1 of later
    // calls, not from a null pointer.
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(Append(*log, "x", 0), -1);
    EXPECT_EQ(log->ExpidateBundle(nullptr, nullptr), -1);
    EXPECT_EQ(log->CompleteBundle(0), -1);
    EXPECT_EQ(log->PostponeBundle(0), -1);
    EXPECT_EQ(log->GetRecord(0, 0, nullptr), nullptr);
}
} // namespace
