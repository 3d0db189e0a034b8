#pragma once

namespace Orvask
{
// The pages of the social-messages popup; 0xFFFFFF when none can be shown.
enum ESocialPopupType : int
{
    SocialPopup_MessageCenter = 0,
    SocialPopup_GiveLives = 1,
    SocialPopup_InviteFriendsInterstitial = 2,
    SocialPopup_AskForLives = 4,
    SocialPopup_AskForUnlock = 5,
    SocialPopup_InviteFriends = 6,
    SocialPopup_None = 0xFFFFFF,
};
} // namespace Orvask
