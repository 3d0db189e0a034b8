#pragma once

class COglContext;
class CShaderHandle;
class CShaderProgramHandle;

// A GL program over a vertex and a fragment shader, all by handle so that the GL names can be
// replaced under it. The shaders are attached at construction and detached at destruction.
class CShaderProgram
{
public:
    CShaderProgram(CShaderProgramHandle* program, CShaderHandle* vertex, CShaderHandle* fragment);
    virtual ~CShaderProgram();

    CShaderProgram(const CShaderProgram&) = delete;
    CShaderProgram& operator=(const CShaderProgram&) = delete;

    void Attach();
    void Deattach();
    // Detaches the current pair and attaches the new one.
    void SetShaders(CShaderHandle* vertex, CShaderHandle* fragment);

    void Bind() const;
    static void UnBind();

    unsigned int GetProgramId() const;
    CShaderProgramHandle* GetProgramHandle() const { return mProgram; }
    // The GL context the program was made in, or null.
    COglContext* GetContext() const;
    CShaderHandle* GetVertexShader() const { return mVertex; }
    CShaderHandle* GetFragmentShader() const { return mFragment; }

protected:
    CShaderProgramHandle* mProgram;
    CShaderHandle* mVertex;
    CShaderHandle* mFragment;
};
