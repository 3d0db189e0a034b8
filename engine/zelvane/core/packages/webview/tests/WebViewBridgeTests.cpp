/*
 * Checks the bridge's text and geometry functions without any web view: quoting texts for scripts,
 * decoding message addresses, computing the embedded frame and replacing relative names with
 * bundle files. Each test walks a table of inputs and expected results. The file test also writes
 * a temporary bundle and sets the shared bundle root for its duration.
 */
#include "core/CWebViewBridge.h"
#include "platform/CPlatformFolders.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Shows a null text as "<null>", so the tables can tell it from an empty one.
std::string Text(const CString& text)
{
    return text.mText != nullptr ? text.mText : "<null>";
}

CVector<CString> Texts(std::initializer_list<const char*> texts)
{
    CVector<CString> out;
    for (const char* text : texts)
    {
        out.PushBack(CString(text));
    }
    return out;
}
} // namespace

// Backslashes have to be doubled before quotes are escaped. In the other order the backslash added
// for a quote would itself be doubled, and the quote would end the script's string early. Null is
// written like an empty text, as a pair of quotes.
TEST(WebViewBridgeTest, ScriptSafeTextsEscapeInOrder)
{
    struct SCase
    {
        const char* text;
        const char* safe;
    } cases[] = {
        {"plain", "'plain'"},
        {"it's", "'it\\'s'"},
        {"back\\slash", "'back\\\\slash'"},
        {"\\'", "'\\\\\\''"}, // the backslash is doubled before the quote gains its own
        {"a\nb\tc\rd\be", "'a\\nb\\tc\\rd\\be'"},
        {"", "''"},
        {nullptr, "''"},
    };
    for (const SCase& c : cases)
    {
        EXPECT_EQ(Text(CWebViewBridge::MakeScriptSafe(c.text)), c.safe) << (c.text ? c.text : "<null>");
    }
    // With no parameters the call ends after the message, with no trailing comma; the namespace is
    // escaped like any other argument.
    EXPECT_EQ(Text(CWebViewBridge::BuildScript("o'ns", "msg", CVector<CString>())),
              "Zelvane.onWebViewMessage('o\\'ns', 'msg');");
    EXPECT_EQ(Text(CWebViewBridge::BuildScript("ns", "m", Texts({"a", "b'c"}))),
              "Zelvane.onWebViewMessage('ns', 'm', 'a', 'b\\'c');");
}

// The first part after the scheme is the namespace, the second the message and the rest are
// parameters. A missing message stays null, while a trailing slash gives an empty one, and an
// empty part between two slashes counts as a parameter.
TEST(WebViewBridgeTest, DecodesBridgeUrls)
{
    // In "a+b%2Bc" the plus becomes a space and %2B becomes a plus, so plus signs must be replaced
    // before the escapes are decoded. The query and the fragment are dropped, and the scheme is
    // matched with its case.
    struct SCase
    {
        const char* url;
        bool decoded;
        const char* nameSpace;
        const char* message;
        std::vector<std::string> parameters;
    } cases[] = {
        {"zelvane://ns/msg/a/b%20c", true, "ns", "msg", {"a", "b c"}},
        {"zelvane://ns/msg/a+b%2Bc", true, "ns", "msg", {"a b+c"}},
        {"zelvane://ns", true, "ns", "<null>", {}},
        {"zelvane://ns/", true, "ns", "", {}},
        {"zelvane://profile/save/%C3%A9t%C3%A9//x", true, "profile", "save", {"\xC3\xA9t\xC3\xA9", "", "x"}},
        {"zelvane://ns/msg?ignored=1#frag", true, "ns", "msg", {}},
        {"Zelvane://ns/msg", false, nullptr, nullptr, {}},
        {"https://ns/msg", false, nullptr, nullptr, {}},
        {"zelvane://bad host/msg", false, nullptr, nullptr, {}},
        {"", false, nullptr, nullptr, {}},
    };
    for (const SCase& c : cases)
    {
        CWebViewBridge::SMessage message;
        ASSERT_EQ(CWebViewBridge::DecodeMessage(c.url, message), c.decoded) << c.url;
        // Both functions have to agree on every row, since the manager asks IsBridgeUrl first and
        // decodes afterwards.
        EXPECT_EQ(CWebViewBridge::IsBridgeUrl(c.url), c.decoded) << c.url;
        if (!c.decoded)
        {
            continue;
        }
        EXPECT_EQ(Text(message.mNamespace), c.nameSpace) << c.url;
        EXPECT_EQ(Text(message.mMessage), c.message) << c.url;
        std::vector<std::string> parameters;
        for (const CString& parameter : message.mParameters)
        {
            parameters.push_back(Text(parameter));
        }
        EXPECT_EQ(parameters, c.parameters) << c.url;
    }
    CWebViewBridge::SMessage message;
    EXPECT_FALSE(CWebViewBridge::DecodeMessage(nullptr, message));
}

