/*
 * Gives the popup's shared sizes and positions their starting values: sizes of one, positions at
 * zero.
 */
#include "Orvask/scenes/popups/SocialMessagesPopup/MessageCenterPopup.h"

Math::CVector2i MessageCenterPopup::sVPSSize(1, 1);
Math::CVector2i MessageCenterPopup::sVPSPosition(0, 0);
Math::CVector2i MessageCenterPopup::sVPWSize(1, 1);
Math::CVector3f MessageCenterPopup::sVPWPosition(0.0f, 0.0f, 0.0f);
