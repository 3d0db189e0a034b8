/*
 * Runs CFileDownloader against a test server, with a cache in a temporary folder and a clock moved
 * by hand. A request is either answered from the cache before the call returns or becomes a
 * transfer, which the test waits for through PumpUntil. The outcomes recorded by the listener are
 * then compared with the file on disk and the requests the server saw. Freshness and the saving of
 * the index both follow the clock. Building a second downloader over the same folder plays a
 * restart.
 */
#include "BackendTestUtil.h"

#include "core/CLogCapture.h"
#include "core/CStringId.h"
#include "morvane/CFileDownloader.h"
#include "morvane/CSDPersistenceManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

using BackendTest::CBackendTest;
using Morvane::CFileDownloader;
using Morvane::IFileDownloadListener;
using TestSupport::CTempFolder;
using TestSupport::SRecordedRequest;
using TestSupport::SReply;

namespace
{
// One callback as it arrived. The path stays empty for a failure, whose callback brings none.
struct SOutcome
{
    bool success;
    int requestId;
    std::string url;
    std::string path;
    long long userData;
};

// Successes and failures go into one list, so the index is the order of arrival. A failure with
// any error other than EDownloadError_Failed fails the running test from inside the callback.
class CListener : public IFileDownloadListener
{
public:
    void OnFileDownloadSuccess(int requestId, const char* url, const char* path, long long userData) override
    {
        mOutcomes.push_back({true, requestId, url, path, userData});
    }
    void OnFileDownloadFailure(int requestId, const char* url, EDownloadError error, long long userData) override
    {
        EXPECT_EQ(error, EDownloadError_Failed);
        mOutcomes.push_back({false, requestId, url, "", userData});
    }
    std::vector<SOutcome> mOutcomes;
};

class FileDownloaderTest : public CBackendTest
{
protected:
    FileDownloaderTest()
    {
        // The reply function is copied under the lock and called after it is released, so working
        // out an answer never blocks SetReply. Looking it up for each request lets a test change
        // the answer without adding the route again.
        mServer.Route("/f/a.png", [this](const SRecordedRequest& request) {
            std::function<SReply(const SRecordedRequest&)> reply;
            {
                std::lock_guard<std::mutex> lock(mReplyMutex);
                reply = mReply;
            }
            return reply(request);
        });
    }
    // The server's thread reads the reply while the test changes it, so both go through one mutex.
    void SetReply(std::function<SReply(const SRecordedRequest&)> reply)
    {
        std::lock_guard<std::mutex> lock(mReplyMutex);
        mReply = std::move(reply);
    }
    // Every downloader shares the cache folder, client, persistence and clock, so a new one finds
    // what an earlier one left behind.
    std::unique_ptr<CFileDownloader> MakeDownloader()
    {
        return std::make_unique<CFileDownloader>(mCache.c_str(), *mClient, mPersistence, nullptr, &mClock);
    }
    // The count is the total the listener has ever received, not the number of new outcomes. A
    // listener that is used again therefore needs its earlier ones added in, as with before + 1.
    bool Wait(const CListener& listener, size_t count)
    {
        return PumpUntil([&] { return listener.mOutcomes.size() >= count; });
    }

