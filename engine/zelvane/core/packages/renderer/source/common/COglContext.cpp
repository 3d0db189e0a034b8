/*
 * Wraps one GL context: it registers shader and program objects behind handles, passes texture
 * work to a platform context, and caches GL state to leave out redundant calls. Handles hold no GL
 * name but ask the registry for it, so the names can be dropped by ReleaseResources and replaced
 * by RecreateResources while the handles stay valid. The cache is right only if state changes go
 * through this class or are reported to it, as NoteBoundOnActiveUnit and NoteProgramUnbound do.
 * After changes made elsewhere, ResetStateCache makes it forget what it knew.
 */
#include "core/COglContext.h"

#include "core/CImage.h"
#include "core/COglPlatformContextVersion2.h"
#include "core/CShader.h"
#include "core/CTextureResource.h"
#include "core/ZGL.h"
#include "core/ZvHot.h"
#include "core/ZvStdLib.h"

#include <atomic>
#include <cstring>
#include <new>

namespace
{
constexpr int kInitialRegistryCapacity = 10;

// The capabilities the state cache keeps, in the order of its slots.
constexpr GLenum kCachedCapabilities[5] = {GL_BLEND, GL_CULL_FACE, GL_DEPTH_TEST, GL_SCISSOR_TEST,
                                           GL_STENCIL_TEST};
// GL_ZERO is 0, the cache's "not known": a zero blend factor is stored as this value instead.
constexpr unsigned int kZeroFactor = 0xFFFFFFFFu;

// Gives the form in which a factor is cached; GL itself still gets the original value. For source
// GL_ONE and destination GL_ZERO the cache holds 1 and 0xFFFFFFFF.
unsigned int StoredFactor(unsigned int factor)
{
    return factor == GL_ZERO ? kZeroFactor : factor;
}

// Removes entry index, moving the last entry into its place.
template <typename T> void RemoveSwapLast(CVector<T>& entries, int index)
{
    // The order of the entries is not kept: removing index 1 from A B C D leaves A D C. A loop
    // that calls this has to stop or look at the same index again.
    const int last = entries.GetSize() - 1;
    if (index != last)
    {
        entries[index] = entries[last];
    }
    entries.PopBack();
}
} // namespace

unsigned int CShaderHandle::GetId() const
{
    return mContext != nullptr ? mContext->GetShaderId(this) : 0;
}

ZV_HOT unsigned int CShaderProgramHandle::GetId() const
{
    return mContext != nullptr ? mContext->GetProgramId(this) : 0;
}

COglContext::COglContext(EOpenGLVersion version, EPlatform platform) : mPlatform(platform)
{
    if (version == EOpenGLVersion_ES2)
    {
        // If the allocation fails the pointer is null, and the methods that use the platform
        // context check for that.
        mPlatformContext = new (std::nothrow) COglPlatformContextVersion2;
    }
    Init();
}

// Takes ownership of platformContext, which the destructor deletes.
COglContext::COglContext(IOglPlatformContext* platformContext, EPlatform platform)
    : mPlatform(platform), mPlatformContext(platformContext)
{
    Init();
}

void COglContext::Init()
{
    // Needs a current GL context, and mPlatformContext must already be set, because the extension
    // checks below read it.
    mShaders.Reserve(kInitialRegistryCapacity);
    mPrograms.Reserve(kInitialRegistryCapacity);
    if (mPlatform == EPlatform_Ios || mPlatform == EPlatform_Android)
    {
        mPVRTCSupported = CheckGLExtension("GL_IMG_texture_compression_pvrtc");
        mETC1Supported = CheckGLExtension("GL_OES_compressed_ETC1_RGB8_texture");
    }
    // Starts at 0 so that a query that writes nothing ends up as the lower bound, 1024, and not as
    // a random number.
    GLint reported = 0;
    zglGetIntegerv(GL_MAX_TEXTURE_SIZE, &reported);
    mMaxTextureSize = ClampMaxTextureSize(reported);
}

COglContext::~COglContext()
{
    // The GL objects belong to their owners, who delete them before the context goes; handles
    // still registered here are theirs as well.
    delete mPlatformContext;
}

// Keeps the limit within 1024 to 4096: 0 becomes 1024, 2048 stays and 8192 becomes 4096.
int COglContext::ClampMaxTextureSize(int reported)
{
    if (reported < 1024)
    {
        return 1024;
    }
    return reported > 4096 ? 4096 : reported;
}

