#include "morvane/InstallIds.h"

#include "core/CJsonEncoder.h"
#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/IDevice.h"
#include "core/Log.h"
#include "core/MD5.h"
#include "morvane/IPersistenceManager.h"
#include "morvane/StateFiles.h"

#include <chrono>
#include <cstdio>
#include <cstring>

namespace Morvane
{
// Build settings: a build may define its own values; they must never change for one application.
#ifndef ZV_MOID_SALT
#define ZV_MOID_SALT "q7Rt2vLx9KpZ4mWc"
#endif
#ifndef ZV_MOID_KNOWN_BAD_VENDOR_ID
#define ZV_MOID_KNOWN_BAD_VENDOR_ID "IDFV5f8a2c1e9b7d4063a1f5e8c2b9d70e4a"
#endif
const char moid_salt[] = ZV_MOID_SALT;
const char moid_known_bad_vendor_id[] = ZV_MOID_KNOWN_BAD_VENDOR_ID;
static_assert(sizeof(ZV_MOID_SALT) == 17, "the salt is 16 bytes");
static_assert(sizeof(ZV_MOID_KNOWN_BAD_VENDOR_ID) == 37, "the known-bad vendor id is 36 characters");

CMd5::CMd5(const char* text)
{
    const char* bytes = text != nullptr ? text : "";
    MD5::GenerateMD5MessageDigest(reinterpret_cast<const unsigned char*>(bytes),
                                  static_cast<unsigned int>(std::strlen(bytes)), mDigest);
    mFinished = true;
}

bool CMd5::GetHexDigest(CString& out) const
{
    if (!mFinished)
        return false;
    char hex[2 * sizeof(mDigest) + 1];
    MD5::ToHex(mDigest, sizeof(mDigest), hex);
    out = hex;
    return true;
}

void CMoid::GenerateInstallId(const char* source, const char* prefix, CString& out)
{
    // A source that would not fit is cut rather than overflowing; the sources used are short.
    char buffer[256];
    std::snprintf(buffer, sizeof(buffer), "%s%s", moid_salt, source != nullptr ? source : "");
    CString digits;
    CMd5(buffer).GetHexDigest(digits);
    char id[37];
    std::snprintf(id, sizeof(id), "%s%s", prefix != nullptr ? prefix : "", digits.mText);
    out = id;
}

namespace
{
bool IsSet(const CString& text)
{
    return text.mText != nullptr;
}

bool Equals(const char* a, const char* b)
{
    return a != nullptr && b != nullptr && std::strcmp(a, b) == 0;
}

// The wall-clock time in milliseconds since 1970, as "%lld".
void NowInMilliseconds(char (&out)[32])
{
    const long long now = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    std::snprintf(out, sizeof(out), "%lld", now);
}

// The six bytes of the device's MAC address as 12 uppercase hexadecimal digits; false without one.
bool MacText(IDevice& device, char (&out)[13])
{
    unsigned char address[6] = {};
    if (!device.GetMacAddress(address))
        return false;
    std::snprintf(out, sizeof(out), "%02X%02X%02X%02X%02X%02X", address[0], address[1], address[2],
                  address[3], address[4], address[5]);
    return true;
}
} // namespace

bool CMoid::IsAndroidDeviceReportingCorrectInstallId(IDevice& device)
{
    const char* manufacturer = device.GetManufacturer();
    const char* model = device.GetModel();
    if (Equals(manufacturer, "WonderMedia"))
        return false;
    for (const char* bad : {"SoftwinerEvb", "MIDC409", "M712"})
        if (Equals(model, bad))
            return false;
    static constexpr const char* kBadPairs[][2] = {
        {"CnM", "CnM TouchPad 7"}, {"Versus", "Versus TouchPad 7"}, {"MA700", "MA700"}};
    for (const auto& pair : kBadPairs)
        if (Equals(manufacturer, pair[0]) && Equals(model, pair[1]))
            return false;
    const char* id = device.GetDeviceId();
    return id != nullptr && !Equals(id, "9774d56d682e549c");
}

void CMoid::UpdateInstallIds(EPlatform platform, IDevice& device, SInstallIdData& data)
{
    switch (static_cast<int>(platform))
    {
    case 0:
    {
        char mac[13] = {};
        const bool hasMac = MacText(device, mac);
        const bool hadInstallId = IsSet(data.mInstallId);
        const bool hadVendorId = IsSet(data.mVendorInstallId);
        const bool badVendorId =
            hadVendorId && (Equals(data.mVendorInstallId.mText, moid_known_bad_vendor_id) ||
                            data.mVendorInstallId.mText[0] == '\0');
        if (!hadInstallId && hasMac)
            GenerateInstallId(mac, "MOID", data.mInstallId);
        if (badVendorId)
            data.mVendorInstallId = "";
        const char* vendor = device.GetDeviceId();
        if ((badVendorId || !hadVendorId) && vendor != nullptr)
            GenerateInstallId(vendor, "IDFV", data.mVendorInstallId);
        if (hasMac)
        {
            data.mKind = 1;
        }
        else
        {
            data.mKind = 2;
            if (hadInstallId)
            {
                data.mPreviousKind = 1;
                data.mHasPrevious = true;
            }
        }
        break;
    }
    case 1:
        if (!IsSet(data.mInstallId))
        {
            if (IsAndroidDeviceReportingCorrectInstallId(device))
            {
                GenerateInstallId(device.GetDeviceId(), "MOID", data.mInstallId);
            }
            else
            {
                char now[32];
                NowInMilliseconds(now);
                GenerateInstallId(now, "NOMO", data.mInstallId);
            }
        }
        data.mKind = 0;
        break;
    case 2:
    case 3:
    case 4:
        if (!IsSet(data.mInstallId))
        {
            char mac[13] = {};
            char now[32];
            const char* source = mac;
            // The MAC text is 12 digits, well under the 32 characters a source may have.
            if (!MacText(device, mac))
            {
                NowInMilliseconds(now);
                source = now;
            }
            const int kind = static_cast<int>(platform);
            GenerateInstallId(source, kind == 2 ? "OSX-" : kind == 3 ? "WIN-" : "LINUX-", data.mInstallId);
        }
        data.mKind = 3;
        break;
    default:
        break;
    }
}

const CString& CMoid::SelectInstallId(const SInstallIdData& data, int kind)
{
    return kind == 2 ? data.mVendorInstallId : data.mInstallId;
}

const char* const CInstallIdStore::mFilename = "velkapp_startup.dat";

CInstallIdStore::CInstallIdStore(IPersistenceManager* persistence) : mPersistence(persistence)
{
    Load();
}

bool CInstallIdStore::Load()
{
    if (mPersistence == nullptr || !mPersistence->Exists(mFilename, 0))
        return false;
    CString text;
    if (!mPersistence->LoadText(mFilename, text, 0) || text.mText == nullptr)
        return false;
    Json::CJsonParser parser;
    const Json::CJsonNode* root =
        StateFiles::ParseJson(text.mText, static_cast<int>(std::strlen(text.mText)), parser);
    if (root == nullptr || root->GetType() != Json::CJsonNode::TYPE_OBJECT)
    {
        // Kept beside it, so that the ids it may still hold are not lost when new ones are saved.
        if (text.mText[0] != '\0')
            (void)StateFiles::SetAside(*mPersistence, mFilename, text, 0);
        return root != nullptr;
    }
    struct SMember
    {
        const char* key;
        CString& id;
    };
    const SMember members[] = {{"installId", mInstallId},
                               {"installId3", mVendorInstallId},
                               {"previousInstallId", mPreviousInstallId}};
    for (const SMember& m : members)
    {
        const Json::CJsonNode* value = root->GetObjectValue(m.key);
        if (value == nullptr)
            continue;
        if (value->GetType() == Json::CJsonNode::TYPE_STRING && value->GetString() != nullptr)
            m.id = value->GetString();
        else
            m.id = static_cast<const char*>(nullptr);
    }
    return true;
}

void CInstallIdStore::UpdateAndSave(const char* installId, const char* vendorInstallId,
                                    const char* currentInstallId, const char* previousInstallId)
{
    if (installId != nullptr)
        mInstallId = installId;
    if (vendorInstallId != nullptr)
        mVendorInstallId = vendorInstallId;
    if (currentInstallId != nullptr)
        mCurrentInstallId = currentInstallId;
    if (previousInstallId != nullptr)
        mPreviousInstallId = previousInstallId;
    if (mPersistence == nullptr)
        return;
    Json::CJsonNode root(Json::CJsonNode::TYPE_OBJECT);
    if (mInstallId.mText != nullptr)
        root.AddObjectValue("installId", mInstallId.mText);
    if (mVendorInstallId.mText != nullptr)
        root.AddObjectValue("installId3", mVendorInstallId.mText);
    if (mPreviousInstallId.mText != nullptr)
        root.AddObjectValue("previousInstallId", mPreviousInstallId.mText);
    const CString text = Json::CJsonEncoder::Encode(root);
    if (!mPersistence->SaveText(mFilename, text.mText, 0, 0))
        ZV_LOG_WARNING("backend", "%s could not be saved", mFilename);
}
} // namespace Morvane
