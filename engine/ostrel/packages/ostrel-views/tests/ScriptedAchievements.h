/*
 * Answers achievement calls from data a test puts in place, and keeps the sync, data and list
 * requests as text in one log. No method here calls the registered listener, so a test reports
 * changes through the stored pointer itself.
 */
#pragma once

// The achievement manager as the account screens' tests script it: answers are given by hand.

#include "tessun/Achievements.h"

#include <string>
#include <vector>

namespace OstrelTest
{
class CScriptedManager : public Tessun::IAchievementManager
{
public:
    void Initialize() override {}
    void ForceSyncNow() override { calls.push_back("sync"); }
    void GetAchievmentDataForUser(Morvane::CCoreUserId user) override
    {
        calls.push_back("data " + std::to_string(user));
    }
    const Tessun::CAchievement* GetAchievement(long long) const override { return nullptr; }
    void GetAchievementsForVelkApp(Morvane::VelkApp app, CVector<const Tessun::CAchievement*>& out) override
    {
        calls.push_back("achievements " + std::to_string(app));
        // The app is only logged and filters nothing. The pointers lead into the vector itself, so
        // adding to it later can leave the receiver with dangling ones.
        for (const Tessun::CAchievement& achievement : achievements)
        {
            out.PushBack(&achievement);
        }
    }
    void SaveAndSync() override {}
    void StartAchievement(long long) override {}
    void AddListener(Tessun::IAchievementManagerListener* l) override { listener = l; }
    void RemoveListener(const Tessun::IAchievementManagerListener* l) override
    {
        // There is one slot: a second AddListener replaces the first, and removing the replaced
        // listener then changes nothing.
        if (listener == l)
        {
            listener = nullptr;
        }
    }

    std::vector<Tessun::CAchievement> achievements;
    Tessun::IAchievementManagerListener* listener = nullptr;
    std::vector<std::string> calls;
};

} // namespace OstrelTest
