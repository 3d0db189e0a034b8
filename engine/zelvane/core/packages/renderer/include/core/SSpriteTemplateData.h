#pragma once

#include "core/CVector2f.h"
#include "core/CVector2i.h"
#include "core/SRectangleTemplate.h"

// Mirroring of a sprite's UV rectangle: bit 0 flips horizontally, bit 1 vertically.
enum ETextureFlip
{
    ETextureFlip_None = 0,
    ETextureFlip_Horizontal = 1,
    ETextureFlip_Vertical = 2,
    ETextureFlip_Both = 3
};

// Where a sprite lies in its texture and how large it is in sprite pixels.
struct SSpriteTemplateData
{
    using SRectangle = MathInternal::SRectangleTemplate<float, Math::CVector2f>;

    // The UV rectangle in the texture (0 to 1). u0 > u1 or v0 > v1 for a flipped sprite.
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 1.0f;
    float v1 = 1.0f;
    // The sprite is stored turned by a quarter in the texture.
    bool rotated = false;
    // The sprite's extent in sprite pixels: (0, 0)-(w, h) of the upright sprite for atlas sprites.
    SRectangle rectangle{0.0f, 0.0f, 64.0f, 64.0f};
    // The untrimmed extent of the sprite.
    SRectangle originalRectangle{0.0f, 0.0f, 64.0f, 64.0f};

    SSpriteTemplateData() = default;

    // UV = pixel rectangle / texture size, then swapped on the flipped axes. An axis whose texture
    // size is not above 0 gets UV 0 on it rather than an infinite or undefined value.
    SSpriteTemplateData(const Math::CVector2i& textureSize, const SRectangle& pixelRectangle,
                        const SRectangle& rectangle, const SRectangle& originalRectangle, ETextureFlip flip,
                        bool rotated);

    // Maps inner's UV rectangle, given in the 0-1 space of this sprite, into this sprite's UV space;
    // a rotated inner sprite toggles the rotated flag. The rectangle becomes inner's moved by this
    // rectangle's top-left corner; the original rectangle is kept.
    void ApplyMapping(const SSpriteTemplateData& inner);
};