bool COglContext::CheckGLExtension(const char* name) const
{
    if (name == nullptr || name[0] == 0 || mPlatformContext == nullptr)
    {
        return false;
    }
    const char* extensions = mPlatformContext->GetGLExtensionString();
    if (extensions == nullptr)
    {
        return false;
    }
    // Whole names are compared, not substrings: looking for GL_OES_depth (12 characters) must not
    // succeed on GL_OES_depth24 (14 characters).
    const unsigned long length = static_cast<unsigned long>(zvStrLen(name));
    for (const char* token = extensions; *token != 0;)
    {
        const unsigned long tokenLength = zgStrcspn(token, " ");
        if (tokenLength == length && zvStrnCmp(token, name, length) == 0)
        {
            return true;
        }
        token += tokenLength;
        // Steps over one separator. Two spaces in a row give a token of length 0, which cannot
        // match because an empty name was refused above.
        if (*token == ' ')
        {
            ++token;
        }
    }
    return false;
}

// The caller gets the shader and must return it through DeleteShader, which also frees the handle.
// The GL object is made last, so only a failed registration has to delete it.
CShader* COglContext::CreateShader(unsigned int type)
{
    CShaderHandle* handle = new (std::nothrow) CShaderHandle(type, this);
    CShader* shader = handle != nullptr ? new (std::nothrow) CShader(handle) : nullptr;
    if (shader == nullptr)
    {
        delete handle;
        return nullptr;
    }
    SShaderEntry entry;
    entry.handle = handle;
    entry.id = zglCreateShader(type);
    if (mShaders.PushBack(entry) < 0)
    {
        zglDeleteShader(entry.id);
        delete shader;
        delete handle;
        return nullptr;
    }
    return shader;
}

void COglContext::DeleteShader(CShader* shader)
{
    if (shader == nullptr)
    {
        return;
    }
    // The handle is read before the shader is deleted, since it can be reached only through it. A
    // handle that is not registered has no GL object deleted, but both C++ objects are still
    // freed.
    CShaderHandle* handle = shader->GetHandle();
    for (int i = 0; i < mShaders.GetSize(); ++i)
    {
        if (mShaders[i].handle == handle)
        {
            zglDeleteShader(mShaders[i].id);
            RemoveSwapLast(mShaders, i);
            break;
        }
    }
    delete shader;
    delete handle;
}

CShaderProgramHandle* COglContext::CreateShaderProgramHandle()
{
    CShaderProgramHandle* handle = new (std::nothrow) CShaderProgramHandle(this);
    if (handle == nullptr)
    {
        return nullptr;
    }
    SProgramEntry entry;
    entry.handle = handle;
    entry.id = zglCreateProgram();
    if (mPrograms.PushBack(entry) < 0)
    {
        zglDeleteProgram(entry.id);
        delete handle;
        return nullptr;
    }
    return handle;
}

void COglContext::DeleteShaderProgramHandle(CShaderProgramHandle* handle)
{
    // Null is accepted, which lets CShaderManager clean up after a partly failed creation without
    // checks of its own.
    if (handle == nullptr)
    {
        return;
    }
    for (int i = 0; i < mPrograms.GetSize(); ++i)
    {
        if (mPrograms[i].handle == handle)
        {
            // GL may give the deleted name to a later program. If the cache still held it,
            // UseProgram would take the new program for the current one and skip the call.
            if (mState.program == mPrograms[i].id)
            {
                mState.programKnown = false;
            }
            zglDeleteProgram(mPrograms[i].id);
            RemoveSwapLast(mPrograms, i);
            break;
        }
    }
    delete handle;
}

// Deletes the GL objects but keeps the entries with id 0, so each handle reports 0 until
// RecreateResources gives it a new name.
void COglContext::ReleaseResources()
{
    ResetStateCache();
    for (SProgramEntry& entry : mPrograms)
    {
        zglDeleteProgram(entry.id);
        entry.id = 0;
    }
    for (SShaderEntry& entry : mShaders)
    {
        zglDeleteShader(entry.id);
        entry.id = 0;
    }
}

// The new objects are empty: shaders must be compiled and programs attached and linked again, as
// CShaderManager::Reload does. The previous ids are overwritten without being deleted, so
// ReleaseResources comes first when the old context is still alive.
void COglContext::RecreateResources()
{
    ResetStateCache();
    for (SProgramEntry& entry : mPrograms)
    {
        entry.id = zglCreateProgram();
    }
    for (SShaderEntry& entry : mShaders)
    {
        entry.id = zglCreateShader(entry.handle->GetType());
    }
}

