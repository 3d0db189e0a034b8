#pragma once

class CSceneObject;
struct SFontTextProperties;

// A font of the registry: prints UTF-8 text into a scene object's mesh and first material texture.
class IFont
{
public:
    virtual ~IFont() = default;
    // What the result means depends on the font; -1 when nothing could be printed.
    virtual float Print(CSceneObject* object, const char* text, const SFontTextProperties& properties) = 0;
    // A volatile font's textures must be printed again after the GL context was lost.
    virtual bool IsVolatile() const = 0;
};
