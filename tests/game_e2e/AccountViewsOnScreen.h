#pragma once

// The account screens as a scripted player meets them in the running game: the views the game's
// wrapper owns, the menu they show, and where on the screen a shown object of theirs lies. The
// views draw in screen pixels and test touches against their objects' world bounds, so a bound's
// centre is where a finger goes.

#include "ScriptedPlayer.h"

#include "Orvask/scenes/ostrel/OstrelViewsWrapper.h"
#include "Ostrel/Menu.h"
#include "Ostrel/OstrelViews.h"
#include "core/CAABB3D.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectUtil.h"
#include "core/CVector2i.h"

#include <optional>
#include <string>

namespace E2E::AccountViews
{
inline Ostrel::COstrelViews* Views()
{
    Orvask::OstrelViews::OstrelViewsWrapper* wrapper = Orvask::OstrelViews::OstrelViewsWrapper::Get();
    return wrapper != nullptr ? dynamic_cast<Ostrel::COstrelViews*>(wrapper->GetViews()) : nullptr;
}

// The menu of that name is shown and its appearing clips are over.
inline bool Shows(const std::string& menu)
{
    Ostrel::COstrelViews* views = Views();
    const Ostrel::CMenu* current =
        views != nullptr && views->IsVisible() && views->GetMenuManager() != nullptr
            ? views->GetMenuManager()->GetCurrentMenu()
            : nullptr;
    return current != nullptr && current->GetName() == CStringId(menu.c_str()) &&
           current->GetState() == Ostrel::CMenu::EState_Shown;
}

inline bool Shown(const CSceneObject* object)
{
    for (const CSceneObject* at = object; at != nullptr; at = at->GetParent())
    {
        if (at->GetVisibility() == CSceneObject::EVisibility_Never)
        {
            return false;
        }
    }
    return object != nullptr;
}

// The centre of a shown object of that name in the current menu, else in the views' own scene (the
// top bar), with something drawn.
inline std::optional<Math::CVector2i> OnScreen(const std::string& name)
{
    Ostrel::COstrelViews* views = Views();
    if (views == nullptr || !views->IsVisible() || views->GetMenuManager() == nullptr)
    {
        return std::nullopt;
    }
    const CStringId id(name.c_str());
    CSceneObject* found = nullptr;
    if (const Ostrel::CMenu* menu = views->GetMenuManager()->GetCurrentMenu())
    {
        found = menu->GetRoot() != nullptr ? menu->GetRoot()->Find(id) : nullptr;
    }
    if (found == nullptr && views->GetMenuContainer() != nullptr && views->GetMenuContainer()->GetSceneRoot() != nullptr)
    {
        found = views->GetMenuContainer()->GetSceneRoot()->Find(id);
    }
    if (!Shown(found))
    {
        return std::nullopt;
    }
    const CAABB3D bound = CSceneObjectUtil::GetWorldBoundRecursive(found);
    if (!(bound.min.x < bound.max.x) || !(bound.min.y < bound.max.y))
    {
        return std::nullopt;
    }
    return Math::CVector2i(static_cast<int>((bound.min.x + bound.max.x) / 2.0f),
                           static_cast<int>((bound.min.y + bound.max.y) / 2.0f));
}

// A tap on the object once the menu shows it.
inline CScriptedPlayer& TapOn(CScriptedPlayer& player, const std::string& menu, const std::string& object)
{
    return player.TapWhere("tap " + object + " on " + menu,
                           [menu, object](const CScriptedPlayer&) -> std::optional<Math::CVector2i>
                           { return Shows(menu) ? OnScreen(object) : std::nullopt; });
}

inline CScriptedPlayer& WaitForMenu(CScriptedPlayer& player, const std::string& menu,
                                    int timeoutFrames = CScriptedPlayer::kDefaultTimeout)
{
    return player.WaitUntil("the account screens show " + menu, [menu](CScriptedPlayer&) { return Shows(menu); },
                            timeoutFrames);
}
} // namespace E2E::AccountViews
