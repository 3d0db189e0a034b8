#pragma once

// How the menus and their components reach the flow on top: the flows implement all three bases;
// the menu manager and the components hold the flow only as an IEventHandler.

#include "core/CStringId.h"

namespace Ostrel
{
// The system events; their operations are the flows' own.
class ISystemEventHandler
{
public:
    virtual ~ISystemEventHandler() = default;
};

// The top bar's buttons.
class ITopBarEventHandler
{
public:
    virtual ~ITopBarEventHandler() = default;
    virtual void OnTopBarBack() = 0;
    virtual void OnTopBarCancel() = 0;
    virtual void OnTopBarClose() = 0;
};

// The menu components' events. Ids are the components' name ids in their menu; valid is the text
// field's validator verdict (true without a validator); submitted tells that editing stopped
// because the text was submitted.
class IComponentEventHandler
{
public:
    virtual ~IComponentEventHandler() = default;
    virtual void OnButtonPress(const CStringId& buttonId) = 0;
    virtual void OnSelectedAvatarChanged(const char* avatarUrl) = 0;
    virtual void OnTextFieldStartedEditing(const CStringId& fieldId, const char* text, bool valid) = 0;
    virtual void OnTextFieldStoppedEditing(const CStringId& fieldId, const char* text, bool valid,
                                           bool submitted) = 0;
    virtual void OnTextFieldChanged(const CStringId& fieldId, const char* text, bool valid) = 0;
    virtual void OnTextFieldSubmit(const CStringId& fieldId, const char* text, bool valid) = 0;
};

class IEventHandler : public ISystemEventHandler, public ITopBarEventHandler, public IComponentEventHandler
{
};
} // namespace Ostrel
