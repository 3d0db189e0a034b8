#pragma once

namespace Game
{
// Loads the tutorial script of a level. The running game's loader (the tutorial manager) sits in
// the engine's singleton slot of ITutorialLoader*; without one a level starts without a tutorial.
class ITutorialLoader
{
public:
    virtual ~ITutorialLoader() = default;
    virtual void LoadTutorial(int level) = 0;
};
} // namespace Game
