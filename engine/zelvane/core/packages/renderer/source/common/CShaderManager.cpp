/*
 * Loads shader files, builds named programs from them and owns both until it is destroyed. Shaders
 * are shared by file path, so programs that name the same file use one shader object. Release
 * detaches and unlinks the programs, and Reload compiles the files again and links the programs
 * anew. The GL objects come from the context, which must therefore outlive the manager.
 */
#include "core/CShaderManager.h"

#include "core/CDefaultShaderProgram.h"
#include "core/COglContext.h"
#include "core/CShader.h"
#include "core/CShaderLoader.h"
#include "core/ZGL.h"

#include <new>

namespace
{
CShaderHandle* HandleOf(const CShaderManager::CShaderFile* file)
{
    return file != nullptr && file->mShader != nullptr ? file->mShader->GetHandle() : nullptr;
}
} // namespace

CShaderManager::~CShaderManager()
{
    for (CShaderProgramFile* file : mProgramFiles)
    {
        // The handle is fetched before the program is deleted, because it is read from the
        // program. Programs go before the shaders they were built from.
        CShaderProgramHandle* handle = file->mProgram->GetProgramHandle();
        delete file->mProgram;
        mContext->DeleteShaderProgramHandle(handle);
        delete file;
    }
    for (CShaderFile* file : mShaderFiles)
    {
        mContext->DeleteShader(file->mShader);
        delete file;
    }
}

CShaderManager::CShaderFile* CShaderManager::LoadShader(const char* path, unsigned int type,
                                                        const CStringId& id)
{
    // An id that is already loaded returns the existing file, and path and type are then not
    // looked at.
    for (CShaderFile* file : mShaderFiles)
    {
        if (file->mId == id)
        {
            return file;
        }
    }
    CShader* shader = mContext->CreateShader(type);
    if (shader == nullptr)
    {
        return nullptr;
    }
    CShaderFile* file = new (std::nothrow) CShaderFile;
    if (file == nullptr || mShaderFiles.PushBack(file) < 0)
    {
        delete file;
        mContext->DeleteShader(shader);
        return nullptr;
    }
    file->mContext = mContext;
    file->mId = id;
    file->mFilePath = path;
    file->mShader = shader;
    // The result is not passed on: a file that did not compile stays registered, and Reload tries
    // it again.
    CShaderLoader::LoadAndCompileShader(shader, path, mPlatform);
    return file;
}

CDefaultShaderProgram* CShaderManager::AddShaderProgram(const CStringId& name, const char* vertexPath,
                                                        const char* fragmentPath,
                                                        const CShaderProgramBinding& binding)
{
    CShaderFile* vertex = LoadShader(vertexPath, GL_VERTEX_SHADER, CStringId(vertexPath));
    CShaderFile* fragment = LoadShader(fragmentPath, GL_FRAGMENT_SHADER, CStringId(fragmentPath));
    // If just one of the two loaded, it stays in mShaderFiles and is freed with the manager or
    // used by a later program.
    if (vertex == nullptr || fragment == nullptr)
    {
        return nullptr;
    }

    // A name listed again keeps its program object (the last one of that name) with new sources.
    for (int i = mProgramFiles.GetSize() - 1; i >= 0; --i)
    {
        CShaderProgramFile* existing = mProgramFiles[i];
        if (existing->mName == name)
        {
            existing->mVertexShader = vertex;
            existing->mFragmentShader = fragment;
            // The program object is kept, so pointers handed out earlier for this name stay valid
            // and now use the new shaders.
            existing->mProgram->Recreate(HandleOf(vertex), HandleOf(fragment), binding);
            existing->mProgram->Link();
            return existing->mProgram;
        }
    }

    CShaderProgramFile* file = new (std::nothrow) CShaderProgramFile;
    CShaderProgramHandle* handle = file != nullptr ? mContext->CreateShaderProgramHandle() : nullptr;
    CDefaultShaderProgram* program =
        handle != nullptr ? new (std::nothrow)
                                CDefaultShaderProgram(handle, HandleOf(vertex), HandleOf(fragment), binding)
                          : nullptr;
    // Covers all the failures at once: whatever was not created is null here, and the clean-up
    // below accepts null. The file's fields are filled only after it is in the list.
    if (program == nullptr || mProgramFiles.PushBack(file) < 0)
    {
        delete program;
        mContext->DeleteShaderProgramHandle(handle);
        delete file;
        return nullptr;
    }
    file->mContext = mContext;
    file->mVertexShader = vertex;
    file->mFragmentShader = fragment;
    file->mProgram = program;
    file->mName = name;
    program->Link();
    return program;
}

CDefaultShaderProgram* CShaderManager::GetShaderProgram(const CStringId& name) const
{
    for (const CShaderProgramFile* file : mProgramFiles)
    {
        if (file->mName == name)
        {
            return file->mProgram;
        }
    }
    return nullptr;
}

void CShaderManager::Release()
{
    for (CShaderProgramFile* file : mProgramFiles)
    {
        file->mProgram->Deattach();
        file->mProgram->Unlink();
    }
}

// The steps run in this order because a link uses the compiled shaders attached to the program.
// The handles need living GL names, so after a lost context COglContext::RecreateResources has to
// run first.
void CShaderManager::Reload()
{
    for (CShaderFile* file : mShaderFiles)
    {
        CShaderLoader::LoadAndCompileShader(file->mShader, file->mFilePath.GetText(), mPlatform);
    }
    for (CShaderProgramFile* file : mProgramFiles)
    {
        file->mProgram->Attach();
    }
    for (CShaderProgramFile* file : mProgramFiles)
    {
        file->mProgram->Link();
    }
}
