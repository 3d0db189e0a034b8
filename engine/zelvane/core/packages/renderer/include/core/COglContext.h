#pragma once

#include "core/CShaderHandle.h"
#include "core/CVector.h"
#include "core/CVector2i.h"
#include "core/EOpenGLVersion.h"
#include "core/EPlatform.h"

class CImage;
class CShader;
class CTextureResource;
class IOglPlatformContext;

// The engine's view of the GL context. It owns the GL names of every shader and program behind
// stable handles, so that they can be deleted and recreated when the platform loses the context;
// knows the compressed texture formats the device takes and its maximum texture size; and uploads
// texture images through the platform context of its GL version. Needs a current GL context.
class COglContext
{
public:
    // Version 0 (OpenGL ES 2.0) gets its platform context; other versions get none, and then
    // every texture operation does nothing and no extension is reported.
    COglContext(EOpenGLVersion version, EPlatform platform);
    // Over a given platform context (owned; may be null), as for a GL version of the caller's.
    COglContext(IOglPlatformContext* platformContext, EPlatform platform);
    ~COglContext();

    COglContext(const COglContext&) = delete;
    COglContext& operator=(const COglContext&) = delete;

    // Whether the extension string holds exactly this token (tokens are separated by blanks);
    // false for an empty or null name.
    bool CheckGLExtension(const char* name) const;

    // A new GL shader of the type behind a new handle, wrapped in a new CShader.
    CShader* CreateShader(unsigned int type);
    // Deletes the GL shader, unregisters the handle and destroys both the shader and its handle.
    void DeleteShader(CShader* shader);
    CShaderProgramHandle* CreateShaderProgramHandle();
    void DeleteShaderProgramHandle(CShaderProgramHandle* handle);

    // Deletes every registered GL program and shader; their handles stay registered with name 0.
    void ReleaseResources();
    // Creates a fresh GL object for every registered handle.
    void RecreateResources();

    unsigned int CreateTexture();
    void DestroyTexture(unsigned int& name);
    // Uploads the image into the resource's texture (alignments 1) and records in the resource the
    // mip-map flag, the byte size of the upload, the image size, the given logical size, the
    // premultiplied flag and whether pixels came; clears its placeholder flag.
    void SetTextureImageData(CTextureResource& resource, const CImage& image, const Math::CVector2i& size,
                             bool mipmaps, bool premultiplied);
    void UpdateTextureImageData(CTextureResource& resource, const CImage& image, int x, int y, int width,
                                int height);

    bool IsPVRTCSupported() const { return mPVRTCSupported; }
    bool IsETC1Supported() const { return mETC1Supported; }
    int GetMaxTextureSize() const { return mMaxTextureSize; }
    EPlatform GetPlatform() const { return mPlatform; }
    IOglPlatformContext* GetPlatformContext() const { return mPlatformContext; }

    // The GL name registered for a handle, 0 when it is not registered.
    unsigned int GetShaderId(const CShaderHandle* handle) const;
    unsigned int GetProgramId(const CShaderProgramHandle* handle) const;
    int GetNumShaders() const { return mShaders.GetSize(); }
    int GetNumPrograms() const { return mPrograms.GetSize(); }

    // A device's reported maximum texture size, kept between 1024 and 4096.
    static int ClampMaxTextureSize(int reported);

    // Fixed GL state as the engine last set it through these calls: a call that repeats the
    // current value makes no GL call. The cache starts empty (every first call reaches GL) and is
    // emptied when the GL objects are released or recreated. Code outside the engine that changes
    // any of this state on the same GL context calls ResetStateCache() before the engine draws
    // again. SetEnabled caches GL_BLEND, GL_CULL_FACE, GL_DEPTH_TEST, GL_SCISSOR_TEST and
    // GL_STENCIL_TEST and passes any other capability straight to GL.
    void SetEnabled(unsigned int capability, bool enabled);
    void SetBlendFunc(unsigned int source, unsigned int destination);
    void SetCullFace(unsigned int face);
    void SetDepthFunc(unsigned int function);
    void SetDepthMask(bool write);
    void SetColorMask(bool red, bool green, bool blue, bool alpha);
    void SetViewport(int x, int y, int width, int height);
    // The values are compared bit for bit.
    void SetClearColor(float red, float green, float blue, float alpha);
    // Binds the texture name to GL_TEXTURE_2D of the texture unit (GL_TEXTURE0 + unit), making that
    // unit active first when it is not. Units from kTextureUnits on are not cached: they go straight
    // to GL, and the active unit is then not known. The texture uploads and deletions of this
    // context keep what the cache knows of the bindings.
    static constexpr int kTextureUnits = 4;
    void BindTexture(int unit, unsigned int name);
    // Makes the GL program current. A deleted program and CShaderProgram::UnBind (on any context)
    // leave the current program not known.
    void UseProgram(unsigned int program);
    static void NoteProgramUnbound();
    // Forgets the cached state. Code outside the engine calls it after changing any GL state on this
    // context (the state above, the current program, and also the bound program's uniforms, the
    // vertex arrays and the buffer bindings, which the mesh renderer keeps from draw to draw); it
    // must bind its own buffers and arrays before it draws.
    void ResetStateCache();
    // Counts the resets (and so the releases and recreations of the GL objects): GL state that
    // other engine code keeps about this context is stale once this moved.
    unsigned int GetStateResets() const { return mStateResets; }

private:
    struct SShaderEntry
    {
        CShaderHandle* handle = nullptr;
        unsigned int id = 0;
    };
    struct SProgramEntry
    {
        CShaderProgramHandle* handle = nullptr;
        unsigned int id = 0;
    };

    void Init();

    // What the state cache knows: a capability is -1 (not known), 0 or 1; a GL value is 0 when not
    // known (GL_ZERO as a blend factor is stored as kZeroFactor).
    struct SStateCache
    {
        signed char capabilities[5] = {-1, -1, -1, -1, -1};
        signed char depthMask = -1;
        signed char colorMask = -1;
        unsigned int blendSource = 0;
        unsigned int blendDestination = 0;
        unsigned int cullFace = 0;
        unsigned int depthFunction = 0;
        bool viewportKnown = false;
        int viewport[4] = {};
        bool clearColorKnown = false;
        float clearColor[4] = {};
        // The active texture unit, -1 when not known; a bit per unit whose binding is known.
        int activeTexture = -1;
        unsigned int texturesKnown = 0;
        unsigned int textures[kTextureUnits] = {};
        bool programKnown = false;
        unsigned int program = 0;
        unsigned int programUnbinds = 0;
    };
    // The active unit now holds the texture name (an upload bound it there).
    void NoteBoundOnActiveUnit(unsigned int name);
    SStateCache mState;
    unsigned int mStateResets = 0;

    CVector<SShaderEntry> mShaders;
    CVector<SProgramEntry> mPrograms;
    bool mPVRTCSupported = false;
    bool mETC1Supported = false;
    EPlatform mPlatform;
    IOglPlatformContext* mPlatformContext = nullptr;
    int mMaxTextureSize = 1024;
};
