/*
 * Compiles source into the handle's current GL shader and remembers the outcome.
 */
#include "core/CShader.h"

#include "core/CShaderHandle.h"
#include "core/CShaderUtil.h"

bool CShader::Compile(const char* source)
{
    mCompiled =
        source != nullptr && mHandle != nullptr && CShaderUtil::CompileShader(mHandle->GetId(), source);
    return mCompiled;
}
