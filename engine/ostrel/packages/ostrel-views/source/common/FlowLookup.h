#pragma once

// The lookups and small steps the flows share.

#include "Ostrel/FlowHelpers.h"
#include "Ostrel/Menu.h"
#include "Ostrel/MenuComponents.h"

#include "core/CStringId.h"

namespace Ostrel
{
namespace FlowLookup
{
inline constexpr CStringId kScrollable{"Scrollable"};
inline constexpr CStringId kScrollBar{"ScrollBarContainer"};
inline constexpr CStringId kScrollToOnEdit{"ScrollToOnEdit"};

// The menu's component of that name and kind; null without the menu or the component.
template <typename T> T* Component(const CFlowMenuHelper& helper, const CStringId& name)
{
    return helper.GetMenu() != nullptr ? helper.GetMenu()->GetComponent<T>(name) : nullptr;
}

// The menu's scene object of that name (its root included); null without the menu.
CSceneObject* Object(const CFlowMenuHelper& helper, const CStringId& name);

// The button's save state; a null button is skipped.
void SetState(CComponentButton* button, CComponentButton::ESaveButtonState state);

inline bool Empty(const char* text)
{
    return text == nullptr || text[0] == 0;
}
} // namespace FlowLookup
} // namespace Ostrel
