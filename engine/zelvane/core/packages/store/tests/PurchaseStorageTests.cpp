/*
 * Runs CPurchaseStorage and CSavedStoreState on real files in temporary folders and checks both
 * the records in memory and the exact bytes on disk. Most tests put a file in place or add
 * purchases, build a storage on the path, then look at its records and read the file again, often
 * through a second storage that knows only what was written. Failing writes come from a
 * process-wide limit on file size, and older binary input from a small byte builder.
 */
#include "core/CLogCapture.h"
#include "core/CPurchaseStorage.h"
#include "core/CSavedStoreState.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
using TestSupport::CTempFolder;
using namespace std::string_literals;

// While it lives, no file can grow past the given size: a write beyond it fails as on a full disk.
class CFileSizeLimit
{
public:
    explicit CFileSizeLimit(rlim_t bytes)
    {
        // A write beyond the limit raises SIGXFSZ, whose default action ends the process. With the
        // signal ignored the write fails with an error instead, which is what the code under test
        // has to handle.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &mPrevious);
        rlimit limit = mPrevious;
        // Only the soft limit is lowered. An unprivileged process cannot raise a lowered hard
        // limit again, so the destructor could not put the old value back.
        limit.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~CFileSizeLimit() { setrlimit(RLIMIT_FSIZE, &mPrevious); }

private:
    rlimit mPrevious{};
};

// Gives 0 when the file cannot be examined. A new file renamed over the old one has another inode,
// since both exist at that moment, so an unchanged number speaks against such a replacement.
ino_t InodeOf(const std::string& path)
{
    struct stat info{};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// The defaults, amount 1 and no test mode, are the values whose keys are left out of the file.
CPurchaseInfo Info(const char* receipt, const char* transactionId, int amount = 1, bool test = false)
{
    CPurchaseInfo info;
    info.mReceipt.Set(receipt);
    info.mTransactionId.Set(transactionId);
    info.mPurchasedAmount = amount;
    info.mIsTestMode = test;
    return info;
}

// The older binary form: little-endian words, texts with their terminating zero.
class COlderFile
{
public:
    // The version is the first word. COlderFile(2).Word(1).Text("p1").Text("receipt1").Byte(0)
    // gives 4 + 4 + 7 + 13 + 1 = 29 bytes.
    explicit COlderFile(int32_t version) { Word(version); }
    COlderFile& Word(int32_t value)
    {
        // Lowest byte first whatever the host's byte order: 40 becomes 28 00 00 00 in hex. The
        // shift works on the unsigned value, so a negative one gives its two's complement bytes.
        for (int shift = 0; shift < 32; shift += 8)
            mBytes.push_back(static_cast<unsigned char>(static_cast<uint32_t>(value) >> shift));
        return *this;
    }
    COlderFile& Text(const std::string& text)
    {
        // The length counts the terminating zero: "p1" is stored as the word 3, then 'p', '1' and
        // 0.
        Word(static_cast<int32_t>(text.size() + 1));
        mBytes.insert(mBytes.end(), text.begin(), text.end());
        mBytes.push_back(0);
        return *this;
    }
    COlderFile& Byte(unsigned char value)
    {
        mBytes.push_back(value);
        return *this;
    }
    std::vector<unsigned char> mBytes;
};

class PurchaseStorageTest : public ::testing::Test
{
protected:
    // The name is appended directly, so this relies on the folder's path ending with a separator.
    std::string Path() const { return mFolder.Path() + "purchases.dat"; }
    std::string FileText() const { return CTempFolder::Read(Path()); }

    CTempFolder mFolder{"purchases"};
};

// The whole text is compared, so key order, spacing and omitted keys all count. Amount 1 and test
// mode off leave no trace in the file, while amount 3 and test mode on follow the transaction id.
TEST_F(PurchaseStorageTest, RecordsAreWrittenInTheirKeyOrderWithOnlyTheKeysThatAreSet)
{
    struct SCase
    {
        int amount;
        bool test;
        const char* record;
    } cases[] = {
        {1, false, R"({"productId":"p","isDelivered":false,"receipt":"abc","transactionId":"7"})"},
        {3, true,
         R"({"productId":"p","isDelivered":false,"receipt":"abc","transactionId":"7","purchasedAmount":3,"isTestMode":true})"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.record);
        // Each case has a folder of its own, so the second storage does not load the record that
        // the first case wrote.
        CTempFolder folder("purchases");
        const std::string path = folder.Path() + "purchases.dat";
        CPurchaseStorage storage(path.c_str());
        const CPurchaseInfo info = Info("abc", "7", c.amount, c.test);
        EXPECT_TRUE(storage.AddPurchase("p", &info, false));
        EXPECT_EQ(CTempFolder::Read(path), std::string(R"({"version":"1","purchaseRecords":[)") + c.record + "]}");
        // And it reads back the same.
        CPurchaseStorage again(path.c_str());
        ASSERT_EQ(again.GetRecords().GetSize(), 1);
        EXPECT_TRUE(again.GetRecords()[0].info == info);
        // Amount and test mode are compared on their own, so the check holds whether or not
        // operator== looks at them.
        EXPECT_EQ(again.GetRecords()[0].info.mPurchasedAmount, c.amount);
        EXPECT_EQ(again.GetRecords()[0].info.mIsTestMode, c.test);
    }
}

// A value of the wrong type costs that field alone, not the record or the file: all three records
// come back. For the amount, absent and mistyped differ: a missing one reads as 1, the string "2"
// as 0. A number in place of a text leaves the text null.
TEST_F(PurchaseStorageTest, ValuesOfTheWrongTypeReadAsTheirDefaults)
{
    mFolder.Write("purchases.dat", R"({"version":"1","purchaseRecords":[
        {"productId":"a","isDelivered":"true","receipt":"r1"},
        {"productId":"b","isDelivered":true,"receipt":"r2","purchasedAmount":"2"},
        {"productId":7,"receipt":3,"transactionId":"t","isTestMode":"yes"}]})");
    CPurchaseStorage storage(Path().c_str());
    const CVector<CPurchaseStorage::SPurchaseRecord>& records = storage.GetRecords();
    ASSERT_EQ(records.GetSize(), 3);
    EXPECT_FALSE(records[0].isDelivered);
    EXPECT_EQ(records[0].info.mPurchasedAmount, 1); // absent
    EXPECT_TRUE(records[1].isDelivered);
    EXPECT_EQ(records[1].info.mPurchasedAmount, 0); // a string
    EXPECT_EQ(records[2].productId.mText, nullptr);
    EXPECT_EQ(records[2].info.mReceipt.mText, nullptr);
    EXPECT_STREQ(records[2].info.mTransactionId.mText, "t");
    EXPECT_FALSE(records[2].info.mIsTestMode);
}

