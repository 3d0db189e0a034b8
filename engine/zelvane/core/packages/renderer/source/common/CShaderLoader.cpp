/*
 * Reads a shader file, puts a platform header before it and compiles the result in a temporary
 * buffer. A file that is missing, empty or does not compile is logged and gives false.
 */
#include "core/CShaderLoader.h"

#include "core/CFileData.h"
#include "core/CShader.h"
#include "core/Log.h"
#include "core/ZvStdLib.h"


namespace
{
// Appends length bytes of text to out, leaving out every carriage return.
char* AppendWithoutCarriageReturns(char* out, const char* text, unsigned int length)
{
    for (unsigned int i = 0; i < length; ++i)
    {
        if (text[i] != '\r')
        {
            *out++ = text[i];
        }
    }
    return out;
}
} // namespace

const char* CShaderLoader::GetSourceHeader(EPlatform platform)
{
    switch (platform)
    {
    case EPlatform_Ios:
    case EPlatform_Android:
    case EPlatform_EmbeddedGles:
        // ES fragment shaders have no default precision for float, so one is set here. The other
        // platforms get the precision words defined away as empty macros.
        return "precision lowp float;\n";
    default:
        return "#define lowp\n#define mediump\n#define highp\n";
    }
}

bool CShaderLoader::LoadAndCompileShader(CShader* shader, const char* path, EPlatform platform)
{
    if (shader == nullptr || path == nullptr)
    {
        return false;
    }
    CFileData file(path, false, false);
    const unsigned int size = file.GetSize();
    const char* text = reinterpret_cast<const char*>(file.GetData());
    if (size == 0 || text == nullptr)
    {
        ZV_LOG_ERROR("shader", "shader file \"%s\" is missing or empty", path);
        return false;
    }
    const char* header = GetSourceHeader(platform);
    const unsigned int headerLength = static_cast<unsigned int>(zvStrLen(header));
    // Room for header, text and the closing zero. Dropping carriage returns can only shorten the
    // text, so this is enough.
    char* source = static_cast<char*>(zvMalloc(static_cast<unsigned long>(headerLength) + size + 1));
    if (source == nullptr)
    {
        return false;
    }
    char* end = AppendWithoutCarriageReturns(source, header, headerLength);
    end = AppendWithoutCarriageReturns(end, text, size);
    *end = 0;
    const bool compiled = shader->Compile(source);
    // The buffer is freed whether or not the compile succeeded, so the shader must not keep a
    // pointer to it.
    zvFree(source);
    if (!compiled)
    {
        ZV_LOG_ERROR("shader", "shader file \"%s\" did not compile", path);
    }
    return compiled;
}
