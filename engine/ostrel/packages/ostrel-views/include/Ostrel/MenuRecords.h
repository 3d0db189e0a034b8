#pragma once

// The plain records the menu loader hands the top bar, the dynamic animations and the components,
// and the map of menus.

#include "Framework/Platform/ITextInput.h"
#include "Ostrel/InputValidators.h"
#include "Ostrel/Names.h"
#include "core/CHashMap.h"
#include "core/CStringId.h"

#include <memory>

class CSceneObject;
class CSceneObjectAnimationSystem;

namespace Ostrel
{
class CMenu;

// What the top bar shows; the flows change it through their menu helper.
struct STopBarSettings
{
    enum ETopBarLeftButtonMode : int
    {
        ETopBarLeftButtonMode_Cancel = 0,
        ETopBarLeftButtonMode_GameLogo = 1,
        ETopBarLeftButtonMode_Back = 2,
        ETopBarLeftButtonMode_Hide = 3,
    };

    bool showLogo = true;
    bool showBottomLine = true;
    CStringId titleKey; // text key of the title
    ETopBarLeftButtonMode leftButtonMode = ETopBarLeftButtonMode_Back;
    bool enabled = true; // no file element sets it
};

// One animation a menu builds at run time: target moves from one object's place to another's.
struct SMenuDynamicAnimationData
{
    CStringId target;
    CStringId from;
    CStringId to;
    CStringId forward; // animation names
    CStringId backward;
    float duration = 0.0f; // seconds
};

class CMenuDynamicAnimation
{
public:
    CMenuDynamicAnimation() = default;
    explicit CMenuDynamicAnimation(const SMenuDynamicAnimationData& data) : mData(data) {}

    const CStringId& GetTarget() const { return mData.target; }
    const CStringId& GetFrom() const { return mData.from; }
    const CStringId& GetTo() const { return mData.to; }
    const CStringId& GetForward() const { return mData.forward; }
    const CStringId& GetBackward() const { return mData.backward; }
    float GetDuration() const { return mData.duration; }
    const SMenuDynamicAnimationData& GetData() const { return mData; }

    // Makes (or refreshes) the forward and backward slides of the target under root over the
    // distance between the "from" and "to" markers; nothing when one of the three is missing.
    void Update(CSceneObject* root, CSceneObjectAnimationSystem* animationSystem) const;

private:
    SMenuDynamicAnimationData mData;
};

// The settings of a text-field component.
struct SComponentTextFieldSettings
{
    std::unique_ptr<IInputValidator> validator; // none: every text is valid
    CStringId validSceneObject;
    CStringId invalidSceneObject;
    CStringId placeholderKey;
    bool keepFocus = false;
    STextInputProperties::EAutoCapitalizationType autoCapitalization =
        STextInputProperties::EAutoCapitalizationType_None;
    int maxLength = 25;
    bool deleteTextOnFocus = false;
    STextInputProperties::EKeyboardType keyboardType = STextInputProperties::EKeyboardType_Default;
};

// The settings of the avatar bar.
struct SComponentAvatarBarSettings
{
    CStringId overrideEmailKey = emptyName; // the empty name: no override
    bool welcomeMode = false;
};

// The settings of a scrollable component.
struct SComponentScrollableSettings
{
    CStringId scrollArea;    // the object whose bounds are the visible area
    float threshold = 10.0f; // how far a touch moves before it scrolls
};

// The settings of a scroll bar.
struct SComponentScrollBarSettings
{
    CStringId dragger; // the child that moves along the bar
};

// Menu name id to owned menu. A later menu of the same name replaces the entry.
class CMenuHashMap : public CHashMap<CStringId, CMenu*>
{
public:
    static constexpr int kBuckets = 20;
    CMenuHashMap() : CHashMap<CStringId, CMenu*>(&HashMapHash::StringId, kBuckets, true) {}
};
} // namespace Ostrel
