#pragma once

// How one texture slot samples its texture, packed into one byte: minification filter in bits
// 0-2, magnification filter in bit 3, wrap S in bits 4-5 and wrap T in bits 6-7. The setters
// refuse values outside their enumeration, so the byte always indexes the renderer's GL tables.
class CTextureFilters
{
public:
    enum EMinFilter : int
    {
        MinNearest = 0,
        MinLinear = 1,
        MinNearestMipmapNearest = 2,
        MinLinearMipmapNearest = 3,
        MinNearestMipmapLinear = 4,
        MinLinearMipmapLinear = 5,
        MIN_FILTER_COUNT = 6
    };

    enum EMagFilter : int
    {
        MagNearest = 0,
        MagLinear = 1,
        MAG_FILTER_COUNT = 2
    };

    enum EWrap : int
    {
        WrapRepeat = 0,
        WrapClampToEdge = 1,
        WrapMirroredRepeat = 2,
        WRAP_COUNT = 3
    };

    // Linear, linear, clamp to edge, clamp to edge: the filters every new texture slot starts with.
    static constexpr unsigned char DEFAULT_BITS = 0x59;

    constexpr CTextureFilters() = default;

    constexpr EMinFilter GetMinFilter() const { return static_cast<EMinFilter>(mBits & 0x07); }
    constexpr EMagFilter GetMagFilter() const { return static_cast<EMagFilter>((mBits >> 3) & 0x01); }
    constexpr EWrap GetWrapS() const { return static_cast<EWrap>((mBits >> 4) & 0x03); }
    constexpr EWrap GetWrapT() const { return static_cast<EWrap>((mBits >> 6) & 0x03); }

    // Each returns false and changes nothing for a value outside its enumeration.
    constexpr bool SetMinFilter(EMinFilter filter) { return SetField(filter, MIN_FILTER_COUNT, 0, 0x07); }
    constexpr bool SetMagFilter(EMagFilter filter) { return SetField(filter, MAG_FILTER_COUNT, 3, 0x01); }
    constexpr bool SetWrapS(EWrap wrap) { return SetField(wrap, WRAP_COUNT, 4, 0x03); }
    constexpr bool SetWrapT(EWrap wrap) { return SetField(wrap, WRAP_COUNT, 6, 0x03); }

    constexpr unsigned char GetBits() const { return mBits; }

    constexpr bool operator==(const CTextureFilters& o) const { return mBits == o.mBits; }
    constexpr bool operator!=(const CTextureFilters& o) const { return mBits != o.mBits; }

private:
    constexpr bool SetField(int value, int count, int shift, int mask)
    {
        if (value < 0 || value >= count)
        {
            return false;
        }
        mBits = static_cast<unsigned char>((mBits & ~(mask << shift)) | (value << shift));
        return true;
    }

    unsigned char mBits = DEFAULT_BITS;
};
