#pragma once

// GL shader and program helpers. Failures are reported by the result; the GL info log is read
// for debugging and written to the log ("shader" channel) when a step fails.
class CShaderUtil
{
public:
    // Sets the source, compiles and returns GL_COMPILE_STATUS.
    static bool CompileShader(unsigned int shader, const char* source);
    // Links and returns GL_LINK_STATUS.
    static bool LinkProgram(unsigned int program);
    // Reads the program's log into buffer (size bytes) when it has at least one character.
    static void GetProgramInfoLog(unsigned int program, int size, int* length, char* buffer);
    // Validates against the current GL state; true when GL_VALIDATE_STATUS is set.
    static bool ValidateProgram(unsigned int program);
};
