#pragma once

#include "core/CColorf.h"
#include "core/CVector2f.h"
#include "core/CVector3f.h"
#include "core/SFontTextProperties.h"
#include "core/SRectangleTemplate.h"

class CMesh;
class CMeshData;

// Vertical alignment and drop shadows shared by every font.
class CFontUtil
{
public:
    // The y offset that aligns text of the given height: 0 top, -height / 2 centre, -height bottom,
    // minus the middle of the rectangle's y range for the visual centre, 0 otherwise.
    static float AlignVertically(ETextVerticalAlignment alignment,
                                 const MathInternal::SRectangleTemplate<float, Math::CVector2f>& rectangle,
                                 float height);
    // Updates the bounding box and moves the vertices in use by the offset (visual centre uses the box).
    static void AlignVertically(CMeshData* meshData, ETextVerticalAlignment alignment, float height);
    // Doubles the vertices and indices in use (only with a colour stream and room for both halves):
    // the first half becomes the shadow, moved by the offset and coloured, the second the text.
    static void AddShadow(CMeshData* meshData, const CColorf& colour, const Math::CVector3f& offset);
    // One textured quad of a text rasterised into a texture, coloured when the text uses vertex
    // colours, with room for its shadow; reuses the mesh data when it fits. Null when no mesh
    // data could be made.
    // The first factor of the fit search: 1, or the share of the maximum width that the longest
    // word (measured at the size on entry) fills when words may not break and it is too wide.
    static float FitSeed(const SFontTextProperties& properties, float longestWord);
    // The fit search every font shrinks a text with: eight bisection attempts over a factor of the
    // size from seed, with a step that starts at 1 and halves after every attempt, moving up after
    // an attempt that fitted and down after one that did not. fits(factor) tests the text at one
    // factor; a factor at or below 0 leaves no text to fit and is not tried. Returns seed when it
    // fits at once, else the last factor that fitted, else 1.
    template <typename Fits> static float FindFitFactor(float seed, Fits&& fits)
    {
        float factor = seed;
        float step = 1.0f;
        bool lastFitted = false;
        float best = 1.0f;
        for (int attempt = 0; attempt < 8; ++attempt)
        {
            if (attempt >= 1)
            {
                factor += lastFitted ? step : -step;
            }
            lastFitted = factor > 0.0f && fits(factor);
            if (lastFitted)
            {
                if (attempt == 0)
                {
                    return seed;
                }
                best = factor;
            }
            step *= 0.5f;
        }
        return best;
    }
    static CMeshData* SetTextQuad(CMesh* mesh, const SFontTextProperties& properties,
                                  const MathInternal::SRectangleTemplate<float, Math::CVector2f>& rectangle,
                                  const MathInternal::SRectangleTemplate<float, Math::CVector2f>& uvRectangle);
};
