/*
 * Checks how install ids are hashed, stored and chosen. Fixed MD5 digests anchor the hash, and the
 * generator is then checked against a prefix followed by a salted digest. The store test writes
 * ids through one object and reads them through others, so what survives is what reached the file.
 * The case table feeds a fake device and earlier ids to UpdateInstallIds, and takes most of its
 * expected ids from the same generator, so it tests which source and prefix are picked rather than
 * the hash itself.
 */
#include "core/CString.h"
#include "core/IDevice.h"
#include "morvane/CSDPersistenceManager.h"
#include "morvane/InstallIds.h"
#include "morvane/RpcData.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

namespace
{
// Copies the digest into a std::string, because the CString that holds it ends with this function.
std::string Md5(const char* text)
{
    CString out;
    EXPECT_TRUE(Morvane::CMd5(text).GetHexDigest(out));
    return out.mText;
}

TEST(InstallIdTest, Md5DigestsAndGeneratedIds)
{
    // Standard MD5 results for known inputs. They come first because the expected ids below are
    // computed with the same class and would follow any error in it.
    EXPECT_EQ(Md5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5("abc"), "900150983cd24fb0d6963f7d28e17f72");

    CString moid;
    Morvane::CMoid::GenerateInstallId("A1B2C3D4E5F6", "MOID", moid);
    // The salt goes in front of the source, and only the digest of the two follows the prefix: 4 +
    // 32 = 36 characters.
    EXPECT_EQ(std::string(moid.mText),
              "MOID" + Md5((std::string(Morvane::moid_salt) + "A1B2C3D4E5F6").c_str()));

    // The desktop prefix is longer, so the id loses the last two digits.
    CString linux;
    Morvane::CMoid::GenerateInstallId("1700000000123", "LINUX-", linux);
    const std::string id = linux.mText;
    // 6 prefix characters and 32 digits would make 38, so the cut to 36 leaves 30 digits.
    ASSERT_EQ(id.size(), 36u);
    EXPECT_EQ(id.substr(0, 6), "LINUX-");
    // isxdigit also accepts A to F, hence the second check for lower case. The cast is needed
    // because these functions are undefined for negative char values.
    for (char c : id.substr(6))
        EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c)) &&
                    !std::isupper(static_cast<unsigned char>(c)));

    // A source too long for the buffer is cut, not overflowed.
    const std::string huge(1000, 'x');
    CString cut;
    Morvane::CMoid::GenerateInstallId(huge.c_str(), "IDFV", cut);
    EXPECT_EQ(std::string(cut.mText).size(), 36u);

    Morvane::CIdGenerator ids;
    // The counter moves before it is returned, so the first id handed out is 1, and Get reads it
    // without moving it.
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
        // With no file yet the load fails and there is no current id, until UpdateAndSave sets
        // one.
        EXPECT_FALSE(store.Load());
        EXPECT_EQ(store.GetInstallId(), nullptr);
        // The third argument becomes the current id that GetInstallId returns. The others are the
        // stored install id, here null, the vendor id and the previous id.
        store.UpdateAndSave(nullptr, "IDFVv", "IDFVv", "MOIDold");
        EXPECT_STREQ(store.GetInstallId(), "IDFVv");
    }
    CString text;
    ASSERT_TRUE(persistence.LoadText("velkapp_startup.dat", text, 0));
    // The null install id gets no member at all, and the current id is not written: IDFVv appears
    // once, as the vendor id.
    EXPECT_STREQ(text.mText, R"({"installId3":"IDFVv","previousInstallId":"MOIDold"})");

    // No explicit Load is needed, as the getters below already see the file's ids. The current id
    // stays null until an UpdateAndSave on this object.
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
    // It is kept beside itself before new ids replace it.
    broken.UpdateAndSave("MOIDnew", nullptr, "MOIDnew", nullptr);
    // The damaged text must be unchanged in the copy, although the save has since written new ids
    // under the original name.
    ASSERT_TRUE(persistence.LoadText("velkapp_startup.dat.damaged", text, 0));
    EXPECT_STREQ(text.mText, "{broken");
}

// A device with a settable manufacturer, model, device id and MAC address.
class FakeDevice : public IDevice
{
public:
    const char* GetDeviceId() override { return mDeviceId; }
    const char* GetOSVersion() override { return "1.0"; }
    const char* GetManufacturer() override { return mManufacturer; }
    const char* GetModel() override { return mModel; }
    const char* GetInstallerPackageName() override { return nullptr; }
    const char* GetAdditionalDeviceProperty(const char*) override { return nullptr; }
    // Without a MAC address the output array is left untouched, so callers may use it only after a
    // true result.
    bool GetMacAddress(unsigned char (&address)[6]) override
    {
        if (!mHasMac)
            return false;
        // Same address as the text form below. The expected ids hash it as upper-case digits
        // without separators, A1B2C3D4E5F6, so a change here must also be made in the strings of
        // the case table.
        const unsigned char mac[6] = {0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6};
        for (int i = 0; i < 6; ++i)
            address[i] = mac[i];
        return true;
    }
    const char* GetMacAddressAsString() override { return mHasMac ? "a1:b2:c3:d4:e5:f6" : nullptr; }
    int GetDpi() override { return 160; }
    const char* GetCpuInfo() override { return nullptr; }
    bool IsTablet() override { return false; }
    const char* GetNetworkOperator() override { return nullptr; }
    unsigned long long GetPhysicalSystemMemory() override { return 1ull << 32; }
    unsigned long long GetMemoryConsumed() override { return 0; }

