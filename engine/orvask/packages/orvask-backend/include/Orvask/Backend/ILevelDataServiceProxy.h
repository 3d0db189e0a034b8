#pragma once

#include "core/CString.h"

namespace Orvask::Backend
{
// Hands over the JSON texts of the levels and of the level headers, from the downloaded level data
// when it is valid, else from the packaged level data.
class ILevelDataServiceProxy
{
public:
    virtual ~ILevelDataServiceProxy() = default;
    // Asks the backend for newer level data; a proxy without a download does nothing.
    virtual void Refresh() {}
    // Sets text to the level-header document; leaves it unchanged when there is none.
    virtual void GetLevelHeaders(CString& text) = 0;
    // Sets text to the level's JSON; leaves it unchanged when there is none.
    virtual void GetLevelData(int level, CString& text) = 0;
};
} // namespace Orvask::Backend
