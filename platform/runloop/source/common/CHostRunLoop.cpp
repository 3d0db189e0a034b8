#include "platform/CHostRunLoop.h"

#include <utility>

CHostRunLoop& CHostRunLoop::Main()
{
    static CHostRunLoop loop;
    return loop;
}

void CHostRunLoop::Post(Task task)
{
    if (task)
    {
        mTasks.push_back(std::move(task));
    }
}

int CHostRunLoop::AddSource(Task poll)
{
    const int id = mNextSourceId++;
    mSources.push_back({id, std::move(poll)});
    return id;
}

void CHostRunLoop::RemoveSource(int id)
{
    for (auto it = mSources.begin(); it != mSources.end(); ++it)
    {
        if (it->id == id)
        {
            mSources.erase(it);
            return;
        }
    }
}

void CHostRunLoop::RunOnce()
{
    std::vector<Task> tasks;
    tasks.swap(mTasks);
    for (Task& task : tasks)
    {
        task();
    }
    // A source may remove itself or others while it runs: poll by id from a snapshot.
    std::vector<int> ids;
    ids.reserve(mSources.size());
    for (const SSource& source : mSources)
    {
        ids.push_back(source.id);
    }
    for (int id : ids)
    {
        for (SSource& source : mSources)
        {
            if (source.id == id)
            {
                Task poll = source.poll; // the source may be removed while it runs
                poll();
                break;
            }
        }
    }
}
