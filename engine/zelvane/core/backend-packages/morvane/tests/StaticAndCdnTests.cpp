#include "BackendTestUtil.h"

#include "core/CLogCapture.h"
#include "core/CStringId.h"
#include "core/MD5.h"
#include "morvane/CCDNContentProvider.h"
#include "morvane/CSDPersistenceManager.h"
#include "morvane/CStaticFileManager.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

using BackendTest::CBackendTest;
using Morvane::CCDNContentProvider;
using Morvane::CStaticFileManager;
using Morvane::CStaticResourceProvider;
using Morvane::IStaticFileManager;
using TestSupport::CTempFolder;
using TestSupport::SMethodScript;
using TestSupport::SRecordedRequest;
using TestSupport::SReply;

namespace
{
// The getFiles result: a JSON string whose text is the list.
SMethodScript ListScript(const std::string& listJson)
{
    std::string quoted = "\"";
    for (char c : listJson)
    {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return SMethodScript{quoted + "\"", "", false, false};
}

std::string Md5(const std::string& bytes)
{
    unsigned char digest[MD5::DIGEST_SIZE];
    MD5::GenerateMD5MessageDigest(reinterpret_cast<const unsigned char*>(bytes.data()),
                                  static_cast<unsigned int>(bytes.size()), digest);
    char hex[2 * MD5::DIGEST_SIZE + 1];
    MD5::ToHex(digest, MD5::DIGEST_SIZE, hex);
    return hex;
}

size_t CountMethod(const std::vector<SRecordedRequest>& requests, const std::string& method)
{
    size_t n = 0;
    for (const SRecordedRequest& request : requests)
        for (const std::string& m : request.RpcMethods())
            n += m == method ? 1 : 0;
    return n;
}

class CRefreshListener : public IStaticFileManager::IRefreshListener
{
public:
    void OnRefreshCompleted(bool success, long long userData) override { mCalls.emplace_back(success, userData); }
    std::vector<std::pair<bool, long long>> mCalls;
};

using StaticFileManagerTest = CBackendTest;

TEST_F(StaticFileManagerTest, OneRequestServesEveryWaitingListenerAndTheListAnswersPerPath)
{
    mServer.Script("StaticFileManagerApi.getFiles", ListScript("{\"a.json\":\"x@abc\",\"b@c.zip\":\"r@1@def\","
                                                               "\"plain\":\"nochecksum\",\"num\":7}"));
    CStaticFileManager manager(mInit, mRpc, false);
    CRefreshListener first, second;
    manager.Refresh(&first, 1);
    manager.Refresh(&second, 1);
    manager.Refresh(&first, 1); // already waiting: answered false at once, not queued again
    manager.Refresh(nullptr, 1);
    ASSERT_EQ(first.mCalls.size(), 1u);
    EXPECT_EQ(first.mCalls[0], std::make_pair(false, 1LL));
    ASSERT_TRUE(PumpUntil([&] { return second.mCalls.size() == 1; }));
    EXPECT_EQ(first.mCalls.size(), 2u);
    EXPECT_EQ(first.mCalls[1], std::make_pair(true, 1LL));
    EXPECT_EQ(second.mCalls[0], std::make_pair(true, 1LL));
    ASSERT_EQ(CountMethod(mServer.Requests(), "StaticFileManagerApi.getFiles"), 1u);
    EXPECT_NE(mServer.Requests()[0].body.find("\"params\":[false]"), std::string::npos);

    const struct
    {
        const char* path;
        const char* local;
        int status;
        const char* checksum;
    } cases[] = {
        {"a.json", "abc", 1, "abc"}, {"a.json", "", 2, "abc"},   {"b@c.zip", "def", 1, "def"},
        {"plain", "", 0, ""},        {"num", "", 0, ""},         {"missing", "", 0, ""},
        {"A.json", "abc", 0, ""},
    };
    for (const auto& c : cases)
    {
        IStaticFileManager::SFileStatus status;
        manager.GetFileStatus(c.path, c.local, status);
        EXPECT_EQ(status.mStatus, c.status) << c.path;
        if (c.status != 0)
        {
            EXPECT_STREQ(status.mChecksum.mText, c.checksum) << c.path;
        }
    }

    // A failed request keeps the list; a text that does not parse leaves none.
    manager.Refresh(&first, 2);
    manager.onGetFilesFailed(0, Morvane::SRpcError{});
    EXPECT_EQ(first.mCalls.back(), std::make_pair(false, 2LL));
    EXPECT_TRUE(manager.IsRefreshed());
    for (const char* broken : {"{\"a.json\":", static_cast<const char*>(nullptr)})
    {
        manager.Refresh(&first, 3);
        manager.onGetFilesSuccess(0, broken);
        EXPECT_EQ(first.mCalls.back(), std::make_pair(false, 3LL));
        EXPECT_FALSE(manager.IsRefreshed());
        IStaticFileManager::SFileStatus status;
        manager.GetFileStatus("a.json", "abc", status);
        EXPECT_EQ(status.mStatus, 0);
    }
}

// Records the requests handed to it instead of sending them.
class CCapturingSender : public Http::IHttpAsyncSender
{
public:
    ~CCapturingSender() override
    {
        for (Http::CRequest* request : mRequests)
            delete request;
    }
    int AddRequest(Http::CRequest* request, Http::ERequestPriority priority, Http::IResponseListener*) override
    {
        mRequests.push_back(request);
        mPriorities.push_back(priority);
        return static_cast<int>(mRequests.size());
    }
    int AddDownloadFileRequest(Http::CRequest* request, const char*, Http::ERequestPriority priority,
                               Http::IResponseListener* listener) override
    {
        return AddRequest(request, priority, listener);
    }
    void UnregisterResponseListener(Http::IResponseListener*) override {}
    void UnregisterResponseListener(int) override {}
    bool SendAll() override { return true; }
    std::vector<Http::CRequest*> mRequests;
    std::vector<Http::ERequestPriority> mPriorities;
};

class StaticResourceTest : public CBackendTest
{
protected:
    StaticResourceTest()
    {
        EXPECT_TRUE(mPersistence.SaveText("fallback.json", "packed", 0, 0));
        mServer.Route("/levels.json", [this](const SRecordedRequest&) {
            std::lock_guard<std::mutex> lock(mReplyMutex);
            return mReply;
        });
    }
    std::string Content(CStaticResourceProvider& provider)
    {
        CString out;
        provider.GetContent("levels.json", "fallback.json", &out);
        return out.mText != nullptr ? out.mText : "<null>";
    }
    size_t Downloads() const
    {
        size_t n = 0;
        for (const SRecordedRequest& request : mServer.Requests())
            n += request.path == "/levels.json" ? 1 : 0;
        return n;
    }
    // Frames until the server has seen count downloads and their answers are in.
    void RunUntilDownloads(CStaticResourceProvider& provider, size_t count)
    {
        EXPECT_TRUE(PumpUntil([&] {
            provider.Update();
            return Downloads() >= count;
        }));
        for (int i = 0; i < 40; ++i)
        {
            provider.Update();
            Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
    }

    Morvane::CSDPersistenceManager mPersistence{mFolder.Path().c_str(), false};
    // The server's thread reads the reply while the test changes it, so both go through one mutex.
    void SetReply(int status, const std::string& body)
    {
        std::lock_guard<std::mutex> lock(mReplyMutex);
        mReply.status = status;
        mReply.body = body;
    }
    std::mutex mReplyMutex;
    SReply mReply = [] {
        SReply reply;
        reply.body = "level data";
        return reply;
    }();
};

TEST_F(StaticResourceTest, AResourceStartsFromTheFallbackIsFetchedWhenListedAndKeptWhenADownloadFails)
{
    CStaticResourceProvider provider(mPersistence, mRpc, mClient, mInit);
    EXPECT_EQ(Content(provider), "packed");
    mServer.Script("StaticFileManagerApi.getFiles", ListScript("{\"levels.json\":\"v1@abc\"}"));
    RunUntilDownloads(provider, 1);
    EXPECT_EQ(Content(provider), "level data");
    EXPECT_EQ(CountMethod(mServer.Requests(), "StaticFileManagerApi.getFiles"), 1u) << "asked once by itself";
    const SRecordedRequest download = mServer.Requests().back();
    EXPECT_EQ(download.target, "/levels.json?abc");
    EXPECT_EQ(download.method, "GET");
    const Morvane::CStaticResource* resource = provider.Find("levels.json");
    ASSERT_NE(resource, nullptr);
    EXPECT_STREQ(resource->mLocalChecksum.mText, "abc");
    char expectedName[64];
    snprintf(expectedName, sizeof(expectedName), "static_resource_%u.dat", CStringId("levels.json").GetId());
    EXPECT_STREQ(resource->mLocalFilename.mText, expectedName);

    // A new version that answers 404: the stored copy and its checksum stay.
    mServer.Script("StaticFileManagerApi.getFiles", ListScript("{\"levels.json\":\"v2@def\"}"));
    SetReply(404, "missing");
    provider.Refresh();
    RunUntilDownloads(provider, 2);
    EXPECT_EQ(Content(provider), "level data");
    EXPECT_STREQ(provider.Find("levels.json")->mLocalChecksum.mText, "abc");
    EXPECT_STREQ(provider.Find("levels.json")->mRemoteChecksum.mText, "def");

    // Restarted from its index: the copy is there at once; a value without "@" is its own checksum.
    CStaticResourceProvider restarted(mPersistence, mRpc, mClient, mInit);
    EXPECT_EQ(Content(restarted), "level data");
    mServer.Script("StaticFileManagerApi.getFiles", ListScript("{\"levels.json\":\"plain\"}"));
    SetReply(200, "plain data");
    RunUntilDownloads(restarted, 3);
    EXPECT_EQ(Content(restarted), "plain data");
    EXPECT_EQ(mServer.Requests().back().target, "/levels.json?plain");

    // A vanished file answers the fallback; invalidating forgets the resource and its file.
    ASSERT_TRUE(mPersistence.Remove(expectedName, 0));
    EXPECT_EQ(Content(restarted), "packed");
    ASSERT_TRUE(mPersistence.SaveText(expectedName, "again", 0, 0));
    restarted.InvalidateResource("levels.json");
    EXPECT_EQ(restarted.Find("levels.json"), nullptr);
    EXPECT_FALSE(mPersistence.Exists(expectedName, 0));
}

TEST_F(StaticResourceTest, DownloadsUseTheEndpointsSchemeAndNamesStayApartAndInside)
{
    CCapturingSender sender;
    Morvane::SRpcData secure = mRpc;
    secure.mSecure = true;
    secure.mPort = 443;
    secure.mHost = "backend.example";
    const std::string first = "res/823738.json", second = "res/1182382.json";
    ASSERT_EQ(CStringId(first.c_str()), CStringId(second.c_str()));
    CStaticResourceProvider provider(mPersistence, secure, &sender, mInit);
    CString out;
    provider.GetContent(first.c_str(), nullptr, &out);
    provider.GetContent(second.c_str(), nullptr, &out);
    EXPECT_EQ(out.mText, nullptr);
    ASSERT_NE(provider.Find(first.c_str()), nullptr);
    ASSERT_NE(provider.Find(second.c_str()), nullptr);
    EXPECT_STRNE(provider.Find(first.c_str())->mLocalFilename.mText, provider.Find(second.c_str())->mLocalFilename.mText);

    provider.onGetFilesSuccess(0, ("{\"" + first + "\":\"a@1\",\"" + second + "\":\"b@2\"}").c_str());
    provider.Update();
    ASSERT_EQ(sender.mRequests.size(), 2u);
    EXPECT_STREQ(sender.mRequests[0]->GetHeader().GetUrl(), ("https://backend.example/" + first + "?1").c_str());
    EXPECT_TRUE(sender.mRequests[0]->GetHeader().IsSecure());
    EXPECT_EQ(sender.mPriorities[0], Http::ERequestPriority_Normal);

    Http::CResponse answer;
    answer.SetStatus(Http::CResponse::EStatus_Success);
    answer.GetHeader().SetResponseCode(200);
    ASSERT_TRUE(answer.AppendContent("second body", 11));
    provider.OnResponse(*sender.mRequests[1], answer, 2);
    CString content;
    provider.GetContent(second.c_str(), nullptr, &content);
    EXPECT_STREQ(content.mText, "second body");
    provider.GetContent(first.c_str(), nullptr, &content);
    EXPECT_EQ(content.mText, nullptr);

    // An index whose file names point elsewhere gets names made from the urls again.
    const std::string tampered = "[{\"url\":\"levels.json\",\"localFilename\":\"../../outside\",\"localChecksum\":\"abc\","
                                 "\"remoteChecksum\":\"abc\"},{\"url\":\"b.json\",\"localFilename\":\"static_resource_1.dat\"}]";
    ASSERT_TRUE(mPersistence.SaveText(CStaticResourceProvider::mSaveFilename, tampered.c_str(), 0, 0));
    CStaticResourceProvider reloaded(mPersistence, secure, &sender, mInit);
    ASSERT_NE(reloaded.Find("levels.json"), nullptr);
    char expectedName[64];
    snprintf(expectedName, sizeof(expectedName), "static_resource_%u.dat", CStringId("levels.json").GetId());
    EXPECT_STREQ(reloaded.Find("levels.json")->mLocalFilename.mText, expectedName);
    EXPECT_STREQ(reloaded.Find("levels.json")->mLocalChecksum.mText, "") << "its copy is fetched again";
    snprintf(expectedName, sizeof(expectedName), "static_resource_%u.dat", CStringId("b.json").GetId());
    EXPECT_STREQ(reloaded.Find("b.json")->mLocalFilename.mText, expectedName);

    // An index that is no list is kept beside itself, and the resources start afresh.
    ASSERT_TRUE(mPersistence.SaveText(CStaticResourceProvider::mSaveFilename, "[{\"url\":\"lev", 0, 0));
    CStaticResourceProvider damaged(mPersistence, secure, &sender, mInit);
    EXPECT_EQ(damaged.Find("levels.json"), nullptr);
    CString aside;
    ASSERT_TRUE(mPersistence.LoadText("static-resources.dat.damaged", aside, 0));
    EXPECT_STREQ(aside.mText, "[{\"url\":\"lev");
}

class CdnTest : public CBackendTest
{
protected:
    CdnTest()
    {
        mServer.Route("/cdn/level.zip", [this](const SRecordedRequest&) {
            SReply reply;
            reply.contentType = "application/zip";
            std::lock_guard<std::mutex> lock(mBodyMutex);
            reply.body = mBody;
            return reply;
        });
        mEndpoint.mHost = "127.0.0.1";
        mEndpoint.mPath = "/cdn/";
        mEndpoint.mPort = mServer.Port();
    }
    std::unique_ptr<CCDNContentProvider> MakeProvider()
    {
        return std::make_unique<CCDNContentProvider>(mFiles, mDownloader, mIds, mEndpoint, mFolder.Path().c_str(),
                                                     nullptr, false, mCache.c_str());
    }
    Morvane::ICDNContentProvider::SContent Content(CCDNContentProvider& provider)
    {
        Morvane::ICDNContentProvider::SContent content;
        provider.GetContent("level.zip", "fallback.zip", content);
        return content;
    }
    // Announces body under checksum and refreshes until the provider is done with it.
    void Publish(CCDNContentProvider& provider, const std::string& body, const std::string& checksum)
    {
        {
            std::lock_guard<std::mutex> lock(mBodyMutex);
            mBody = body;
        }
        mServer.Script("StaticFileManagerApi.getFiles", ListScript("{\"level.zip\":\"v@" + checksum + "\"}"));
        const size_t before = mServer.Requests().size();
        provider.Refresh();
        PumpRequests(before + 2); // the list and the download
    }

    std::string mCache = mFolder.Path() + "cache";
    std::mutex mBodyMutex; // the server's thread reads the body while the test changes it
    std::string mBody;
    Morvane::SRpcEndpoint mEndpoint;
    Morvane::CSDPersistenceManager mPersistence{mFolder.Path().c_str(), false};
    Morvane::CFileDownloader mDownloader{mCache.c_str(), *mClient, mPersistence, nullptr, &mClock};
    CStaticFileManager mFiles{mInit, mRpc, false};
};

TEST_F(CdnTest, ContentGoesFromFallbackToCountedVersionsAndEveryDownloadCounts)
{
    mServer.Script("StaticFileManagerApi.getFiles", ListScript("{}"));
    auto provider = MakeProvider();
    EXPECT_EQ(provider->GetBaseUrl(), "http://127.0.0.1:" + std::to_string(mServer.Port()) + "/cdn/");
    auto content = Content(*provider);
    EXPECT_STREQ(content.mPath.mText, "fallback.zip");
    EXPECT_EQ(content.mVersion, 0);
    EXPECT_EQ(CTempFolder::Read(mFolder.Path() + CCDNContentProvider::kDefaultStateFilename),
              "{\"version\":1,\"contents\":[{\"remotePath\":\"level.zip\",\"remoteChecksum\":\"\","
              "\"localFilename\":\"\",\"localChecksum\":\"\",\"localVersion\":0}]}");
    PumpRequests(1); // the first refresh, started at construction, lists nothing: the content is dropped
    EXPECT_EQ(provider->Find("level.zip"), nullptr);

    Content(*provider);
    Publish(*provider, "zip one", Md5("zip one"));
    content = Content(*provider);
    EXPECT_EQ(content.mVersion, 1);
    EXPECT_EQ(CTempFolder::Read(content.mPath.mText), "zip one");
    EXPECT_EQ(std::string(content.mPath.mText).rfind(mCache + "/", 0), 0u);
    EXPECT_EQ(mServer.Requests().back().target, "/cdn/level.zip?" + Md5("zip one"));

    Publish(*provider, "zip two", Md5("zip two"));
    content = Content(*provider);
    EXPECT_EQ(content.mVersion, 2);
    EXPECT_EQ(CTempFolder::Read(content.mPath.mText), "zip two");

    // The same checksum again: no download.
    const size_t before = mServer.Requests().size();
    provider->Refresh();
    PumpRequests(before + 1);
    EXPECT_EQ(mServer.Requests().size(), before + 1);

    // The checksum names a version and is no digest of the body: a body that is not the MD5 of its
    // checksum counts as well, and so does one under a checksum that is no digest at all.
    Publish(*provider, "zip three", Md5("another body"));
    content = Content(*provider);
    EXPECT_EQ(content.mVersion, 3);
    EXPECT_EQ(CTempFolder::Read(content.mPath.mText), "zip three");
    Publish(*provider, "zip four", "rev-4");
    content = Content(*provider);
    EXPECT_EQ(content.mVersion, 4);
    EXPECT_EQ(CTempFolder::Read(content.mPath.mText), "zip four");

    // Restarted: the state file brings the copy back; a vanished copy answers the fallback and is
    // fetched again.
    provider.reset();
    auto restarted = MakeProvider();
    content = Content(*restarted);
    EXPECT_EQ(content.mVersion, 4);
    ASSERT_EQ(std::remove(content.mPath.mText), 0);
    content = Content(*restarted);
    EXPECT_STREQ(content.mPath.mText, "fallback.zip");
    EXPECT_EQ(content.mVersion, 0);
    EXPECT_STREQ(restarted->Find("level.zip")->mLocalChecksum.mText, "");
}

TEST_F(CdnTest, AFailingListIsAskedThreeTimesPerRefreshAndStateFilePathsOutsideTheCacheAreDropped)
{
    mServer.Script("StaticFileManagerApi.getFiles", SMethodScript{"", "{\"code\":5}", false, false});
    auto provider = MakeProvider();
    PumpRequests(3);
    EXPECT_EQ(CountMethod(mServer.Requests(), "StaticFileManagerApi.getFiles"), 3u);
    provider->Refresh();
    PumpRequests(6);
    EXPECT_EQ(CountMethod(mServer.Requests(), "StaticFileManagerApi.getFiles"), 6u);
    provider->Refresh(); // a refresh while one runs does nothing
    provider->Refresh();
    PumpRequests(9);
    EXPECT_EQ(CountMethod(mServer.Requests(), "StaticFileManagerApi.getFiles"), 9u);
    provider.reset();

    const std::string outside = mFolder.Write("outside.zip", "not from the cache");
    mFolder.Write(CCDNContentProvider::kDefaultStateFilename,
                  "{\"version\":1,\"contents\":[{\"remotePath\":\"level.zip\",\"remoteChecksum\":\"a\",\"localFilename\":\"" +
                      outside + "\",\"localChecksum\":\"a\",\"localVersion\":4},{\"remotePath\":\"x\",\"localFilename\":\"" +
                      mCache + "/../outside.zip\",\"localVersion\":\"many\"}]}");
    auto restarted = MakeProvider();
    const auto content = Content(*restarted);
    EXPECT_STREQ(content.mPath.mText, "fallback.zip");
    EXPECT_EQ(content.mVersion, 0);
    ASSERT_NE(restarted->Find("x"), nullptr);
    EXPECT_STREQ(restarted->Find("x")->mLocalFilename.mText, "");
    EXPECT_EQ(restarted->Find("x")->mLocalVersion, 0);

    // A content whose URL does not fit in 255 characters is refused, not cut.
    CLogCapture log;
    const std::string longName(300, 'n');
    Morvane::ICDNContentProvider::SContent ignored;
    restarted->GetContent(longName.c_str(), "fb", ignored);
    mServer.Script("StaticFileManagerApi.getFiles", ListScript("{\"" + longName + "\":\"v@1\"}"));
    const size_t before = mServer.Requests().size();
    restarted->Refresh();
    PumpRequests(before + 1);
    EXPECT_EQ(mServer.Requests().size(), before + 1) << "no download";
    EXPECT_FALSE(log.Lines().empty());
}
} // namespace

namespace
{
class CHostsListener : public Morvane::IAppCDNResourceApiGetCdnHostnamesResponseListener
{
public:
    void onGetCdnHostnamesSuccess(int, const CVector<CString>& hostnames) override
    {
        std::vector<std::string> names;
        for (const CString& name : hostnames)
            names.push_back(name.mText != nullptr ? name.mText : "<null>");
        mAnswers.push_back(names);
    }
    void onGetCdnHostnamesFailed(int, const Morvane::SRpcError&) override { ++mFailed; }
    std::vector<std::vector<std::string>> mAnswers;
    int mFailed = 0;
};

using CdnHostsTest = CBackendTest;

TEST_F(CdnHostsTest, HostNamesAreReadElementByElement)
{
    Morvane::AppCDNResourceApi api(mInit);
    CHostsListener listener;
    mServer.Script("AppCDNResourceApi.getCdnHostnames", SMethodScript{"[\"a.cdn\",7,\"b.cdn\"]", "", false, false});
    api.getCdnHostnames(mRpc, true, listener);
    ASSERT_TRUE(PumpUntil([&] { return listener.mAnswers.size() == 1; }));
    EXPECT_EQ(listener.mAnswers[0], (std::vector<std::string>{"a.cdn", "", "b.cdn"}));
    EXPECT_NE(mServer.Requests()[0].body.find("\"params\":[true]"), std::string::npos);

    mServer.Script("AppCDNResourceApi.getCdnHostnames", SMethodScript{"{\"a\":1}", "", false, false});
    api.getCdnHostnames(mRpc, false, listener);
    ASSERT_TRUE(PumpUntil([&] { return listener.mAnswers.size() == 2; }));
    EXPECT_TRUE(listener.mAnswers[1].empty());
}
} // namespace

namespace
{
// A cached copy named by its ten-digit id alone (a URL without an extension) is a file of the
// cache like any other: a restart keeps it.
TEST_F(CdnTest, ACopyWithoutAnExtensionIsKeptAcrossARestart)
{
    mServer.Script("StaticFileManagerApi.getFiles", ListScript("{}"));
    const std::string copy = mFolder.Write("cache/0123456789", "zip without extension");
    mFolder.Write(CCDNContentProvider::kDefaultStateFilename,
                  "{\"version\":1,\"contents\":[{\"remotePath\":\"level.zip\",\"remoteChecksum\":\"a\",\"localFilename\":\"" +
                      copy + "\",\"localChecksum\":\"a\",\"localVersion\":2}]}");
    auto restarted = MakeProvider();
    const auto content = Content(*restarted);
    EXPECT_EQ(std::string(content.mPath.mText), copy);
    EXPECT_EQ(content.mVersion, 2);
}
} // namespace

namespace
{
// A state file that does not read is kept beside as "<name>.damaged"; the contents start afresh.
TEST_F(CdnTest, ADamagedStateFileIsSetAside)
{
    mServer.Script("StaticFileManagerApi.getFiles", ListScript("{}"));
    const std::string damaged = "{\"version\":1,\"contents\":[{\"remotePath\":\"level.zip\",";
    const std::string path = mFolder.Write(CCDNContentProvider::kDefaultStateFilename, damaged);
    auto restarted = MakeProvider();
    EXPECT_EQ(CTempFolder::Read(path + ".damaged"), damaged);
    EXPECT_EQ(restarted->Find("level.zip"), nullptr);
    EXPECT_STREQ(Content(*restarted).mPath.mText, "fallback.zip");
}
} // namespace
