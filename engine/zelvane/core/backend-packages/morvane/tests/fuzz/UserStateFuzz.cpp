// A user's state file over arbitrary bytes (in the fuzz folder): the text reads as the bytes
// unscrambled, saving that text and reading it again gives it back, and the binary reads take
// exactly what the file holds.
#include "testsupport/FuzzFolder.h"

#include "morvane/CSDPersistenceManager.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const TestSupport::CFuzzFolder& folder = TestSupport::CFuzzFolder::Get();
    if (size > 1u << 16)
    {
        return 0;
    }
    constexpr const char* kName = "progress";
    constexpr Morvane::CCoreUserId kUser = 4242;
    const Morvane::CSDPersistenceManager manager(folder.Path().c_str(), size > 0 && data[0] % 2 == 1);
    char path[Morvane::CSDPersistenceManager::kMaxPathLength + 1];
    if (!manager.GetFilePath(kName, kUser, path))
    {
        __builtin_trap();
    }
    folder.Write(std::string(path).substr(folder.Path().size()), data, size);

    CString text;
    const bool loaded = manager.LoadText(kName, text, kUser);
    if (loaded != (size > 0))
    {
        __builtin_trap();
    }
    if (loaded)
    {
        std::vector<unsigned char> plain(data, data + size);
        Morvane::CSDPersistenceManager::Scramble(kName, plain.data(), static_cast<unsigned int>(size));
        // The text is zero-terminated: it holds the plain bytes up to the first zero.
        plain.push_back(0);
        if (std::strcmp(text.mText, reinterpret_cast<const char*>(plain.data())) != 0)
        {
            __builtin_trap();
        }
        // A text ends at its first zero byte when it is saved again.
        const size_t length = std::strlen(text.mText);
        if (!manager.SaveText(kName, text.mText, 0, kUser))
        {
            __builtin_trap();
        }
        CString again;
        if (length > 0 && (!manager.LoadText(kName, again, kUser) || again.GetSize() != static_cast<int>(length) ||
                           std::memcmp(again.mText, text.mText, length) != 0))
        {
            __builtin_trap();
        }
    }

    folder.Write(std::string(path).substr(folder.Path().size()), data, size);
    std::vector<unsigned char> buffer(size + 1);
    if (!manager.LoadBinary(kName, buffer.data(), static_cast<unsigned int>(size), kUser) ||
        std::memcmp(buffer.data(), data, size) != 0 ||
        manager.LoadBinary(kName, buffer.data(), static_cast<unsigned int>(size + 1), kUser))
    {
        __builtin_trap();
    }
    if (!manager.Exists(kName, kUser) || !manager.Remove(kName, kUser) || manager.Exists(kName, kUser))
    {
        __builtin_trap();
    }
    return 0;
}
