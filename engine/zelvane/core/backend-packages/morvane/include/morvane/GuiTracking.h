#pragma once

namespace Morvane
{
// The ids of the screens and of the screen elements that the backend's GUI tracking reports; the
// game passes them through as numbers.
enum EGui : int
{
};

enum EGuiElement : int
{
};
} // namespace Morvane
