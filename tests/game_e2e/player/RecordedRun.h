#pragma once

// The game's messages over one scripted run: the message types a test watches, recorded from the
// run's first frame until the application goes (what was recorded stays readable after the run),
// the conditions a script waits on over them, and the report that shows where a failed run stood.

#include "ScriptedPlayer.h"

#include "Common/GenericParameter.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "scenes/SceneStates.h"
#include "testsupport/MessageRecorder.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace E2E
{
// What a script waits on: true once it holds.
using Condition = std::function<bool(CScriptedPlayer&)>;

class CRecordedRun
{
public:
    // Listens on the application the player runs, from its first frame until it goes; the run
    // outlives the player's Run.
    explicit CRecordedRun(CScriptedPlayer& player);
    CRecordedRun(const CRecordedRun&) = delete;
    CRecordedRun& operator=(const CRecordedRun&) = delete;

    // Records the messages of type M, named so in Order(). Call before the player's Run.
    template <typename M> CRecordedRun& Watch(const std::string& name)
    {
        mWatches.push_back([name](TestSupport::MessageRecorder& recorder) { recorder.Watch<M>(name); });
        return *this;
    }

    // What the run has recorded so far (nothing before its first frame, when a new recorder takes
    // over: hold the run, not the recorder).
    TestSupport::MessageRecorder& Messages() const { return *mRecorder; }

    // At least `count` messages of type M have been sent.
    template <typename M> Condition Sent(int count = 1) const
    {
        return [this, count](CScriptedPlayer&) { return Messages().Count<M>() >= count; };
    }

    // How many messages of type M (a scene director's announcement: WillAppear, PopupClosed, ...)
    // named the scene state.
    template <typename M> int Announcements(ESceneState state) const
    {
        int count = 0;
        for (const M& message : Messages().All<M>())
        {
            count += message.state == state ? 1 : 0;
        }
        return count;
    }
    // At least `times` messages of type M have named the scene state.
    template <typename M> Condition Announced(ESceneState state, int times = 1) const
    {
        return [this, state, times](CScriptedPlayer&) { return Announcements<M>(state) >= times; };
    }
    // The director has announced a scene of the state appearing, or going.
    Condition Appeared(ESceneState state) const
    {
        return Announced<Game::Messages::SceneDirector::WillAppear>(state);
    }
    Condition Disappeared(ESceneState state) const
    {
        return Announced<Game::Messages::SceneDirector::WillDisappear>(state);
    }

    // The states of the popups opened (PopupOpened), in order.
    std::vector<int> OpenedPopups() const;
    // The parameters of the last request to open that popup (OpenPopup); none when there was none.
    Engine::Common::GenericParameters OpenedWith(ESceneState popup) const;

    // The player's failures, the names of the last messages and the game's last log lines.
    std::string Report() const;

private:
    void Start(CScriptedPlayer& player);
    void Stop();

    CScriptedPlayer& mPlayer;
    std::vector<std::function<void(TestSupport::MessageRecorder&)>> mWatches;
    std::unique_ptr<TestSupport::MessageRecorder> mRecorder;
};

// Saves the last frame as <frames dir>/<name>.png for a person to look at (not compared with a
// reference); the test fails when it could not be written.
void SaveFrame(CScriptedPlayer& player, const std::string& name);
} // namespace E2E
