#pragma once

class CShaderHandle;

// One shader object of the context (created by COglContext::CreateShader) and whether its last
// compile succeeded.
class CShader
{
public:
    explicit CShader(CShaderHandle* handle) : mHandle(handle) {}

    CShader(const CShader&) = delete;
    CShader& operator=(const CShader&) = delete;

    // Compiles the source into the handle's GL shader; stores and returns the result.
    bool Compile(const char* source);

    CShaderHandle* GetHandle() const { return mHandle; }
    bool IsCompiled() const { return mCompiled; }

private:
    CShaderHandle* mHandle;
    bool mCompiled = false;
};
