#pragma once

#include "Common/SharedPtr.h"
#include "Framework/IRenderObject.h"
#include "Render/ComponentRender.h"

// The board's reference frame: the hidden render object "Board" of the board scene, whose mesh
// rectangle, scale and position give the board's geometry. It is moved to z 10 and never shown.
class GameBoardComponentRender : public Engine::Framework::ComponentRender
{
public:
    static constexpr const char* kBoardObject = "Board";

    GameBoardComponentRender(unsigned long scopeId, const char* sceneFile, const char* layoutFile);
    ~GameBoardComponentRender() override;

    // Hides "Board" again after something laid the scene out anew.
    void HideBoard();

    // Null when the scene has no "Board".
    const Engine::Common::SharedPtr<Engine::Framework::IRenderObject>& GetBoard() const { return mBoard; }

protected:
    void DoUpdate(float delta) override;
    void DoRegisterMessageHandlers() override;

private:
    void OnScreenSizeChange(unsigned long sender, const Engine::Framework::Messages::SystemScreenSizeChange& message);

    Engine::Common::SharedPtr<Engine::Framework::IRenderObject> mBoard;
};
