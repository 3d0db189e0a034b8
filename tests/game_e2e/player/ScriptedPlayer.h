#pragma once

// A player for end-to-end runs of the game. It runs the game program's application in the platform
// shell on the headless surface, as the program does, with a frame clock that steps exactly 1/60 s
// a frame and frames that follow each other without waiting, so a run sees the same game every
// time. It plays a script one step at a time: touches go in through the shell's own input path
// (the host's event queue) at the screen position of a named render object, waits watch the game's
// own messages and log lines, and screenshots are saved in the build tree and compared with the
// committed reference images.

#include "core/CLogCapture.h"
#include "core/CVector2i.h"
#include "datamodel/Pair.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QRAApplication;

namespace E2E
{
// How two pictures differ: a pixel differs when one of its channels is off by more than the
// tolerance; the pictures match when at most maxShare of the pixels differ.
struct SImageDiff
{
    bool sameSize = false;
    long differing = 0;
    long total = 0;
};

struct SImageTolerance
{
    int channel = 40;
    double maxShare = 0.01;
};

SImageDiff CompareImages(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, int width,
                         int height, int channelTolerance, std::vector<unsigned char>* diff);

bool WritePngFile(const std::string& path, int width, int height, const std::vector<unsigned char>& texels);

// The lines one after another, each ended by a newline (for failure messages).
std::string Joined(const std::vector<std::string>& lines);

class CScriptedPlayer;
// Saves the last frame as <frames dir>/<name>.png for a person to look at (not compared with a
// reference); false when it could not be written.
bool WriteFrame(CScriptedPlayer& player, const std::string& name);
bool ReadPngFile(const std::string& path, int& width, int& height, std::vector<unsigned char>& texels);

// The text of a "progress.json" with a score for every level below `level`, so the level map starts
// that level.
std::string ProgressBefore(int level);

// "level-data/NNN.json" of a level.
std::string LevelFile(int level);
// The home folder's "episode-manager.dat" (as "state/home/episode-manager.dat") and the text of one
// whose stored episode is the episode of `level`: the episodes up to that level are then playable.
constexpr const char* kEpisodeFile = "state/home/episode-manager.dat";
std::string EpisodesOpenedTo(int level);
// The number of the level after the packaged ones; its LevelFile in the working folder is found by
// the game's file locator, and it is playable once its episode is opened (EpisodesOpenedTo).
int LevelAfterThePackagedOnes();

// The working folder for the length of a run (the game's locator looks there after the bundle).
class CWorkingFolder
{
public:
    explicit CWorkingFolder(const std::string& folder);
    ~CWorkingFolder();
    CWorkingFolder(const CWorkingFolder&) = delete;
    CWorkingFolder& operator=(const CWorkingFolder&) = delete;

private:
    std::string mBefore;
};

class CScriptedPlayer
{
public:
    static constexpr int kDefaultTimeout = 1200; // frames (20 s of game time)

    // The game's home, data and cache folders are made under stateFolder, which outlives the player
    // (a second player over the same folder is the game started again).
    explicit CScriptedPlayer(std::string stateFolder);
    ~CScriptedPlayer();
    CScriptedPlayer(const CScriptedPlayer&) = delete;
    CScriptedPlayer& operator=(const CScriptedPlayer&) = delete;

    // The folder the game reads its packaged resources from (the source tree's res/ unless set), for
    // a run over a copy with files changed. Call before Run.
    CScriptedPlayer& BundleRoot(std::string folder);

    // The game keeps the GL driver's on-disk shader cache, as the game program does (the tests run
    // without it, so that they write nothing outside their folders). Call before Run.
    CScriptedPlayer& KeepDriverShaderCache();
    // Paces the frames to the display's rate as the game program does (the idle benchmark); a
    // scripted run otherwise runs each frame as soon as the last one is done.
    CScriptedPlayer& Paced();

    // Called on the first frame, once the application exists (to listen to its messages), and
    // before the application goes (to stop listening). Call before Run.
    CScriptedPlayer& OnStart(std::function<void(CScriptedPlayer&)> start);
    CScriptedPlayer& OnStop(std::function<void(CScriptedPlayer&)> stop);
    // Called on every frame after the script's steps (a watch over the whole run). Call before Run.
    CScriptedPlayer& EveryFrame(std::function<void(CScriptedPlayer&)> watch);
    // The seed every seeding of the run's random numbers takes (a fixed one unless set). Call before
    // Run.
    CScriptedPlayer& Seed(unsigned int seed);