// Searches the registry and returns 0, which is no GL object, for a handle that is not in it.
unsigned int COglContext::GetShaderId(const CShaderHandle* handle) const
{
    for (const SShaderEntry& entry : mShaders)
    {
        if (entry.handle == handle)
        {
            return entry.id;
        }
    }
    return 0;
}

unsigned int COglContext::GetProgramId(const CShaderProgramHandle* handle) const
{
    for (const SProgramEntry& entry : mPrograms)
    {
        if (entry.handle == handle)
        {
            return entry.id;
        }
    }
    return 0;
}

unsigned int COglContext::CreateTexture()
{
    return mPlatformContext != nullptr ? mPlatformContext->CreateTexture() : 0;
}

void COglContext::DestroyTexture(unsigned int& name)
{
    if (mPlatformContext != nullptr)
    {
        // GL binds texture 0 wherever the deleted texture was bound; the name may come back later
        // for a new texture.
        const unsigned int deleted = name;
        // The platform context may change name through the reference, and the ES 2 one sets it to
        // 0, hence the copy taken above for the search in the cache.
        mPlatformContext->DestroyTexture(name);
        for (int unit = 0; unit < kTextureUnits; ++unit)
        {
            if (mState.textures[unit] == deleted)
            {
                mState.textures[unit] = 0;
            }
        }
    }
}

// Records a bind that the platform context made by itself. If the active unit is not tracked, the
// bind may have hit any unit, so everything known about the units is dropped.
void COglContext::NoteBoundOnActiveUnit(unsigned int name)
{
    if (mState.activeTexture >= 0)
    {
        mState.textures[mState.activeTexture] = name;
        mState.texturesKnown |= 1u << mState.activeTexture;
    }
    else
    {
        mState.texturesKnown = 0;
    }
}

void COglContext::SetTextureImageData(CTextureResource& resource, const CImage& image,
                                      const Math::CVector2i& size, bool mipmaps, bool premultiplied)
{
    if (mPlatformContext == nullptr)
    {
        return;
    }
    // Both alignments are 1, so the rows of the image must follow each other without padding.
    const int bytes = mPlatformContext->SetTextureImageData(resource.GetTextureId(), image, 1, 1, mipmaps);
    NoteBoundOnActiveUnit(resource.GetTextureId());
    resource.SetMipMaps(mipmaps);
    // This is the platform context's estimate, which is 0 for a format it does not know.
    resource.SetMemorySize(bytes);
    resource.SetImageSize(static_cast<int>(image.mWidth), static_cast<int>(image.mHeight));
    resource.SetSize(size.x, size.y);
    resource.SetPremultipliedAlpha(premultiplied);
    // An image without data still gives the texture its storage in the uncompressed formats, but
    // its contents are undefined, which this flag records.
    resource.SetHasPixelData(image.mData != nullptr);
    resource.SetPlaceholder(false);
}

void COglContext::UpdateTextureImageData(CTextureResource& resource, const CImage& image, int x, int y,
                                         int width, int height)
{
    if (mPlatformContext != nullptr)
    {
        mPlatformContext->UpdateTextureImageData(resource.GetTextureId(), image, x, y, width, height, 1, 1);
        NoteBoundOnActiveUnit(resource.GetTextureId());
    }
}

ZV_HOT void COglContext::SetEnabled(unsigned int capability, bool enabled)
{
    const signed char value = enabled ? 1 : 0;
    // A capability outside the table matches no slot and goes to GL on each call.
    for (int i = 0; i < 5; ++i)
    {
        if (kCachedCapabilities[i] == capability)
        {
            if (mState.capabilities[i] == value)
            {
                return;
            }
            mState.capabilities[i] = value;
            break;
        }
    }
    if (enabled)
    {
        zglEnable(capability);
    }
    else
    {
        zglDisable(capability);
    }
}

ZV_HOT void COglContext::SetBlendFunc(unsigned int source, unsigned int destination)
{
    const unsigned int storedSource = StoredFactor(source);
    const unsigned int storedDestination = StoredFactor(destination);
    if (mState.blendSource != storedSource || mState.blendDestination != storedDestination)
    {
        zglBlendFunc(source, destination);
        mState.blendSource = storedSource;
        mState.blendDestination = storedDestination;
    }
}

