#pragma once

// The level files of a folder as the level tools read them: NNN.json, by number.

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace LevelFiles
{
// The regular files named NNN.json (three digits) in folder, with their numbers, in number order;
// error tells when the folder could not be read.
std::vector<std::pair<int, std::filesystem::path>> List(const std::filesystem::path& folder, std::error_code& error);

// The whole file as text; false when it cannot be read or is empty.
bool ReadText(const std::string& path, std::string& text);
} // namespace LevelFiles
