#pragma once

// The blending of one draw: source and destination factors and whether blending is on. The
// setters refuse factors outside the enumeration, so a stored factor always indexes the
// renderer's GL table.
class CBlendState
{
public:
    // In the order of the renderer's GL table (GL_ZERO ... GL_ONE_MINUS_DST_COLOR).
    enum EBlendingFactor : int
    {
        Zero = 0,
        One = 1,
        SrcColor = 2,
        OneMinusSrcColor = 3,
        SrcAlpha = 4,
        OneMinusSrcAlpha = 5,
        DstAlpha = 6,
        OneMinusDstAlpha = 7,
        DstColor = 8,
        OneMinusDstColor = 9,
        FACTOR_COUNT = 10
    };

    constexpr CBlendState() = default;

    constexpr EBlendingFactor GetSourceFactor() const { return static_cast<EBlendingFactor>(mSource); }
    constexpr EBlendingFactor GetDestinationFactor() const
    {
        return static_cast<EBlendingFactor>(mDestination);
    }
    constexpr bool IsEnabled() const { return mEnabled != 0; }

    // False, and nothing changes, for a factor outside the enumeration.
    constexpr bool SetSourceFactor(EBlendingFactor factor)
    {
        if (!IsValid(factor))
        {
            return false;
        }
        mSource = static_cast<unsigned int>(factor);
        return true;
    }
    constexpr bool SetDestinationFactor(EBlendingFactor factor)
    {
        if (!IsValid(factor))
        {
            return false;
        }
        mDestination = static_cast<unsigned int>(factor);
        return true;
    }
    constexpr bool SetFactors(EBlendingFactor source, EBlendingFactor destination)
    {
        if (!IsValid(source) || !IsValid(destination))
        {
            return false;
        }
        mSource = static_cast<unsigned int>(source);
        mDestination = static_cast<unsigned int>(destination);
        return true;
    }
    constexpr void SetEnabled(bool enabled) { mEnabled = enabled ? 1u : 0u; }

    constexpr bool operator==(const CBlendState& o) const
    {
        return mSource == o.mSource && mDestination == o.mDestination && mEnabled == o.mEnabled;
    }
    constexpr bool operator!=(const CBlendState& o) const { return !(*this == o); }

    static constexpr bool IsValid(EBlendingFactor factor) { return factor >= Zero && factor < FACTOR_COUNT; }

private:
    unsigned int mSource : 4 = Zero;
    unsigned int mDestination : 4 = Zero;
    unsigned int mEnabled : 1 = 0;
};