// Loading alone converts: nothing is added here, yet the file holds JSON once the storage is
// built. The version 1 bytes carry no delivered flag and their record counts as delivered. In
// version 2 a byte after the receipt carries it, here 0 for not delivered.
TEST_F(PurchaseStorageTest, OlderFormsAreConvertedIntoTheJsonFile)
{
    struct SCase
    {
        COlderFile file;
        bool delivered;
    } cases[] = {
        {COlderFile(1).Word(1).Text("p1").Text("receipt1"), true},
        {COlderFile(2).Word(1).Text("p1").Text("receipt1").Byte(0), false},
    };
    for (const SCase& c : cases)
    {
        CTempFolder folder("purchases");
        const std::string path = folder.Write("purchases.dat", c.file.mBytes);
        CPurchaseStorage storage(path.c_str());
        ASSERT_EQ(storage.GetRecords().GetSize(), 1);
        EXPECT_EQ(storage.GetRecords()[0].isDelivered, c.delivered);
        EXPECT_EQ(CTempFolder::Read(path),
                  std::string(R"({"version":"1","purchaseRecords":[{"productId":"p1","isDelivered":)") +
                      (c.delivered ? "true" : "false") + R"(,"receipt":"receipt1"}]})");
    }
}

// The constructor alone must move the bytes to the ".corrupt" name and leave nothing at the path.
// Only then is a purchase added, which may create a new file at the path but must not touch the
// one set aside.
TEST_F(PurchaseStorageTest, ADamagedFileIsSetAsideWholeAndTheStorageStartsEmpty)
{
    const std::string earlier = R"({"version":"1","purchaseRecords":[{"productId":"p","isDelivered":false,"receipt":"abc"}]})";
    std::vector<unsigned char> olderCut = COlderFile(2).Word(1).Text("p1").Word(40).mBytes; // the receipt runs past the end
    // The first case loses its last nine characters, :"abc"}]}, and so ends right after the key
    // "receipt". The last one is well-formed JSON, but a root that is not an object counts as
    // damage too.
    struct SCase
    {
        const char* name;
        // A std::string with its own length, because the garbage holds zero bytes: read as a plain
        // C string it would end after its first byte.
        std::string bytes;
    } cases[] = {
        {"json cut short", earlier.substr(0, earlier.size() - 9)},
        {"garbage", "\x07\x00\x00\x00 not a purchase list"s},
        {"older form cut short", std::string(olderCut.begin(), olderCut.end())},
        {"json but not an object", "[1,2]"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTempFolder folder("purchases");
        const std::string path = folder.Write("purchases.dat", c.bytes);
        // Set up before the storage, so that messages from its constructor are caught.
        CLogCapture log;
        {
            CPurchaseStorage storage(path.c_str());
            EXPECT_EQ(storage.GetRecords().GetSize(), 0);
            EXPECT_EQ(CTempFolder::Read(path + ".corrupt"), c.bytes);
            EXPECT_EQ(CTempFolder::Read(path), "<missing>");
            const CPurchaseInfo info = Info("new", "8");
            EXPECT_TRUE(storage.AddPurchase("q", &info, false));
        }
        // Checked again after the storage is destroyed, so a write from its destructor would show
        // as well.
        EXPECT_EQ(CTempFolder::Read(path + ".corrupt"), c.bytes) << "never overwritten by the next write";
        bool logged = false;
        for (const CLogCapture::SLine& line : log.Lines())
            logged = logged || line.message.find("set aside") != std::string::npos;
        EXPECT_TRUE(logged);
    }
}

// Unlike a damaged file, a readable object whose list has the wrong type is not set aside. Loading
// yields no records and neither moves nor rewrites the file.
TEST_F(PurchaseStorageTest, AListThatIsMissingOrNotAnArrayGivesNoRecordsAndLeavesTheFile)
{
    const std::string text = R"({"version":"1","purchaseRecords":{"productId":"p"}})";
    mFolder.Write("purchases.dat", text);
    CPurchaseStorage storage(Path().c_str());
    EXPECT_EQ(storage.GetRecords().GetSize(), 0);
    EXPECT_EQ(FileText(), text);
}

// The purchase information alone decides what is a duplicate. The second call names another
// product and says delivered, yet it succeeds, adds nothing and leaves the first record
// undelivered.
TEST_F(PurchaseStorageTest, EqualInformationIsOnePurchaseWhateverTheProduct)
{
    CPurchaseStorage storage(Path().c_str());
    const CPurchaseInfo info = Info("abc", "7");
    ASSERT_TRUE(storage.AddPurchase("p", &info, false));
    const std::string before = FileText();
    // Equal text cannot tell a skipped write from one that wrote the same bytes again, so the
    // inode is compared too.
    const ino_t written = InodeOf(Path());
    EXPECT_TRUE(storage.AddPurchase("other", &info, true)) << "already kept";
    EXPECT_EQ(storage.GetRecords().GetSize(), 1);
    EXPECT_EQ(FileText(), before);
    EXPECT_EQ(InodeOf(Path()), written) << "not rewritten";
    // A null signature and an empty one are different purchases.
    CPurchaseInfo signedInfo = info;
    signedInfo.mReceiptSignature.Set("");
    EXPECT_FALSE(signedInfo == info);
}

TEST_F(PurchaseStorageTest, AWriteThatFailsKeepsNeitherTheRecordNorLosesTheEarlierOnes)
{
    CPurchaseStorage storage(Path().c_str());
    const CPurchaseInfo first = Info("abc", "7");
    ASSERT_TRUE(storage.AddPurchase("p", &first, false));
    const std::string before = FileText();
    CLogCapture log;
    const CPurchaseInfo second = Info("def", "8");
    {
        // The file is 109 bytes long, so the limit is 54. Adding a purchase makes the text longer,
        // and marking delivered saves one byte ("true" for "false"), so neither rewrite fits.
        CFileSizeLimit full(before.size() / 2);
        EXPECT_FALSE(storage.AddPurchase("q", &second, false));
        // The record exists, so false here means the failed write, and the flag in memory has to
        // go back to what the file still says.
        EXPECT_FALSE(storage.SetPurchaseDelivered("p", first));
    }
    EXPECT_EQ(storage.GetRecords().GetSize(), 1);
    EXPECT_FALSE(storage.GetRecords()[0].isDelivered) << "put back when it could not be written";
    EXPECT_EQ(FileText(), before);
    EXPECT_FALSE(log.Lines().empty());
    // Once the disk takes writes again, the same purchase is kept.
    EXPECT_TRUE(storage.AddPurchase("q", &second, false));
    // A new storage reads from the disk, so two records here prove that both reached the file.
    EXPECT_EQ(CPurchaseStorage(Path().c_str()).GetRecords().GetSize(), 2);
}

TEST_F(PurchaseStorageTest, MarkingDeliveredTouchesOnlyRecordsOfThatProductWithEqualInformation)
{
    CPurchaseStorage storage(Path().c_str());
    const CPurchaseInfo a = Info("a", "1");
    const CPurchaseInfo b = Info("b", "2");
    storage.AddPurchase("p", &a, false);
    storage.AddPurchase("p", &b, false);
    // True although no record matches: the result tells of a failed write, not of a purchase that
    // was not found.
    EXPECT_TRUE(storage.SetPurchaseDelivered("other", a));
    EXPECT_FALSE(storage.PurchaseExistsAndIsDelivered(a));
    EXPECT_TRUE(storage.SetPurchaseDelivered("p", a));
    EXPECT_TRUE(storage.PurchaseExistsAndIsDelivered(a));
    CVector<const CPurchaseStorage::SPurchaseRecord*> undelivered;
    storage.GetUndeliveredPurchases(undelivered);
    ASSERT_EQ(undelivered.GetSize(), 1);
    EXPECT_STREQ(undelivered[0]->info.mReceipt.mText, "b");
    CPurchaseStorage again(Path().c_str());
    EXPECT_TRUE(again.PurchaseExistsAndIsDelivered(a));
}

TEST(SavedStoreStateTest, TheSetFlagIsOneAndAShortFileLeavesTheStateAlone)
{
    CTempFolder folder("storestate");
    const std::string path = folder.Path() + "storestate.dat";
    {
        CSavedStoreState state(path.c_str());
        state.Set(true, "gold.1");
        // A flag word, a length word and the text without a terminating zero: 4 + 4 + 6 = 14
        // bytes. The file is read while the state still lives, so Set itself must have written it.
        EXPECT_EQ(CTempFolder::Read(path), "\x01\x00\x00\x00\x06\x00\x00\x00gold.1"s);
    }
    CSavedStoreState read(path.c_str());
    EXPECT_TRUE(read.mIsSet);
    EXPECT_STREQ(read.mValue.mText, "gold.1");

    // Only 1 counts as set; the flag is not a test for non-zero.
    folder.Write("storestate.dat", "\x02\x00\x00\x00\x00\x00\x00\x00"s);
    CSavedStoreState flagTwo(path.c_str());
    EXPECT_FALSE(flagTwo.mIsSet);

    // The flag in front is a valid 1, yet it is not taken over, because the value behind it is
    // incomplete. The literal is split so that "abc" is not read as further digits of the hex
    // escape.
    folder.Write("storestate.dat", "\x01\x00\x00\x00\x09\x00\x00\x00" "abc"s); // fewer bytes than the length
    CSavedStoreState shortValue(path.c_str());
    EXPECT_FALSE(shortValue.mIsSet);
    EXPECT_EQ(shortValue.mValue.mText, nullptr);
}
} // namespace
