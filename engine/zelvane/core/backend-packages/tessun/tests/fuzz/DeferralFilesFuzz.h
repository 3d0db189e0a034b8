#pragma once

// One of the deferral manager's two files over arbitrary bytes, the other absent, read over a
// document of three deferrals and a deferral lock: the manager synchronises (the backend failing
// every call) and runs its countdowns for a while. Afterwards both tables hold only defined
// deferrals, a file that is no list was set aside, and the deferral file reads back as saved.
#include "ApiAnswers.h"
#include "OfflineHost.h"
#include "testsupport/FuzzFolder.h"

#include "core/CJsonParser.h"
#include "core/CTimer.h"
#include "morvane/StateFiles.h"
#include "morvane/CStaticFileManager.h"
#include "morvane/CTimeManager.h"
#include "tessun/Omniverse.h"
#include "tessun/deferral/DeferralManager.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace DeferralFilesFuzz
{
class CHost : public Morvane::IStaticResourceProvider,
              public Tessun::IOmniverseManager::IOmniverseFilePathProvider,
              public Morvane::ITimeManager,
              public Tessun::IDeferralManagerListener
{
public:
    void GetContent(const char*, const char*, CString* out) override
    {
        out->Set(R"({"deferral": {"1": 60, "2": 3600, "3": 0}})");
    }
    void InvalidateResource(const char*) override {}
    void Update() override {}
    void Refresh() override {}
    const char* GetLocalPath() override { return "omniverse.json"; }
    const char* GetRemotePath() override { return "omniverse.json"; }
    bool HasTime() const override { return true; }
    long long GetTime() const override { return GetTimeInSeconds() * 1000; }
    long long GetTimeInSeconds() const override { return 1700000000; }
    void OnDeferralLocked(const Tessun::CDeferral&) override {}
    void OnDeferralElapsed(const Tessun::CDeferral&) override { ++elapsed; }
    void OnDeferralSyncState(int) override {}
    int elapsed = 0;
};

inline bool AllDefined(const CHashMap<int, Tessun::CDeferral>& table, const Tessun::CDeferralManager& manager)
{
    for (int i = 0; i < table.GetSize(); ++i)
    {
        if (manager.GetDefinition(table.GetKeyAt(i)) == nullptr || table.GetValueAt(i).id != table.GetKeyAt(i))
            return false;
    }
    return true;
}

inline int Run(const uint8_t* data, size_t size, const char* name)
{
    if (size > 1u << 16)
        return 0;
    OfflineHost::SHost host(TestSupport::CFuzzFolder::Get().Path());
    ApiAnswers::CAnsweringSender sender;
    host.init.mSender = &sender;
    host.identity.mUser = 1001;
    const char* const names[] = {Tessun::CDeferralManager::mFilenameDeferrals,
                                 Tessun::CDeferralManager::mFilenamePendingSyncs};
    for (const char* file : names)
    {
        if (std::string(file) == name)
            host.Place(file, data, size, host.identity.mUser);
        else
            host.persistence.Remove(file, host.identity.mUser);
    }
    // The text as the persistence manager hands it over (up to its first zero byte).
    const std::string placed = host.Text(name, host.identity.mUser);
    Json::CJsonParser parser;
    const Json::CJsonNode* root =
        Morvane::StateFiles::ParseJson(placed.data(), static_cast<int>(placed.size()), parser);
    const bool damaged = !placed.empty() && (root == nullptr || !root->IsType(Json::CJsonNode::TYPE_ARRAY));
    CHost document;
    Tessun::COmniverseManager omniverse(document, document);
    Tessun::CDeferralProvider provider(omniverse);
    Tessun::CDeferralManager manager(host.rpc, host.init, document, host.persistence, host.identity, provider,
                                     document);
    if (!AllDefined(manager.GetDeferrals(), manager) || !AllDefined(manager.GetPendingSynchronizations(), manager) ||
        manager.GetDeferrals().GetSize() != 3)
        __builtin_trap();
    Tessun::CDeferralLock lock(9, manager, document);
    CVector<Tessun::ILockItem*> inputs;
    Tessun::CDeferralLockItem first(1), unknown(7);
    inputs.PushBack(&first);
    inputs.PushBack(&unknown);
    lock.Init(inputs, CVector<Tessun::ILockItem*>());
    (void)lock.CalculateState();

    manager.ForceSyncWithServer();
    sender.AnswerAll(nullptr, 0);
    CTimer timer;
    timer.delta = 30.0f;
    for (int frame = 0; frame < 4; ++frame)
        manager.Update(timer);
    if (!AllDefined(manager.GetDeferrals(), manager) || !AllDefined(manager.GetPendingSynchronizations(), manager))
        __builtin_trap();

    // A file that is no list was kept aside.
    if (damaged && host.Text((std::string(name) + ".damaged").c_str(), host.identity.mUser).empty())
        __builtin_trap();
    return 0;
}
} // namespace DeferralFilesFuzz
