#pragma once

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

namespace Engine::Common
{
// Shared and weak pointers for render objects, scene resources and creation parameters. A weak
// pointer is turned into a shared one with lock(), which gives an empty pointer once the object
// is gone.
template <typename T> using SharedPtr = boost::shared_ptr<T>;
template <typename T> using WeakPtr = boost::weak_ptr<T>;
} // namespace Engine::Common
