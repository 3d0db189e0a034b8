/*
 * Keeps the user's group for a fixed set of named A/B cases, first from a file per user and then
 * from the backend. CAbSystem owns the cases; Update decides when a sync is due, reloads the file
 * and asks CAbSynchronisation to fetch the groups. The answer comes back through OnSyncComplete,
 * which works out what changed, reports it to the system listener, saves the file and notifies the
 * registered listeners. A failed sync only moves the next attempt. The factory at the end builds
 * the parts and puts them into one container that owns them.
 */
#include "morvane/CAbSystem.h"

#include "core/CFileUtil.h"
#include "core/IFileSystem.h"
#include "core/Log.h"
#include "morvane/CVelkConnectionManager.h"
#include "morvane/ClientInfo.h"
#include "morvane/StateFiles.h"
#include "morvane/TimeProvider.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace Morvane
{
namespace
{
constexpr int kFileVersion = 2;
constexpr int kRetryAfterFailureSecs = 3600;
constexpr int kMinSyncIntervalSecs = 3600;

// Writes the lowest byte first whatever the machine's byte order: 258 becomes 02 01 00 00, and -1,
// the version of a case without a group, becomes four FF bytes that GetInt turns back into -1.
void PutInt(std::vector<unsigned char>& out, int value)
{
    const uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// Reads one 32-bit value at pos; false when fewer than four bytes are left.
bool GetInt(const std::vector<char>& bytes, size_t& pos, int& value)
{
    // Relies on pos never exceeding the size; the subtraction is unsigned and would otherwise wrap
    // to a huge number and pass the test.
    if (bytes.size() - pos < 4)
        return false;
    uint32_t v = 0;
    // The inner cast to unsigned char matters: where char is signed, a byte such as FF would
    // extend to 32 set bits and overwrite the higher part of the value.
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[pos + i])) << (8 * i);
    pos += 4;
    value = static_cast<int>(v);
    return true;
}
} // namespace

bool CAbPersistence::Path(CString& out) const
{
    // The core user id is part of the name, so each user has a separate file: id 42 gives
    // abtestgroups_42.dat. The format puts no separator after the home directory, which must
    // therefore bring its own.
    return StateFiles::Format(out, 510, "A/B file path", "%sabtestgroups_%lld.dat", mFiles.GetHomeDirectory(),
                              static_cast<long long>(mUser.GetCoreUserId()));
}

// Reads version, count and then for each entry the case number, case version, name length and
// unterminated name. One case named "ab" takes 8 + 12 + 2 = 22 bytes. Only cases already in the
// list are updated; the file never adds any.
bool CAbPersistence::Load(CVector<CAbCase*>& cases)
{
    CString path;
    if (!Path(path))
        return false;
    std::ifstream in(path.mText, std::ios::binary);
    // A file that cannot be opened, like an empty one below, counts as having nothing stored: the
    // cases stay as they are and the result is true.
    if (!in)
        return true;
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty())
        return true;
    size_t pos = 0;
    int version = 0;
    int count = 0;
    if (!GetInt(bytes, pos, version) || version != kFileVersion || !GetInt(bytes, pos, count) || count < 0)
        return false;
    for (int i = 0; i < count; ++i)
    {
        int caseNumber = 0;
        int caseVersion = 0;
        int length = 0;
        // A name longer than the bytes left marks a damaged file; nothing is allocated for it.
        if (!GetInt(bytes, pos, caseNumber) || !GetInt(bytes, pos, caseVersion) ||
            !GetInt(bytes, pos, length) || length < 0 || static_cast<size_t>(length) > bytes.size() - pos)
        {
            ZV_LOG_WARNING("backend", "%s is damaged", path.mText);
            return false;
        }
        const char* name = bytes.data() + pos;
        pos += static_cast<size_t>(length);
        // An entry whose name is not in the list is passed over, which works because pos already
        // stands behind the name. The length test comes first as the stored name has no
        // terminator.
        for (int c = 0; c < cases.GetSize(); ++c)
        {
            const CString& caseName = cases[c]->mName;
            const size_t caseLength = caseName.mText != nullptr ? std::strlen(caseName.mText) : 0;
            if (caseLength == static_cast<size_t>(length) &&
                (length == 0 || std::memcmp(caseName.mText, name, caseLength) == 0))
            {
                cases[c]->mCaseNumber = caseNumber;
                cases[c]->mVersion = caseVersion;
                cases[c]->mSource = IAbTestManager::EAbTestSource_File;
                break;
            }
        }
    }
    return true;
}

