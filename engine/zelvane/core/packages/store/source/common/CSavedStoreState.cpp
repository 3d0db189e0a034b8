/*
 * Keeps a flag and a text in one small file so that both survive a restart. The constructor loads
 * them, and Set changes both and writes the file at once. The layout is the flag, the text length,
 * then the text bytes without a terminator; both integers are 32-bit little-endian.
 */
#include "core/CSavedStoreState.h"

#include "StoreBytes.h"
#include "core/CFileData.h"
#include "core/CFileUtil.h"
#include "core/Log.h"

#include <cstdint>
#include <vector>

namespace
{
bool ReadInt(const unsigned char* bytes, unsigned size, unsigned& position, int32_t& out)
{
    // The position moves only after this check has passed, so it never exceeds size and the
    // unsigned subtraction cannot wrap.
    if (size - position < 4)
    {
        return false;
    }
    out = ReadLittleEndian32(bytes + position);
    position += 4;
    return true;
}

void WriteInt(std::vector<unsigned char>& out, int32_t value)
{
    const uint32_t bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
    {
        out.push_back(static_cast<unsigned char>(bits >> shift));
    }
}
} // namespace

CSavedStoreState::CSavedStoreState(const char* path) : mPath(path)
{
    Load();
}

void CSavedStoreState::Load()
{
    if (mPath.mText == nullptr)
    {
        return;
    }
    CFileData file(mPath.mText, false, false);
    const unsigned size = file.GetSize();
    const unsigned char* bytes = file.GetData();
    unsigned position = 0;
    int32_t flag = 0;
    int32_t length = 0;
    if (size == 0 || !ReadInt(bytes, size, position, flag) || !ReadInt(bytes, size, position, length))
    {
        return;
    }
    // Both fields keep their values unless the whole text is present: a 13-byte file has 13 - 8 =
    // 5 bytes left, so length 5 passes and length 6 is refused.
    if (length > 0 && static_cast<unsigned>(length) > size - position)
    {
        return;
    }
    mIsSet = flag == 1;
    if (length < 0)
    {
        mValue.Set(nullptr);
    }
    else
    {
        mValue.Set(reinterpret_cast<const char*>(bytes + position), length);
    }
}

bool CSavedStoreState::Save()
{
    std::vector<unsigned char> bytes;
    const int32_t length = mValue.mText != nullptr ? mValue.GetSize() : 0;
    WriteInt(bytes, mIsSet ? 1 : 0);
    WriteInt(bytes, length);
    bytes.insert(bytes.end(), mValue.mText, mValue.mText + length);
    if (!CFileUtil::WriteFileAtomically(mPath.mText, bytes.data(), static_cast<unsigned int>(bytes.size())))
    {
        ZV_LOG_ERROR("store", "%s could not be written", mPath.mText);
        return false;
    }
    return true;
}

void CSavedStoreState::Set(bool isSet, const char* value)
{
    mIsSet = isSet;
    mValue.Set(value);
    Save();
}