// Fractions are applied to the root size after it is put in the order the orientation asks for.
// Orientations 3 and 4 take the larger side as the width, the others here the smaller: half of
// 1024 by 768 in orientation 1 is 384 by 512.
TEST(WebViewBridgeTest, EmbeddedFrames)
{
    // In the rounding row 0.1 of 1024 is 102.4 and gives 102, and 0.3333 of it is 341.3 and gives
    // 341. A height of 0.0001 of 768 would come to 0 and is raised to 1.
    struct SCase
    {
        float x, y, w, h;
        int width, height, orientation;
        CWebViewBridge::SFrame frame;
    } cases[] = {
        {0.5f, 0.5f, 0.5f, 0.5f, 1024, 768, 3, {512, 384, 512, 384}},
        {0.5f, 0.5f, 0.5f, 0.5f, 768, 1024, 4, {512, 384, 512, 384}},  // landscape parent reported tall
        {0.5f, 0.5f, 0.5f, 0.5f, 1024, 768, 1, {384, 512, 384, 512}},  // portrait: width the smaller
        {0.5f, 0.5f, 0.5f, 0.5f, 768, 1024, 5, {384, 512, 384, 512}},  // face up counts as not landscape
        {0.1f, 0.0f, 0.3333f, 0.0001f, 1024, 768, 3, {102, 0, 341, 1}}, // rounded, no zero height
        {0.0f, 0.0f, 0.0f, 0.0f, 1024, 768, 3, {0, 0, 1, 1}},
    };
    for (const SCase& c : cases)
    {
        const CWebViewBridge::SFrame frame =
            CWebViewBridge::ComputeEmbeddedFrame(c.x, c.y, c.w, c.h, c.width, c.height, c.orientation);
        EXPECT_EQ(frame.x, c.frame.x);
        EXPECT_EQ(frame.y, c.frame.y);
        EXPECT_EQ(frame.width, c.frame.width);
        EXPECT_EQ(frame.height, c.frame.height);
    }
}

// A relative name becomes a file address if the file exists under res_output, with its query
// carried over. Everything else comes back unchanged, including names that climb out with ".." in
// plain or escaped form.
TEST(WebViewBridgeTest, FileSubstitutionStaysInsideTheBundle)
{
    TestSupport::CTempFolder folder("webview_bundle");
    ASSERT_FALSE(folder.Path().empty());
    folder.Write("res_output/profile/card.html", "<html></html>");
    // This file really exists, so the rows that climb to it are left alone because of where it
    // lies, not because it is missing.
    folder.Write("secret.html", "outside res_output");
    CPlatformFolders::SetBundleRoot(folder.Path().c_str());
    const std::string card = "file://" + folder.Path() + "res_output/profile/card.html";
    struct SCase
    {
        const char* text;
        std::string result;
    } cases[] = {
        {"HTTPS://example.com/profile/card.html", "HTTPS://example.com/profile/card.html"},
        {"http://x", "http://x"},
        {"profile/card.html", card},
        {"profile/card.html?lang=en&v=2", card + "?lang=en&v=2"},
        {"profile/missing.html", "profile/missing.html"},
        {"../secret.html", "../secret.html"},
        {"profile/../../secret.html", "profile/../../secret.html"},
        {"profile/%2E%2E/%2E%2E/secret.html", "profile/%2E%2E/%2E%2E/secret.html"},
        {"/etc/passwd", "/etc/passwd"},
        {"file:///etc/passwd", "file:///etc/passwd"},
        {"http:", "http:"},
    };
    for (const SCase& c : cases)
    {
        EXPECT_EQ(Text(CWebViewBridge::GetFileUrlIfExists(c.text)), c.result) << c.text;
    }
    // Null stays null and does not turn into an empty text.
    EXPECT_EQ(CWebViewBridge::GetFileUrlIfExists(nullptr).mText, nullptr);
    // The bundle root is shared by the whole process, so it is put back for the tests that follow.
    CPlatformFolders::ResetToDefaults();
}