    // The script. Every step runs once per frame until it is done; a step that is not done within
    // its timeout fails the run.
    CScriptedPlayer& Do(const std::string& what, std::function<void(CScriptedPlayer&)> action);
    CScriptedPlayer& WaitUntil(const std::string& what, std::function<bool(CScriptedPlayer&)> condition,
                               int timeoutFrames = kDefaultTimeout);
    CScriptedPlayer& WaitFrames(int frames);
    // A log line containing the text, written after the line the previous log wait matched.
    CScriptedPlayer& WaitForLog(const std::string& text, int timeoutFrames = kDefaultTimeout);
    // The scene director changing to the scene state of that name ("SCENE_MAIN_SCREEN").
    CScriptedPlayer& WaitForScene(const std::string& state, int timeoutFrames = kDefaultTimeout);
    // Waits until a shown render object of that name is on the screen, then presses on its centre
    // and lifts the finger a few frames later.
    CScriptedPlayer& Tap(const std::string& object, int timeoutFrames = kDefaultTimeout);
    CScriptedPlayer& TapAt(int x, int y);
    // Presses where `where` answers once it does (an object the game's viewports do not hold, as
    // the account screens'), and lifts the finger three frames later.
    CScriptedPlayer& TapWhere(const std::string& what,
                              std::function<std::optional<Math::CVector2i>(const CScriptedPlayer&)> where,
                              int timeout = kDefaultTimeout);
    // Presses where `where` answers, moves the finger by dx pixels over `frames` frames and lifts it.
    CScriptedPlayer& Swipe(const std::string& what,
                           std::function<std::optional<Math::CVector2i>(const CScriptedPlayer&)> where, int dx,
                           int frames, int timeout = kDefaultTimeout);
    // Types the text as the host's keyboard does, once a text entry has the keyboard, then waits a
    // frame (the step names the length only, never the text); PressTextKey the same for an editing
    // key, an EHostTextKey (CHostEvents.h) value.
    CScriptedPlayer& Type(const std::string& text, int timeoutFrames = kDefaultTimeout);
    CScriptedPlayer& PressTextKey(int key, int timeoutFrames = kDefaultTimeout);
    // Waits until the player's current level (the progression's) shows on the level map, then taps
    // its button as Tap does. A level after the packaged ones (a run's own), which has no button on
    // the map, is asked for with the map's request as its button would ask.
    CScriptedPlayer& TapCurrentLevel(int timeoutFrames = kDefaultTimeout);
    // From the level map into a level: taps the current level, then the start-level popup's play
    // button ("play_btn_group"), and waits until the popup has gone.
    CScriptedPlayer& PlayCurrentLevelFromMap(int timeoutFrames = kDefaultTimeout);
    // Waits until the start-level popup's play button shows, lets the popup settle for a few frames
    // (a person cannot tap in the frame a popup appears), then taps it.
    CScriptedPlayer& TapPlay(int timeoutFrames = kDefaultTimeout);
    // Waits until the win popup shows, lets it settle, taps its "continue" button and waits until it
    // has gone; TapRetry the same with the lose popup's "retry".
    CScriptedPlayer& TapContinue(int timeoutFrames = kDefaultTimeout);
    CScriptedPlayer& TapRetry(int timeoutFrames = kDefaultTimeout);
    // Waits until the cell `which` answers is on the screen, then taps its centre as Tap does.
    CScriptedPlayer& TapCell(std::function<std::optional<Pair>()> which, int timeoutFrames = kDefaultTimeout);
    CScriptedPlayer& TapCell(int column, int row, int timeoutFrames = kDefaultTimeout);
    // Saves the last frame as <frames dir>/<name>.png and compares it with the reference
    // <reference dir>/<reference>.png (<name>.png when no reference is named, as when two runs must
    // end on the same picture); a difference fails the run and leaves <name>_diff.png beside it.
    CScriptedPlayer& Screenshot(const std::string& name, SImageTolerance tolerance = {},
                                const std::string& reference = "");
    // The view takes this size before the next frame (a window resize; a taller view turns it to
    // portrait).
    CScriptedPlayer& Resize(int width, int height);

    // Runs the game until the script has ended (then quits it as the host does) or a step failed.
    // False when the shell did not run cleanly or a step failed.
    bool Run(int maxFrames = 60000);

    // What went wrong, one line each.
    const std::vector<std::string>& Failures() const { return mFailures; }
    // Fails the run with that line (a watch's finding); the script goes on.
    void Fail(const std::string& what) { mFailures.push_back(what); }
    // The screenshots taken, by name, in order.
    const std::vector<std::string>& Screenshots() const { return mScreenshots; }

    // For conditions and actions while running.
    QRAApplication* App() const;
    int Frame() const { return mFrame; }
    const CLogCapture& Log() const { return mLog; }
    bool LogContains(const std::string& text) const { return mLog.Contains(text); }
    // The screen position (drawable pixels) of the centre of the first shown render object of that
    // name, looked up in the game's viewports from the topmost down.
    std::optional<Math::CVector2i> FindOnScreen(const std::string& object) const;
    // The text the first shown render object of that name prints, looked up as FindOnScreen does.
    std::optional<std::string> TextOnScreen(const std::string& object) const;
    // The screen box (left, top, right, bottom in drawable pixels) of the first shown render object
    // of that name with something drawn, looked up as FindOnScreen does.
    std::optional<std::array<int, 4>> BoxOnScreen(const std::string& object) const;
    // The screen position of a board cell (row 8 at the bottom): the centre of its render object in
    // the board view's cell layer, through the projection of the game viewport the layer draws in.
    std::optional<Math::CVector2i> CellOnScreen(const Pair& cell) const;
    // The last frame's pixels, first row first.
    std::vector<unsigned char> ReadFrame(int& width, int& height) const;

    static std::string FramesDir();
    static std::string ReferenceDir();

private:
    struct SStep
    {
        std::string what;
        std::function<bool(CScriptedPlayer&)> run; // true when done
        int timeout = kDefaultTimeout;
    };

    void Pass(int frames);
    void Stop();
    void StopListening();
    CScriptedPlayer& Add(std::string what, std::function<bool(CScriptedPlayer&)> run, int timeout);
    CScriptedPlayer& TapPopupButton(const std::string& popup, const char* header, int timeoutFrames);

    std::string mState;
    std::string mBundle;
    bool mDriverShaderCache = false;
    bool mPaced = false;
    CLogCapture mLog;
    std::size_t mLogCursor = 0;
    std::vector<std::function<void(CScriptedPlayer&)>> mStarts;
    std::vector<std::function<void(CScriptedPlayer&)>> mStops;
    std::vector<std::function<void(CScriptedPlayer&)>> mWatches;
    unsigned int mSeed;
    bool mStarted = false;
    std::vector<SStep> mSteps;
    std::size_t mCurrent = 0;
    int mStepFrames = 0;
    int mFrame = 0;
    bool mQuitting = false;
    std::vector<std::string> mFailures;
    std::vector<std::string> mScreenshots;
};
} // namespace E2E
