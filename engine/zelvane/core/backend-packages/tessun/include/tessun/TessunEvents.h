#pragma once

// The static events through which the managers of the game-services library talk to each other
// without knowing each other. Each event is one process-wide list of handlers; an emission calls
// them synchronously in list order, and a handler may emit further events.
//
// Changes during an emission: a handler appended is called in the same emission (the count is read
// again before every call); a handler removed is only marked and taken out of the list when the
// outermost emission of that event ends, so no other handler is skipped and a handler whose owner
// has gone is never called.

#include "core/CString.h"
#include "core/CVector.h"
#include "morvane/CCoreUserId.h"
#include "morvane/IVelkConnectionManager.h"
#include "tessun/Achievements.h"
#include "tessun/EConnectionState.h"

namespace Social
{
class ISession;
}

namespace Tessun
{
template <typename R, typename A> class ITessunEventHandler
{
public:
    virtual ~ITessunEventHandler() = default;
    virtual R emit(A argument) = 0;
    virtual bool hasListener(const void* listener) const = 0;
};

template <typename T, typename R, typename A> class CTessunEventHandler : public ITessunEventHandler<R, A>
{
public:
    using Function = R (T::*)(A);
    CTessunEventHandler(T* target, Function function) : mTarget(target), mFunction(function) {}
    R emit(A argument) override { return (mTarget->*mFunction)(argument); }
    bool hasListener(const void* listener) const override { return listener == mTarget; }

private:
    T* mTarget;
    Function mFunction;
};

template <typename R, typename A> class CTessunEvent
{
public:
    using Handler = ITessunEventHandler<R, A>;

    CTessunEvent() = default;
    ~CTessunEvent() { DeleteAll(); }
    CTessunEvent(const CTessunEvent&) = delete;
    CTessunEvent& operator=(const CTessunEvent&) = delete;

    // Takes ownership of handler and appends it.
    void Add(Handler* handler) { mHandlers.PushBack(SSlot{handler}); }

    // target's own member function as a new handler.
    template <typename T> void Add(T* target, R (T::*function)(A))
    {
        Add(new CTessunEventHandler<T, R, A>(target, function));
    }

    // Deletes every handler of listener. Outside an emission the last handler moves into each freed
    // place; during one the handlers are marked and leave when the outermost emission ends.
    void Remove(const void* listener)
    {
        for (int i = 0; i < mHandlers.GetSize();)
        {
            SSlot& slot = mHandlers[i];
            if (slot.handler == nullptr || !slot.handler->hasListener(listener))
            {
                ++i;
                continue;
            }
            delete slot.handler;
            slot.handler = nullptr;
            if (mDepth > 0)
            {
                mRemovedDuringEmission = true;
                ++i;
                continue;
            }
            const int last = mHandlers.GetSize() - 1;
            if (i != last)
            {
                mHandlers[i] = mHandlers[last];
            }
            mHandlers.PopBack();
        }
    }

    // Calls every live handler in list order with argument.
    void Emit(A argument)
    {
        ++mDepth;
        for (int i = 0; i < mHandlers.GetSize(); ++i)
        {
            Handler* handler = mHandlers[i].handler;
            if (handler != nullptr)
            {
                (void)handler->emit(argument);
            }
        }
        --mDepth;
        if (mDepth == 0 && mRemovedDuringEmission)
        {
            Compact();
        }
    }

    int GetHandlerCount() const
    {
        int count = 0;
        for (const SSlot& slot : mHandlers)
        {
            count += slot.handler != nullptr ? 1 : 0;
        }
        return count;
    }
    bool HasListener(const void* listener) const
    {
        for (const SSlot& slot : mHandlers)
        {
            if (slot.handler != nullptr && slot.handler->hasListener(listener))
            {
                return true;
            }
        }
        return false;
    }

    // For tests: deletes every handler, so that one test's leftovers never reach the next.
    void ResetForTests() { DeleteAll(); }

private:
    struct SSlot
    {
        Handler* handler = nullptr;
    };

    // Takes the marked places out, moving the last live handler into each.
    void Compact()
    {
        mRemovedDuringEmission = false;
        for (int i = 0; i < mHandlers.GetSize();)
        {
            if (mHandlers[i].handler != nullptr)
            {
                ++i;
                continue;
            }
            const int last = mHandlers.GetSize() - 1;
            if (i != last)
            {
                mHandlers[i] = mHandlers[last];
            }
            mHandlers.PopBack();
        }
    }
    void DeleteAll()
    {
        for (SSlot& slot : mHandlers)
        {
            delete slot.handler;
            slot.handler = nullptr;
        }
        mHandlers.Clear();
        mRemovedDuringEmission = false;
    }

    CVector<SSlot> mHandlers;
    int mDepth = 0;
    bool mRemovedDuringEmission = false;
};

// What the library reports when the connection or the active account changes. kind: 0 another
// account, 1 the same account under a new core user id, 2 another sign-in network, 3 a connection
// made or dropped on the same network.
struct SInternalStateChangedContent
{
    Morvane::CCoreUserId previousCoreUserId = 0;
    Morvane::CCoreUserId coreUserId = 0;
    Morvane::CCoreUserId newCoreUserId = 0;
    Morvane::SignInSource previousSignInSource = Morvane::SignInSource_Unknown;
    Morvane::SignInSource signInSource = Morvane::SignInSource_Unknown;
    CString installId;
    int kind = 3;
};

struct SVersionCheckFinishedContent
{
    bool newVersionAvailable = false;
    bool updateRequired = false;
};

struct SConnectionEstablishedContent
{
    Morvane::SignInSource signInSource = Morvane::SignInSource_Unknown;
};

struct SSocialNetworkConnectedContent
{
    Social::ISession* session = nullptr;
    Morvane::SignInNetwork signInNetwork = Morvane::SignInNetwork_Ostrel;
};

// One item a lock opens or closes. Types: 0 a level, 2 a collaboration, 3 a booster item type,
// 6 a lock, 7 an AND lock's input, 8 a deferral.
class ILockItem
{
public:
    virtual ~ILockItem() = default;
    virtual int GetType() const = 0;
    virtual int GetId() const = 0;
};

struct SLockStateChangedContent
{
    ILockItem* item = nullptr;
    bool locked = false;
};

struct SStarLevelUpdateContent
{
    int levelId = 0;
    int stars = 0;
};

struct SStarLevelGameRoundContent
{
    int levelId = 0;
};

struct SBoosterEventContent
{
    int kind = 0;
    long long boosterType = 0;
};

class CTessunEvents
{
public:
    static CTessunEvent<bool, EConnectionState> ConnectionStateChanged;
    static CTessunEvent<bool, bool> VersionCheckStarted;
    static CTessunEvent<bool, SVersionCheckFinishedContent> VersionCheckFinished;
    static CTessunEvent<bool, const SInternalStateChangedContent&> InternalStateChanged;
    static CTessunEvent<bool, SConnectionEstablishedContent&> ConnectionEstablished;
    static CTessunEvent<bool, SSocialNetworkConnectedContent&> SocialNetworkConnected;
};

class CLockEvents
{
public:
    static CTessunEvent<bool, int> LockItemChanged;
    static CTessunEvent<bool, SLockStateChangedContent> LockStateChanged;
};

class CStarLevelEvents
{
public:
    static CTessunEvent<bool, const SStarLevelUpdateContent&> StarLevelUpdated;
    static CTessunEvent<bool, bool> StarLevelProgressionWiped;
};

class CStarLevelGameRoundEvents
{
public:
    static CTessunEvent<bool, const SStarLevelGameRoundContent&> GameStarted;
    static CTessunEvent<bool, const SStarLevelGameRoundContent&> GameEnded;
};

class CBoosterEvents
{
public:
    static CTessunEvent<bool, SBoosterEventContent> BoosterUpdated;
};

class CCollaborationEvents
{
public:
    static CTessunEvent<bool, int> CollaborationUpdated;
};

class CDeferralEvents
{
public:
    static CTessunEvent<bool, int> DeferralUpdated;
    static CTessunEvent<bool, int> DeferralPassed;
};

class CGameTriggerEvents
{
public:
    static CTessunEvent<bool, GameTriggerType> GameTriggerReported;
};

// For tests: every handler of every static event deleted.
void ResetAllEventsForTests();
// The number of live handlers over every static event (0 once every manager has gone).
int CountAllEventHandlers();
} // namespace Tessun
