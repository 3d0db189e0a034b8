/*
 * Exercises the web views end to end, with real loads from the local server and from a temporary
 * bundle. A test calls CWebView, turns the main run loop until the load has ended, then inspects
 * the views through the manager or the outcomes its listeners recorded. Since loading advances
 * with the run loop, nothing is reported between turns, and a check that something does not happen
 * has to spend some turns first. The bundle root, the window's size and orientation and the opened
 * and visible flags are shared by the process, so the fixture sets them before each test.
 */
#include "TestHttpServer.h"
#include "core/CLogCapture.h"
#include "core/CWebView.h"
#include "core/CWebViewController.h"
#include "core/CWebViewManager.h"
#include "core/CWebViewPlatform.h"
#include "platform/CHostRunLoop.h"
#include "platform/CPlatformFolders.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Records outcomes in order, so a test can see a second report as well as a wrong one.
class CPageListener : public IWebViewListener
{
public:
    void OnWebViewPageLoadSuccess() override { outcomes.push_back("success"); }
    void OnWebViewPageLoadError(const char* error) override { outcomes.push_back(std::string("error: ") + error); }
    std::vector<std::string> outcomes;
};

// Joins each message into one line, such as "ns|msg|a|b c". A null message is written as "<null>",
// which is how an address with a namespace alone arrives.
class CMessageListener : public IWebViewMessageListener
{
public:
    void OnWebViewMessage(const char* nameSpace, const char* message, const CVector<CString>& parameters) override
    {
        std::string text = std::string(nameSpace) + "|" + (message != nullptr ? message : "<null>");
        for (const CString& parameter : parameters)
        {
            text += "|";
            text += parameter.mText;
        }
        messages.push_back(text);
    }
    std::vector<std::string> messages;
};

// Turns the main run loop until done() or about ten seconds have passed.
bool RunUntil(const std::function<bool()>& done)
{
    // 5000 turns with a pause of 2 milliseconds each make the ten seconds; a slow turn lengthens
    // that.
    for (int i = 0; i < 5000 && !done(); ++i)
    {
        CHostRunLoop::Main().RunOnce();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

// Gives late or repeated callbacks a chance to arrive before a test claims there are none.
void RunTurns(int turns)
{
    for (int i = 0; i < turns; ++i)
    {
        CHostRunLoop::Main().RunOnce();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Gives each test its own server and bundle folder. The CWebView objects are locals of the test
// bodies, so they are gone before the server stops and the folder is removed.
class WebViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without a port or a folder the tests would fail for reasons of their own, so they stop
        // here.
        ASSERT_GT(mServer.GetPort(), 0);
        ASSERT_FALSE(mBundle.Path().empty());
        CPlatformFolders::SetBundleRoot(mBundle.Path().c_str());
        // Root size and orientation agree on landscape, which the expected frames below build on.
        CHostWindow::Get().SetRootSize(1024, 768);
        CHostWindow::Get().SetDeviceOrientation(3);
        // These flags are static and would otherwise carry over from the test before.
        CWebView::mOpened = false;
        CWebView::mVisible = false;
    }
    void TearDown() override { CPlatformFolders::ResetToDefaults(); }

    CWebViewManager& Manager(CWebView& view) { return view.GetPlatform().GetManager(); }

    CTestHttpServer mServer;
    TestSupport::CTempFolder mBundle{"webview"};
};
} // namespace

// One CWebView runs a success, an HTTP error and a refused connection in turn, which also shows
// that the hidden view can be used again after a failure.
TEST_F(WebViewTest, HiddenPageReportsEachOutcomeOnce)
{
    const std::string refused = std::string("http://127.0.0.1:") + std::to_string(CTestHttpServer::ClosedPort()) + "/ok";
    struct SCase
    {
        std::string url;
        std::string prefix;
    } cases[] = {
        {mServer.Url("/ok"), "success"},
        {mServer.Url("/missing"), "error: HTTP error 404"},
        {refused, "error: "},
    };
    CWebView web;
    for (const SCase& c : cases)
    {
        CPageListener listener;
        web.LaunchHiddenWebView(c.url.c_str(), &listener);
        // The load is only posted by the launch, and the run loop has not turned yet.
        EXPECT_TRUE(listener.outcomes.empty()) << "the launch returns before loading starts";
        ASSERT_TRUE(RunUntil([&] { return !listener.outcomes.empty(); })) << c.url;
        // Extra turns after the first report would let a duplicate show up.
        RunTurns(20);
        ASSERT_EQ(listener.outcomes.size(), 1u) << c.url;
        // Compared by prefix, because the wording of a connection error is not fixed here.
        EXPECT_EQ(listener.outcomes[0].rfind(c.prefix, 0), 0u) << listener.outcomes[0];
    }
    CHostWebView* hidden = Manager(web).GetHiddenWebView();
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->frame.x, -1);
    EXPECT_EQ(hidden->frame.width, 1);
    EXPECT_FALSE(hidden->userInteraction);
}

