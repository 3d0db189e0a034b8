#pragma once

#include "Common/String.h"
#include "Framework/IRenderObject.h"
#include "Render/ComponentRender.h"
#include "Render/Renderable.h"
#include "messagesdefinitions/PopupMessages.h"

// The connecting popup's look: its one renderable from the scene files, switched between the
// connecting, connected and failed looks by Game::Messages::ConnectingPopup::RenderState on its
// entity. It shows the connecting look from the start. An object the scene lacks is skipped.
class ConnectingPopupSceneComponentRender : public Engine::Framework::ComponentRender
{
public:
    using EConnectionState = Game::Messages::ConnectingPopup::EConnectionState;

    ConnectingPopupSceneComponentRender(unsigned long scopeId, const char* sceneFile, const char* layoutFile);

    EConnectionState GetLook() const { return mLook; }

    void OnRenderState(unsigned long, const Game::Messages::ConnectingPopup::RenderState& message);
    // Sets the visibility of the named object when the renderable has one.
    void ShowRenderObject(const Engine::Common::StringId& name, bool visible);
    // The same, and then the object's text.
    void ShowAndSetTextToRenderObject(const Engine::Common::StringId& name, bool visible, const char* text);

protected:
    void DoEnable() override {}
    void DoDisable() override {}
    void DoRegisterMessageHandlers() override;

private:
    void Apply(EConnectionState state);

    Engine::Framework::IRenderable mRenderable;
    EConnectionState mLook = Game::Messages::ConnectingPopup::Connecting;
};
