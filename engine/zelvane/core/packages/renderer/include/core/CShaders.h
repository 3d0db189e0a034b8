#pragma once

#include "core/CStringId.h"
#include "core/EPlatform.h"

class CDefaultShaderProgram;
class COglContext;
class CShaderManager;
class IFileLocator;

// The registry of shader programs by name id.
class CShaders
{
public:
    // The locator (borrowed) resolves the shader file names of loaded lists. The default program
    // id is only kept for whoever asks for the default program.
    CShaders(COglContext* context, IFileLocator* locator, EPlatform platform,
             const CStringId& defaultProgramId);
    ~CShaders();

    CShaders(const CShaders&) = delete;
    CShaders& operator=(const CShaders&) = delete;

    CDefaultShaderProgram* GetShaderProgram(const CStringId& name);
    const CDefaultShaderProgram* GetShaderProgram(const CStringId& name) const;

    // Before the GL context's objects are deleted: detach and unlink every program.
    void Release();
    // After they were recreated (or on demand): recompile, reattach and relink everything.
    void Reload();

    CShaderManager* GetShaderManager() const { return mManager; }
    IFileLocator* GetFileLocator() const { return mLocator; }
    const CStringId& GetDefaultProgramId() const { return mDefaultProgramId; }

private:
    CShaderManager* mManager;
    IFileLocator* mLocator;
    CStringId mDefaultProgramId;
};