// Follows the single listener slot through the ways it can be emptied: replaced by a later launch,
// cleared by the embedded page, or left waiting by an address that cannot be loaded.
TEST_F(WebViewTest, ASecondLaunchReplacesTheListenerAndTheEmbeddedPageClearsIt)
{
    CWebView web;
    CPageListener first, second;
    web.LaunchHiddenWebView(mServer.Url("/ok").c_str(), &first);
    // Both launches happen before the run loop turns, so the first listener is already replaced
    // when either load begins.
    web.LaunchHiddenWebView(mServer.Url("/ok").c_str(), &second);
    ASSERT_TRUE(RunUntil([&] { return !second.outcomes.empty(); }));
    RunTurns(20);
    EXPECT_TRUE(first.outcomes.empty());
    EXPECT_EQ(second.outcomes.size(), 1u);

    // The embedded page finishes first: the hidden listener is dropped unreported.
    mBundle.Write("res_output/card.html", "<html></html>");
    CPageListener dropped;
    CMessageListener messages;
    web.OpenEmbedded("card.html", 0, 0, 1, 1, &messages, true);
    // The listener is registered while the embedded page is still loading; when that page
    // finishes, DidFinishLoad empties the slot.
    web.LaunchHiddenWebView("http://127.0.0.1:1/never", &dropped);
    ASSERT_TRUE(RunUntil([&] { return !Manager(web).GetEmbeddedWebView()->IsLoading(); }));
    RunTurns(50);
    EXPECT_TRUE(dropped.outcomes.empty());

    // An address that does not parse never reports.
    CPageListener never;
    // The space makes the address unparsable, so no load is posted at all.
    web.LaunchHiddenWebView("http://bad host/", &never);
    RunTurns(20);
    EXPECT_TRUE(never.outcomes.empty());
}

// Walks one embedded page through its life: opened hidden, shown, moved, zoomed, hidden, messaged
// and closed, with the flags checked against the view along the way.
TEST_F(WebViewTest, EmbeddedPageFlagsAndFrames)
{
    CWebView web;
    CWebView other; // the flags are shared by every CWebView
    // Showing without an open page must leave both flags down.
    web.ShowEmbedded();
    EXPECT_FALSE(web.IsEmbeddedVisible());
    EXPECT_FALSE(web.IsEmbeddedOpened());
    web.SendEmbeddedMessage("ns", "m", CVector<CString>()); // no page: nothing happens

    web.OpenEmbedded(mServer.Url("/ok").c_str(), 0.5f, 0.5f, 0.5f, 0.5f, nullptr, false);
    EXPECT_TRUE(other.IsEmbeddedOpened());
    EXPECT_FALSE(other.IsEmbeddedVisible());
    CHostWebView* view = Manager(web).GetEmbeddedWebView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->hidden);
    // Half of the 1024 by 768 root puts the page at 512, 384 with a size of 512 by 384.
    EXPECT_EQ(view->frame.x, 512);
    EXPECT_EQ(view->frame.y, 384);
    EXPECT_EQ(view->frame.width, 512);
    EXPECT_EQ(view->frame.height, 384);
    EXPECT_TRUE(view->scalesPageToFit);
    EXPECT_FALSE(view->opaque);
    EXPECT_FALSE(view->bounces);

    web.ShowEmbedded();
    EXPECT_TRUE(web.IsEmbeddedVisible());
    EXPECT_FALSE(view->hidden);
    // A quarter of 1024 is 256, and the full height is 768.
    web.RepositionEmbedded(0, 0, 0.25f, 1);
    EXPECT_EQ(view->frame.width, 256);
    EXPECT_EQ(view->frame.height, 768);

    // The zoom fits the page's content width after a reposition and after a load.
    ASSERT_TRUE(RunUntil([&] { return !view->IsLoading(); }));
    // The content width is set by hand. The frame after the next reposition is 0.5 * 1024 = 512
    // wide, so the zoom is 512 / 1024 = 0.5.
    view->contentWidth = 1024;
    view->contentOffsetY = 40;
    web.RepositionEmbedded(0, 0, 0.5f, 1);
    EXPECT_FLOAT_EQ(view->zoom, 0.5f);
    EXPECT_FLOAT_EQ(view->minimumZoom, 0.5f);
    EXPECT_FLOAT_EQ(view->maximumZoom, 0.5f);

    web.HideEmbedded();
    EXPECT_FALSE(web.IsEmbeddedVisible());
    EXPECT_TRUE(view->hidden);

    // The page is hidden at this point and still receives scripts.
    web.SendEmbeddedMessage("o'ns", "msg", CVector<CString>());
    ASSERT_EQ(view->GetEvaluatedScripts().size(), 1u);
    EXPECT_EQ(view->GetEvaluatedScripts()[0], "Zelvane.onWebViewMessage('o\\'ns', 'msg');");

    web.ShowEmbedded();
    // Closing destroys the web view, so view must not be used below; the manager is asked instead.
    web.CloseEmbedded();
    EXPECT_FALSE(web.IsEmbeddedOpened());
    EXPECT_FALSE(web.IsEmbeddedVisible());
    EXPECT_EQ(Manager(web).GetEmbeddedWebView(), nullptr);
    web.ShowEmbedded();
    EXPECT_FALSE(web.IsEmbeddedVisible());
}