    std::string mCache = mFolder.Path() + "cache";
    Morvane::CSDPersistenceManager mPersistence{mFolder.Path().c_str(), false};
    std::mutex mReplyMutex;
    // The default answer stays fresh for 60 seconds, and the clock steps in the tests are chosen
    // around that limit.
    std::function<SReply(const SRecordedRequest&)> mReply = [](const SRecordedRequest&) {
        SReply reply;
        reply.body = "good";
        reply.headers = {{"Cache-Control", "public, max-age=60"}};
        return reply;
    };
    std::string mUrl = mServer.Url("/f/a.png");
};

TEST_F(FileDownloaderTest, OneTransferServesEveryRequestThenTheCacheUntilMaxAgeThenItRevalidates)
{
    auto downloader = MakeDownloader();
    CListener first, second;
    const int id = downloader->RequestDownload(mUrl.c_str(), &first, 11);
    EXPECT_GE(id, 0);
    // The same URL is requested while its transfer is running: it joins that transfer and gets the
    // same id, but keeps its own listener and user data.
    EXPECT_EQ(downloader->RequestDownload(mUrl.c_str(), &second, 22), id);
    ASSERT_TRUE(Wait(second, 1));
    // Only the second listener was waited for, so this also checks that the first has been told by
    // then.
    ASSERT_EQ(first.mOutcomes.size(), 1u);
    EXPECT_EQ(mServer.Requests().size(), 1u);
    const std::string expected = mCache + "/" + std::to_string(CStringId(mUrl.c_str()).GetId()) + ".png";
    char padded[64];
    // The file name is the URL's id padded to ten digits, enough for the largest 32-bit value,
    // plus the extension. An id of 42 would give 0000000042.png.
    snprintf(padded, sizeof(padded), "%s/%010u.png", mCache.c_str(), CStringId(mUrl.c_str()).GetId());
    for (const auto* listener : {&first, &second})
    {
        EXPECT_TRUE(listener->mOutcomes[0].success);
        EXPECT_EQ(listener->mOutcomes[0].requestId, id);
        EXPECT_EQ(listener->mOutcomes[0].path, padded);
    }
    EXPECT_EQ(first.mOutcomes[0].userData, 11);
    EXPECT_EQ(second.mOutcomes[0].userData, 22);
    EXPECT_EQ(CTempFolder::Read(padded), "good");
    EXPECT_EQ(mServer.Requests()[0].Header("Content-Type"), "image/png");
    // There was no copy yet, so the first request must not ask for changes since a date.
    EXPECT_FALSE(mServer.Requests()[0].HasHeader("If-Modified-Since"));

    // Fresh: answered at once, before the call returns, with id 0.
    mClock.mSecs += 59;
    CListener cached;
    EXPECT_EQ(downloader->RequestDownload(mUrl.c_str(), &cached, 3), 0);
    ASSERT_EQ(cached.mOutcomes.size(), 1u);
    EXPECT_EQ(cached.mOutcomes[0].path, padded);

    // Stale: asked again with the file's date; a 304 keeps the copy and counts as success.
    mClock.mSecs += 2;
    // A 304 carries no body, so the file must stay as it is and not be replaced by an empty one.
    SetReply([](const SRecordedRequest&) {
        SReply reply;
        reply.status = 304;
        return reply;
    });
    CListener revalidated;
    EXPECT_GT(downloader->RequestDownload(mUrl.c_str(), &revalidated, 4), 0);
    ASSERT_TRUE(Wait(revalidated, 1));
    EXPECT_TRUE(revalidated.mOutcomes[0].success);
    EXPECT_EQ(CTempFolder::Read(padded), "good");
    ASSERT_EQ(mServer.Requests().size(), 2u);
    const std::string since = mServer.Requests()[1].Header("If-Modified-Since");
    // An HTTP date has a fixed length: weekday, day, month, year, time and GMT add up to 29
    // characters.
    EXPECT_EQ(since.size(), 29u) << since;
    EXPECT_EQ(since.substr(since.size() - 4), " GMT");
    EXPECT_STREQ(downloader->RequestFromCache(mUrl.c_str()), padded);
}

TEST_F(FileDownloaderTest, FailedAnswersAndBrokenTransfersKeepTheGoodCopy)
{
    auto downloader = MakeDownloader();
    CListener listener;
    downloader->RequestDownload(mUrl.c_str(), &listener, 0);
    ASSERT_TRUE(Wait(listener, 1));
    ASSERT_TRUE(listener.mOutcomes[0].success);
    const std::string path = listener.mOutcomes[0].path;

    // Error answers arrive complete and with a body, which must not be stored as the file. The
    // last two break off during the transfer, one of them after 1000 of 4000 bytes.
    const std::vector<std::pair<const char*, SReply>> failures = {
        {"404 with a body", [] { SReply r; r.status = 404; r.body = "not found"; return r; }()},
        {"500", [] { SReply r; r.status = 500; r.body = "oops"; return r; }()},
        {"connection reset", [] { SReply r; r.reset = true; return r; }()},
        {"cut short", [] { SReply r; r.body = std::string(4000, 'x'); r.cutAfterBytes = 1000; return r; }()},
    };
    for (const auto& failure : failures)
    {
        const char* what = failure.first;
        const SReply reply = failure.second;
        // Without this step the copy would still be fresh, and the request would be answered from
        // the cache without reaching the server.
        mClock.mSecs += 120; // stale again
        // The reply is captured by value, since the server's thread calls the function later and
        // must not depend on a variable of this loop.
        SetReply([reply](const SRecordedRequest&) { return reply; });
        const size_t before = listener.mOutcomes.size();
        downloader->RequestDownload(mUrl.c_str(), &listener, 0);
        ASSERT_TRUE(Wait(listener, before + 1)) << what;
        EXPECT_FALSE(listener.mOutcomes.back().success) << what;
        EXPECT_EQ(CTempFolder::Read(path), "good") << what;
        // "<missing>" is what Read gives for a file that does not exist: a failed transfer must
        // leave no partial file beside the good one.
        EXPECT_EQ(CTempFolder::Read(path + ".part"), "<missing>") << what;
    }

    // A 200 replaces it.
    mClock.mSecs += 120;
    SetReply([](const SRecordedRequest&) { SReply r; r.body = "better"; return r; });
    downloader->RequestDownload(mUrl.c_str(), &listener, 0);
    // One outcome from the first download, one for each failure and one for this request: 1 + 4 +
    // 1 = 6.
    ASSERT_TRUE(Wait(listener, failures.size() + 2));
    EXPECT_TRUE(listener.mOutcomes.back().success);
    EXPECT_EQ(CTempFolder::Read(path), "better");
}

TEST_F(FileDownloaderTest, CacheControlDecidesWhetherAndHowLongAnAnswerIsCached)
{
    const struct
    {
        std::vector<std::pair<std::string, std::string>> headers;
        long long expiry; // seconds from now, -1 not cached
    } cases[] = {
        {{}, 604800},
        {{{"Cache-Control", "max-age=60"}}, 60},
        {{{"Cache-Control", "private, max-age=0"}}, -1},
        {{{"Cache-Control", "max-age=5,max-age=90"}}, 90},
        {{{"Cache-Control", "no-store"}}, -1},
        {{{"Cache-Control", "max-age=60, no-cache"}}, -1},
        {{{"Cache-Control", "max-age=abc"}}, -1},
        {{{"Pragma", "no-cache"}, {"Cache-Control", "max-age=60"}}, -1},
        {{{"Pragma", "other"}}, 604800},
    };
    for (const auto& c : cases)
    {
        Http::CResponseHeader header;
        for (const auto& [name, value] : c.headers)
            header.AddFieldValue(name.c_str(), value.c_str());
        // The second argument is the current time, so max-age=60 must give 1060. The -1 for an
        // answer that is not cached is returned as it is, without the time added.
        const long long expiry = CFileDownloader::GetExpiry(header, 1000);
        EXPECT_EQ(expiry, c.expiry < 0 ? -1 : 1000 + c.expiry) << (c.headers.empty() ? "" : c.headers[0].second);
    }

    // An answer that must not be cached still succeeds but leaves no index entry.
    SetReply([](const SRecordedRequest&) { SReply r; r.body = "x"; r.headers = {{"Cache-Control", "private, max-age=0"}}; return r; });
    auto downloader = MakeDownloader();
    CListener listener;
    downloader->RequestDownload(mUrl.c_str(), &listener, 0);
    ASSERT_TRUE(Wait(listener, 1));
    EXPECT_TRUE(listener.mOutcomes[0].success);
    EXPECT_EQ(downloader->RequestFromCache(mUrl.c_str()), nullptr);
}

TEST_F(FileDownloaderTest, NamesComeFromTheUrlAndCollidingUrlsGetTheirOwnFiles)
{
    // Only the last path segment counts, without its query, and in it the text after the last dot:
    // a.d/b has none and b.tar.gz gives gz. Characters other than letters and digits are dropped,
    // so j%2Fpg becomes j2Fpg, and the result is cut to eight characters.
    const struct
    {
        const char* url;
        const char* extension;
    } cases[] = {
        {"http://h/a/b.png?size=2", "png"},
        {"http://h/a/b", ""},
        {"http://h/a.d/b", ""},
        {"http://h/b.tar.gz", "gz"},
        {"http://h/b.p$n/g", ""},
        {"http://h/b.j%2Fpg", "j2Fpg"},
        {"http://h/b.abcdefghijkl", "abcdefgh"},
        {"http://h/b.", ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(CFileDownloader::GetExtension(c.url).mText, c.extension) << c.url;
    // The lookup is exact and case-sensitive, and an unknown key gives the general binary type. A
    // query must therefore be gone from the extension before the table is asked.
    EXPECT_STREQ(CFileDownloader::mMimeTypeTable.Get("jpeg"), "image/jpeg");
    EXPECT_STREQ(CFileDownloader::mMimeTypeTable.Get("PNG"), "application/octet-stream");
    EXPECT_STREQ(CFileDownloader::mMimeTypeTable.Get("png?size=2"), "application/octet-stream");

    // These two URLs are made to collide, so a file name built from the id alone could not keep
    // them apart. The routes take the path only, which is why the server's own part is cut off the
    // front.
    const auto [first, second] = BackendTest::CollidingNames(mServer.Url("/c/"), ".png");
    mServer.Route(first.substr(mServer.Url("").size()), [](const SRecordedRequest&) { SReply r; r.body = "first"; return r; });
    mServer.Route(second.substr(mServer.Url("").size()), [](const SRecordedRequest&) { SReply r; r.body = "second"; return r; });
    auto downloader = MakeDownloader();
    CListener listener;
    downloader->RequestDownload(first.c_str(), &listener, 1);
    downloader->RequestDownload(second.c_str(), &listener, 2);
    ASSERT_TRUE(Wait(listener, 2));
    ASSERT_TRUE(listener.mOutcomes[0].success && listener.mOutcomes[1].success);
    // The transfers may finish in either order, so the outcomes are only checked to differ, and
    // each content is looked up by its URL.
    EXPECT_NE(listener.mOutcomes[0].path, listener.mOutcomes[1].path);
    EXPECT_EQ(CTempFolder::Read(downloader->RequestFromCache(first.c_str())), "first");
    EXPECT_EQ(CTempFolder::Read(downloader->RequestFromCache(second.c_str())), "second");

    // A cache file name that does not fit is refused at once, with a log line, never cut.
    CLogCapture log;
    // The folder is padded to 250 characters; a slash, ten digits and ".png" would make 265. The
    // temporary path itself must be shorter than 250, or the unsigned subtraction would wrap
    // around.
    const std::string deep = mFolder.Path() + std::string(250 - mFolder.Path().size(), 'c');
    CFileDownloader deepDownloader(deep.c_str(), *mClient, mPersistence, nullptr, &mClock);
    CListener refused;
    // The refusal comes twice before the call returns, as id -1 and as a failure callback, so
    // nothing has to be waited for.
    EXPECT_EQ(deepDownloader.RequestDownload(mUrl.c_str(), &refused, 5), -1);
    ASSERT_EQ(refused.mOutcomes.size(), 1u);
    EXPECT_FALSE(refused.mOutcomes[0].success);
    EXPECT_FALSE(log.Lines().empty());
}

TEST_F(FileDownloaderTest, TheIndexIsSavedAtMostEveryTenSecondsAndRestoredWithoutTrustingItsPaths)
{
    const std::string other = mServer.Url("/f/b.gif");
    mServer.Route("/f/b.gif", [](const SRecordedRequest&) { SReply r; r.body = "gif"; return r; });
    {
        auto downloader = MakeDownloader();
        CListener listener;
        downloader->RequestDownload(mUrl.c_str(), &listener, 0);
        ASSERT_TRUE(Wait(listener, 1));
        downloader->Update(); // the first change is written at once
        EXPECT_TRUE(mPersistence.Exists(CFileDownloader::kIndexFileName, 0));
        downloader->RequestDownload(other.c_str(), &listener, 0);
        ASSERT_TRUE(Wait(listener, 2));
        // Nine seconds after the first save the new entry must still be unwritten, and one second
        // more reaches the limit of ten exactly. The text ".gif" serves as the sign that the
        // second entry is in the file.
        mClock.mSecs += 9;
        downloader->Update();
        CString text;
        ASSERT_TRUE(mPersistence.LoadText(CFileDownloader::kIndexFileName, text, 0));
        EXPECT_EQ(std::string(text.mText).find(".gif"), std::string::npos) << "not yet";
        mClock.mSecs += 1;
        downloader->Update();
        ASSERT_TRUE(mPersistence.LoadText(CFileDownloader::kIndexFileName, text, 0));
        EXPECT_NE(std::string(text.mText).find(".gif"), std::string::npos);
        // Three members per entry, as the index has always been written: no URL.
        EXPECT_EQ(std::string(text.mText).find("\"url\""), std::string::npos) << text.mText;
        EXPECT_EQ(std::string(text.mText).find("/f/"), std::string::npos) << text.mText;
    }
    {
        auto downloader = MakeDownloader();
        CListener listener;
        // Ten of the 60 seconds have passed for this file, and the other one came without a
        // Cache-Control header and so lasts for days. Both are answered from the restored index
        // with id 0.
        EXPECT_EQ(downloader->RequestDownload(mUrl.c_str(), &listener, 0), 0) << "restored and fresh";
        EXPECT_EQ(downloader->RequestDownload(other.c_str(), &listener, 0), 0);
    }

    // An index of entries without URLs: the good one is read, one naming a file elsewhere, one with
    // a slot out of range and one whose id is not its path's are not.
    const unsigned int id = CStringId(mUrl.c_str()).GetId();
    const char* goodPath = nullptr;
    {
        auto downloader = MakeDownloader();
        goodPath = downloader->RequestFromCache(mUrl.c_str());
        ASSERT_NE(goodPath, nullptr);
        const std::string good = goodPath;
        const std::string otherPath = downloader->RequestFromCache(other.c_str());
        const std::string expires = std::to_string(mClock.mSecs + 100);
        // Only the first entry may survive. The next two use the same id with paths outside the
        // cache folder, so accepting either could hide the good one. The fourth pairs a valid path
        // with id 1. The values 7 and null are not objects and must not stop the rest from being
        // read.
        const std::string index = "[{\"string_id\":" + std::to_string(id) + ",\"path\":\"" + good +
                                  "\",\"expires\":" + expires + "},{\"string_id\":" + std::to_string(id) +
                                  ",\"path\":\"/etc/passwd\",\"expires\":" + expires + "},{\"string_id\":" +
                                  std::to_string(id) + ",\"path\":\"" + good + "/../x\",\"expires\":" + expires +
                                  "},{\"string_id\":1,\"path\":\"" + otherPath + "\",\"expires\":" + expires +
                                  "}, 7, null]";
        ASSERT_TRUE(mPersistence.SaveText(CFileDownloader::kIndexFileName, index.c_str(),
                                          static_cast<unsigned int>(index.size()), 0));
    }
    auto downloader = MakeDownloader();
    CListener fromIndex;
    EXPECT_EQ(downloader->RequestDownload(mUrl.c_str(), &fromIndex, 3), 0) << "read without a URL, and fresh";
    const char* path = downloader->RequestFromCache(mUrl.c_str());
    ASSERT_NE(path, nullptr);
    // A match at position 0 means the path starts with the cache folder, so the entry that was
    // kept is the good one.
    EXPECT_EQ(std::string(path).rfind(mCache + "/", 0), 0u) << path;
    EXPECT_EQ(CTempFolder::Read(path), "good");
    EXPECT_EQ(downloader->RequestFromCache(other.c_str()), nullptr) << "its id does not match its path";

    // The unfinished texts and the control bytes are not valid JSON, while {} is valid but not a
    // list. In each case the downloader must start with an empty index, and the file still on disk
    // is not found without its entry. A new downloader is built each time, since the saved index
    // is taken up by a new one.
    for (const std::string broken : {"{", "{}", "[1,2", "\x01\x02"})
    {
        ASSERT_TRUE(mPersistence.SaveText(CFileDownloader::kIndexFileName, broken.c_str(),
                                          static_cast<unsigned int>(broken.size()), 0));
        auto reloaded = MakeDownloader();
        EXPECT_EQ(reloaded->RequestFromCache(mUrl.c_str()), nullptr) << broken;
    }
}
} // namespace
