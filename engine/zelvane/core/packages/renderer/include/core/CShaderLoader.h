#pragma once

#include "core/EPlatform.h"

class CShader;

// Reads and compiles shader source files.
class CShaderLoader
{
public:
    // Compiles the file's text behind the platform's source header, with every carriage return
    // removed. False, compiling nothing, for a missing or empty file.
    static bool LoadAndCompileShader(CShader* shader, const char* path, EPlatform platform);

    // The text put before every shader source on the platform: precision qualifiers on GL ES,
    // defined away on desktop GL.
    static const char* GetSourceHeader(EPlatform platform);
};
