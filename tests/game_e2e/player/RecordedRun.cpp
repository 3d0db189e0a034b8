/*
 * Ties a message recorder to one scripted run: the constructor hooks the player's start and stop,
 * the start hook builds the real recorder and applies the stored watches, and the stop hook ends
 * the recording. The popup queries and the report then read what was kept, during the run or after
 * it.
 */
#include "RecordedRun.h"

#include "application/QRAApplication.h"
#include "core/CLogCapture.h"

#include <gtest/gtest.h>

namespace E2E
{
namespace
{
namespace SD = Game::Messages::SceneDirector;

constexpr std::size_t kReportedOrder = 3000; // characters of the last messages' names
constexpr std::size_t kReportedLogLines = 40;
} // namespace

CRecordedRun::CRecordedRun(CScriptedPlayer& player)
    : mPlayer(player),
      mRecorder(std::make_unique<TestSupport::MessageRecorder>(Engine::Framework::IMessageManager{}))
{
    player.OnStart([this](CScriptedPlayer& p) { Start(p); }).OnStop([this](CScriptedPlayer&) { Stop(); });
}

void CRecordedRun::Start(CScriptedPlayer& player)
{
    // The application's message manager exists only now, so this replaces the constructor's
    // placeholder; a reference from Messages() taken earlier dangles.
    mRecorder = std::make_unique<TestSupport::MessageRecorder>(player.App()->GetMessageManager());
    for (const auto& watch : mWatches)
    {
        watch(*mRecorder);
    }
}

void CRecordedRun::Stop()
{
    // The recorder leaves the message manager before the application goes and keeps what it has.
    mRecorder->StopWatching();
}

std::vector<int> CRecordedRun::OpenedPopups() const
{
    std::vector<int> popups;
    for (const SD::PopupOpened& opened : Messages().All<SD::PopupOpened>())
    {
        popups.push_back(static_cast<int>(opened.state));
    }
    return popups;
}

Engine::Common::GenericParameters CRecordedRun::OpenedWith(ESceneState popup) const
{
    Engine::Common::GenericParameters parameters;
    for (const SD::OpenPopup& open : Messages().All<SD::OpenPopup>())
    {
        if (open.popup == popup)
        {
            // Each match overwrites the one before, so the last request wins.
            parameters = open.parameters;
        }
    }
    return parameters;
}

std::string CRecordedRun::Report() const
{
    std::string text = Joined(mPlayer.Failures());
    std::string seen;
    for (const std::string& name : Messages().Order())
    {
        seen += name + " ";
    }
    // Keeps the tail: 3500 characters start at 500, perhaps inside a name. The size test keeps the
    // unsigned subtraction from wrapping on short runs.
    text +=
        "messages: " + seen.substr(seen.size() > kReportedOrder ? seen.size() - kReportedOrder : 0) + "\n";
    const std::vector<CLogCapture::SLine> lines = mPlayer.Log().Lines();
    for (std::size_t i = lines.size() > kReportedLogLines ? lines.size() - kReportedLogLines : 0;
         i < lines.size(); ++i)
    {
        text += "  log: " + lines[i].message + "\n";
    }
    return text;
}

void SaveFrame(CScriptedPlayer& player, const std::string& name)
{
    // A failed write is a non-fatal failure, so the script goes on.
    EXPECT_TRUE(WriteFrame(player, name)) << name;
}
} // namespace E2E
