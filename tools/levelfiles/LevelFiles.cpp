/*
 * Picks out the numbered level files of a folder by a strict test of their names, and reads a file
 * whole into a string, telling the caller of failure by an error code or a false return.
 */
#include "LevelFiles.h"

#include "core/CFileData.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace LevelFiles
{
namespace
{
// The size test comes first because the later ones index three characters in: "007.json" gives 7,
// while "7.json" is refused. number is written only on success.
bool IsLevelFileName(const std::string& name, int& number)
{
    if (name.size() != 8 || name.substr(3) != ".json" ||
        !std::all_of(name.begin(), name.begin() + 3, [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    {
        return false;
    }
    number = std::atoi(name.substr(0, 3).c_str());
    return true;
}
} // namespace

std::vector<std::pair<int, std::filesystem::path>> List(const std::filesystem::path& folder, std::error_code& error)
{
    std::vector<std::pair<int, std::filesystem::path>> levels;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    {
        int number = 0;
        if (entry.is_regular_file() && IsLevelFileName(entry.path().filename().string(), number))
        {
            levels.emplace_back(number, entry.path());
        }
    }
    // Directory iteration has no set order; pairs compare by number first, then by path.
    std::sort(levels.begin(), levels.end());
    return levels;
}

bool ReadText(const std::string& path, std::string& text)
{
    CFileData file;
    if (!file.LoadFile(path.c_str(), false, false) || file.GetSize() == 0)
    {
        return false;
    }
    text.assign(reinterpret_cast<const char*>(file.GetData()), file.GetSize());
    return true;
}
} // namespace LevelFiles
