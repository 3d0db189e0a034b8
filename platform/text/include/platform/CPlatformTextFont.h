#pragma once

#include <memory>

namespace Platform
{
// One of the host's installed fonts at a point size, measuring and drawing word-wrapped UTF-8
// text into 8-bit coverage bitmaps. A name containing "Bold" picks the bold face; characters
// the face lacks come from the host's CJK font when it is installed. The text is outside input:
// invalid UTF-8 draws U+FFFD, and a text is cut at MAX_CHARACTERS characters.
class CPlatformTextFont
{
public:
    static constexpr int MAX_CHARACTERS = 4096;

    struct SSize
    {
        int width = 0;
        int height = 0;
    };

    CPlatformTextFont(const char* fontName, float pointSize);
    ~CPlatformTextFont();

    CPlatformTextFont(const CPlatformTextFont&) = delete;
    CPlatformTextFont& operator=(const CPlatformTextFont&) = delete;

    // False when no face could be opened (every text then measures 0 by 0).
    bool IsValid() const;

    // The size of the text wrapped at words (and between ideographs) within the width; a word wider
    // than the width breaks between its characters. Lines below the height are left out.
    SSize Measure(const char* text, int constraintWidth, int constraintHeight) const;

    // Draws the text wrapped as Measure does, left-aligned from the top-left corner of the
    // rectangle (0, 0, width, height), into a bitmap of bitmapWidth by bitmapHeight bytes (first
    // row first); coverage adds up, capped at 255, and nothing is drawn outside the bitmap.
    void Draw(const char* text, int width, int height, unsigned char* bitmap, int bitmapWidth,
              int bitmapHeight) const;

    // The face files the host offers, in the order they are tried.
    static const char* const* GetFontFiles(bool bold, int& count);

private:
    struct SImplementation;
    std::unique_ptr<SImplementation> mImplementation;
};
} // namespace Platform
