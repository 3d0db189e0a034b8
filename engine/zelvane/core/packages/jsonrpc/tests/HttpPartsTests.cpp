/*
 * Checks the pieces an HTTP exchange is built from, one at a time and without opening a
 * connection: request URLs and fields, URL redaction, response header parsing, body buffers, the
 * priority queue, gzip packing, the wake-up pipe and the lookup of a certificate bundle. The tests
 * build their own objects and share no state, so they can run in any order. Compressed bodies go
 * back through Gunzip, which drives zlib directly, so a body passes when it survives the round
 * trip. The certificate test feeds its loader from CFolderLocator and CFolders, which answer from
 * a temporary folder.
 */
#include "core/CCertificateLoaderHelper.h"
#include "core/CCoDecZlib.h"
#include "core/CRequestQueue.h"
#include "core/CSelectSemaphore.h"
#include "core/HttpRequest.h"
#include "core/HttpResponse.h"
#include "core/IFileLocator.h"
#include "core/IFileSystem.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>

using Http::CRequest;
using Http::CResponseHeader;

namespace
{
// Inflates one complete gzip stream and reports through ok whether it was whole. The returned text
// can be partial when ok is false, so callers must check both.
std::string Gunzip(const unsigned char* bytes, unsigned int length, bool& ok)
{
    z_stream stream{};
    // 31 is zlib's largest window (15) plus 16, which makes it accept a gzip wrapper and reject
    // raw deflate or zlib data.
    ok = inflateInit2(&stream, 31) == Z_OK;
    stream.next_in = const_cast<unsigned char*>(bytes);
    stream.avail_in = length;
    std::string out;
    char buffer[4096];
    int result = Z_OK;
    // One pass yields at most 4096 bytes, so a 100000-byte body takes about 25. Z_OK means there
    // may be more; the end of the stream and any error, including input that runs out early, leave
    // the loop.
    while (ok && result == Z_OK)
    {
        stream.next_out = reinterpret_cast<unsigned char*>(buffer);
        stream.avail_out = sizeof(buffer);
        result = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, sizeof(buffer) - stream.avail_out);
    }
    inflateEnd(&stream);
    // Z_STREAM_END is reported after the checksum and length in the gzip trailer have matched, so
    // a truncated or damaged stream ends with ok false.
    ok = ok && result == Z_STREAM_END;
    return out;
}

// The default port depends on the scheme: 443 is left out for https but written for http, as the
// first and last cases show.
TEST(HttpRequestTest, TheUrlNamesThePortOnlyWhenItIsNotTheSchemesDefault)
{
    struct SCase
    {
        int port;
        bool secure;
        const char* url;
    } cases[] = {
        {443, true, "https://api.example/rpc/x"},
        {8080, true, "https://api.example:8080/rpc/x"},
        {80, false, "http://api.example/rpc/x"},
        {443, false, "http://api.example:443/rpc/x"},
    };
    for (const SCase& c : cases)
    {
        CRequest request(Http::ERequestType_Post, "application/json", "api.example", "rpc/x", c.port, "{}", 2, false,
                         c.secure, 20);
        EXPECT_STREQ(request.GetHeader().GetUrl(), c.url);
        EXPECT_EQ(request.GetHeader().IsSecure(), c.secure);
    }
    const std::string longPath(3000, 'p');
    CRequest cut(Http::ERequestType_Get, "", "h", longPath.c_str(), 80, nullptr, 0, false, false, 5);
    EXPECT_EQ(std::strlen(cut.GetHeader().GetUrl()), 1023u);

    // This constructor takes a finished URL, so whether the request is secure has to come from the
    // https prefix.
    CRequest given(Http::ERequestType_Get, "text/plain", "https://cdn.example/a?b=1", nullptr, 0, false, 5);
    EXPECT_TRUE(given.GetHeader().IsSecure());
    EXPECT_STREQ(given.GetHeader().GetUrl(), "https://cdn.example/a?b=1");
    // Setting a name that is already present appends a second field: the built-in User-Agent stays
    // at index 0 and the new value lands at index 2. The count of three also shows that
    // "text/plain" adds no Content-Type field to this request without a body.
    given.GetHeader().SetFieldValue("User-Agent", "second");
    const auto& fields = given.GetHeader().GetFields();
    ASSERT_EQ(fields.GetSize(), 3);
    EXPECT_STREQ(fields[0].mName.mText, "User-Agent");
    EXPECT_STREQ(fields[0].mValue.mText, "zelvane/1.0");
    EXPECT_STREQ(fields[1].mName.mText, "Connection");
    EXPECT_STREQ(fields[1].mValue.mText, "Close");
    EXPECT_STREQ(fields[2].mValue.mText, "second");
}

