/*
 * Ties a program handle to a vertex and a fragment shader handle and keeps the pair attached in GL
 * while the object lives. The constructor attaches, the destructor detaches, and SetShaders does
 * both around a swap. The handles are borrowed and not deleted here. GL names are asked of the
 * handles at each call instead of being stored, and a null handle counts as name 0.
 */
#include "core/CShaderProgram.h"

#include "core/COglContext.h"
#include "core/CShaderHandle.h"
#include "core/ZGL.h"
#include "core/ZvHot.h"

namespace
{
unsigned int IdOf(const CShaderHandle* shader)
{
    return shader != nullptr ? shader->GetId() : 0;
}
} // namespace

CShaderProgram::CShaderProgram(CShaderProgramHandle* program, CShaderHandle* vertex, CShaderHandle* fragment)
    : mProgram(program), mVertex(vertex), mFragment(fragment)
{
    Attach();
}

CShaderProgram::~CShaderProgram()
{
    Deattach();
}

void CShaderProgram::Attach()
{
    const unsigned int program = GetProgramId();
    zglAttachShader(program, IdOf(mVertex));
    zglAttachShader(program, IdOf(mFragment));
}

void CShaderProgram::Deattach()
{
    const unsigned int program = GetProgramId();
    zglDetachShader(program, IdOf(mVertex));
    zglDetachShader(program, IdOf(mFragment));
}

void CShaderProgram::SetShaders(CShaderHandle* vertex, CShaderHandle* fragment)
{
    // Detaching has to come before the assignments, while the members still lead to the old
    // shaders' ids.
    Deattach();
    mVertex = vertex;
    mFragment = fragment;
    Attach();
}

ZV_HOT void CShaderProgram::Bind() const
{
    // Through the context's state cache: binding the current program again makes no GL call.
    if (COglContext* context = GetContext())
    {
        context->UseProgram(GetProgramId());
    }
    else
    {
        zglUseProgram(GetProgramId());
    }
}

void CShaderProgram::UnBind()
{
    // A static call has no context to go through, so the state cache must be told afterwards.
    zglUseProgram(0);
    COglContext::NoteProgramUnbound();
}

ZV_HOT COglContext* CShaderProgram::GetContext() const
{
    return mProgram != nullptr ? mProgram->GetContext() : nullptr;
}

ZV_HOT unsigned int CShaderProgram::GetProgramId() const
{
    return mProgram != nullptr ? mProgram->GetId() : 0;
}
