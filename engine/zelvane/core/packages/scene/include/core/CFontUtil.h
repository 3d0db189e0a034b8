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
    static CMeshData* SetTextQuad(CMesh* mesh, const SFontTextProperties& properties,
                                  const MathInternal::SRectangleTemplate<float, Math::CVector2f>& rectangle,
                                  const MathInternal::SRectangleTemplate<float, Math::CVector2f>& uvRectangle);
};
