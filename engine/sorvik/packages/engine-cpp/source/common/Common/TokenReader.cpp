/*
 * Splits a text at a separator, one token per call; the caller starts position at 0 and hands it
 * back until false comes.
 */
#include "Common/TokenReader.h"

#include "core/ZvStdLib.h"

namespace Engine::Common
{
bool TokenReader::ReadToken(const char* text, int& position, char separator, StaticVector<char, 256>& token)
{
    // An empty token still reads as an empty text.
    token.Clear();
    token.GetData()[0] = 0;
    if (text == nullptr || position < 0 || position >= zvStrLen(text))
    {
        return false;
    }
    int end = position;
    while (text[end] != 0 && text[end] != separator)
    {
        // 255 characters and the terminator fill the token. A longer one fails without moving
        // position, so a repeated call fails again.
        if (end - position >= 255)
        {
            return false; // token stays empty
        }
        ++end;
    }
    const int length = end - position;
    token.Resize(length + 1);
    zvMemCpy(token.GetData(), text + position, static_cast<unsigned long>(length));
    token[length] = 0;
    // For "1.2" position goes from 0 to 2 and then 3. An ending separator yields no further empty
    // token: "a." gives just "a".
    position = end + (text[end] == separator && text[end] != 0 ? 1 : 0);
    return true;
}
} // namespace Engine::Common