    const char* mDeviceId = nullptr;
    const char* mManufacturer = "Maker";
    const char* mModel = "Phone";
    bool mHasMac = false;
};

// Builds an expected id with the generator under test, so that a table row needs to name only the
// prefix and source it expects to be used.
std::string Id(const char* prefix, const std::string& source)
{
    CString out;
    Morvane::CMoid::GenerateInstallId(source.c_str(), prefix, out);
    return out.mText;
}

// What the ids become on each platform from what the device gives and what was stored before.
TEST(InstallIdTest, UpdateInstallIdsCaseTable)
{
    // The cases keep raw pointers into this string and androidId, so both must outlive the table
    // and stay unmodified.
    const std::string vendor = "1F2E3D4C-0000-4000-8000-123456789ABC";
    const std::string androidId = "0a1b2c3d4e5f6789";
    struct Case
    {
        const char* name;
        int platform;
        bool mac;
        const char* deviceId;
        const char* manufacturer;
        const char* model;
        // Unset means nothing was stored and leaves the id null; an empty string is a stored but
        // blank id. The vendor id rows depend on that difference.
        std::optional<std::string> storedId;
        std::optional<std::string> storedVendorId;
        // Expected: the install id (a prefix ending in '*' only checks that prefix and the length 36),
        // the vendor install id, the kind and, when set, the previous kind.
        std::optional<std::string> id;
        std::optional<std::string> vendorId;
        // Platform 0 expects 1 with a MAC address and 2 without one, platform 1 expects 0, and the
        // remaining platforms, the unknown one included, expect 3.
        int kind;
        // Set in one row only: a stored id and vendor id exist but the MAC address is gone, so the
        // kind goes from 1 to 2.
        std::optional<int> previousKind;
    };
    const std::string macId = Id("MOID", "A1B2C3D4E5F6");
    const std::string vendorIdOf = Id("IDFV", vendor);
    // A stored install id always wins. On iOS a new one needs the MAC address, while an empty or
    // known-bad vendor id is remade from the device's, or blanked if there is none. Android hashes
    // the device id, but a missing or shared id, a bad maker, a bad model or a bad pair of both
    // gives a NOMO id; half of a pair is not enough. Desktops hash the MAC address under their own
    // prefix, or get an id of which only the form can be checked. An unknown platform gets none.
    const std::vector<Case> cases = {
        {"ios first start with a mac",
         0,
         true,
         vendor.c_str(),
         "Apple",
         "iPhone",
         {},
         {},
         macId,
         vendorIdOf,
         1,
         {}},
        {"ios first start without a mac",
         0,
         false,
         vendor.c_str(),
         "Apple",
         "iPhone",
         {},
         {},
         {},
         vendorIdOf,
         2,
         {}},
        {"ios mac gone after a stored id", 0, false, vendor.c_str(), "Apple", "iPhone", "MOIDstored",
         vendorIdOf, "MOIDstored", vendorIdOf, 2, 1},
        {"ios known-bad vendor id remade",
         0,
         true,
         vendor.c_str(),
         "Apple",
         "iPhone",
         "MOIDstored",
         Morvane::moid_known_bad_vendor_id,
         "MOIDstored",
         vendorIdOf,
         1,
         {}},
        {"ios empty vendor id remade",
         0,
         true,
         vendor.c_str(),
         "Apple",
         "iPhone",
         "MOIDstored",
         "",
         "MOIDstored",
         vendorIdOf,
         1,
         {}},
        {"ios good vendor id kept",
         0,
         true,
         vendor.c_str(),
         "Apple",
         "iPhone",
         {},
         "IDFVkept",
         macId,
         "IDFVkept",
         1,
         {}},
        {"ios without mac or vendor", 0, false, nullptr, "Apple", "iPhone", {}, {}, {}, {}, 2, {}},
        {"ios bad vendor id without vendor",
         0,
         true,
         nullptr,
         "Apple",
         "iPhone",
         {},
         Morvane::moid_known_bad_vendor_id,
         macId,
         "",
         1,
         {}},
        {"android", 1, false, androidId.c_str(), "Maker", "Phone", {}, {}, Id("MOID", androidId), {}, 0, {}},
        {"android shared id", 1, false, "9774d56d682e549c", "Maker", "Phone", {}, {}, "NOMO*", {}, 0, {}},
        {"android no id", 1, false, nullptr, "Maker", "Phone", {}, {}, "NOMO*", {}, 0, {}},
        {"android bad maker", 1, false, androidId.c_str(), "WonderMedia", "Any", {}, {}, "NOMO*", {}, 0, {}},
        {"android bad model", 1, false, androidId.c_str(), "Maker", "MIDC409", {}, {}, "NOMO*", {}, 0, {}},
        {"android bad pair",
         1,
         false,
         androidId.c_str(),
         "CnM",
         "CnM TouchPad 7",
         {},
         {},
         "NOMO*",
         {},
         0,
         {}},
        {"android half of a bad pair",
         1,
         false,
         androidId.c_str(),
         "CnM",
         "Phone",
         {},
         {},
         Id("MOID", androidId),
         {},
         0,
         {}},
        {"android stored id kept",
         1,
         false,
         androidId.c_str(),
         "Maker",
         "Phone",
         "NOMOstored",
         {},
         "NOMOstored",
         {},
         0,
         {}},
        {"linux with a mac",
         4,
         true,
         nullptr,
         "Maker",
         "Pc",
         {},
         {},
         Id("LINUX-", "A1B2C3D4E5F6"),
         {},
         3,
         {}},
        {"linux without a mac", 4, false, nullptr, "Maker", "Pc", {}, {}, "LINUX-*", {}, 3, {}},
        {"osx", 2, true, nullptr, "Maker", "Mac", {}, {}, Id("OSX-", "A1B2C3D4E5F6"), {}, 3, {}},
        {"windows", 3, false, nullptr, "Maker", "Pc", {}, {}, "WIN-*", {}, 3, {}},
        {"windows stored id kept",
         3,
         true,
         nullptr,
         "Maker",
         "Pc",
         "WIN-stored",
         {},
         "WIN-stored",
         {},
         3,
         {}},
        {"unknown platform", 7, true, vendor.c_str(), "Maker", "Pc", {}, {}, {}, {}, 3, {}},
    };
    for (const Case& c : cases)
    {
        // Puts the row's name into each failure message. A failed ASSERT below still leaves the
        // whole test, so later rows would not run.
        SCOPED_TRACE(c.name);
        FakeDevice device;
        device.mHasMac = c.mac;
        device.mDeviceId = c.deviceId;
        device.mManufacturer = c.manufacturer;
        device.mModel = c.model;
        Morvane::CMoid::SInstallIdData data;
        // Assigned only when the row has a value, so that the ids otherwise keep the null that
        // means nothing stored.
        if (c.storedId)
            data.mInstallId = c.storedId->c_str();
        if (c.storedVendorId)
            data.mVendorInstallId = c.storedVendorId->c_str();
        // Works in place: data goes in with the stored ids and comes out with the resulting ones.
        Morvane::CMoid::UpdateInstallIds(static_cast<EPlatform>(c.platform), device, data);

        if (!c.id)
        {
            EXPECT_EQ(data.mInstallId.mText, nullptr);
        }
        else if (c.id->back() == '*')
        {
            ASSERT_NE(data.mInstallId.mText, nullptr);
            const std::string id = data.mInstallId.mText;
            EXPECT_EQ(id.size(), 36u);
            // Size minus one drops the '*'. For "LINUX-*" that compares 6 characters and leaves 30
            // to check as hex digits; for "NOMO*" it is 4 and 32.
            EXPECT_EQ(id.substr(0, c.id->size() - 1), c.id->substr(0, c.id->size() - 1));
            for (char ch : id.substr(c.id->size() - 1))
                EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(ch))) << id;
        }
        else
        {
            ASSERT_NE(data.mInstallId.mText, nullptr);
            EXPECT_EQ(std::string(data.mInstallId.mText), *c.id);
        }
        if (!c.vendorId)
        {
            EXPECT_EQ(data.mVendorInstallId.mText, nullptr);
        }
        else
        {
            // Null and empty are kept apart here: the row whose bad vendor id cannot be remade
            // expects an empty text, not a null one.
            ASSERT_NE(data.mVendorInstallId.mText, nullptr);
            EXPECT_EQ(std::string(data.mVendorInstallId.mText), *c.vendorId);
        }
        EXPECT_EQ(data.mKind, c.kind);
        // Checked for each row, so a previous kind reported where none is expected fails too. Its
        // value is compared only when the row gives one.
        EXPECT_EQ(data.mHasPrevious, c.previousKind.has_value());
        if (c.previousKind)
        {
            EXPECT_EQ(data.mPreviousKind, *c.previousKind);
        }
    }
    // Checks the helper's own result, since the table compares vendor ids only with values made by
    // the same generator: 4 prefix characters and 32 digits.
    EXPECT_EQ(vendorIdOf.size(), 36u);
    EXPECT_EQ(vendorIdOf.substr(0, 4), "IDFV");
}
} // namespace
