#include "core/CShaderUtil.h"

#include "core/Log.h"
#include "core/ZGL.h"
#include "core/ZvStdLib.h"

namespace
{
constexpr int kCompileLogSize = 2048;
constexpr int kValidateLogSize = 512;

void ReportFailure(const char* what, unsigned int name, const char* log)
{
    ZV_LOG_ERROR("shader", "%s %u failed:\n%s", what, name, log);
}
} // namespace

bool CShaderUtil::CompileShader(unsigned int shader, const char* source)
{
    // A closing comment that names the stage: a driver's on-disk shader cache may key a shader by
    // its source text alone, so without it a fragment shader's text compiled again as a vertex
    // shader would be answered from the cache as compiled. The comment changes no line number.
    GLint type = 0;
    zglGetShaderiv(shader, GL_SHADER_TYPE, &type);
    const char* const stage = type == GL_VERTEX_SHADER     ? "\n// vertex stage\n"
                              : type == GL_FRAGMENT_SHADER ? "\n// fragment stage\n"
                                                           : "\n";
    const char* const sources[2] = {source, stage};
    zglShaderSource(shader, 2, sources, nullptr);
    zglCompileShader(shader);
    GLint status = GL_FALSE;
    zglGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    GLint logLength = 0;
    zglGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
    if (logLength > 1)
    {
        char log[kCompileLogSize];
        zvMemSet(log, 0, sizeof(log));
        zglGetShaderInfoLog(shader, kCompileLogSize, nullptr, log);
        if (status != GL_TRUE)
        {
            ReportFailure("compiling shader", shader, log);
        }
    }
    return status == GL_TRUE;
}

bool CShaderUtil::LinkProgram(unsigned int program)
{
    zglLinkProgram(program);
    GLint status = GL_FALSE;
    zglGetProgramiv(program, GL_LINK_STATUS, &status);
    return status == GL_TRUE;
}

void CShaderUtil::GetProgramInfoLog(unsigned int program, int size, int* length, char* buffer)
{
    if (buffer == nullptr || size <= 0)
    {
        return;
    }
    GLint logLength = 0;
    zglGetProgramiv(program, GL_INFO_LOG_LENGTH, &logLength);
    if (logLength >= 2)
    {
        zvMemSet(buffer, 0, static_cast<unsigned long>(size));
        zglGetProgramInfoLog(program, size, length, buffer);
    }
}

bool CShaderUtil::ValidateProgram(unsigned int program)
{
    zglValidateProgram(program);
    GLint status = GL_FALSE;
    zglGetProgramiv(program, GL_VALIDATE_STATUS, &status);
    if (status == GL_TRUE)
    {
        return true;
    }
    char log[kValidateLogSize] = {};
    GetProgramInfoLog(program, kValidateLogSize, nullptr, log);
    ReportFailure("validating program", program, log);
    return false;
}
