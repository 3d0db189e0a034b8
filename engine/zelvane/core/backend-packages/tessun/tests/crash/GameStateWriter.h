/*
 * Wires the managers to one shared host and to canned answers, then lets the caller choose each
 * write through CWriter::Step. The step picks the manager and the round picks the content, so the
 * data found in a file can be related to the rounds that wrote it. The constructor prepares user,
 * session and answers before it builds any manager, and Step relies on that setup.
 */
#pragma once

// The writer of the game services' crash-consistency test: the real star-level, lives, boosters,
// collaboration and deferral managers over the backend client's offline host, writing their files
// over and over, offline (every record also waits to be synchronised).

#include "ApiAnswers.h"
#include "GameServicesHost.h"
#include "OfflineHost.h"

#include "morvane/AppProductApi.h"
#include "morvane/CClientVersionChecker.h"
#include "morvane/CTimeManager.h"
#include "tessun/deferral/DeferralManager.h"
#include "tessun/life/LifeManager.h"

#include <memory>
#include <string>

namespace GameStateCrash
{
constexpr Morvane::CCoreUserId kUser = 1001;
constexpr int kMaxLives = 5;

// The server's clock of the deferrals, and a listener of theirs that hears nothing it needs.
class CServerTime : public Morvane::ITimeManager, public Tessun::IDeferralManagerListener
{
public:
    void Update() override {}
    bool HasTime() const override { return true; }
    // Derived from the seconds, so the two clocks agree: 1700000000 becomes 1700000000000. The
    // time never advances, which keeps the deferrals independent of the real clock.
    long long GetTime() const override { return GetTimeInSeconds() * 1000; }
    long long GetTimeInSeconds() const override { return 1700000000; }
    void OnDeferralLocked(const Tessun::CDeferral&) override {}
    void OnDeferralElapsed(const Tessun::CDeferral&) override {}
    void OnDeferralSyncState(int) override {}
};

// The members are built in the order they are declared and destroyed in reverse, so host,
// providers and listeners must stay above the managers that hold on to them. The managers are
// pointers because they can only be built once the constructor's body has set up the host.
class CWriter
{
public:
    explicit CWriter(const std::string& folder)
        : mHost(folder), mOmniverse(mDocument, mDocument), mStarLevelProvider(mOmniverse),
          mFlavour(mHost.identity, 1), mBoosterProvider(mOmniverse), mCollaborationProvider(mOmniverse),
          mProducts(mHost.init), mDeferralProvider(mOmniverse)
    {
        // User, sender and session key are set before the first manager exists, so a manager that
        // reads them while being built finds the final values.
        mHost.identity.mUser = kUser;
        mHost.init.mSender = &mAnswers;
        mHost.rpc.mSessionKey = "key-1001";
        mListeners.connected = true;
        mStarLevels = std::make_unique<Tessun::CStarLevelManager>(mHost.rpc, mHost.init, mStarLevelProvider,
                                                                  mHost.persistence, mHost.identity, mHost.identity,
                                                                  mHost.identity, mFlavour, mHost.identity, mListeners,
                                                                  mListeners);
        mLives = std::make_unique<Tessun::CLifeManager>(mHost.rpc, kMaxLives, 1800, mHost.persistence, mHost.identity,
                                                        mHost.identity, mHost.identity, mHost.identity, mProducts,
                                                        static_cast<Morvane::ItemType>(9000));
        mBoosters = std::make_unique<Tessun::CBoosterManager>(mBoosterProvider, mHost.persistence, mHost.rpc,
                                                              mHost.init, mHost.identity, mHost.identity,
                                                              mHost.identity, mHost.identity, &mProducts, mListeners);
        mCollaborations = std::make_unique<Tessun::CCollaborationManager>(
            mHost.rpc, mHost.init, mCollaborationProvider, mHost.persistence, mHost.identity, mListeners);
        mDeferrals = std::make_unique<Tessun::CDeferralManager>(mHost.rpc, mHost.init, mServerTime, mHost.persistence,
                                                                mHost.identity, mDeferralProvider, mServerTime);
        mStarLevels->Initialize();
        mCollaborations->Initialize();
    }

    // Steps run from 0 to 4. Step 3 has no case of its own and is handled by the default branch,
    // so a new step needs both a case and a higher count here.
    static constexpr int kSteps = 5;

    // One write of one manager's files in round's version.
    void Step(int step, long long round)
    {
        // Alternating by round lets one write undo the one before, so lives and collaborations do
        // not pile up over a long run.
        const bool even = round % 2 == 0;
        switch (step)
        {
        case 0:
            // The level's record and the one waiting to be synchronised.
        {
            // An array, not a pointer, so sizeof gives the text's length plus its terminating
            // zero; the zero is subtracted below, which leaves 15 bytes.
            static const char kDone[] = "{\"result\":null}";
            // The remainder keeps the value between 1000 and 100999 however long the run lasts, so
            // the cast to int cannot overflow. Round 100000 gives 1000 again.
            mStarLevels->UpdateLevel(1, static_cast<int>(1000 + round % 100000), -1);
            mAnswers.AnswerAll(reinterpret_cast<const uint8_t*>(kDone), sizeof(kDone) - 1);
            break;
        }
        case 1:
            if (even)
                mLives->RemoveLives(1);
            else
                mLives->AddLives(1, "crash");
            break;
        case 2:
            // The same in every round and never taken back, so the amount asked for grows by one
            // each time.
            mBoosters->AddBooster(static_cast<Morvane::ItemType>(9154), 1, "crash", nullptr);
            break;
        case 4:
        {
            // The deferral's start as the server answers it, the round's moment.
            CVector<Tessun::AppDeferralDto> starts;
            // Round 7 gives 1600000007, so the stored moment names its round. It stays before the
            // fixed server time of 1700000000 for the first 100000000 rounds.
            starts.PushBack(Tessun::AppDeferralDto(1, 1600000000 + round));
            // Calls the success callback directly, so the deferrals are stored without a request
            // having to be sent and answered.
            mDeferrals->onGetDeferralsSuccess(0, starts);
            break;
        }
        default:
            // Both collaboration files emptied, or a friend in the first slot.
            if (even)
                mCollaborations->RemoveLocalCollaborations(kUser);
            else
                mCollaborations->AddFriendCollaboration(12, 500 + round % 1000);
            break;
        }
    }

    OfflineHost::SHost mHost;
    ApiAnswers::CAnsweringSender mAnswers;
    GameServicesHost::CDocument mDocument;
    GameServicesHost::CListeners mListeners;
    Tessun::COmniverseManager mOmniverse;
    Tessun::CStarLevelProvider mStarLevelProvider;
    Morvane::CClientFlavourProvider mFlavour;
    Tessun::CBoosterProvider mBoosterProvider;
    Tessun::CCollaborationProvider mCollaborationProvider;
    Morvane::AppProductApi mProducts;
    std::unique_ptr<Tessun::CStarLevelManager> mStarLevels;
    std::unique_ptr<Tessun::CLifeManager> mLives;
    std::unique_ptr<Tessun::CBoosterManager> mBoosters;
    std::unique_ptr<Tessun::CCollaborationManager> mCollaborations;
    // Declared before the deferral manager, which receives it both as its clock and as its
    // listener and so must be destroyed first.
    CServerTime mServerTime;
    Tessun::CDeferralProvider mDeferralProvider;
    std::unique_ptr<Tessun::CDeferralManager> mDeferrals;
};
} // namespace GameStateCrash
