#pragma once

namespace Morvane
{
// The backend's id of a product package.
enum ProductPackageType : int
{
};
} // namespace Morvane
