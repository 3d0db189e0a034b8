// The URL image downloader through the real HTTP client (one worker, libcurl) against the loopback
// server, over http and https (a test CA the client is told about), with its cache folder in a
// temporary folder and a clock the test sets. Requests come from an entity, as the content manager
// hands them on from a render component; its answers are recorded.
#include "OrvaskTestHost.h"
#include "Orvask/WWW/URLImageDownloader.h"
#include "core/CHttpCurlAsyncSender.h"
#include "testsupport/CLoopbackHttpServer.h"
#include "testsupport/PngFile.h"
#include "testsupport/TestCertificates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

using namespace OrvaskTest;
using Orvask::WWW::URLImageDownloader;
using TestSupport::CLoopbackHttpServer;
using TestSupport::SRecordedRequest;
using TestSupport::SReply;
namespace Engine_ = Engine::Framework::Messages;

namespace
{
// A global because the downloader takes its clock as a plain function, which cannot carry state of
// its own. Tests move it forward to age cache entries without waiting.
long long gNow = 1400000000;
long long TestClock()
{
    return gNow;
}

// Certificate and host name checks are both switched on, so the CA file is the one thing that
// differs between the profiles of the https test.
class CProfile : public Http::ISecurityProfile
{
public:
    explicit CProfile(std::string ca) : mCa(std::move(ca)) {}
    bool CheckCertificateIntegrity() const override { return true; }
    bool CheckCertificateHostname() const override { return true; }
    // The pointer leads into mCa, so it holds only as long as this profile lives.
    const char* GetCertificatePemFileFilePath() const override { return mCa.c_str(); }

private:
    std::string mCa;
};

// Read as binary so that image bytes compare exactly. A file that cannot be opened gives an empty
// text, which then fails any comparison with real content.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Holds one requester, one cache folder and one downloader at a time. Tests call Start first, then
// Get, which sends a request, pumps the client and returns the answered path. Restart swaps the
// downloader but keeps the folder and the client.
class ImageDownloaderTest : public ComponentHost
{
protected:
    void SetUp() override
    {
        ComponentHost::SetUp();
        // The clock outlives a test, so it is set back here; otherwise timestamps would depend on
        // which tests ran before.
        gNow = 1400000000;
        // The slash at the end matters, since file names are appended to this text directly.
        cache = folder.Path() + "cache/";
        std::filesystem::create_directories(cache);
        files = std::make_unique<TestSupport::OneFolderFileSystem>(cache);
        const std::string pictureFile = folder.Path() + "picture.png";
        // Columns 0 and 1 are red, 2 and 3 blue. The tests use the file's bytes as a valid image
        // body and compare the cached copy with them.
        ASSERT_TRUE(WritePngFile(pictureFile, 4, 4, Texels(4, 4, [](int x, int) {
                                     return x < 2 ? SRgba{255, 0, 0, 255} : SRgba{0, 0, 255, 255};
                                 })));
        png = ReadFile(pictureFile);
        requester = IEntity::Create(0, IEntity());
        answers = std::make_unique<TestSupport::MessageRecorder>(requester.GetMessageManager());
        answers->Watch<Engine_::URLTextureDownloaded>("downloaded");
        Settle();
    }
    void DestroyEntities() override
    {
        // The downloader was handed the client's pointer, so it goes before the client. The
        // recorder likewise goes before the requester whose message manager it listens on.
        downloader.reset();
        Http::CHttpCurlAsyncSender::Destroy();
        answers.reset();
        if (requester.IsAlive())
        {
            requester.Destroy();
        }
    }

    // The client (its CA bundle for https) and a downloader over the cache folder.
    void Start(const Http::ISecurityProfile* profile = nullptr)
    {
        client = Http::CHttpCurlAsyncSender::Create(4, profile);
        ASSERT_NE(client, nullptr);
        Restart();
    }
    // A new downloader, as at the next start of the game.
    void Restart()
    {
        // Without this reset the new downloader would be constructed while the old one still
        // lives, because the right side of the assignment below is evaluated first.
        downloader.reset();
        downloader = std::make_unique<URLImageDownloader>();
        // Set before Init, so the test's time already applies when the stored index is read.
        downloader->SetClock(&TestClock);
        downloader->Init(files.get(), client);
    }

    // Body, status and content type vary independently, so a test can spoil one of them and leave
    // the others good.
    SReply Image(const std::string& body, int status = 200, const char* type = "image/png") const
    {
        SReply reply;
        reply.status = status;
        reply.contentType = type;
        reply.body = body;
        return reply;
    }
    void Serve(CLoopbackHttpServer& server, const std::string& path, SReply reply)
    {
        // The reply is captured by value, so the route can answer any number of requests after the
        // caller's object is gone.
        server.Route(path, [reply](const SRecordedRequest&) { return reply; });
    }

