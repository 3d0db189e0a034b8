#pragma once

#include "core/CString.h"
#include "core/CStringId.h"
#include "core/CVector.h"
#include "core/EPlatform.h"

class CDefaultShaderProgram;
class COglContext;
class CShader;
class CShaderProgramBinding;

// Owns the shader files and the programs made of them. Programs named twice keep their object
// and take the new sources, so pointers to them stay valid for the whole run.
class CShaderManager
{
public:
    // One shader source file, compiled once and shared by every program naming it.
    class CShaderFile
    {
    public:
        COglContext* mContext = nullptr;
        CStringId mId; // of the located path
        CString mFilePath;
        CShader* mShader = nullptr;
    };

    class CShaderProgramFile
    {
    public:
        COglContext* mContext = nullptr;
        CShaderFile* mVertexShader = nullptr;
        CShaderFile* mFragmentShader = nullptr;
        CDefaultShaderProgram* mProgram = nullptr;
        CStringId mName;
    };

    CShaderManager(COglContext* context, EPlatform platform) : mContext(context), mPlatform(platform) {}
    ~CShaderManager();

    CShaderManager(const CShaderManager&) = delete;
    CShaderManager& operator=(const CShaderManager&) = delete;

    // Adds the program, or gives an existing program of this name the new shaders and binding;
    // either way it is linked. Returns the program (null only when memory ran out); it may be
    // unlinked when a shader is missing or does not compile.
    CDefaultShaderProgram* AddShaderProgram(const CStringId& name, const char* vertexPath,
                                            const char* fragmentPath, const CShaderProgramBinding& binding);
    // The shader file of that id, created and compiled when it is new.
    CShaderFile* LoadShader(const char* path, unsigned int type, const CStringId& id);
    // The first program of that name, or null.
    CDefaultShaderProgram* GetShaderProgram(const CStringId& name) const;

    // Detaches and unlinks every program (before the GL objects are deleted).
    void Release();
    // Recompiles every shader file, reattaches and relinks every program.
    void Reload();

    const CVector<CShaderFile*>& GetShaderFiles() const { return mShaderFiles; }
    const CVector<CShaderProgramFile*>& GetShaderProgramFiles() const { return mProgramFiles; }
    EPlatform GetPlatform() const { return mPlatform; }

private:
    COglContext* mContext;
    EPlatform mPlatform;
    CVector<CShaderFile*> mShaderFiles;
    CVector<CShaderProgramFile*> mProgramFiles;
};
