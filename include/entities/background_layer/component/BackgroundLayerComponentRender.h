#pragma once

#include "Common/SharedPtr.h"
#include "Framework/IRenderObject.h"
#include "Framework/Messages/SystemMessages.h"
#include "Render/ComponentRender.h"
#include "core/CVector3f.h"
#include "messagesdefinitions/MessagesCatalogue.h"

// The two prerendered pages of the background as sprites: the current one at the base offset (the
// page centred on the screen's shorter side), the next one beside it in the direction of the next
// room while the camera scrolls, and the two swapped once the scroll has stopped.
class BackgroundLayerComponentRender : public Engine::Framework::ComponentRender
{
public:
    static constexpr unsigned int kTargetSize = 1024;

    BackgroundLayerComponentRender(unsigned long scopeId, const char* sceneFile);
    ~BackgroundLayerComponentRender() override;

    short GetCurrentIndex() const { return mCurrentIndex; }
    const Math::CVector3f& GetBaseOffset() const { return mBaseOffset; }
    const Engine::Common::SharedPtr<Engine::Framework::IRenderObject>& GetObject(int index) const
    {
        return mObjects[index];
    }

protected:
    void DoInitialise() override;
    void DoRegisterMessageHandlers() override;

private:
    void ComputeOffset();
    void OnSetupBackgroundLayers(unsigned long, const Game::Messages::GameBoard::SetupBackgroundLayers& message);
    void OnStartBoardToBoardScrollTransition(unsigned long,
                                             const Game::Messages::GameBoard::StartBoardToBoardScrollTransition& message);
    void OnBoardScrollStopped(unsigned long, const Game::Messages::GameBoard::BoardScrollStopped&);
    void OnScreenSizeChange(unsigned long, const Engine::Framework::Messages::SystemScreenSizeChange&);

    short mCurrentIndex = 0;
    Engine::Common::SharedPtr<Engine::Framework::IRenderObject> mObjects[2];
    float mMax = 0.0f;
    float mMin = 0.0f;
    Math::CVector3f mBaseOffset{0.0f, 0.0f, 0.0f};
};