    // Asks for the url and waits until the downloader has no download in flight; the path the
    // requester was answered with ("<none>" when no answer came).
    std::string Get(const std::string& url)
    {
        const int before = answers->Count<Engine_::URLTextureDownloaded>();
        downloader->GetURLAsTexture(Engine_::SetURLTexture(StringId("picture"), Engine::Common::String(url.c_str()), true),
                                    requester);
        Wait();
        if (answers->Count<Engine_::URLTextureDownloaded>() == before)
        {
            return "<none>";
        }
        const Engine_::URLTextureDownloaded& answer = answers->All<Engine_::URLTextureDownloaded>().back();
        EXPECT_EQ(answer.renderObjectName, StringId("picture")) << "the answer carries the request";
        EXPECT_TRUE(answer.flag);
        return answer.localPath.GetText() != nullptr ? answer.localPath.GetText() : "";
    }
    void Wait()
    {
        // Gives up after 1000 rounds of 5 ms, so a stuck download fails after about five seconds
        // instead of hanging. With nothing pending, as for a cache hit, the loop ends at once.
        for (int i = 0; i < 1000 && !downloader->GetPending().empty(); ++i)
        {
            client->Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_TRUE(downloader->GetPending().empty()) << "a download never finished";
        // Lets the answer reach the recorder before Get counts again.
        Settle();
    }

    std::string Index() const { return ReadFile(cache + "image_cache.json"); }
    // Asks the downloader itself for the expected path; the naming scheme is checked independently
    // in the index test.
    std::string FileOf(const std::string& url, const char* type = ".png") const
    {
        return downloader->CachedFilePath(CStringId(url.c_str()), type);
    }

    std::string cache;
    std::string png;
    std::unique_ptr<TestSupport::OneFolderFileSystem> files;
    // Not owned through this pointer: the static Destroy ends the client, after which the pointer
    // is stale until the next Start.
    Http::CHttpCurlAsyncSender* client = nullptr;
    std::unique_ptr<URLImageDownloader> downloader;
    IEntity requester;
    std::unique_ptr<TestSupport::MessageRecorder> answers;
};
} // namespace

TEST_F(ImageDownloaderTest, TheIndexIsWrittenByteForByteForNoneOneAndTwoEntries)
{
    CLoopbackHttpServer server;
    ASSERT_TRUE(server.IsRunning());
    Serve(server, "/a.png", Image(png));
    Serve(server, "/b.jpg", Image(png));
    Start();
    // No route serves this path, so the download fails. The index is written all the same, which
    // supplies the case without entries.
    EXPECT_EQ(Get(server.Url("/missing.png")), "");
    EXPECT_EQ(Index(), "{\"file_format\":1\n,\"cache_data\": [\n]}");
    const std::string a = server.Url("/a.png");
    EXPECT_EQ(Get(a), FileOf(a));
    EXPECT_EQ(Index(), "{\"file_format\":1\n,\"cache_data\": [\n{\"filename\":\"" + a +
                           "\", \"file_type\":\".png\", \"timestamp\":1400000000}\n]}");
    gNow += 100;
    const std::string b = server.Url("/b.jpg");
    // The file type comes from the address, not from the content: the server sends PNG bytes as
    // image/png, yet the entry is .jpg.
    EXPECT_EQ(Get(b), FileOf(b, ".jpg"));
    EXPECT_EQ(Index(), "{\"file_format\":1\n,\"cache_data\": [\n{\"filename\":\"" + a +
                           "\", \"file_type\":\".png\", \"timestamp\":1400000000},\n{\"filename\":\"" + b +
                           "\", \"file_type\":\".jpg\", \"timestamp\":1400000100}\n]}");
    // The cached file holds the image's bytes, under the id, a dot and the file type.
    EXPECT_EQ(ReadFile(FileOf(a)), png);
    // The type brings its own dot and another separates it from the id, so an id of 123 gives
    // 123..png.
    char name[32];
    std::snprintf(name, sizeof(name), "%d..png", static_cast<int>(CStringId(a.c_str()).GetId()));
    EXPECT_EQ(FileOf(a), cache + name);
    // The request went out as a plain GET of the path on the URL's own port.
    const std::vector<SRecordedRequest> requests = server.Requests();
    // Missing, a and b make three requests, so index 1 is the one for a.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_EQ(requests[1].target, "/a.png");
}

TEST_F(ImageDownloaderTest, AnEntryIsServedFromTheCacheUntilItIsAMillionSecondsOld)
{
    CLoopbackHttpServer server;
    Serve(server, "/map.png", Image(png));
    Start();
    const std::string url = server.Url("/map.png");
    const std::string path = Get(url);
    EXPECT_EQ(path, FileOf(url));
    // At an age of 999999 the entry is still used; one second more makes exactly 1000000, which
    // already counts as too old.
    gNow += 999999;
    EXPECT_EQ(Get(url), path);
    EXPECT_EQ(server.Requests().size(), 1u) << "served from the cache";
    gNow += 1;
    EXPECT_EQ(Get(url), path);
    EXPECT_EQ(server.Requests().size(), 2u) << "fetched again";
    // Both entries name the same address and the same file. They differ in time: 1400000000 for
    // the first, 1401000000 for the second.
    ASSERT_EQ(downloader->GetCache().size(), 2u) << "the old entry stays, a second one is added";
    EXPECT_EQ(downloader->GetCache()[1].timestamp, gNow);
    // Two requests while the first is in flight: two downloads, two entries.
    server.Hold();
    // The query makes this a different address for the cache, so neither request below can be
    // served from it, while the server still finds the route by its path.
    const std::string other = server.Url("/map.png?v=2");
    downloader->GetURLAsTexture(Engine_::SetURLTexture(StringId("a"), Engine::Common::String(other.c_str()), false), requester);
    downloader->GetURLAsTexture(Engine_::SetURLTexture(StringId("b"), Engine::Common::String(other.c_str()), false), requester);
    EXPECT_EQ(downloader->GetPending().size(), 2u);
    server.Release();
    Wait();
    // The two entries from before plus one for each of the two downloads.
    EXPECT_EQ(downloader->GetCache().size(), 4u);
    // Three answers to the Get calls above and two to the held requests: each requester call is
    // answered, even for the same address.
    EXPECT_EQ(answers->Count<Engine_::URLTextureDownloaded>(), 5);
}

TEST_F(ImageDownloaderTest, OnlyATwoHundredImageIsCached)
{
    CLoopbackHttpServer server;
    // Each reply fails in its own way. The 404 and 301 carry a good image, so their status alone
    // must rule them out; the empty and the HTML page come with status 200, so there the body or
    // type must.
    Serve(server, "/404.png", Image(png, 404, "text/html"));
    Serve(server, "/500.png", Image("<html>broken</html>", 500, "text/html"));
    Serve(server, "/empty.png", Image(""));
    Serve(server, "/page.png", Image("<html>not an image</html>", 200, "text/html"));
    Serve(server, "/moved.png", Image(png, 301));
    Start();
    for (const char* path : {"/404.png", "/500.png", "/empty.png", "/page.png", "/moved.png"})
    {
        SCOPED_TRACE(path);
        const std::string url = server.Url(path);
        EXPECT_EQ(Get(url), "");
        EXPECT_FALSE(std::filesystem::exists(FileOf(url)));
    }
    EXPECT_TRUE(downloader->GetCache().empty());
    EXPECT_EQ(Index(), URLImageDownloader::IndexText({}));
    // Addresses that are not http(s) are never fetched.
    const size_t asked = server.Requests().size();
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/a.png", "javascript:alert(1)", ""})
    {
        EXPECT_EQ(Get(url), "") << url;
    }
    // The count is compared because the empty answer alone would not show whether a request had
    // gone out.
    EXPECT_EQ(server.Requests().size(), asked);
}

TEST_F(ImageDownloaderTest, QueriesAndQuotesInTheAddressKeepTheIndexReadable)
{
    CLoopbackHttpServer server;
    Serve(server, "/pics/face.png", Image(png));
    Serve(server, "/photo", Image(png));
    Start();
    const std::string query = server.Url("/pics/face.png?size=50&user=7");
    // The address itself contains a"b\c. Written to the index as JSON, the quote and the backslash
    // each gain a backslash.
    const std::string quoted = server.Url("/pics/face.png?name=a\"b\\c");
    // The .png here belongs to the query, and the file type is taken from the path alone.
    const std::string bare = server.Url("/photo?id=3.png");
    EXPECT_EQ(Get(query), FileOf(query));
    EXPECT_EQ(Get(quoted), FileOf(quoted));
    EXPECT_EQ(Get(bare), FileOf(bare, ".img")) << "no extension in the path: the fixed file type";
    const std::vector<SRecordedRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].query, "size=50&user=7");
    EXPECT_NE(Index().find("a\\\"b\\\\c"), std::string::npos) << "the quote and backslash are escaped";
    // The next start reads all three back and serves them without asking again.
    Restart();
    ASSERT_EQ(downloader->GetCache().size(), 3u);
    // Entries come back in the order they were added, so index 1 is the quoted address, with its
    // escapes resolved again.
    EXPECT_STREQ(downloader->GetCache()[1].url.GetText(), quoted.c_str());
    for (const std::string& url : {query, quoted, bare})
    {
        EXPECT_EQ(Get(url), FileOf(url, url == bare ? ".img" : ".png"));
    }
    // Still the three requests from before the restart, so the second round came from the cache.
    EXPECT_EQ(server.Requests().size(), 3u);
    EXPECT_EQ(ReadFile(FileOf(bare, ".img")), png);
}

