#pragma once

class COglContext;

// One GL texture and what its last upload put into it. Sizes are the pixel size stored in GL
// (image size) and the logical size sprite rectangles refer to; both are 1 by 1 while empty.
class CTextureResource
{
public:
    // Creates a GL texture name at once (none without a context).
    explicit CTextureResource(COglContext* context);
    // Deletes the GL name if there is one.
    ~CTextureResource();

    CTextureResource(const CTextureResource&) = delete;
    CTextureResource& operator=(const CTextureResource&) = delete;

    // Creates a GL name when there is none.
    void Create();
    // Deletes the GL name if there is one; the name and memory size become 0, the image size
    // 1 by 1, the mip-map, premultiplied and placeholder flags false. The logical size and the
    // has-pixel-data flag stay.
    void Destroy();

    COglContext* GetContext() const { return mContext; }
    unsigned int GetTextureId() const { return mTextureId; }
    int GetMemorySize() const { return mMemorySize; }
    int GetImageWidth() const { return mImageWidth; }
    int GetImageHeight() const { return mImageHeight; }
    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    bool HasMipMaps() const { return mMipMaps; }
    bool IsPremultipliedAlpha() const { return mPremultipliedAlpha; }
    bool IsPlaceholder() const { return mPlaceholder; }
    // False while the texture manager has the texture's group unloaded; draws using it wait.
    bool IsLoaded() const { return mLoaded; }
    bool HasPixelData() const { return mHasPixelData; }

    void SetMemorySize(int bytes) { mMemorySize = bytes; }
    void SetImageSize(int width, int height)
    {
        mImageWidth = width;
        mImageHeight = height;
    }
    void SetSize(int width, int height)
    {
        mWidth = width;
        mHeight = height;
    }
    void SetMipMaps(bool mipmaps) { mMipMaps = mipmaps; }
    void SetPremultipliedAlpha(bool premultiplied) { mPremultipliedAlpha = premultiplied; }
    void SetPlaceholder(bool placeholder) { mPlaceholder = placeholder; }
    void SetLoaded(bool loaded) { mLoaded = loaded; }
    void SetHasPixelData(bool hasPixelData) { mHasPixelData = hasPixelData; }

    // Sets the minification and magnification filters and the two wrap modes (GL values) of this
    // texture, which must be bound to GL_TEXTURE_2D of the active texture unit; a parameter that
    // repeats the value last set here costs no GL call. GL keeps these parameters in the texture
    // object, so the record holds as long as only this call changes them: code that sets them on
    // this texture directly through GL calls InvalidateParameters() before the engine draws with it.
    void SetParameters(int minFilter, int magFilter, int wrapS, int wrapT);
    // Forgets the parameters recorded by SetParameters; the next call sets all four.
    void InvalidateParameters();

private:
    COglContext* mContext;
    unsigned int mTextureId = 0;
    int mMemorySize = 0;
    int mImageWidth = 1;
    int mImageHeight = 1;
    int mWidth = 1;
    int mHeight = 1;
    bool mMipMaps = false;
    bool mPremultipliedAlpha = false;
    bool mPlaceholder = false;
    bool mLoaded = true;
    bool mHasPixelData = false;
    // The parameters last set by SetParameters, in its order; 0 is not known.
    int mParameters[4] = {0, 0, 0, 0};
};