// Sends bridge addresses from every kind of page the manager has to tell apart: one not loaded
// yet, the opened page, one that was redirected to another host, and the hidden page. The message
// count must grow for the opened page alone.
TEST_F(WebViewTest, BridgeMessagesComeOnlyFromThePageTheGameOpened)
{
    CWebView web;
    CMessageListener messages;
    web.OpenEmbedded(mServer.Url("/ok").c_str(), 0, 0, 1, 1, &messages, true);
    CHostWebView* view = Manager(web).GetEmbeddedWebView();
    ASSERT_NE(view, nullptr);
    // The view has no document to compare with the requested address yet, so this message is
    // dropped. The exact list checked further down would reveal it.
    view->Navigate("zelvane://ns/early"); // the page is not there yet
    ASSERT_TRUE(RunUntil([&] { return !view->IsLoading(); }));
    EXPECT_EQ(view->GetDocumentUrl(), mServer.Url("/ok"));

    view->Navigate("zelvane://ns/msg/a/b%20c");
    view->Navigate("zelvane://ns");
    EXPECT_EQ(messages.messages, (std::vector<std::string>{"ns|msg|a|b c", "ns|<null>"}));
    EXPECT_FALSE(view->IsLoading()); // a message is never a navigation

    // An ordinary page is allowed and sends nothing.
    const int requests = mServer.GetRequestCount();
    // Navigating the same view to a normal address has to reach the server, which the request
    // counter proves.
    view->Navigate(mServer.Url("/ok").c_str());
    EXPECT_TRUE(view->IsLoading());
    ASSERT_TRUE(RunUntil([&] { return !view->IsLoading(); }));
    EXPECT_EQ(mServer.GetRequestCount(), requests + 1);
    EXPECT_EQ(messages.messages.size(), 2u);

    // A page that went to another host is not the game's page.
    CLogCapture log;
    web.OpenEmbedded(mServer.Url("/redirect").c_str(), 0, 0, 1, 1, &messages, true);
    // Opening again replaced the web view, so the pointer has to be fetched anew.
    view = Manager(web).GetEmbeddedWebView();
    ASSERT_TRUE(RunUntil([&] { return !view->IsLoading(); }));
    EXPECT_EQ(view->GetDocumentUrl(), mServer.Url("/ok", "localhost"));
    view->Navigate("zelvane://ns/stolen");
    EXPECT_EQ(messages.messages.size(), 2u);
    EXPECT_TRUE(log.Contains("refused"));

    // The hidden page never speaks through the bridge.
    CPageListener pages;
    web.LaunchHiddenWebView(mServer.Url("/ok").c_str(), &pages);
    ASSERT_TRUE(RunUntil([&] { return !pages.outcomes.empty(); }));
    // The message listener is still registered here, so it is the comparison with the embedded
    // view that refuses this one.
    Manager(web).GetHiddenWebView()->Navigate("zelvane://ns/hidden");
    EXPECT_EQ(messages.messages.size(), 2u);
}