TEST_F(ImageDownloaderTest, ARequesterGoneOrAFileThatCannotBeWrittenLosesNothingElse)
{
    CLoopbackHttpServer server;
    Serve(server, "/a.png", Image(png));
    Serve(server, "/b.png", Image(png));
    Start();
    const std::string a = server.Url("/a.png");
    downloader->GetURLAsTexture(Engine_::SetURLTexture(StringId("a"), Engine::Common::String(a.c_str()), false), requester);
    // The requester disappears before Wait first polls the client, so the download completes with
    // nobody left to answer. The recorder has to go before the entity it listens on.
    answers.reset();
    requester.Destroy();
    Wait();
    ASSERT_EQ(downloader->GetCache().size(), 1u) << "the image is cached for the next asker";
    EXPECT_EQ(ReadFile(FileOf(a)), png);

    // The old requester is gone, and a recorder is tied to one entity's message manager, so both
    // are set up anew for Get.
    requester = IEntity::Create(0, IEntity());
    answers = std::make_unique<TestSupport::MessageRecorder>(requester.GetMessageManager());
    answers->Watch<Engine_::URLTextureDownloaded>("downloaded");
    Settle();
    // A folder where the cached file would go: the file cannot be written.
    const std::string b = server.Url("/b.png");
    std::filesystem::create_directories(FileOf(b));
    EXPECT_EQ(Get(b), "");
    EXPECT_EQ(downloader->GetCache().size(), 1u) << "no entry for a file that is not there";
    // The failed write for b must not disturb the entry for a.
    EXPECT_EQ(Get(a), FileOf(a));
}

