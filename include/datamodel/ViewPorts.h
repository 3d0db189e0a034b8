#pragma once

#include "Common/String.h"

namespace Game::ViewPorts
{
// The named viewport layers the game draws into, in the order they are set up.
inline constexpr Engine::Common::StringId kDebugViewPort{"DebugViewPort"};
inline constexpr Engine::Common::StringId kPopupScrollViewPort{"PopupScrollViewPort"};
inline constexpr Engine::Common::StringId kPopupViewPort{"PopupViewPort"};
inline constexpr Engine::Common::StringId kTopNotificationsViewport{"TopNotificationsViewport"};
inline constexpr Engine::Common::StringId kGameViewPort{"GameViewPort"};
inline constexpr Engine::Common::StringId kHUDViewPort{"HUDViewPort"};
inline constexpr Engine::Common::StringId kVoyraMapViewPort{"VoyraMapViewPort"};
inline constexpr Engine::Common::StringId kTopPopupsViewport{"TopPopupsViewport"};
inline constexpr Engine::Common::StringId kMessageCenterScrollViewport{"MessageCenterScrollViewport"};
inline constexpr Engine::Common::StringId kTutorialViewportLayer{"TutorialViewportLayer"};
inline constexpr Engine::Common::StringId kBackgroundViewportLayer{"BackgroundViewportLayer"};

inline constexpr Engine::Common::StringId kAllViewPorts[] = {
    kDebugViewPort,        kPopupScrollViewPort, kPopupViewPort,
    kTopNotificationsViewport, kGameViewPort,    kHUDViewPort,
    kVoyraMapViewPort,     kTopPopupsViewport,   kMessageCenterScrollViewport,
    kTutorialViewportLayer, kBackgroundViewportLayer,
};

// The two render layers defined beside them.
inline constexpr Engine::Common::StringId kDefaultLayer{"DEFAULT_LAYER"};
inline constexpr Engine::Common::StringId kOstrelLayer{"OSTREL_LAYER"};
} // namespace Game::ViewPorts