// Must write the same layout that Load reads; a change to the fields needs a new kFileVersion,
// because Load accepts only that number.
bool CAbPersistence::Save(const CVector<CAbCase*>& cases)
{
    CString path;
    if (!Path(path))
        return false;
    std::vector<unsigned char> out;
    PutInt(out, kFileVersion);
    PutInt(out, cases.GetSize());
    for (int i = 0; i < cases.GetSize(); ++i)
    {
        const CAbCase& c = *cases[i];
        const size_t length = c.mName.mText != nullptr ? std::strlen(c.mName.mText) : 0;
        PutInt(out, c.mCaseNumber);
        PutInt(out, c.mVersion);
        PutInt(out, static_cast<int>(length));
        out.insert(out.end(), c.mName.mText, c.mName.mText + length);
    }
    if (!CFileUtil::WriteFileAtomically(path.mText, out.data(), static_cast<unsigned int>(out.size())))
    {
        ZV_LOG_WARNING("backend", "%s could not be saved", path.mText);
        return false;
    }
    return true;
}

void CAbPersistence::Delete()
{
    CString path;
    if (Path(path))
        CFileUtil::RemoveFile(path.mText);
}

CAbSystemTracker::CAbSystemTracker(const SApiInitData& init, const SRpcData& rpc, ICoreUserIdProvider& user,
                                   IInstallIdProvider& install, ISignInSourceProvider& source,
                                   ITimeProvider& time)
    : mApi(init), mRpc(rpc), mUser(user), mInstall(install), mSource(source), mTime(time)
{
}

// Sends one request per case and passes flag through unchanged. The time is read anew for each
// case, so the stamps within one batch may differ.
void CAbSystemTracker::Track(const CVector<CAbCase*>& cases, int flag)
{
    for (int i = 0; i < cases.GetSize(); ++i)
    {
        const CAbCase& c = *cases[i];
        mApi.trackUserAbCaseChanged2(mRpc, mInstall.GetInstallId(), mTime.GetSecsSince1970(), c.mName.mText,
                                     c.mVersion, c.mCaseNumber, flag, mSource.GetSignInSource(),
                                     static_cast<long long>(mUser.GetCoreUserId()),
                                     ITrackingLog::EPriority_1);
    }
}

// The names go out in the order of the cases, and OnSyncComplete depends on that order. An empty
// list sends nothing, so no callback follows either.
void CAbSynchronisation::Sync(const CVector<CAbCase*>& cases)
{
    CVector<CString> names;
    for (int i = 0; i < cases.GetSize(); ++i)
        names.PushBack(cases[i]->mName);
    if (names.GetSize() > 0)
        mApi.getAppUserAbCases(mRpc, names, *this);
}

void CAbSynchronisation::onGetAppUserAbCasesSuccess(int, const AppUserAbCaseListDto& result)
{
    // Each pair holds the case number first and the version second, in the order of the reply.
    CVector<CPair<int, int>> pairs;
    const CVector<AppUserAbCaseDto>& cases = result.GetCases();
    for (int i = 0; i < cases.GetSize(); ++i)
        pairs.PushBack(CPair<int, int>{cases[i].GetCaseNum(), cases[i].GetVersion()});
    mListener.OnSyncComplete(pairs);
}

void CAbSynchronisation::onGetAppUserAbCasesFailed(int, const SRpcError&)
{
    mListener.OnSyncFailed();
}

// The factory receives this object before the constructor body has run, so it may keep the
// reference but must not call back yet. Recording the current user here keeps the first Update
// from treating that user as new.
CAbSystem::CAbSystem(const CVector<CString>& names, IAbPersistence& persistence,
                     IAbSystemListener& systemListener, IAbSynchronisationFactory& factory,
                     IConnectionState& connection, ITimeProvider& time, ICoreUserIdProvider& user)
    : mPersistence(persistence), mSystemListener(systemListener),
      mSynchronisation(factory.CreateAbSynchronisation(*this)), mConnection(connection), mTime(time),
      mUser(user), mLastUser(user.GetCoreUserId())
{
    for (int i = 0; i < names.GetSize(); ++i)
        mCases.PushBack(new CAbCase(names[i].mText));
    mPersistence.Load(mCases);
}

CAbSystem::~CAbSystem()
{
    delete mSynchronisation;
    for (int i = 0; i < mCases.GetSize(); ++i)
        delete mCases[i];
}

void CAbSystem::AddListener(IAbTestManagerListener* listener)
{
    for (int i = 0; i < mListeners.GetSize(); ++i)
        if (mListeners[i] == listener)
            return;
    mListeners.PushBack(listener);
}

void CAbSystem::RemoveListener(IAbTestManagerListener* listener)
{
    for (int i = 0; i < mListeners.GetSize(); ++i)
    {
        if (mListeners[i] == listener)
        {
            // The last listener fills the gap, so removal does not preserve the order in which
            // listeners were added.
            mListeners[i] = mListeners[mListeners.GetSize() - 1];
            mListeners.RemoveAt(mListeners.GetSize() - 1);
            return;
        }
    }
}

// A value under 3600 is ignored, not raised, and the former interval stays. An accepted value
// counts from the next sync on, as mNextSyncTime is not recalculated.
void CAbSystem::SetSyncInterval(int seconds)
{
    if (seconds >= kMinSyncIntervalSecs)
        mSyncInterval = seconds;
}

