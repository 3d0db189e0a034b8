#pragma once

#include "core/CString.h"

class IFileLocator;

namespace Engine::Framework
{
class IPersistanceManager;
}

namespace Engine::Common
{
// The application's version: three numbers read from the public version text, and whether this run
// is the first one of this version (an installation or an update), which the cached file
// "version.json" of the persistence handle tells.
class Version
{
public:
    // Keeps the texts and reads up to three numbers separated by '.' from publicVersion (a missing
    // number is 0). With a persistence handle it then runs CheckIsUpdate and, for an update,
    // SaveState; without one the version is not compared and is not an update.
    Version(const char* publicVersion, const char* internalRevision, const char* buildString,
            Engine::Framework::IPersistanceManager* persistence = nullptr);

    // Compares this version with the one stored in the cached version file (0.0.0 when the file is
    // missing or not JSON; a key that is missing or not an integer reads as 0) and sets is update
    // when any of the three numbers differs. Returns is update.
    bool CheckIsUpdate();

    // Replaces the cached version file with {"version":{"major":M,"minor":m,"hotFix":h}} of this
    // version (the handle writes it atomically: a failure leaves the old file as it was). False when
    // it could not be written.
    bool SaveState() const;

    int GetMajor() const { return mMajor; }
    int GetMinor() const { return mMinor; }
    int GetHotFix() const { return mHotFix; }
    const char* GetPublicVersion() const { return Text(mPublicVersion); }
    const char* GetInternalRevision() const { return Text(mInternalRevision); }
    const char* GetBuildString() const { return Text(mBuildString); }
    bool IsUpdate() const { return mIsUpdate; }

    static constexpr const char* kVersionFileName = "version.json";

private:
    static const char* Text(const CString& text) { return text.GetText() != nullptr ? text.GetText() : ""; }

    int mMajor = 0;
    int mMinor = 0;
    int mHotFix = 0;
    CString mPublicVersion;
    CString mInternalRevision;
    CString mBuildString;
    bool mIsUpdate = false;
    Engine::Framework::IPersistanceManager* mPersistence = nullptr;
};

// The engine configuration read from "sorvik-config.xml": the language bundles and the version.
// One instance at a time, made by Create.
class Config
{
public:
    static constexpr const char* kConfigFileName = "sorvik-config.xml";

    // Reads the configuration file at the path the locator gives (the name itself when the locator
    // does not find it or there is none; a missing file leaves every value empty and the version
    // 0.0.0), builds the version with the version check through the persistence handle (may be
    // null: no check), and makes the result the instance, replacing any earlier one. Returns the
    // instance (null only when memory ran out).
    static Config* Create(IFileLocator* locator, Engine::Framework::IPersistanceManager* persistence);
    // Deletes the instance, when there is one.
    static void Destroy();

    static Config* pInstance;

    // The text of "language-bundles": the names of the localisation files to load, blank-separated.
    const char* GetLanguageBundles() const
    {
        return mLanguageBundles.GetText() != nullptr ? mLanguageBundles.GetText() : "";
    }
    const Version* GetVersion() const { return mVersion; }
    bool IsLoaded() const { return mLoaded; }

    ~Config();
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

private:
    Config(IFileLocator* locator, Engine::Framework::IPersistanceManager* persistence);

    CString mLanguageBundles;
    Version* mVersion = nullptr;
    bool mLoaded = false;
};
} // namespace Engine::Common
