#pragma once

namespace Engine::Common
{
// A base that forbids copies of its derived class.
class NonCopyableClass
{
public:
    NonCopyableClass(const NonCopyableClass&) = delete;
    NonCopyableClass& operator=(const NonCopyableClass&) = delete;

protected:
    NonCopyableClass() = default;
    ~NonCopyableClass() = default;
};
} // namespace Engine::Common
