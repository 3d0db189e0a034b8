#pragma once

class CBitmapFont;

// Reads the glyph table of a BMFont XML file into a bitmap font.
class CBMFontPropertiesLoader
{
public:
    // The font's line height becomes the file's "lineHeight" plus lineSpacing and every "char"
    // becomes a glyph. False, and the font unchanged, for a file that is missing, has another root
    // than "font", a page size ("scaleW", "scaleH") below 1, or a glyph outside its page.
    static bool Load(CBitmapFont* font, const char* file, int lineSpacing);
    // The same over the bytes of a file (name is used in log lines).
    static bool LoadFromText(CBitmapFont* font, const char* text, unsigned int length, int lineSpacing,
                             const char* name);
};
