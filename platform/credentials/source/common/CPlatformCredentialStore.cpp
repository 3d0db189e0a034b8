/*
 * Keeps key/text pairs in a small versioned JSON file and reads that file afresh on every call, so
 * the object itself holds nothing but the path. The constructor sets the path only once the folder
 * exists and is private; an empty path makes every later read or write return false. Lookups and
 * changes share one reader that sorts the file into empty, readable or damaged. Storing and
 * removing are the same operation, a rebuild of the whole document from the old entries, with null
 * text meaning removal.
 */
#include "platform/CPlatformCredentialStore.h"

#include "core/CFileData.h"
#include "core/CFileUtil.h"
#include "core/CJsonEncoder.h"
#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/CJsonReader.h"
#include "core/Log.h"
#include "platform/CPlatformFolders.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr const char* kChannel = "credentials";
constexpr const char* kFileName = "credentials.json";
constexpr int kVersion = 1;

// Creates the file with mode 0600 before anything is written: the atomic replacement keeps the
// mode of the file it replaces, so a secret never sits in a file others could read.
bool EnsurePrivateFile(const std::string& path)
{
    // There is no O_TRUNC, so an existing store keeps its content here. O_NOFOLLOW makes the open
    // fail when the path itself is a symbolic link.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    // The mode given to open counts only when the file is created; this also narrows an existing
    // one, for example from 0644 to 0600.
    const bool ok = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    return ok;
}

enum class ERead
{
    Empty,   // no file, or an empty one
    Read,    // entries holds the file's entries object (or null when it has none)
    Damaged, // not the store's format
};

// The caller supplies the parser because entries points into its tree, so the parser must outlive
// every use of entries.
ERead ReadEntries(const std::string& path, Json::CJsonParser& parser, const Json::CJsonNode*& entries)
{
    // Stays null for Empty and Damaged, which Write relies on to carry nothing over.
    entries = nullptr;
    CFileData file(path.c_str(), false, false);
    // EnsurePrivateFile can leave a file of zero bytes when the write after it fails, so this
    // counts as an empty store, not a damaged one.
    if (file.GetSize() == 0)
        return ERead::Empty;
    if (!Json::CJsonReader::Read(parser, file.GetData(), static_cast<int>(file.GetSize())))
        return ERead::Damaged;
    const Json::CJsonNode* root = parser.GetRoot();
    if (root == nullptr || !root->IsType(Json::CJsonNode::TYPE_OBJECT))
        return ERead::Damaged;
    const Json::CJsonNode* version = root->GetObjectValue("version");
    // Any version other than 1 is treated as damaged, so raising kVersion makes Write set existing
    // files aside.
    if (version == nullptr || !version->IsType(Json::CJsonNode::TYPE_INTEGER) || version->GetInteger() != kVersion)
        return ERead::Damaged;
    const Json::CJsonNode* values = root->GetObjectValue("entries");
    if (values == nullptr || !values->IsType(Json::CJsonNode::TYPE_OBJECT))
        return ERead::Damaged;
    entries = values;
    return ERead::Read;
}

std::string WithSlash(const char* folder)
{
    // An empty folder stays empty and does not become "/", which lets the constructor reject it;
    // "/a/b" becomes "/a/b/".
    std::string path = folder != nullptr ? folder : "";
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}
} // namespace

CPlatformCredentialStore::CPlatformCredentialStore() : CPlatformCredentialStore(CPlatformFolders::GetHomeFolder().c_str())
{
}

CPlatformCredentialStore::CPlatformCredentialStore(const char* folder)
{
    const std::string path = WithSlash(folder);
    if (path.empty() || !CPlatformFolders::CreateFolderTree(path.c_str()))
    {
        ZV_LOG_ERROR(kChannel, "Credential store: cannot create its folder");
        return;
    }
    // Only the user may list or enter the store's folder.
    if (::chmod(path.c_str(), 0700) != 0)
    {
        ZV_LOG_ERROR(kChannel, "Credential store: its folder cannot be made private");
        return;
    }
    // Reached only after both folder steps succeeded.
    mFilePath = path + kFileName;
}

bool CPlatformCredentialStore::Get(const char* key, CString& out) const
{
    if (mFilePath.empty() || key == nullptr)
        return false;
    Json::CJsonParser parser;
    const Json::CJsonNode* entries = nullptr;
    if (ReadEntries(mFilePath, parser, entries) != ERead::Read)
        return false;
    const Json::CJsonNode* value = entries->GetObjectValue(key);
    if (value == nullptr || value->GetString() == nullptr)
        return false;
    out.Set(value->GetString());
    return true;
}

bool CPlatformCredentialStore::Set(const char* key, const char* text)
{
    return text != nullptr && Write(key, text);
}

bool CPlatformCredentialStore::Remove(const char* key)
{
    return Write(key, nullptr);
}

bool CPlatformCredentialStore::Write(const char* key, const char* text)
{
    if (mFilePath.empty() || key == nullptr)
        return false;
    Json::CJsonParser parser;
    const Json::CJsonNode* oldEntries = nullptr;
    const ERead read = ReadEntries(mFilePath, parser, oldEntries);
    if (read == ERead::Damaged)
    {
        // Kept for inspection; the store goes on empty.
        const std::string aside = mFilePath + ".damaged";
        // rename replaces an earlier file of that name, so only the latest damaged one is kept.
        if (std::rename(mFilePath.c_str(), aside.c_str()) != 0)
        {
            ZV_LOG_ERROR(kChannel, "Credential store: the damaged file cannot be set aside");
            return false;
        }
        ZV_LOG_WARNING(kChannel, "Credential store: a damaged file was set aside");
    }
    // When nothing would change, the file is left alone: removing an absent key or storing the
    // same text succeeds without a write. After a damaged file this is skipped, so even a removal
    // writes a new store.
    if (read != ERead::Damaged)
    {
        const Json::CJsonNode* old = oldEntries != nullptr ? oldEntries->GetObjectValue(key) : nullptr;
        if (text == nullptr && old == nullptr)
            return true;
        if (text != nullptr && old != nullptr && old->GetString() != nullptr && std::strcmp(old->GetString(), text) == 0)
            return true;
    }

    Json::CJsonNode root(Json::CJsonNode::TYPE_OBJECT);
    root.AddObjectValue("version", kVersion);
    Json::CJsonNode* entries = root.AddObjectValue("entries", Json::CJsonNode::TYPE_OBJECT);
    if (entries == nullptr)
        return false;
    if (oldEntries != nullptr)
    {
        for (const Json::CJsonNamedNode* member : oldEntries->GetObjectMembers())
        {
            const char* value = member->GetValue() != nullptr ? member->GetValue()->GetString() : nullptr;
            // The changed key is left out here and added after the loop: with a=1 and b=2, setting
            // a to 3 copies b, then appends a. Members without a string value are dropped.
            if (value != nullptr && std::strcmp(member->GetName(), key) != 0)
                entries->AddObjectValue(member->GetName(), value);
        }
    }
    if (text != nullptr)
        entries->AddObjectValue(key, text);
    const CString encoded = Json::CJsonEncoder::Encode(root);
    // The order matters: the file gets its private mode first, and the replacement runs only if
    // that succeeded.
    if (encoded.mText == nullptr || !EnsurePrivateFile(mFilePath) ||
        !CFileUtil::WriteFileAtomically(mFilePath.c_str(), encoded.mText, static_cast<unsigned int>(encoded.GetSize())))
    {
        ZV_LOG_ERROR(kChannel, "Credential store: cannot write its file");
        return false;
    }
    return true;
}
