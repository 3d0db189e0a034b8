#include "core/CString.h"
#include "morvane/CSDPersistenceManager.h"
#include "morvane/InstallIds.h"
#include "morvane/RpcData.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace
{
std::string Md5(const char* text)
{
    CString out;
    EXPECT_TRUE(Morvane::CMd5(text).GetHexDigest(out));
    return out.mText;
}

TEST(InstallIdTest, Md5DigestsAndGeneratedIds)
{
    EXPECT_EQ(Md5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5("abc"), "900150983cd24fb0d6963f7d28e17f72");

    CString moid;
    Morvane::CMoid::GenerateInstallId("A1B2C3D4E5F6", "MOID", moid);
    EXPECT_EQ(std::string(moid.mText),
              "MOID" + Md5((std::string(Morvane::moid_salt) + "A1B2C3D4E5F6").c_str()));

    // The desktop prefix is longer, so the id loses the last two digits.
    CString linux;
    Morvane::CMoid::GenerateInstallId("1700000000123", "LINUX-", linux);
    const std::string id = linux.mText;
    ASSERT_EQ(id.size(), 36u);
    EXPECT_EQ(id.substr(0, 6), "LINUX-");
    for (char c : id.substr(6))
        EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c)) &&
                    !std::isupper(static_cast<unsigned char>(c)));

    // A source too long for the buffer is cut, not overflowed.
    const std::string huge(1000, 'x');
    CString cut;
    Morvane::CMoid::GenerateInstallId(huge.c_str(), "IDFV", cut);
    EXPECT_EQ(std::string(cut.mText).size(), 36u);

    Morvane::CIdGenerator ids;
    EXPECT_EQ(ids.IncrementAndGet(), 1);
    EXPECT_EQ(ids.IncrementAndGet(), 2);
    EXPECT_EQ(ids.Get(), 2);
}

TEST(InstallIdTest, StoreKeepsTheSetIdsButNotTheCurrentOne)
{
    TestSupport::CTempFolder folder("installids");
    const std::string home = folder.Path() + "/";
    Morvane::CSDPersistenceManager persistence(home.c_str(), false);
    {
        Morvane::CInstallIdStore store(&persistence);
        EXPECT_FALSE(store.Load());
        EXPECT_EQ(store.GetInstallId(), nullptr);
        store.UpdateAndSave(nullptr, "IDFVv", "IDFVv", "MOIDold");
        EXPECT_STREQ(store.GetInstallId(), "IDFVv");
    }
    CString text;
    ASSERT_TRUE(persistence.LoadText("velkapp_startup.dat", text, 0));
    EXPECT_STREQ(text.mText, R"({"installId3":"IDFVv","previousInstallId":"MOIDold"})");

    Morvane::CInstallIdStore reloaded(&persistence);
    EXPECT_EQ(reloaded.GetInstallId(), nullptr);
    EXPECT_STREQ(reloaded.GetVendorInstallId().mText, "IDFVv");
    EXPECT_STREQ(reloaded.GetPreviousInstallId().mText, "MOIDold");

    // A member that is not a text unsets its id; a file that is not JSON does not load.
    ASSERT_TRUE(persistence.SaveText("velkapp_startup.dat", R"({"installId":5,"installId3":"v"})", 0, 0));
    Morvane::CInstallIdStore typed(&persistence);
    EXPECT_EQ(typed.GetStoredInstallId().mText, nullptr);
    EXPECT_STREQ(typed.GetVendorInstallId().mText, "v");
    ASSERT_TRUE(persistence.SaveText("velkapp_startup.dat", "{broken", 0, 0));
    Morvane::CInstallIdStore broken(&persistence);
    EXPECT_FALSE(broken.Load());
}
} // namespace