TEST_F(ImageDownloaderTest, ADamagedOrHostileIndexIsSetAsideAndLosesNothingOutsideTheCache)
{
    // This file lies one level above the cache. Appended to the cache folder, an id and a dot, the
    // type "/../../keep.png" would lead here: the first step up leaves the id's part, the second
    // leaves cache/.
    const std::string outside = folder.Write("keep.png", std::string("not the cache's"));
    // None of the indexes in the table names this file, so it has to survive even when the index
    // itself is removed.
    const std::string kept = cache + "123..png";
    struct SCase
    {
        const char* name;
        std::string index;
        size_t entries;
        bool indexKept;
        bool cachedFileKept;
    };
    // An index that cannot be used as a whole is removed and leaves no entries. One with the right
    // format but bad elements stays, and only what is usable in it counts: one entry of two, then
    // one of three.
    const SCase cases[] = {
        {"not JSON", "{\"file_format\":1\n,\"cache_data\": [\n{\"filename\":", 0, false, true},
        {"empty", "", 0, false, true},
        {"no cache_data", "{\"file_format\":1}", 0, false, true},
        {"another format: the files it names go", "{\"file_format\":2,\"cache_data\":[{\"filename\":\"x\",\"file_type\":\".png\"}]}",
         0, false, true},
        {"a hostile file type is ignored", "{\"file_format\":1,\"cache_data\":[{\"filename\":\"http://h/a.png\",\"file_type\":\"/../../keep.png\"},"
         "{\"filename\":\"http://h/b.png\",\"file_type\":\".png\"}]}", 1, true, true},
        {"members missing or not texts", "{\"file_format\":1,\"cache_data\":[{\"filename\":7},{\"file_type\":\".jpg\"}, 3]}",
         1, true, true},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        // Index and cached file are both written again for each case, since the case before may
        // have removed them. Start is not called in this test: Init gets a null client, which is
        // enough as no image is requested.
        folder.Write("cache/image_cache.json", test.index);
        folder.Write("cache/123..png", png);
        Restart();
        EXPECT_EQ(downloader->GetCache().size(), test.entries);
        EXPECT_EQ(std::filesystem::exists(cache + "image_cache.json"), test.indexKept);
        EXPECT_EQ(std::filesystem::exists(kept), test.cachedFileKept);
        EXPECT_EQ(ReadFile(outside), "not the cache's");
    }
    // The files an index of another format names are deleted with it.
    const std::string named = "http://h/x.png";
    folder.Write("cache/image_cache.json", "{\"file_format\":0,\"cache_data\":[{\"filename\":\"" + named +
                                               "\",\"file_type\":\".png\"}]}");
    // Worked out by the downloader from address and type, the same two values the index holds, so
    // this is the file the index refers to.
    const std::string namedFile = downloader->CachedFilePath(CStringId(named.c_str()), ".png");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Restart reads the index.
    std::ofstream(namedFile) << png;
    Restart();
    EXPECT_FALSE(std::filesystem::exists(namedFile));
    EXPECT_TRUE(downloader->GetCache().empty());
}