void CAbSystem::Update()
{
    if (!mConnection.IsConnected())
        return;
    const long long now = mTime.GetSecsSince1970();
    if (now < mNextSyncTime)
        return;
    // The next time is set before the request, so repeated Update calls do not send again while a
    // reply is pending. With now = 10000 and an interval of 7200 it is 17200; a failure reported
    // at 10005 brings it forward to 13605.
    mNextSyncTime = now + mSyncInterval;
    // The previous user's groups are cleared before Load, which then reads the new user's file; a
    // case missing there stays at group 0 and version -1.
    if (mUser.GetCoreUserId() != mLastUser)
    {
        for (int i = 0; i < mCases.GetSize(); ++i)
        {
            mCases[i]->mCaseNumber = 0;
            mCases[i]->mVersion = -1;
        }
        mLastUser = mUser.GetCoreUserId();
    }
    mPersistence.Load(mCases);
    if (mSynchronisation != nullptr)
        mSynchronisation->Sync(mCases);
}

CAbCase* CAbSystem::Find(const char* name)
{
    if (name == nullptr)
        return nullptr;
    for (int i = 0; i < mCases.GetSize(); ++i)
        if (std::strcmp(mCases[i]->mName.mText != nullptr ? mCases[i]->mName.mText : "", name) == 0)
            return mCases[i];
    return nullptr;
}

// Returns 0 for a name that is not in the list as well as for a case that was reset, so the result
// alone does not tell the two apart.
int CAbSystem::GetUserAbCaseGroup(const char* name)
{
    const CAbCase* c = Find(name);
    return c != nullptr ? c->mCaseNumber : 0;
}

IAbTestManager::EAbTestSource CAbSystem::GetAbTestSource(const char* name)
{
    const CAbCase* c = Find(name);
    return c != nullptr ? c->mSource : EAbTestSource_Unknown;
}

void CAbSystem::OnSyncComplete(const CVector<CPair<int, int>>& pairs)
{
    // Pairs carry no names and are matched to cases by position, so a reply of another length
    // cannot be assigned and is not applied or saved. The registered listeners are still told that
    // the sync ended.
    if (pairs.GetSize() == mCases.GetSize())
    {
        CVector<CAbCase*> changed;
        CVector<CAbCase*> added;
        CVector<CAbCase*> removed;
        for (int i = 0; i < mCases.GetSize(); ++i)
        {
            CAbCase& c = *mCases[i];
            const int caseNumber = pairs[i].mFirst;
            const int version = pairs[i].mSecond;
            // A negative version means the user is not in the case. For a case held at version 2,
            // group 1, a reply of version 4 lists it as added, version 2 with group 3 as changed,
            // and version -1 as removed.
            if (version >= 0)
            {
                if (c.mVersion != version)
                    added.PushBack(&c);
                else if (c.mCaseNumber != caseNumber)
                    changed.PushBack(&c);
            }
            else if (c.mVersion >= 0)
            {
                removed.PushBack(&c);
            }
            // The lists hold pointers to these same cases, so the system listener sees the new
            // values, even for removed cases.
            c.mCaseNumber = caseNumber;
            c.mVersion = version;
            c.mSource = EAbTestSource_Server;
        }
        if (changed.GetSize() > 0)
            mSystemListener.OnChangedCases(changed);
        if (added.GetSize() > 0)
            mSystemListener.OnAddedCases(added);
        if (removed.GetSize() > 0)
            mSystemListener.OnRemovedCases(removed);
        mPersistence.Save(mCases);
    }
    for (int i = 0; i < mListeners.GetSize(); ++i)
        mListeners[i]->OnSyncComplete();
}

void CAbSystem::OnSyncFailed()
{
    mNextSyncTime = mTime.GetSecsSince1970() + kRetryAfterFailureSecs;
}

// The system goes last although it refers to the persistence and the tracker; its destructor body
// touches neither, only its synchronisation and its cases.
CAbTestManagerContainer::~CAbTestManagerContainer()
{
    delete mPersistence;
    delete mFactory;
    delete mTracker;
    delete mSystem;
}

IAbTestManager* CAbTestManagerFactory::CreateAbTestManager(
    const CVector<CString>& names, IFileSystem& files, const SApiInitData& init, ICoreUserIdProvider& user,
    IInstallIdProvider& install, ISignInSourceProvider& source, IConnectionState& connection,
    ITimeProvider& time, const SRpcData& rpc)
{
    // The system comes after the parts it holds references to, and its constructor already uses
    // the factory and loads through the persistence.
    auto* persistence = new CAbPersistence(files, user);
    auto* tracker = new CAbSystemTracker(init, rpc, user, install, source, time);
    auto* factory = new CAbSynchronisationFactory(init, rpc);
    auto* system = new CAbSystem(names, *persistence, *tracker, *factory, connection, time, user);
    return new CAbTestManagerContainer(persistence, factory, tracker, system);
}
} // namespace Morvane
