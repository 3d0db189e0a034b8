/*
 * Pins down how files, loaded file data, memory buffers and path helpers behave at their edges.
 * Each test writes its own files under mRoot, which also serves as the bundle root, so that
 * relative names resolve there. Where plain and memory-mapped access both exist, the same checks
 * run in a loop over the two, so a difference between them fails the test.
 */
#include "TempFolder.h"
#include "core/CDataBuffer.h"
#include "core/CDirUtil.h"
#include "core/CFile.h"
#include "core/CFileData.h"
#include "core/CFileUtil.h"
#include "core/CString.h"

#include <cstring>

namespace
{
using FileTest = TempFolderTest;

TEST_F(FileTest, PlainAndMappedReadsGiveTheSameBytes)
{
    // The length is given because the text holds a zero byte, which would otherwise end the string
    // after "abc".
    const std::string bytes("abc\0def\xff", 8);
    WriteFile("data/blob.bin", bytes);

    for (CFile::EFileMode mode : {CFile::EFileMode_Read, CFile::EFileMode_MemoryMappedRead})
    {
        SCOPED_TRACE(mode);
        // A relative name resolves inside the bundle root.
        CFile file("data/blob.bin", mode);
        ASSERT_TRUE(file.IsOpen());
        EXPECT_EQ(file.GetSize(), 8);
        // The refused second open must leave the first one usable, as the reads below rely on it.
        EXPECT_FALSE(file.Open("data/blob.bin")); // already open

        char buffer[16] = {};
        EXPECT_EQ(file.Read(buffer, 3), 3u);
        EXPECT_EQ(std::string(buffer, 3), "abc");
        // Seek counts from the start of the file: after three bytes read, position 4 leaves 8 - 4
        // = 4 bytes. A relative seek would land on 7 and leave only one.
        ASSERT_TRUE(file.Seek(4));
        EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 4u); // only what remains
        EXPECT_EQ(std::string(buffer, 4), bytes.substr(4));
        EXPECT_EQ(file.Read(buffer, 1), 0u);
        EXPECT_FALSE(file.Seek(-1));
        EXPECT_EQ(file.GetSize(), 8); // GetSize keeps the position
        file.Close();
        EXPECT_FALSE(file.IsOpen());
        // A closed file reports -1, which keeps it apart from an open file of size 0.
        EXPECT_EQ(file.GetSize(), -1);
    }

    CFile mapped("data/blob.bin", CFile::EFileMode_MemoryMappedRead);
    ASSERT_NE(mapped.GetMemoryMappedData(), nullptr);
    EXPECT_EQ(std::memcmp(mapped.GetMemoryMappedData(), bytes.data(), 8), 0);
    EXPECT_FALSE(mapped.Seek(8)); // at the end: no byte to read there
    EXPECT_TRUE(mapped.Seek(7));
    EXPECT_EQ(mapped.Write("x", 1), 0u);
}

// A file that cannot be opened and an empty one look the same through CFileData: not loaded, size
// 0 and null data. Code that must tell them apart cannot do so from these answers.
TEST_F(FileTest, MissingAndEmptyFilesAreNotOpenOrNotLoaded)
{
    WriteFile("empty.txt", "");
    EXPECT_FALSE(CFile("missing.txt", CFile::EFileMode_Read).IsOpen());
    EXPECT_FALSE(CFile("missing.txt", CFile::EFileMode_MemoryMappedRead).IsOpen());
    EXPECT_FALSE(CFile(nullptr, CFile::EFileMode_Read).IsOpen());
    EXPECT_FALSE(CFile(mRoot.c_str(), CFile::EFileMode_MemoryMappedRead).IsOpen()); // a folder
    // POSIX lets a folder be opened for reading, so a successful open alone would not be enough to
    // refuse it here.
    EXPECT_FALSE(CFile(mRoot.c_str(), CFile::EFileMode_Read).IsOpen());

    for (bool mapped : {false, true})
    {
        for (const char* name : {"missing.txt", "empty.txt"})
        {
            CFileData data(name, false, mapped);
            EXPECT_FALSE(data.IsLoaded()) << name << mapped;
            EXPECT_EQ(data.GetSize(), 0u);
            EXPECT_EQ(data.GetData(), nullptr);
        }
    }
    CFileData none(nullptr, false, false);
    EXPECT_FALSE(none.IsLoaded());
}

TEST_F(FileTest, FileDataLoadsWholeFilesWithoutTerminator)
{
    const std::string path = WriteFile("text.json", "{\"a\":1}");
    for (bool mapped : {false, true})
    {
        CFileData data(path.c_str(), false, mapped); // an absolute path is used as given
        ASSERT_TRUE(data.IsLoaded());
        // Seven is the exact length of {"a":1}; a size of 8 would mean that a terminating zero was
        // counted.
        ASSERT_EQ(data.GetSize(), 7u);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.GetData()), 7), "{\"a\":1}");

        // Reloading replaces the content; Release empties it.
        WriteFile("other.txt", "xy");
        // The reload uses the other access mode, so content read in one way has to give place to
        // content read in the other.
        EXPECT_TRUE(data.LoadFile("other.txt", false, !mapped));
        EXPECT_EQ(data.GetSize(), 2u);
        // A failed load also drops what was loaded before, so the old two bytes must not remain
        // visible.
        EXPECT_FALSE(data.LoadFile("missing", false, mapped));
        EXPECT_FALSE(data.IsLoaded());
        data.Release();
        EXPECT_EQ(data.GetData(), nullptr);
    }
}