TEST_F(ImageDownloaderTest, HttpsIsFetchedWithTheCertificateChecked)
{
    // Two unrelated authorities: the server's certificate is signed by the first, so a client that
    // knows only the second must refuse it. The certificate names the loopback address because the
    // profile also checks the host.
    const TestSupport::SKeyAndCertificate ca = TestSupport::MakeTestCertificateAuthority("image test CA");
    const TestSupport::SKeyAndCertificate other = TestSupport::MakeTestCertificateAuthority("another CA");
    const TestSupport::SKeyAndCertificate server = TestSupport::MakeTestServerCertificate(ca, {"IP:127.0.0.1"});
    ASSERT_TRUE(ca.IsValid() && server.IsValid());
    CLoopbackHttpServer secure(CLoopbackHttpServer::STls{server.certificatePem, server.keyPem});
    ASSERT_TRUE(secure.IsRunning());
    Serve(secure, "/avatar.png", Image(png));
    const std::string url = secure.Url("/avatar.png");
    ASSERT_EQ(url.rfind("https://", 0), 0u);
    {
        // A client that does not know the CA gets nothing.
        CProfile wrong(folder.Write("other.pem", other.certificatePem));
        Start(&wrong);
        EXPECT_EQ(Get(url), "");
        EXPECT_TRUE(downloader->GetCache().empty());
        // The client was created with the wrong profile, so it has to be destroyed before Start
        // can make one with the right profile. Doing it inside the block keeps that profile alive
        // until then.
        downloader.reset();
        Http::CHttpCurlAsyncSender::Destroy();
    }
    CProfile right(folder.Write("ca.pem", ca.certificatePem));
    Start(&right);
    // The same address now succeeds, so the refused attempt left nothing behind that blocks a
    // later one.
    EXPECT_EQ(Get(url), FileOf(url));
    EXPECT_EQ(ReadFile(FileOf(url)), png);
    ASSERT_FALSE(secure.Requests().empty());
    EXPECT_EQ(secure.Requests().back().path, "/avatar.png");
}

TEST_F(ImageDownloaderTest, TheFileTypeAndTheFetchedAddress)
{
    struct SCase
    {
        const char* url;
        const char* type;
        const char* fetched;
    };
    const SCase cases[] = {
        {"http://h/a/b.png", ".png", "http://h/a/b.png"},
        {"https://h:8443/b.JPG?x=1#top", ".JPG", "https://h:8443/b.JPG?x=1#top"},
        {"h/pics/c.jpeg", ".jpeg", "http://h/pics/c.jpeg"},
        {"h:8080/c.png", ".png", "http://h:8080/c.png"},
        {"http://h", ".img", "http://h"},
        {"http://h/dir.v2/file", ".img", "http://h/dir.v2/file"},
        {"http://h/a.toolongext", ".img", "http://h/a.toolongext"},
        {"http://h/a.p%2Fg", ".img", "http://h/a.p%2Fg"},
        {"HTTP://h/a.gif", ".gif", "HTTP://h/a.gif"},
        {"file:///etc/passwd", ".img", ""},
        {"mailto:x@y", ".img", ""},
        {"h:x/a.png", ".png", ""},
    };
    // Both functions are static and work on the text alone, so no server, client or downloader is
    // started. They are independent: h:x/a.png still has the type .png although it is not fetched.
    for (const SCase& test : cases)
    {
        EXPECT_STREQ(URLImageDownloader::FileTypeOf(test.url).GetText(), test.type) << test.url;
        EXPECT_EQ(URLImageDownloader::RequestUrl(test.url), test.fetched) << test.url;
    }
}