// Scheme, host, port and path stay readable. A fragment is hidden like a query, and its '#' comes
// out as '?', so "/p#frag" becomes "/p?<redacted>".
TEST(HttpRequestTest, RedactedUrlsKeepNeitherQueryNorUserInformation)
{
    const char* cases[][2] = {
        {"https://api.example/rpc?_session=SECRET", "https://api.example/rpc?<redacted>"},
        {"http://user:pw@host.example:81/p#frag", "http://<redacted>@host.example:81/p?<redacted>"},
        {"http://host.example/plain", "http://host.example/plain"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(Http::RedactUrl(c[0]).mText, c[1]) << c[0];
}

// After a redirect the headers of both answers pass through the same object, so a new status line
// has to discard what the earlier answer left. Otherwise Location from the 302 would still be
// there after the 200.
TEST(HttpResponseTest, HeaderLinesBuildFieldsAndANewStatusLineStartsOver)
{
    CResponseHeader header;
    const char* lines[] = {"HTTP/1.1 302 Found\r\n", "Location: /next\r\n", "HTTP/1.1 200 OK\r\n",
                           "Content-Type:   application/json\r\n", "X-Empty:\r\n", "no colon here\r\n",
                           "X-No-Cr: dropped\n", "X-Tab:\tvalue: with colon\r\n", "\r\n"};
    for (const char* line : lines)
        header.ParseHeaderLine(line, std::strlen(line));
    // The three survivors are Content-Type, X-Empty and X-Tab. The line without a colon, the one
    // ending in a bare newline and the closing blank line add nothing.
    ASSERT_EQ(header.GetFields().GetSize(), 3);
    EXPECT_EQ(header.GetFieldValue("Location"), nullptr);
    EXPECT_STREQ(header.GetFieldValue("content-TYPE"), "application/json");
    EXPECT_STREQ(header.GetFieldValue("X-Empty"), "");
    EXPECT_STREQ(header.GetFieldValue("X-Tab"), "value: with colon");
    // One character less and one more than the real name: a lookup compares whole names, not
    // prefixes, though it ignores case.
    EXPECT_EQ(header.GetFieldValue("Content-Typ"), nullptr);
    EXPECT_EQ(header.GetFieldValue("Content-Type2"), nullptr);
    header.SetResponseCode(200);
    header.Clear();
    EXPECT_EQ(header.GetResponseCode(), 0);
    EXPECT_EQ(header.GetFields().GetSize(), 0);
}

TEST(HttpResponseTest, ContentGrowsAndClearGoesBackToAFailure)
{
    Http::CResponse response;
    EXPECT_EQ(response.GetStatus(), Http::CResponse::EStatus_Failure);
    std::string expected;
    // Chunks run from 1 to 37 bytes and add up to 5634, so the buffer has to grow many times at
    // uneven offsets while keeping the earlier bytes.
    for (int i = 0; i < 300; ++i)
    {
        const std::string chunk(static_cast<size_t>(i % 37 + 1), static_cast<char>('a' + i % 26));
        ASSERT_TRUE(response.AppendContent(chunk.data(), static_cast<unsigned int>(chunk.size())));
        expected += chunk;
    }
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(response.GetContent()), response.GetContentLength()), expected);
    response.SetStatus(Http::CResponse::EStatus_Success);
    response.SetLatency(12);
    response.Clear();
    EXPECT_EQ(response.GetContentLength(), 0u);
    EXPECT_EQ(response.GetLatency(), 0);
    EXPECT_EQ(response.GetStatus(), Http::CResponse::EStatus_Failure);

    Tcp::CPacket packet;
    packet.AppendData("ab", 2);
    // A zero length appends nothing, whatever the pointer holds, so the packet ends up as "abc".
    packet.AppendData("zz", 0);
    packet.AppendData("c", 1);
    ASSERT_EQ(packet.GetLength(), 3u);
    EXPECT_EQ(std::memcmp(packet.GetData(), "abc", 3), 0);
}

// Ids are not set here; the queue numbers entries from 0 in push order. Highest is entry 4, the
// two High ones are 1 and 2, and so 4, 1, 2 come out first.
TEST(HttpRequestQueueTest, HigherPrioritiesComeFirstAndEqualOnesKeepTheirOrder)
{
    Http::CRequestQueue queue;
    const Http::ERequestPriority priorities[] = {Http::ERequestPriority_Normal, Http::ERequestPriority_High,
                                                 Http::ERequestPriority_High, Http::ERequestPriority_Normal,
                                                 Http::ERequestPriority_Highest, Http::ERequestPriority_Lowest};
    for (Http::ERequestPriority priority : priorities)
    {
        Http::CRequestQueue::SEntry entry;
        entry.mRequest = new CRequest(Http::ERequestType_Get, "", "http://h/", nullptr, 0, false, 1);
        entry.mPriority = priority;
        queue.Push(entry);
    }
    // Clearing a listener must leave the entries queued: three pops below and three left over
    // account for all six.
    queue.ClearListener(nullptr);
    std::vector<int> order;
    Http::CRequestQueue::SEntry entry;
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(queue.Pop(entry));
        order.push_back(entry.mRequestId);
        // Pop hands the request over to the caller, who must delete it.
        delete entry.mRequest;
    }
    EXPECT_EQ(order, (std::vector<int>{4, 1, 2}));
    EXPECT_EQ(queue.GetSize(), 3); // the rest goes with the queue
}

