#pragma once

#include <functional>
#include <vector>

// Stand-in for the phone OS's main run loop. Work posted now runs on the next turn; sources are
// polled on every turn (network transfers in flight, reachability watchers). The shell turns the
// loop once per frame, on the main thread; nothing here is thread-safe.
class CHostRunLoop
{
public:
    using Task = std::function<void()>;

    static CHostRunLoop& Main();

    // Runs task on the next turn (never inside Post itself).
    void Post(Task task);
    // Polls poll on every turn until it is removed; answers the id to remove it with.
    int AddSource(Task poll);
    void RemoveSource(int id);

    // One turn: the tasks posted before it began, in order, then every source once. Tasks and
    // sources may post, add and remove; what they post runs on the next turn.
    void RunOnce();

    int GetPendingCount() const { return static_cast<int>(mTasks.size()); }

private:
    struct SSource
    {
        int id;
        Task poll;
    };
    std::vector<Task> mTasks;
    std::vector<SSource> mSources;
    int mNextSourceId = 1;
};
