/*
 * Plays a queued script against the running game and collects what went wrong. The script calls
 * only add steps; Run sets up folders, random seed and clock, then gives the shell a callback that
 * leads to Pass before each frame. Pass moves the game clock, runs steps in order until one is
 * unfinished, then runs the watches. Steps act through queued host events and judge by the scene,
 * the log and the frame's pixels. Stop, reached at the script's end, on a timeout or at the frame
 * limit, lets the listeners go before it asks the shell to quit.
 */
#include "ScriptedPlayer.h"

#include "backend/Episode.h"
#include "application/QRAApplication.h"
#include "Common/Singleton.h"
#include "Orvask/Backend/Context.h"
#include "Orvask/Backend/IProgressionService.h"
#include "messagesdefinitions/VoyraMapMessages.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "core/CRand.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectText.h"
#include "core/CShellMain.h"
#include "Framework/Entity.h"
#include "Framework/EntityManager.h"
#include "entities/cell/component/CellComponentRender.h"
#include "entities/gameboard/component/GameBoardComponentLogic.h"
#include "datamodel/ViewPorts.h"
#include "platform/CHostEvents.h"
#include "platform/CPlatformFolders.h"

#include <GLES2/gl2.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace E2E
{
namespace
{
constexpr double kFrameTime = 1.0 / 60.0;
// The seed every seeding of the run's random numbers takes (the game seeds them with the time at
// start-up and again for each board), so a run draws the same boards every time.
constexpr unsigned int kRandomSeed = 20261227u;

// The time the game sees. Pass sets it and the shell reads it through GameClock, a plain function
// without a player argument, so the value is kept here for the whole process and Run sets it back
// to zero.
double sGameTime = 0.0;

double GameClock()
{
    return sGameTime;
}

// The first shown object of that name under node, skipping hidden subtrees.
CSceneObject* FindShown(CSceneObject* node, const CStringId& name)
{
    // Testing visibility before the name means a hidden object is not found even when its own name
    // matches. The null test also lets callers pass the root of a viewport that has none.
    if (node == nullptr || node->GetVisibility() == CSceneObject::EVisibility_Never)
    {
        return nullptr;
    }
    if (node->GetName() == name)
    {
        return node;
    }
    // The search goes depth first, so a parent wins over its descendants and an earlier child's
    // whole subtree wins over a later child.
    for (CSceneObject* child : node->GetChildren())
    {
        if (CSceneObject* found = FindShown(child, name))
        {
            return found;
        }
    }
    return nullptr;
}
// The board view's cell layer.
CellComponentRender* BoardCells()
{
    Engine::Framework::EntityManager* entities = Engine::Framework::EntityManager::Get();
    if (entities == nullptr)
    {
        return nullptr;
    }
    for (const Engine::Framework::IEntity& entity : entities->GetEntities())
    {
        // The display-only board has a cell layer of its own; the board view's is the one played.
        const Engine::Framework::IEntity parent = entity.GetParent();
        // An entity at the top of the tree has no living parent, and its implementation must not
        // be asked for components.
        if (!parent.IsAlive())
        {
            continue;
        }
        const auto& components = parent.GetImplementation()->GetComponents();
        // The board view is recognised by its parent entity carrying the game board's logic
        // component; a cell layer under any other parent is passed over.
        if (std::none_of(components.begin(), components.end(), [](const Engine::Framework::IComponent& component)
                         { return dynamic_cast<GameBoardComponentLogic*>(component.GetImplementation()) != nullptr; }))
        {
            continue;
        }
        if (auto* cells = dynamic_cast<CellComponentRender*>(entity.GetComponentRender().GetImplementation()))
        {
            return cells;
        }
    }
    return nullptr;
}
} // namespace

SImageDiff CompareImages(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, int width,
                         int height, int channelTolerance, std::vector<unsigned char>* diff)
{
    SImageDiff result;
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    result.total = static_cast<long>(width) * height;
    // Both buffers must hold exactly four bytes a pixel for this size, since the loop below
    // indexes both without further checks. An empty picture counts as a mismatch, not as equal.
    result.sameSize = width > 0 && height > 0 && a.size() == size && b.size() == size;
    if (!result.sameSize)
    {
        result.differing = result.total;
        return result;
    }
    if (diff != nullptr)
    {
        // The difference picture is filled only when the sizes agree; after a mismatch the
        // caller's vector is left as it was.
        diff->assign(size, 0);
    }
    for (std::size_t i = 0; i < size; i += 4)
    {
        int worst = 0;
        // Only red, green and blue are compared, so pixels that differ in alpha alone count as
        // equal. The largest of the three differences decides, not their sum.
        for (std::size_t c = 0; c < 3; ++c)
        {
            worst = std::max(worst, std::abs(static_cast<int>(a[i + c]) - static_cast<int>(b[i + c])));
        }
        // The tolerance itself still passes: with 40, a channel that goes from 100 to 140 is equal
        // and one that goes from 100 to 141 differs.
        const bool differs = worst > channelTolerance;
        result.differing += differs ? 1 : 0;
        if (diff != nullptr)
        {
            // Differing pixels in red over a dimmed copy of the new picture.
            (*diff)[i] = differs ? 255 : static_cast<unsigned char>(b[i] / 3);
            (*diff)[i + 1] = differs ? 0 : static_cast<unsigned char>(b[i + 1] / 3);
            (*diff)[i + 2] = differs ? 0 : static_cast<unsigned char>(b[i + 2] / 3);
            (*diff)[i + 3] = 255;
        }
    }
    return result;
}

bool WritePngFile(const std::string& path, int width, int height, const std::vector<unsigned char>& texels)
{
    // libpng is given only a pointer and reads as many bytes as the size implies, so the buffer's
    // length has to be checked here. This also turns away the empty frame that ReadFrame gives
    // when there is no application.
    if (width <= 0 || height <= 0 || texels.size() != static_cast<std::size_t>(width) * height * 4)
    {
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, texels.data(), 0, nullptr) != 0;
}

bool ReadPngFile(const std::string& path, int& width, int& height, std::vector<unsigned char>& texels)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // On this failure the caller's width, height and texels are untouched.
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
    {
        return false;
    }
    // Setting the format between the two read calls makes libpng convert whatever the file stores
    // to 8-bit RGBA. It must come before PNG_IMAGE_SIZE, which works out the buffer's size from
    // the format.
    image.format = PNG_FORMAT_RGBA;
    texels.assign(PNG_IMAGE_SIZE(image), 0);
    if (png_image_finish_read(&image, nullptr, texels.data(), 0, nullptr) == 0)
    {
        png_image_free(&image);
        // A failed read may have filled part of the buffer, so it is emptied; width and height are
        // set only after a complete read.
        texels.clear();
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
    {
        text += line + "\n";
    }
    return text;
}

std::string ProgressBefore(int level)
{
    // Level 3 gives {"version": 1, "levels": [[1, 1000], [2, 1000]]}: the first pair opens without
    // a comma and each later one brings its own. Level 1 or lower gives an empty list.
    std::string text = "{\"version\": 1, \"levels\": [";
    for (int won = 1; won < level; ++won)
    {
        text += (won > 1 ? ", [" : "[") + std::to_string(won) + ", 1000]";
    }
    return text + "]}\n";
}

std::string LevelFile(int level)
{
    char name[32];
    // The number is padded to three digits but not cut: 7 gives level-data/007.json and 1234 gives
    // level-data/1234.json. The longest int still fits in the buffer.
    std::snprintf(name, sizeof(name), "level-data/%03d.json", level);
    return name;
}

std::string EpisodesOpenedTo(int level)
{
    return "{\"version\":1,\"lastUnlockedEpisode\":" + std::to_string(Episode::Utils::GetEpisodeFromLevel(level)) +
           "}";
}

int LevelAfterThePackagedOnes()
{
    // Counts up to the first number without a file, so with levels 1 to 5 and 7 present the answer
    // is 6. It looks in the source tree's res folder even when BundleRoot names another one.
    int level = 1;
    while (std::filesystem::exists(std::string(ZV_SOURCE_ROOT "/res/") + LevelFile(level)))
    {
        ++level;
    }
    return level;
}

// The old folder is stored before the change. If the change throws, the object was never built,
// its destructor does not run and the working folder is still the old one. The working folder
// belongs to the whole process, so relative paths everywhere follow it.
CWorkingFolder::CWorkingFolder(const std::string& folder) : mBefore(std::filesystem::current_path().string())
{
    std::filesystem::current_path(folder);
}

CWorkingFolder::~CWorkingFolder()
{
    std::error_code error;
    // The overload with an error code is used because a destructor must not throw; a failure to go
    // back is dropped.
    std::filesystem::current_path(mBefore, error);
}

bool WriteFrame(CScriptedPlayer& player, const std::string& name)
{
    int width = 0;
    int height = 0;
    const std::vector<unsigned char> texels = player.ReadFrame(width, height);
    std::error_code error;
    // The error is ignored on purpose of the next line: if the folder could not be made, writing
    // the picture fails and the caller gets false.
    std::filesystem::create_directories(CScriptedPlayer::FramesDir(), error);
    return WritePngFile(CScriptedPlayer::FramesDir() + "/" + name + ".png", width, height, texels);
}

CScriptedPlayer::CScriptedPlayer(std::string stateFolder) : mState(std::move(stateFolder)), mSeed(kRandomSeed) {}

// The setters only store their value. Run reads them before it starts the shell, so a call from a
// step or a watch no longer changes the current run.
CScriptedPlayer& CScriptedPlayer::BundleRoot(std::string folder)
{
    mBundle = std::move(folder);
    return *this;
}

CScriptedPlayer& CScriptedPlayer::KeepDriverShaderCache()
{
    mDriverShaderCache = true;
    return *this;
}

CScriptedPlayer& CScriptedPlayer::Paced()
{
    mPaced = true;
    return *this;
}

CScriptedPlayer& CScriptedPlayer::OnStart(std::function<void(CScriptedPlayer&)> start)
{
    mStarts.push_back(std::move(start));
    return *this;
}

CScriptedPlayer& CScriptedPlayer::OnStop(std::function<void(CScriptedPlayer&)> stop)
{
    mStops.push_back(std::move(stop));
    return *this;
}

CScriptedPlayer& CScriptedPlayer::EveryFrame(std::function<void(CScriptedPlayer&)> watch)
{
    mWatches.push_back(std::move(watch));
    return *this;
}

CScriptedPlayer& CScriptedPlayer::Seed(unsigned int seed)
{
    mSeed = seed;
    return *this;
}

void CScriptedPlayer::StopListening()
{
    // Listeners leave the message manager before the application goes.
    if (mStarted)
    {
        // The flag is cleared before the callbacks run, so they are called once although both Stop
        // and the shell's afterLoop come through here. If the first frame never got as far as the
        // start callbacks, the stop callbacks are not called either.
        mStarted = false;
        for (const auto& stop : mStops)
        {
            stop(*this);
        }
    }
}

void CScriptedPlayer::Stop()
{
    StopListening();
    // The quit is only an event in the host's queue, so the shell may still call Pass before it
    // acts on it. This flag makes such a Pass leave the script and the watches alone.
    mQuitting = true;
    CHostEvents::PushQuit();
}

CScriptedPlayer::~CScriptedPlayer() = default;

std::string CScriptedPlayer::FramesDir()
{
    return ZV_FRAMES_DIR;
}

std::string CScriptedPlayer::ReferenceDir()
{
    return ZV_E2E_REFERENCE_DIR;
}

QRAApplication* CScriptedPlayer::App() const
{
    // The cast is unchecked, so the running application must be a QRAApplication. With no
    // application the result is null, which Pass, ReadFrame and CellOnScreen test for.
    return static_cast<QRAApplication*>(Engine::Framework::Application::ms_pInstance);
}

CScriptedPlayer& CScriptedPlayer::Add(std::string what, std::function<bool(CScriptedPlayer&)> run, int timeout)
{
    // Steps are kept in call order and nothing runs yet. Pass calls the function once a frame
    // until it returns true, so a step that spans frames has to keep its own state between calls.
    mSteps.push_back(SStep{std::move(what), std::move(run), timeout});
    return *this;
}

CScriptedPlayer& CScriptedPlayer::Do(const std::string& what, std::function<void(CScriptedPlayer&)> action)
{
    // The wrapper returns true on its first call, so the step can never time out. An action
    // reports trouble by adding to the failures, and the script then goes on.
    return Add(what, [action](CScriptedPlayer& player) { action(player); return true; }, 1);
}

CScriptedPlayer& CScriptedPlayer::WaitUntil(const std::string& what, std::function<bool(CScriptedPlayer&)> condition,
                                            int timeoutFrames)
{
    return Add(what, std::move(condition), timeoutFrames);
}

CScriptedPlayer& CScriptedPlayer::WaitFrames(int frames)
{
    // The counter sits behind a shared pointer because the lambda cannot change its own captures
    // and copies of the function must share one count. With 2 frames the calls see 2, 1 and 0 and
    // the third ends the step, two frames after the first; the timeout of frames + 2 is not
    // reached.
    auto left = std::make_shared<int>(frames);
    return Add("wait " + std::to_string(frames) + " frames", [left](CScriptedPlayer&) { return (*left)-- <= 0; },
               frames + 2);
}

CScriptedPlayer& CScriptedPlayer::WaitForLog(const std::string& text, int timeoutFrames)
{
    return Add("log line \"" + text + "\"",
               [text](CScriptedPlayer& player)
               {
                   const std::vector<CLogCapture::SLine> lines = player.mLog.Lines();
                   // The scan starts after the last matched line and the cursor moves only on a
                   // match. Lines written before this step began still count, but if A was logged
                   // before B, waiting for B and then for A needs a second A.
                   for (std::size_t i = player.mLogCursor; i < lines.size(); ++i)
                   {
                       if (lines[i].message.find(text) != std::string::npos)
                       {
                           player.mLogCursor = i + 1;
                           return true;
                       }
                   }
                   return false;
               },
               timeoutFrames);
}

CScriptedPlayer& CScriptedPlayer::WaitForScene(const std::string& state, int timeoutFrames)
{
    // As a log wait it moves the same cursor as WaitForLog, so scene waits and log waits in one
    // script must follow the order in which the game writes the lines.
    return WaitForLog("DoChangeScene [" + state + "]", timeoutFrames);
}

CScriptedPlayer& CScriptedPlayer::Tap(const std::string& object, int timeoutFrames)
{
    return TapWhere("tap \"" + object + "\"",
                    [object](const CScriptedPlayer& player) { return player.FindOnScreen(object); }, timeoutFrames);
}

CScriptedPlayer& CScriptedPlayer::TapCurrentLevel(int timeoutFrames)
{
    // Asked anew on each call while the step waits, so the level is the one that is current when
    // the step runs, not when the script was written. Without a progression service it answers 0,
    // which keeps the step waiting.
    const auto currentLevel = []() -> int
    {
        Orvask::Backend::IProgressionService* progression = nullptr;
        if (Orvask::Backend::Context* facade = Orvask::Backend::Context::Get())
        {
            progression = facade->GetProgressionService();
        }
        if (progression == nullptr)
        {
            progression = Engine::Common::Singleton<Orvask::Backend::IProgressionService*>::Get();
        }
        return progression != nullptr ? progression->GetCurrentLevel() : 0;
    };
    // A run's own level after the packaged ones has no button on the shipped map: it is asked for
    // as its button asks, once the map shows.
    const int beyond = LevelAfterThePackagedOnes();
    auto pressedAt = std::make_shared<int>(-1);
    auto at = std::make_shared<Math::CVector2i>();
    return Add("tap the current level on the map",
               [currentLevel, beyond, pressedAt, at](CScriptedPlayer& player)
               {
                   // Once the button is down only the release is left. The level and the map are
                   // not looked at again, so the release goes to the stored position even if the
                   // map has changed since the press.
                   if (*pressedAt >= 0)
                   {
                       if (player.mFrame - *pressedAt < 3)
                       {
                           return false;
                       }
                       CHostEvents::PushMouseButton(false, at->x, at->y);
                       return true;
                   }
                   const int level = currentLevel();
                   // Waiting for the map's layout keeps the request from going out before the map
                   // is there. No press is involved on this path, so the step ends in the same
                   // call.
                   if (level >= beyond && player.FindOnScreen("mapcontainer_layout").has_value())
                   {
                       Game::Messages::VoyraMap::RequestPopup request;
                       request.request = 6;
                       request.parameters.push_back(Engine::Common::MakeGenericParameter<int>(level));
                       player.App()->GetMessageManager().EmitMessage(0, request);
                       return true;
                   }
                   // Level 0 means that no level is known yet; no button is looked up and the step
                   // tries again next frame.
                   const std::optional<Math::CVector2i> found =
                       level > 0 ? player.FindOnScreen("prop_level_l" + std::to_string(level)) : std::nullopt;
                   if (!found.has_value())
                   {
                       return false;
                   }
                   *at = *found;
                   *pressedAt = player.mFrame;
                   CHostEvents::PushMouseButton(true, at->x, at->y);
                   return false;
               },
               timeoutFrames);
}

CScriptedPlayer& CScriptedPlayer::PlayCurrentLevelFromMap(int timeoutFrames)
{
    // The timeout applies to each waiting step by itself, not to the whole chain, so the chain may
    // take several times as long.
    return TapCurrentLevel(timeoutFrames)
        .TapPlay(timeoutFrames)
        .WaitUntil("the start-level popup goes",
                   [](CScriptedPlayer& player) { return !player.FindOnScreen("play_btn_group").has_value(); },
                   timeoutFrames);
}

namespace
{
// The win and lose popups are the start-level popup's scene with their own headers over the same
// play button.
constexpr const char* kWinHeader = "number_level_completed";
constexpr const char* kLoseHeader = "level_failed_text";
} // namespace

CScriptedPlayer& CScriptedPlayer::TapPlay(int timeoutFrames)
{
    // Both headers must be absent because the play button alone does not tell the popups apart:
    // while a win popup still shows, this step waits instead of letting the tap land on its
    // button. Tap looks the button up again after the pause, so it presses where the button has
    // settled.
    return WaitUntil("the start-level popup's play button shows",
                     [](CScriptedPlayer& player)
                     {
                         return player.FindOnScreen("play_btn_group").has_value() &&
                                !player.FindOnScreen(kWinHeader).has_value() &&
                                !player.FindOnScreen(kLoseHeader).has_value();
                     },
                     timeoutFrames)
        .WaitFrames(10)
        .Tap("play_btn_group", timeoutFrames);
}

CScriptedPlayer& CScriptedPlayer::TapPopupButton(const std::string& popup, const char* header, int timeoutFrames)
{
    // The lambdas keep the header as a bare pointer, so it must outlive the script; the callers
    // pass constants. The last wait watches the header and not the button, because another popup
    // may already show the same button.
    return WaitUntil("the " + popup + " popup shows",
                     [header](CScriptedPlayer& player)
                     {
                         return player.FindOnScreen(header).has_value() &&
                                player.FindOnScreen("play_btn_group").has_value();
                     },
                     timeoutFrames)
        .WaitFrames(10)
        .Tap("play_btn_group", timeoutFrames)
        .WaitUntil("the " + popup + " popup goes",
                   [header](CScriptedPlayer& player) { return !player.FindOnScreen(header).has_value(); },
                   timeoutFrames);
}

CScriptedPlayer& CScriptedPlayer::TapContinue(int timeoutFrames)
{
    return TapPopupButton("win", kWinHeader, timeoutFrames);
}

CScriptedPlayer& CScriptedPlayer::TapRetry(int timeoutFrames)
{
    return TapPopupButton("lose", kLoseHeader, timeoutFrames);
}

CScriptedPlayer& CScriptedPlayer::TapCell(std::function<std::optional<Pair>()> which, int timeoutFrames)
{
    // The function is asked every frame until it names a cell that is on the screen, so it can
    // choose from the board as it is then. After the press it is not asked again.
    return TapWhere("tap a cell",
                    [which](const CScriptedPlayer& player) -> std::optional<Math::CVector2i>
                    {
                        const std::optional<Pair> cell = which();
                        return cell.has_value() ? player.CellOnScreen(*cell) : std::nullopt;
                    },
                    timeoutFrames);
}

CScriptedPlayer& CScriptedPlayer::TapCell(int column, int row, int timeoutFrames)
{
    return TapWhere("tap cell " + std::to_string(column) + "," + std::to_string(row),
                    [column, row](const CScriptedPlayer& player) { return player.CellOnScreen(Pair{column, row}); },
                    timeoutFrames);
}

CScriptedPlayer& CScriptedPlayer::TapWhere(const std::string& what,
                                           std::function<std::optional<Math::CVector2i>(const CScriptedPlayer&)> where,
                                           int timeout)
{
    // Pressed once the place is known, lifted three frames later, as a quick tap.
    auto pressedAt = std::make_shared<int>(-1);
    // The press position is remembered so that the finger lifts where it went down even if the
    // target moves or disappears. A press frame of -1 means not pressed yet.
    auto at = std::make_shared<Math::CVector2i>();
    return Add(what,
               [where, pressedAt, at](CScriptedPlayer& player)
               {
                   if (*pressedAt < 0)
                   {
                       const std::optional<Math::CVector2i> found = where(player);
                       if (!found.has_value())
                       {
                           return false;
                       }
                       *at = *found;
                       *pressedAt = player.mFrame;
                       CHostEvents::PushMouseButton(true, at->x, at->y);
                       return false;
                   }
                   // A press in frame 100 is held through 101 and 102 and lifted in 103. These
                   // frames count towards the step's timeout too.
                   if (player.mFrame - *pressedAt < 3)
                   {
                       return false;
                   }
                   CHostEvents::PushMouseButton(false, at->x, at->y);
                   return true;
               },
               timeout);
}

CScriptedPlayer& CScriptedPlayer::TapAt(int x, int y)
{
    // With a fixed place there is nothing to wait for: the first call presses, and the timeout of
    // 10 only has to cover the three frames until the release.
    auto pressedAt = std::make_shared<int>(-1);
    return Add("tap at " + std::to_string(x) + "," + std::to_string(y),
               [x, y, pressedAt](CScriptedPlayer& player)
               {
                   if (*pressedAt < 0)
                   {
                       *pressedAt = player.mFrame;
                       CHostEvents::PushMouseButton(true, x, y);
                       return false;
                   }
                   if (player.mFrame - *pressedAt < 3)
                   {
                       return false;
                   }
                   CHostEvents::PushMouseButton(false, x, y);
                   return true;
               },
               10);
}

CScriptedPlayer& CScriptedPlayer::Swipe(const std::string& what,
                                        std::function<std::optional<Math::CVector2i>(const CScriptedPlayer&)> where,
                                        int dx, int frames, int timeout)
{
    auto pressedAt = std::make_shared<int>(-1);
    auto at = std::make_shared<Math::CVector2i>();
    // At least one step, since the position below is divided by this number.
    const int steps = std::max(frames, 1);
    return Add(what,
               [where, pressedAt, at, dx, steps](CScriptedPlayer& player)
               {
                   if (*pressedAt < 0)
                   {
                       const std::optional<Math::CVector2i> found = where(player);
                       if (!found.has_value())
                       {
                           return false;
                       }
                       *at = *found;
                       *pressedAt = player.mFrame;
                       CHostEvents::PushMouseButton(true, at->x, at->y);
                       return false;
                   }
                   const int step = player.mFrame - *pressedAt;
                   // Multiplying before dividing makes the last step land exactly on dx: 100
                   // pixels in 3 steps gives 33, 66 and 100, while dividing first would stop at
                   // 99. The minimum keeps the finger at the end point in the extra frame that
                   // lifts it.
                   const int x = at->x + dx * std::min(step, steps) / steps;
                   if (step <= steps)
                   {
                       CHostEvents::PushMouseMotion(x, at->y);
                       return false;
                   }
                   CHostEvents::PushMouseButton(false, x, at->y);
                   return true;
               },
               timeout);
}

CScriptedPlayer& CScriptedPlayer::Type(const std::string& text, int timeoutFrames)
{
    // Text is queued only while a text entry has the host's text input on.
    return Add("type " + std::to_string(text.size()) + " characters",
               [text](CScriptedPlayer&) { return CHostEvents::PushText(text.c_str()); }, timeoutFrames)
        .WaitFrames(1);
}

CScriptedPlayer& CScriptedPlayer::PressTextKey(int key, int timeoutFrames)
{
    return Add("text key " + std::to_string(key),
               [key](CScriptedPlayer&) { return CHostEvents::PushTextKey(static_cast<EHostTextKey>(key)); },
               timeoutFrames)
        .WaitFrames(1);
}

CScriptedPlayer& CScriptedPlayer::Resize(int width, int height)
{
    // This step ends at once and the next one runs in the same Pass, before the new size is taken.
    // A script that reads the frame or looks up positions at the new size has to wait for frames
    // in between.
    return Do("resize to " + std::to_string(width) + "x" + std::to_string(height),
              [width, height](CScriptedPlayer&) { CShellMain::RequestViewSize(width, height); });
}

CScriptedPlayer& CScriptedPlayer::Screenshot(const std::string& name, SImageTolerance tolerance,
                                             const std::string& referenceName)
{
    const std::string compared = referenceName.empty() ? name : referenceName;
    return Do("screenshot " + name,
              [name, tolerance, compared](CScriptedPlayer& player)
              {
                  int width = 0;
                  int height = 0;
                  // Pass runs before a frame is drawn, so these are the pixels of the frame
                  // before. What earlier steps did in the same Pass is not in the picture yet.
                  const std::vector<unsigned char> texels = player.ReadFrame(width, height);
                  std::error_code error;
                  std::filesystem::create_directories(FramesDir(), error);
                  const std::string path = FramesDir() + "/" + name + ".png";
                  if (!WritePngFile(path, width, height, texels))
                  {
                      player.mFailures.push_back("could not write " + path);
                      return;
                  }
                  // Recorded as soon as the picture is written, so the list also holds screenshots
                  // whose comparison fails below.
                  player.mScreenshots.push_back(name);
                  const std::string reference = ReferenceDir() + "/" + compared + ".png";
                  int referenceWidth = 0;
                  int referenceHeight = 0;
                  std::vector<unsigned char> expected;
                  if (!ReadPngFile(reference, referenceWidth, referenceHeight, expected))
                  {
                      player.mFailures.push_back("no reference picture " + reference + " (the new one is " + path +
                                                 "; tools/update-e2e-references copies it)");
                      return;
                  }
                  std::vector<unsigned char> diff;
                  // The sides are compared here because CompareImages takes one size for both
                  // pictures, and 100x200 and 200x100 have equally many bytes. The default
                  // SImageDiff has sameSize false, which leads to the size message below.
                  const SImageDiff result =
                      referenceWidth == width && referenceHeight == height
                          ? CompareImages(expected, texels, width, height, tolerance.channel, &diff)
                          : SImageDiff{};
                  if (!result.sameSize)
                  {
                      player.mFailures.push_back("screenshot " + name + " is " + std::to_string(width) + "x" +
                                                 std::to_string(height) + ", its reference " +
                                                 std::to_string(referenceWidth) + "x" +
                                                 std::to_string(referenceHeight));
                      return;
                  }
                  // The share is a limit that still passes: of 1280x720, or 921600 pixels, 1
                  // percent is 9216, so 9216 differing pixels are accepted and 9217 are not.
                  if (static_cast<double>(result.differing) > tolerance.maxShare * static_cast<double>(result.total))
                  {
                      const std::string diffPath = FramesDir() + "/" + name + "_diff.png";
                      WritePngFile(diffPath, width, height, diff);
                      player.mFailures.push_back("screenshot " + name + ": " + std::to_string(result.differing) +
                                                 " of " + std::to_string(result.total) +
                                                 " pixels differ from the reference (see " + diffPath + ")");
                  }
              });
}

std::optional<Math::CVector2i> CScriptedPlayer::FindOnScreen(const std::string& object) const
{
    auto* render = Engine::Framework::ZelvaneWrapper::RenderMng::Get();
    if (render == nullptr)
    {
        return std::nullopt;
    }
    const CStringId name(object.c_str());
    // The viewports are walked from the last entry to the first, and the first one with a match
    // decides, so an object in a later viewport hides one of the same name in an earlier one.
    for (auto viewport = QRAApplication::kScreenViewPorts.rbegin(); viewport != QRAApplication::kScreenViewPorts.rend();
         ++viewport)
    {
        // The lock keeps the root alive while the raw pointer found below it is in use. If the
        // root is gone, FindShown gets null and the search moves on to the next viewport.
        const Engine::Common::SharedPtr<CSceneObject> root = render->GetRoot(*viewport).lock();
        CSceneObject* found = FindShown(root.get(), name);
        if (found == nullptr)
        {
            continue;
        }
        const CAABB3D& bound = found->GetWorldBound();
        const Math::CMatrix4f& world = found->GetWorldMatrix();
        // An object with nothing to enclose has an empty bound whose middle means nothing, so the
        // position in its world matrix (elements 12 to 14) is used instead.
        const Math::CVector3f centre = bound.IsEmpty() ? Math::CVector3f(world[12], world[13], world[14])
                                                       : (bound.min + bound.max) * 0.5f;
        return render->WorldToScreen(centre, *viewport);
    }
    return std::nullopt;
}

std::optional<std::string> CScriptedPlayer::TextOnScreen(const std::string& object) const
{
    auto* render = Engine::Framework::ZelvaneWrapper::RenderMng::Get();
    if (render == nullptr)
    {
        return std::nullopt;
    }
    const CStringId name(object.c_str());
    for (auto viewport = QRAApplication::kScreenViewPorts.rbegin(); viewport != QRAApplication::kScreenViewPorts.rend();
         ++viewport)
    {
        const Engine::Common::SharedPtr<CSceneObject> root = render->GetRoot(*viewport).lock();
        const CSceneObject* found = FindShown(root.get(), name);
        // Only the first shown object of the name in each viewport is tried. If it prints no text,
        // the search goes on in the next viewport, not with a namesake in the same one.
        const CSceneObjectText* text = found != nullptr ? found->GetComponent<CSceneObjectText>() : nullptr;
        if (text != nullptr && text->GetPrintedText() != nullptr)
        {
            return std::string(text->GetPrintedText());
        }
    }
    return std::nullopt;
}

std::optional<std::array<int, 4>> CScriptedPlayer::BoxOnScreen(const std::string& object) const
{
    auto* render = Engine::Framework::ZelvaneWrapper::RenderMng::Get();
    if (render == nullptr)
    {
        return std::nullopt;
    }
    const CStringId name(object.c_str());
    for (auto viewport = QRAApplication::kScreenViewPorts.rbegin(); viewport != QRAApplication::kScreenViewPorts.rend();
         ++viewport)
    {
        const Engine::Common::SharedPtr<CSceneObject> root = render->GetRoot(*viewport).lock();
        CSceneObject* found = FindShown(root.get(), name);
        if (found == nullptr || found->GetWorldBound().IsEmpty())
        {
            continue;
        }
        const CAABB3D& bound = found->GetWorldBound();
        const Math::CVector2i a = render->WorldToScreen(bound.min, *viewport);
        const Math::CVector2i b = render->WorldToScreen(bound.max, *viewport);
        // World and screen axes may run in opposite directions, so the corners are sorted after
        // projection: (10, 300) and (110, 200) become left 10, top 200, right 110, bottom 300.
        return std::array<int, 4>{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    return std::nullopt;
}

std::optional<Math::CVector2i> CScriptedPlayer::CellOnScreen(const Pair& cell) const
{
    auto* render = Engine::Framework::ZelvaneWrapper::RenderMng::Get();
    CellComponentRender* layer = BoardCells();
    // The board view comes and goes with the scenes, so a missing layer is an ordinary answer that
    // makes TapCell wait.
    if (render == nullptr || layer == nullptr || App() == nullptr || !Game::IsPosInsideBoard(cell.x, cell.y))
    {
        return std::nullopt;
    }
    const Engine::Common::SharedPtr<Engine::Framework::IRenderObject> object =
        layer->GetCell(cell).GetRenderObject(Engine::Common::StringId("cell")).lock();
    if (!object)
    {
        return std::nullopt;
    }
    // The cell's root holds its pieces, centred on it.
    const Math::CVector2i at = render->WorldToScreen(object->GetPosition(), Game::ViewPorts::kGameViewPort);
    const Math::CVector2i screen = App()->GetScreenSize();
    // The screen size itself is already outside: with a width of 720 the last column is 719.
    if (at.x < 0 || at.y < 0 || at.x >= screen.x || at.y >= screen.y)
    {
        return std::nullopt;
    }
    return at;
}

std::vector<unsigned char> CScriptedPlayer::ReadFrame(int& width, int& height) const
{
    width = App() != nullptr ? App()->GetScreenSize().x : 0;
    height = App() != nullptr ? App()->GetScreenSize().y : 0;
    std::vector<unsigned char> bottomUp(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Without an application the size is 0 by 0, and the empty buffer is returned before GL is
    // touched.
    if (bottomUp.empty())
    {
        return bottomUp;
    }
    // Needs the GL context current on this thread. Four bytes a pixel keep every row a multiple of
    // GL's default pack alignment of 4, so the rows carry no padding and can be cut at width * 4.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<unsigned char> texels;
    texels.reserve(bottomUp.size());
    // GL delivers the bottom row first, whereas PNG files and the reference pictures start at the
    // top, so the rows are copied in reverse; for height 3 the order is 2, 1, 0.
    for (int y = height - 1; y >= 0; --y)
    {
        const auto row = bottomUp.begin() + static_cast<std::ptrdiff_t>(y) * width * 4;
        texels.insert(texels.end(), row, row + width * 4);
    }
    return texels;
}

void CScriptedPlayer::Pass(int frames)
{
    mFrame = frames;
    // Computed from the frame number instead of added up, so rounding errors do not grow: frame 0
    // gives 1/60 and frame 59 gives 1 second. It comes before the quit test so that the clock
    // keeps moving while the game closes.
    sGameTime = (frames + 1) * kFrameTime;
    if (mQuitting)
    {
        return;
    }
    if (frames == 0)
    {
        if (App() == nullptr)
        {
            mFailures.push_back("the shell made no application");
            Stop();
            return;
        }
        // Set before the callbacks, so that the matching stop callbacks run however the run ends
        // from here on.
        mStarted = true;
        for (const auto& start : mStarts)
        {
            start(*this);
        }
    }
    bool failed = false;
    // Steps that end at once run on in the same frame, as a person's next action may.
    while (mCurrent < mSteps.size() && !failed)
    {
        // The reference points into mSteps, so a step must not add to the script while it runs:
        // growing the vector would move the very function being called.
        SStep& step = mSteps[mCurrent];
        if (step.run(*this))
        {
            ++mCurrent;
            mStepFrames = 0;
            // A wait for frames, a tap or a screenshot needs the frames between; only plain actions
            // and satisfied waits chain.
            continue;
        }
        // Counts the calls that left the step unfinished, the first included: with a timeout of 2,
        // the third such call fails the run. The counter starts again with each new step.
        if (++mStepFrames > step.timeout)
        {
            mFailures.push_back("step " + std::to_string(mCurrent + 1) + " (" + step.what + ") not done after " +
                                std::to_string(step.timeout) + " frames");
            failed = true;
        }
        break;
    }
    // The watches also see the frame in which the script ends or fails, because Stop comes only
    // after them. A failure they add does not end the script.
    for (const auto& watch : mWatches)
    {
        watch(*this);
    }
    if (mCurrent >= mSteps.size() || failed)
    {
        Stop();
    }
}

bool CScriptedPlayer::Run(int maxFrames)
{
    // The folders must be set before the shell starts, since the game looks for its files there
    // from start-up on. They are settings of the process and are put back after the run.
    CPlatformFolders::SetHomeFolder((mState + "/home").c_str());
    CPlatformFolders::SetCacheFolder((mState + "/cache").c_str());
    CPlatformFolders::SetUserDataFolder((mState + "/data").c_str());
    CPlatformFolders::SetBundleRoot(mBundle.empty() ? ZV_SOURCE_ROOT "/res" : mBundle.c_str());
    sGameTime = 0.0;
    mCurrent = 0;
    mStepFrames = 0;
    mQuitting = false;
    mLogCursor = 0;

    CShellMain::SOptions options;
    options.offscreen = true;
    options.unpaced = !mPaced;
    options.driverShaderCache = mDriverShaderCache;
    options.clock = &GameClock;
    options.beforePass = [this, maxFrames](int frames)
    {
        // Frames count from 0, so with a limit of 3 the script gets passes 0 and 1 and the third
        // call fails. The quitting test keeps the message from being added again while the game
        // closes, and from failing a script that has already ended.
        if (frames >= maxFrames - 1 && !mQuitting)
        {
            mFailures.push_back("the script did not end within " + std::to_string(maxFrames) + " frames");
            Stop();
            return;
        }
        Pass(frames);
    };
    // The game may also end by itself (its quit button): listeners still leave before it goes.
    options.afterLoop = [this]() { StopListening(); };
    // Must come before the shell runs, because the game seeds its random numbers at start-up. It
    // is released right after, so that later code in the process is not tied to this seed.
    CRand::FixSeed(true, mSeed);
    const int result = CShellMain::Run(options);
    CRand::FixSeed(false);
    CPlatformFolders::ResetToDefaults();
    if (result != 0)
    {
        mFailures.push_back("the shell ended with " + std::to_string(result));
    }
    // The step count matters when the game ends by itself: the shell then returns 0 and no failure
    // is recorded, yet steps may still be waiting.
    return result == 0 && mFailures.empty() && mCurrent >= mSteps.size();
}
} // namespace E2E
