#pragma once

// Texts of the account system shared by the client and the account screens.

namespace Morvane
{
// The prefix of display names the backend generates for new accounts ("velk" and digits).
inline constexpr const char* gOstrelConstGeneratedNamePrefix = "velk";
// The prefix of generated user names ("u" and digits).
inline constexpr const char* gOstrelConstGeneratedUsernamePrefix = "u";
} // namespace Morvane
