#include "Common/Config.h"

#include "Common/TokenReader.h"
#include "core/CFileData.h"
#include "core/CFileUtil.h"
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
// dir followed by name, however long (null dir counts as empty).
CString JoinPath(const char* directory, const char* name)
{
    const int directoryLength = directory != nullptr ? zvStrLen(directory) : 0;
    const int nameLength = zvStrLen(name);
    CString path;
    path.Set("", 0);
    char* buffer = new (std::nothrow) char[static_cast<unsigned long>(directoryLength + nameLength + 1)];
    if (buffer == nullptr)
    {
        return path;
    }
    zvMemCpy(buffer, directory, static_cast<unsigned long>(directoryLength));
    zvMemCpy(buffer + directoryLength, name, static_cast<unsigned long>(nameLength));
    path.Set(buffer, directoryLength + nameLength);
    delete[] buffer;
    return path;
}

// The member's value when it is an integer, else 0.
int IntegerMember(const Json::CJsonNode* object, const char* name)
{
    const Json::CJsonNode* value = object != nullptr ? object->GetObjectValue(name) : nullptr;
    if (value == nullptr || !value->IsType(Json::CJsonNode::TYPE_INTEGER))
    {
        return 0;
    }
    const long long number = value->GetInteger();
    return number < -2147483647LL - 1 || number > 2147483647LL ? 0 : static_cast<int>(number);
}
} // namespace

Version::Version(const char* publicVersion, const char* internalRevision, const char* buildString,
                 const char* cacheDirectory)
    : mPublicVersion(publicVersion), mInternalRevision(internalRevision), mBuildString(buildString),
      mCacheDirectory(cacheDirectory)
{
    int* numbers[3] = {&mMajor, &mMinor, &mHotFix};
    StaticVector<char, 256> token;
    int position = 0;
    for (int* number : numbers)
    {
        if (!TokenReader::ReadToken(GetPublicVersion(), position, '.', token))
        {
            break;
        }
        *number = zvAtoi(token.GetData());
    }
    if (cacheDirectory != nullptr && CheckIsUpdate())
    {
        SaveState();
    }
}

CString Version::GetVersionFilePath() const
{
    return JoinPath(mCacheDirectory.GetText(), kVersionFileName);
}

bool Version::CheckIsUpdate()
{
    int stored[3] = {0, 0, 0};
    if (mCacheDirectory.GetText() != nullptr)
    {
        const CString path = GetVersionFilePath();
        CFileData file(path.GetText(), false, false);
        Json::CJsonParser parser;
        if (file.IsLoaded() &&
            Json::CJsonReader::Read(parser, file.GetData(), static_cast<int>(file.GetSize())) &&
            parser.IsValid())
        {
            const Json::CJsonNode* root = parser.GetRoot();
            const Json::CJsonNode* version = root != nullptr ? root->GetObjectValue("version") : nullptr;
            stored[0] = IntegerMember(version, "major");
            stored[1] = IntegerMember(version, "minor");
            stored[2] = IntegerMember(version, "hotFix");
        }
    }
    mIsUpdate = stored[0] != mMajor || stored[1] != mMinor || stored[2] != mHotFix;
    return mIsUpdate;
}

bool Version::SaveState() const
{
    if (mCacheDirectory.GetText() == nullptr)
    {
        return false;
    }
    Json::CJsonNode root(Json::CJsonNode::TYPE_OBJECT);
    Json::CJsonNode* version = root.AddObjectValue("version", Json::CJsonNode::TYPE_OBJECT);
    if (version == nullptr || version->AddObjectValue("major", mMajor) == nullptr ||
        version->AddObjectValue("minor", mMinor) == nullptr ||
        version->AddObjectValue("hotFix", mHotFix) == nullptr)
    {
        return false;
    }
    CString text;
    if (!Json::CJsonEncoder::Encode(root, text) || text.GetText() == nullptr)
    {
        return false;
    }
    const CString path = GetVersionFilePath();
    return CFileUtil::WriteFileAtomically(path.GetText(), text.GetText(),
                                          static_cast<unsigned int>(text.GetSize()));
}

Config* Config::pInstance = nullptr;

Config* Config::Create(IFileLocator* locator, const char* cacheDirectory)
{
    Destroy();
    pInstance = new (std::nothrow) Config(locator, cacheDirectory);
    return pInstance;
}

void Config::Destroy()
{
    delete pInstance;
    pInstance = nullptr;
}

Config::Config(IFileLocator* locator, const char* cacheDirectory)
{
    CString publicVersion;
    CString internalRevision;
    CString buildString;

    char path[256];
    if (locator != nullptr && locator->Locate(kConfigFileName, path, sizeof(path)))
    {
        path[sizeof(path) - 1] = 0;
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
            if (target != nullptr)
            {
                child.GetValue(*target, "0");
            }
        }
    }

    mVersion = new (std::nothrow)
        Version(publicVersion.GetText(), internalRevision.GetText(), buildString.GetText(), cacheDirectory);
    mLoaded = true;
}

Config::~Config()
{
    delete mVersion;
}
} // namespace Engine::Common