// A page given by a relative name is loaded as a file address with its query, and its messages
// pass because the file lies inside the bundle. The query must be cut off before the path is
// looked up, or no such file would be found.
TEST_F(WebViewTest, BundledEmbeddedPageSpeaksThroughTheBridge)
{
    mBundle.Write("res_output/card/index.html", "<html></html>");
    CWebView web;
    CMessageListener messages;
    web.OpenEmbedded("card/index.html?lang=en", 0, 0, 1, 1, &messages, true);
    CHostWebView* view = Manager(web).GetEmbeddedWebView();
    ASSERT_TRUE(RunUntil([&] { return !view->IsLoading(); }));
    EXPECT_EQ(view->GetDocumentUrl(), "file://" + mBundle.Path() + "res_output/card/index.html?lang=en");
    view->Navigate("zelvane://profile/close");
    EXPECT_EQ(messages.messages, std::vector<std::string>{"profile|close"});
}

// Follows the full-screen page from a refused address to its offline page, checking the layout in
// both orientations on the way, then shows that an offline name without a dot leaves the failed
// page in place.
TEST_F(WebViewTest, FullScreenPageFallsBackToItsOfflinePageOnce)
{
    // Written at the bundle's root, as the controller looks up the resource "offline" of type
    // "html" and not a path under res_output.
    mBundle.Write("offline.html", "<html>offline</html>");
    CLogCapture log;
    CWebView web;
    const std::string refused = std::string("http://127.0.0.1:") + std::to_string(CTestHttpServer::ClosedPort()) + "/";
    web.ShowWebView(refused.c_str(), "Help", "offline.html");
    EXPECT_TRUE(log.Contains("WebViewController: LoadView"));
    EXPECT_EQ(CHostWindow::Get().GetModal(), "WebViewController");
    CWebViewController* controller = Manager(web).GetWebViewController();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->GetToolbarFrame().height, 50);
    EXPECT_EQ(controller->GetToolbarFrame().width, 1024);
    // The title is 200 wide, so it starts at (1024 - 200) / 2 = 412, and the page takes the 768 -
    // 50 = 718 rows under the toolbar.
    EXPECT_EQ(controller->GetTitleLabel().frame.x, 412);
    EXPECT_STREQ(controller->GetTitleLabel().text.mText, "Help");
    EXPECT_EQ(controller->GetWebView()->frame.y, 50);
    EXPECT_EQ(controller->GetWebView()->frame.height, 718);
    // The rotation observer lays the views out without another call: 768 wide, with 1024 - 50 =
    // 974 left for the page.
    CHostWindow::Get().SetDeviceOrientation(1); // turned to portrait: laid out again
    EXPECT_EQ(controller->GetToolbarFrame().width, 768);
    EXPECT_EQ(controller->GetWebView()->frame.height, 974);
    CHostWindow::Get().SetDeviceOrientation(3);
    EXPECT_EQ(controller->GetToolbarFrame().width, 1024);

    // Waits for both, since the fallback is marked before its own load has finished.
    ASSERT_TRUE(RunUntil([&] { return controller->IsOfflinePageShown() && !controller->GetWebView()->IsLoading(); }));
    EXPECT_EQ(controller->GetWebView()->GetDocumentUrl(), "file://" + mBundle.Path() + "offline.html");

    controller->DonePressed();
    // The controller told the manager, which dismissed the modal; the controller object itself
    // remains.
    EXPECT_EQ(CHostWindow::Get().GetModal(), "");

    // Without a dot there is no offline page; the failed page stays.
    web.ShowWebView(refused.c_str(), "Help", "offline");
    // The second ShowWebView destroyed the first controller, so the old pointer is replaced before
    // use.
    controller = Manager(web).GetWebViewController();
    ASSERT_TRUE(RunUntil([&] { return !controller->GetWebView()->IsLoading(); }));
    RunTurns(5);
    // DidFailLoad returned at the missing dot, before marking the fallback as used.
    EXPECT_FALSE(controller->IsOfflinePageShown());
    // No page has loaded in this view, so its document address is still empty.
    EXPECT_EQ(controller->GetWebView()->GetDocumentUrl(), "");
}
