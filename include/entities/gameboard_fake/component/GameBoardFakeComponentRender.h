#pragma once

#include "Common/SharedPtr.h"
#include "Framework/IRenderObject.h"
#include "Framework/Messages/SystemMessages.h"
#include "Render/ComponentRender.h"

// The display-only board's scene: the board's frame, used only to measure the board; it is never
// shown.
class GameBoardFakeComponentRender : public Engine::Framework::ComponentRender
{
public:
    GameBoardFakeComponentRender(unsigned long scopeId, const char* sceneFile, const char* layoutFile);
    ~GameBoardFakeComponentRender() override;

    // Hides the first renderable and "Board" again (putting the renderable into a viewport shows it).
    void HideBoard();

protected:
    void DoEnable() override;
    void DoRegisterMessageHandlers() override;

private:
    void OnScreenSizeChange(unsigned long, const Engine::Framework::Messages::SystemScreenSizeChange&);

    Engine::Common::SharedPtr<Engine::Framework::IRenderObject> mBoard;
};