void COglContext::SetCullFace(unsigned int face)
{
    if (mState.cullFace != face)
    {
        zglCullFace(face);
        mState.cullFace = face;
    }
}

void COglContext::SetDepthFunc(unsigned int function)
{
    if (mState.depthFunction != function)
    {
        zglDepthFunc(function);
        mState.depthFunction = function;
    }
}

ZV_HOT void COglContext::SetDepthMask(bool write)
{
    const signed char value = write ? 1 : 0;
    if (mState.depthMask != value)
    {
        zglDepthMask(write ? GL_TRUE : GL_FALSE);
        mState.depthMask = value;
    }
}

ZV_HOT void COglContext::SetColorMask(bool red, bool green, bool blue, bool alpha)
{
    // Packs the four flags into one value from 0 to 15 so that a single comparison covers them:
    // red and blue alone give 1 + 4 = 5.
    const signed char value =
        static_cast<signed char>((red ? 1 : 0) | (green ? 2 : 0) | (blue ? 4 : 0) | (alpha ? 8 : 0));
    if (mState.colorMask != value)
    {
        zglColorMask(red ? GL_TRUE : GL_FALSE, green ? GL_TRUE : GL_FALSE, blue ? GL_TRUE : GL_FALSE,
                     alpha ? GL_TRUE : GL_FALSE);
        mState.colorMask = value;
    }
}

namespace
{
// Records the four values and says whether GL needs them: true unless they were known and are the
// same bit for bit.
template <typename T> bool TakeValues(bool& known, T (&stored)[4], const T (&wanted)[4])
{
    // Comparing bytes makes a repeated NaN count as unchanged, while 0.0 and -0.0 count as
    // different. The values are recorded before GL has them, so a caller that gets true must make
    // the GL call.
    if (known && std::memcmp(stored, wanted, sizeof(wanted)) == 0)
    {
        return false;
    }
    std::memcpy(stored, wanted, sizeof(wanted));
    known = true;
    return true;
}
} // namespace

ZV_HOT void COglContext::SetViewport(int x, int y, int width, int height)
{
    if (TakeValues(mState.viewportKnown, mState.viewport, {x, y, width, height}))
    {
        zglViewport(x, y, width, height);
    }
}

ZV_HOT void COglContext::SetClearColor(float red, float green, float blue, float alpha)
{
    if (TakeValues(mState.clearColorKnown, mState.clearColor, {red, green, blue, alpha}))
    {
        zglClearColor(red, green, blue, alpha);
    }
}

ZV_HOT void COglContext::BindTexture(int unit, unsigned int name)
{
    const bool cached = unit >= 0 && unit < kTextureUnits;
    if (!cached || mState.activeTexture != unit)
    {
        zglActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        // -1 marks a unit the cache has no slot for. It equals no cached unit, so the next bind to
        // one of those selects its unit again.
        mState.activeTexture = cached ? unit : -1;
    }
    if (!cached)
    {
        zglBindTexture(GL_TEXTURE_2D, name);
        return;
    }
    // Each unit has one bit in texturesKnown, for example 8 for unit 3. Without the bit the stored
    // name means nothing, even if it equals the wanted one.
    const unsigned int bit = 1u << unit;
    if ((mState.texturesKnown & bit) == 0 || mState.textures[unit] != name)
    {
        zglBindTexture(GL_TEXTURE_2D, name);
        mState.textures[unit] = name;
        mState.texturesKnown |= bit;
    }
}

namespace
{
// Counts CShaderProgram::UnBind calls, which reach GL without a context.
std::atomic<unsigned int> gProgramUnbinds{0};
} // namespace

void COglContext::NoteProgramUnbound()
{
    gProgramUnbinds.fetch_add(1, std::memory_order_relaxed);
}

ZV_HOT void COglContext::UseProgram(unsigned int program)
{
    // With program 7 in use and a count of 3, an UnBind raises the count to 4; UseProgram(7) then
    // sees 3 against 4 and calls GL although the program is the same. The counter is shared by all
    // contexts, so an unbind in one costs the others at most a redundant call.
    const unsigned int unbinds = gProgramUnbinds.load(std::memory_order_relaxed);
    if (!mState.programKnown || mState.program != program || mState.programUnbinds != unbinds)
    {
        zglUseProgram(program);
        mState.program = program;
        mState.programUnbinds = unbinds;
        mState.programKnown = true;
    }
}

void COglContext::ResetStateCache()
{
    mState = SStateCache();
    ++mStateResets;
}
