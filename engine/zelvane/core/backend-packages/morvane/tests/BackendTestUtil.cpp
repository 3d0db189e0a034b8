#include "BackendTestUtil.h"

#include "core/CStringId.h"

#include <unordered_map>

namespace BackendTest
{
std::pair<std::string, std::string> CollidingNames(const std::string& prefix, const std::string& suffix)
{
    std::unordered_map<unsigned int, std::string> seen;
    seen.reserve(1 << 18);
    for (unsigned int n = 0;; ++n)
    {
        std::string name = prefix + std::to_string(n) + suffix;
        const unsigned int id = CStringId(name.c_str()).GetId();
        const auto [it, added] = seen.emplace(id, name);
        if (!added)
            return {it->second, name};
    }
}
} // namespace BackendTest
