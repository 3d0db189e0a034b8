#pragma once

#include "Common/SharedPtr.h"
#include "Framework/IRenderObject.h"
#include "Render/ComponentRender.h"
#include "messagesdefinitions/MessagesCatalogue.h"

// The look of a totem door: it appears when set up, sits at the bottom edge of its cell as the
// board's cells change size, keeps the rules' report of whether it is open and glows each time a
// totem is collected in the cell just above it.
class TotemGateComponentRender : public Engine::Framework::ComponentRender
{
public:
    // The base cell the door's scene is drawn for.
    static constexpr float kBaseCellWidth = 76.0f;
    static constexpr float kBaseCellHeight = 68.0f;
    static constexpr float kDepth = 75.0f;

    TotemGateComponentRender(unsigned long scopeId, const char* sceneFile, const char* layoutFile);
    ~TotemGateComponentRender() override;

    bool IsOpen() const { return mOpen; }
    int GetColumn() const { return mColumn; }
    int GetRow() const { return mRow; }

protected:
    void DoRegisterMessageHandlers() override;

private:
    void OnSetupTotemGate(unsigned long, const Game::Messages::CellItem::SetupTotemGate& message);
    void OnSetupTotemGateTransformation(unsigned long,
                                        const Game::Messages::CellItem::SetupTotemGateTransformation& message);
    void OnUpdateTotemGates(unsigned long, const Game::Messages::CellItem::UpdateTotemGates& message);
    void OnTotemDisappear(unsigned long, const Game::Messages::CellItem::TotemDisappear& message);

    Engine::Common::SharedPtr<Engine::Framework::IRenderObject> mGate;
    bool mOpen = false;
    int mColumn = 0;
    int mRow = 0;
};