TEST(HttpGzipTest, BodiesCompressToGzipThatInflatesBackAndAnEmptyOneIsAValidStream)
{
    std::string big;
    // The pattern repeats every 251 bytes and includes zero bytes, so packing and unpacking must
    // go by length and not stop at a terminator.
    for (int i = 0; i < 100000; ++i)
        big += static_cast<char>((i * 7919) % 251);
    for (const std::string& body : {std::string(), std::string("{\"a\":1}"), big})
    {
        unsigned char* packed = nullptr;
        unsigned int length = 0;
        ASSERT_TRUE(Http::CCoDecZlib::Compress(packed, length, reinterpret_cast<const unsigned char*>(body.data()),
                                               static_cast<unsigned int>(body.size())));
        // A gzip stream has a 10-byte header and an 8-byte trailer, so even an empty body cannot
        // be shorter than 18 bytes.
        ASSERT_GE(length, 18u);
        EXPECT_EQ(packed[0], 0x1f);
        EXPECT_EQ(packed[1], 0x8b);
        bool ok = false;
        EXPECT_EQ(Gunzip(packed, length, ok), body);
        EXPECT_TRUE(ok);
        // Compress allocates the buffer and the caller releases it with delete[].
        delete[] packed;
    }
}

TEST(HttpSelectSemaphoreTest, AFullPipeDropsWakeUpsAndConsumeEmptiesIt)
{
    Http::CSelectSemaphore semaphore;
    ASSERT_TRUE(semaphore.IsValid());
    for (int i = 0; i < 20000; ++i) // far more than a pipe holds: never blocks
        semaphore.Produce();
    fd_set set;
    FD_ZERO(&set);
    semaphore.AddToSet(set);
    timeval zero{0, 0};
    // The zero timeout makes select a plain check that returns at once. Dropped wake-ups do no
    // harm, since one unread byte already makes the descriptor readable.
    EXPECT_EQ(select(semaphore.GetDescriptor() + 1, &set, nullptr, nullptr, &zero), 1);
    EXPECT_TRUE(semaphore.IsSet(set));
    semaphore.Consume();
    // select overwrites the set with its findings, so it is rebuilt before each call. The 0 that
    // follows proves that a single Consume drained everything, not just one wake-up.
    FD_ZERO(&set);
    semaphore.AddToSet(set);
    EXPECT_EQ(select(semaphore.GetDescriptor() + 1, &set, nullptr, nullptr, &zero), 0);
}

// Finds files by joining folder and name as they are, so the folder has to end with a slash. A
// miss returns false and leaves out untouched.
class CFolderLocator : public IFileLocator
{
public:
    explicit CFolderLocator(std::string folder) : mFolder(std::move(folder)) {}
    bool Locate(const char* name, char* out, unsigned long size) override
    {
        const std::string path = mFolder + name;
        if (std::FILE* file = std::fopen(path.c_str(), "rb"))
        {
            std::fclose(file);
            std::snprintf(out, size, "%s", path.c_str());
            return true;
        }
        return false;
    }
    std::string mFolder;
};

// Gives the same directory for all three roles. The returned pointers stay valid while the object
// lives and mHome is unchanged.
class CFolders : public IFileSystem
{
public:
    explicit CFolders(std::string home) : mHome(std::move(home)) {}
    const char* GetHomeDirectory() override { return mHome.c_str(); }
    const char* GetNonSyncedHomeDirectory() override { return mHome.c_str(); }
    const char* GetCacheDirectory() override { return mHome.c_str(); }
    std::string mHome;
};

TEST(HttpCertificateLoaderTest, ALocatedBundleIsUsedWhereItIsAndAMissingOneGivesNoPath)
{
    TestSupport::CTempFolder folder("http_ca");
    const std::string bundle = folder.Write("res/ca-bundle.crt", "-----BEGIN CERTIFICATE-----\n");
    CFolderLocator locator(folder.Path() + "res/");
    CFolders folders(folder.Path() + "home/");
    Http::CCertificateLoaderHelper found(folders, locator, "ca-bundle.crt");
    // The path equals the file as written under res/, so the bundle is used in place and not from
    // a copy under home/.
    EXPECT_EQ(std::string(found.GetCertificatePemFileFilePath()), bundle);
    Http::CCertificateLoaderHelper missing(folders, locator, "none.crt");
    EXPECT_STREQ(missing.GetCertificatePemFileFilePath(), "");
}
} // namespace
