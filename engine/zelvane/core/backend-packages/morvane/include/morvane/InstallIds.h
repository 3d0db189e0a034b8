#pragma once

#include "core/CString.h"
#include "morvane/ClientInfo.h"

namespace Morvane
{
class IPersistenceManager;

// The MD5 digest of a zero-terminated text, finished at construction.
class CMd5
{
public:
    explicit CMd5(const char* text);
    // The digest as 32 lowercase hexadecimal digits; false only for an unfinished digest.
    bool GetHexDigest(CString& out) const;

private:
    unsigned char mDigest[16] = {};
    bool mFinished = false;
};

// The fixed salt of install ids (16 bytes); the same on every installation of the application so
// that ids stay stable.
extern const char moid_salt[];
// The one vendor id that some devices produced for every installation.
extern const char moid_known_bad_vendor_id[];

// Makes the installation's ids from device identifiers.
class CMoid
{
public:
    struct SInstallIdData
    {
        CString mInstallId;
        CString mVendorInstallId;
        int mKind = 3;         // 0 Android, 1 iOS with a MAC address, 2 iOS without, 3 desktop
        int mPreviousKind = 3; // meaningful only with mHasPrevious
        bool mHasPrevious = false;
    };

    // out = prefix + the MD5 digits of the salt followed by source, cut to 36 characters.
    static void GenerateInstallId(const char* source, const char* prefix, CString& out);
    // Makes the ids the platform allows that are still missing (on iOS also a bad vendor id again)
    // and sets the kind of the current id; platforms 0 iOS, 1 Android, 2 OS X, 3 Windows, 4 Linux.
    static void UpdateInstallIds(EPlatform platform, IDevice& device, SInstallIdData& data);
    // False for the Android devices known to report one device id for every installation.
    static bool IsAndroidDeviceReportingCorrectInstallId(IDevice& device);
    // The id selected by a kind: the vendor install id for kind 2, else the install id.
    static const CString& SelectInstallId(const SInstallIdData& data, int kind);
};

// The installation's ids, kept in "velkapp_startup.dat"; the system's install-id provider.
class CInstallIdStore : public IInstallIdProvider
{
public:
    explicit CInstallIdStore(IPersistenceManager* persistence);

    static const char* const mFilename;

    // False when the file is missing, unreadable or not JSON.
    bool Load();
    // Every id that is not null replaces its own; then the file is written with the ids that are set.
    void UpdateAndSave(const char* installId, const char* vendorInstallId, const char* currentInstallId,
                       const char* previousInstallId);

    const char* GetInstallId() const override { return mCurrentInstallId.mText; }
    const CString& GetStoredInstallId() const { return mInstallId; }
    const CString& GetVendorInstallId() const { return mVendorInstallId; }
    const CString& GetPreviousInstallId() const { return mPreviousInstallId; }

private:
    IPersistenceManager* mPersistence;
    CString mInstallId;
    CString mVendorInstallId;
    CString mCurrentInstallId;
    CString mPreviousInstallId;
};
} // namespace Morvane
