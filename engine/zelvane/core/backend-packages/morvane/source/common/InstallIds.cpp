#include "morvane/InstallIds.h"

#include "core/CJsonEncoder.h"
#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/Log.h"
#include "core/MD5.h"
#include "morvane/IPersistenceManager.h"
#include "morvane/StateFiles.h"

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
    if (root == nullptr)
        return false;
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
        const Json::CJsonNode* value =
            root->GetType() == Json::CJsonNode::TYPE_OBJECT ? root->GetObjectValue(m.key) : nullptr;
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