TEST_F(FileTest, WriteAndAppendModes)
{
    // Each writer below sits in its own block, so that it is destroyed, and its file closed,
    // before the content is read back.
    const std::string path = mRoot + "state.txt";
    {
        CFile file(path.c_str(), CFile::EFileMode_Write);
        ASSERT_TRUE(file.IsOpen());
        EXPECT_EQ(file.Write("hello", 5), 5u);
        char buffer[4];
        EXPECT_EQ(file.Read(buffer, 4), 0u); // not readable in write mode
    }
    {
        CFile file(path.c_str(), CFile::EFileMode_Append);
        EXPECT_EQ(file.Write(" world", 6), 6u);
        // Appending starts after the five bytes already there: 5 + 6 = 11, reported while the file
        // is still open.
        EXPECT_EQ(file.GetSize(), 11);
    }
    EXPECT_EQ(ReadFile(path), "hello world");
    {
        CFile file(path.c_str(), CFile::EFileMode_Write); // truncates
        EXPECT_EQ(file.Write("x", 1), 1u);
    }
    EXPECT_EQ(ReadFile(path), "x");
    // Write mode creates a missing file but not the folders leading to it.
    EXPECT_FALSE(CFile((mRoot + "no/such/folder/f").c_str(), CFile::EFileMode_Write).IsOpen());

    CFile read(path.c_str(), CFile::EFileMode_Read);
    EXPECT_EQ(read.Write("y", 1), 0u);
}

// Unlike CFile, which gives what remains, CDataBuffer reads all the requested bytes or none, and
// its Seek moves relative to the current position. Refused calls must leave the position as it
// was.
TEST_F(FileTest, DataBufferNeverReadsOrSeeksPastItsBounds)
{
    const unsigned char bytes[6] = {1, 2, 3, 4, 5, 6};
    CDataBuffer buffer(bytes, 6);
    unsigned char out[8] = {};

    EXPECT_EQ(buffer.Read(out, 4), 4);
    EXPECT_EQ(buffer.GetPosition(), 4);
    EXPECT_EQ(buffer.Read(out, 3), 0); // only two remain: nothing is read
    EXPECT_EQ(buffer.GetPosition(), 4);
    EXPECT_EQ(buffer.Read(out, -1), 0);
    EXPECT_EQ(buffer.Read(out, 2), 2);
    EXPECT_EQ(out[1], 6);

    // From position 6, a step of -6 reaches the start, so one more step back fails, as does a step
    // of 7 in a buffer of 6.
    EXPECT_TRUE(buffer.Seek(-6));
    EXPECT_FALSE(buffer.Seek(-1));
    EXPECT_FALSE(buffer.Seek(7));
    EXPECT_FALSE(buffer.Seek(0x7FFFFFFF));
    EXPECT_TRUE(buffer.Seek(6)); // to the end exactly
    EXPECT_FALSE(buffer.Seek(-0x7FFFFFFF));
    EXPECT_EQ(buffer.GetPosition(), 6);

    // Null data makes the size 0 whatever length is passed, so no read can follow the null
    // pointer.
    CDataBuffer empty(nullptr, 10);
    EXPECT_EQ(empty.GetSize(), 0);
    EXPECT_EQ(empty.Read(out, 1), 0);
}

TEST_F(FileTest, NativePathResolvesBundleResourcesOnly)
{
    WriteFile("scenes/a.xml", "<a/>");
    CString out;
    CFileUtil::GetNativePath("scenes/a.xml", out);
    EXPECT_STREQ(out.GetText(), (mRoot + "scenes/a.xml").c_str());
    // A name with no file in the bundle comes back unchanged, without the root in front. Reusing
    // out also shows that each call replaces the earlier result.
    CFileUtil::GetNativePath("scenes/b.xml", out);
    EXPECT_STREQ(out.GetText(), "scenes/b.xml");
    CFileUtil::GetNativePath("/abs/path.xml", out);
    EXPECT_STREQ(out.GetText(), "/abs/path.xml");
    CFileUtil::GetNativePath(nullptr, out);
    EXPECT_STREQ(out.GetText(), "");
}

TEST_F(FileTest, RemoveFileAndCreateDirectory)
{
    const std::string path = WriteFile("gone.txt", "x");
    EXPECT_TRUE(CFileUtil::RemoveFile(path.c_str()));
    // The first call already removed the file, and removing a missing file counts as a failure.
    EXPECT_FALSE(CFileUtil::RemoveFile(path.c_str()));
    EXPECT_FALSE(CFileUtil::RemoveFile(nullptr));

    const std::string folder = mRoot + "made";
    EXPECT_TRUE(CDirUtil::CreateDirectory(folder.c_str()));
    EXPECT_FALSE(CDirUtil::CreateDirectory(folder.c_str()));          // exists already
    EXPECT_FALSE(CDirUtil::CreateDirectory((mRoot + "a/b").c_str())); // no parents made
    EXPECT_FALSE(CDirUtil::CreateDirectory(nullptr));
}
} // namespace
