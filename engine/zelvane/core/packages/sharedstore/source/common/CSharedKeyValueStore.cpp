/*
 * Keeps all texts of a service in one JSON file and holds no values in memory between calls. Get
 * parses the whole file each time and takes no lock, relying on the atomic replacement in Set to
 * show it either the old file or the new one. Set takes the lock, reads the current file, builds a
 * new tree with the one key changed and replaces the file. The constructor works out the paths,
 * and both methods refuse to work unless it got to its end.
 */
#include "core/CSharedKeyValueStore.h"

#include "core/CFileData.h"
#include "core/CFileUtil.h"
#include "core/CJsonEncoder.h"
#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/CJsonReader.h"
#include "core/Log.h"
#include "platform/CPlatformFolders.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr const char* kChannel = "store";
constexpr const char* kFileName = "shared-values.json";
constexpr int kVersion = 1;

// Refusing a leading dot also rules out "." and "..", and refusing "/" keeps the name to one
// level, so the folder always lies directly under the user data folder.
bool IsFolderName(const char* name)
{
    return name != nullptr && name[0] != 0 && name[0] != '.' && std::strchr(name, '/') == nullptr;
}

// Holds an exclusive lock on the lock file while it lives; writers of other processes wait.
class CFileLock
{
public:
    explicit CFileLock(const std::string& path)
    {
        mFd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (mFd >= 0)
        {
            while (::flock(mFd, LOCK_EX) != 0 && errno == EINTR)
            {
            }
        }
    }
    ~CFileLock()
    {
        if (mFd >= 0)
        {
            ::flock(mFd, LOCK_UN);
            ::close(mFd);
        }
    }
    bool IsLocked() const { return mFd >= 0; }

private:
    int mFd = -1;
};

// Makes sure the file exists with mode 0600 before any value is written: an atomic replacement
// keeps the mode of the file it replaces, so the values never sit in a file others could read.
bool EnsurePrivateFile(const std::string& path)
{
    // Without O_TRUNC the contents of an existing file survive, and O_NOFOLLOW makes the open fail
    // when the path is a symbolic link.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
    {
        return false;
    }
    // The mode given to open counts only when the file is created, so a file that already exists
    // with a wider mode is narrowed here.
    const bool ok = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    return ok;
}

// The "values" object of the file's tree, or null.
const Json::CJsonNode* Values(const Json::CJsonParser& parser)
{
    const Json::CJsonNode* root = parser.GetRoot();
    if (root == nullptr || !root->IsType(Json::CJsonNode::TYPE_OBJECT))
    {
        return nullptr;
    }
    const Json::CJsonNode* values = root->GetObjectValue("values");
    return values != nullptr && values->IsType(Json::CJsonNode::TYPE_OBJECT) ? values : nullptr;
}
} // namespace

CSharedKeyValueStore::CSharedKeyValueStore(const char* serviceName)
{
    if (!IsFolderName(serviceName))
    {
        ZV_LOG_ERROR(kChannel, "Shared store: \"%s\" is no service name", serviceName != nullptr ? serviceName : "");
        return;
    }
    mFolder = CPlatformFolders::GetUserDataFolder() + serviceName + "/";
    mFilePath = mFolder + kFileName;
    // The lock has a file of its own because each write puts a new file in place of the data file,
    // and a lock on the old one would not hold back a writer that opens the new one.
    mLockPath = mFolder + ".lock";
    if (!CPlatformFolders::CreateFolderTree(mFolder.c_str()))
    {
        ZV_LOG_ERROR(kChannel, "Shared store: cannot create %s", mFolder.c_str());
        return;
    }
    (void)::chmod(mFolder.c_str(), 0700);
    // Set last, so a bad name or a folder that cannot be created leaves the store closed.
    mOpen = true;
}

bool CSharedKeyValueStore::Get(const char* key, CString& out) const
{
    if (!mOpen || key == nullptr)
    {
        return false;
    }
    CFileData file(mFilePath.c_str(), false, false);
    // Set creates the file empty before its first write, so an empty file means no values yet and
    // is not reported as damage.
    if (file.GetSize() == 0)
    {
        return false;
    }
    Json::CJsonParser parser;
    if (!Json::CJsonReader::Read(parser, file.GetData(), static_cast<int>(file.GetSize())))
    {
        ZV_LOG_WARNING(kChannel, "Shared store: %s is damaged", mFilePath.c_str());
        return false;
    }
    const Json::CJsonNode* values = Values(parser);
    const Json::CJsonNode* value = values != nullptr ? values->GetObjectValue(key) : nullptr;
    if (value == nullptr || value->GetString() == nullptr)
    {
        return false;
    }
    out.Set(value->GetString());
    return true;
}

bool CSharedKeyValueStore::Set(const char* key, const char* value)
{
    if (!mOpen || key == nullptr)
    {
        return false;
    }
    CFileLock lock(mLockPath);
    if (!lock.IsLocked() || !EnsurePrivateFile(mFilePath))
    {
        ZV_LOG_ERROR(kChannel, "Shared store: cannot open %s", mFilePath.c_str());
        return false;
    }

    // Read what is there now (another application may have written since), replace the one key.
    CFileData file(mFilePath.c_str(), false, false);
    // Declared outside the block below because oldValues points into its tree and is used until
    // the copying is done.
    Json::CJsonParser parser;
    const Json::CJsonNode* oldValues = nullptr;
    if (file.GetSize() > 0)
    {
        if (Json::CJsonReader::Read(parser, file.GetData(), static_cast<int>(file.GetSize())))
        {
            oldValues = Values(parser);
        }
        else
        {
            // Kept for inspection beside the store, which goes on with the new value alone.
            const std::string aside = mFilePath + ".damaged";
            // The rename leaves nothing at the path, so the private file has to be made again
            // before the new values are written.
            if (std::rename(mFilePath.c_str(), aside.c_str()) != 0 || !EnsurePrivateFile(mFilePath))
            {
                ZV_LOG_ERROR(kChannel, "Shared store: the damaged %s cannot be set aside", mFilePath.c_str());
                return false;
            }
            ZV_LOG_WARNING(kChannel, "Shared store: %s was damaged and is set aside", mFilePath.c_str());
        }
    }
    Json::CJsonNode root(Json::CJsonNode::TYPE_OBJECT);
    root.AddObjectValue("version", kVersion);
    Json::CJsonNode* values = root.AddObjectValue("values", Json::CJsonNode::TYPE_OBJECT);
    if (values == nullptr)
    {
        return false;
    }
    if (oldValues != nullptr)
    {
        for (const Json::CJsonNamedNode* member : oldValues->GetObjectMembers())
        {
            const char* text = member->GetValue() != nullptr ? member->GetValue()->GetString() : nullptr;
            // The key being set is left out here and added after the loop, so it appears once.
            // With a and b stored, setting a copies only b and then adds the new a. Members
            // without a text are not carried over.
            if (text != nullptr && std::strcmp(member->GetName(), key) != 0)
            {
                values->AddObjectValue(member->GetName(), text);
            }
        }
    }
    // A null value adds nothing, and as the loop has already left the key out, this is what
    // removes it.
    if (value != nullptr)
    {
        values->AddObjectValue(key, value);
    }
    const CString text = Json::CJsonEncoder::Encode(root);
    if (text.mText == nullptr ||
        !CFileUtil::WriteFileAtomically(mFilePath.c_str(), text.mText, static_cast<unsigned int>(text.GetSize())))
    {
        ZV_LOG_ERROR(kChannel, "Shared store: cannot write %s", mFilePath.c_str());
        return false;
    }
    return true;
}
