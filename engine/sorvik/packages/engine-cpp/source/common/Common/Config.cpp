/*
 * Reads the version texts and the language bundles from an XML file and finds out whether the
 * program's version differs from the one stored earlier. Config::Create replaces the single
 * instance; its constructor collects the texts and passes them to a new Version, which parses
 * three numbers, compares them with a JSON file and rewrites that file when they differ. Version
 * keeps the persistence pointer, so the persistence object has to outlive the Config.
 */
#include "Common/Config.h"

#include "Common/TokenReader.h"
#include "Framework/PersistanceManager.h"
#include "core/CJsonEncoder.h"
#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/CJsonReader.h"
#include "core/CXmlFile.h"
#include "core/CXmlNode.h"
#include "core/IFileLocator.h"
#include "core/ZvStdLib.h"

#include <new>

namespace Engine::Common
{
namespace
{
// The member's value when it is an integer, else 0.
int IntegerMember(const Json::CJsonNode* object, const char* name)
{
    const Json::CJsonNode* value = object != nullptr ? object->GetObjectValue(name) : nullptr;
    if (value == nullptr || !value->IsType(Json::CJsonNode::TYPE_INTEGER))
    {
        return 0;
    }
    // The range is tested in 64 bits before the cast: a stored 3000000000 reads as 0 instead of a
    // wrapped number.
    const long long number = value->GetInteger();
    return number < -2147483647LL - 1 || number > 2147483647LL ? 0 : static_cast<int>(number);
}
} // namespace

Version::Version(const char* publicVersion, const char* internalRevision, const char* buildString,
                 Engine::Framework::IPersistanceManager* persistence)
    : mPublicVersion(publicVersion), mInternalRevision(internalRevision), mBuildString(buildString),
      mPersistence(persistence)
{
    int* numbers[3] = {&mMajor, &mMinor, &mHotFix};
    StaticVector<char, 256> token;
    int position = 0;
    for (int* number : numbers)
    {
        // ReadToken moves position past the dot, so each round takes the next part: "1.4.2" gives
        // 1, 4 and 2. For "1.4" the third call returns false and mHotFix keeps its initial value.
        if (!TokenReader::ReadToken(GetPublicVersion(), position, '.', token))
        {
            break;
        }
        *number = zvAtoi(token.GetData());
    }
    // SaveState leaves mIsUpdate alone, so the result of this comparison stays readable for the
    // run. A later CheckIsUpdate compares with the file just written and sets the flag anew.
    if (persistence != nullptr && CheckIsUpdate())
    {
        SaveState();
    }
}

bool Version::CheckIsUpdate()
{
    // The zeros stand when no file can be read, so a first run counts as an update for every
    // version but 0.0.0.
    int stored[3] = {0, 0, 0};
    if (mPersistence != nullptr)
    {
        // An empty text stands for a missing or empty file.
        const CString text = mPersistence->LoadCachedFile(kVersionFileName);
        Json::CJsonParser parser;
        if (text.GetText() != nullptr && text.GetSize() > 0 &&
            Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text.GetText()),
                                    static_cast<int>(text.GetSize())) &&
            parser.IsValid())
        {
            const Json::CJsonNode* root = parser.GetRoot();
            const Json::CJsonNode* version = root != nullptr ? root->GetObjectValue("version") : nullptr;
            stored[0] = IntegerMember(version, "major");
            stored[1] = IntegerMember(version, "minor");
            stored[2] = IntegerMember(version, "hotFix");
        }
    }
    // Any difference counts, not only a higher number: going from 2.0.0 back to 1.9.0 is an update
    // too.
    mIsUpdate = stored[0] != mMajor || stored[1] != mMinor || stored[2] != mHotFix;
    return mIsUpdate;
}

bool Version::SaveState() const
{
    if (mPersistence == nullptr)
    {
        return false;
    }
    Json::CJsonNode root(Json::CJsonNode::TYPE_OBJECT);
    Json::CJsonNode* version = root.AddObjectValue("version", Json::CJsonNode::TYPE_OBJECT);
    if (version == nullptr || version->AddObjectValue("major", mMajor) == nullptr ||
        version->AddObjectValue("minor", mMinor) == nullptr ||
        version->AddObjectValue("hotFix", mHotFix) == nullptr)
    {
        // A node that could not be added stops the save, so the earlier file is not replaced by an
        // incomplete version.
        return false;
    }
    CString text;
    if (!Json::CJsonEncoder::Encode(root, text) || text.GetText() == nullptr)
    {
        return false;
    }
    return mPersistence->SaveCachedFile(kVersionFileName, text.GetText());
}

Config* Config::pInstance = nullptr;

Config* Config::Create(IFileLocator* locator, Engine::Framework::IPersistanceManager* persistence)
{
    // The old instance goes first, so pInstance is null while the new constructor runs, and stays
    // null if the allocation fails. Pointers to the old Config are invalid from here on.
    Destroy();
    pInstance = new (std::nothrow) Config(locator, persistence);
    return pInstance;
}

void Config::Destroy()
{
    delete pInstance;
    pInstance = nullptr;
}

Config::Config(IFileLocator* locator, Engine::Framework::IPersistanceManager* persistence)
{
    CString publicVersion;
    CString internalRevision;
    CString buildString;

    // The file is read at the path the locator leaves, also when it does not find the name (then
    // the name itself, as given).
    char path[256];
    zvStrCpy(path, kConfigFileName);
    if (locator != nullptr)
    {
        (void)locator->Locate(kConfigFileName, path, sizeof(path));
        // Keeps the path terminated even if the locator filled the whole buffer.
        path[sizeof(path) - 1] = 0;
    }
    {
        Xml::CXmlFile file(path);
        const Xml::CXmlNode root(file.GetDocument());
        const unsigned int count = root.GetNumChildren();
        for (unsigned int i = 0; i < count; ++i)
        {
            const Xml::CXmlNode child = root[i];
            CString* target = child.CompareName("public-version")      ? &publicVersion
                              : child.CompareName("internal-revision") ? &internalRevision
                              : child.CompareName("build-string")      ? &buildString
                              : child.CompareName("language-bundles")  ? &mLanguageBundles
                                                                       : nullptr;
            // Children with other names are skipped. A missing public-version leaves an empty
            // text, from which Version reads no numbers.
            if (target != nullptr)
            {
                child.GetValue(*target, "0");
            }
        }
    }

    mVersion = new (std::nothrow)
        Version(publicVersion.GetText(), internalRevision.GetText(), buildString.GetText(), persistence);
    // Set whether or not the file held a known element and whether or not Version could be
    // allocated, so it says only that reading has been done.
    mLoaded = true;
}

Config::~Config()
{
    delete mVersion;
}
} // namespace Engine::Common
