#pragma once

class COglContext;

// A stable name for one GL shader object. The GL name behind it lives in the context's registry
// and is replaced when the GL context is lost and rebuilt; the handle itself never changes.
class CShaderHandle
{
public:
    CShaderHandle(unsigned int type, COglContext* context) : mType(type), mContext(context) {}

    // The current GL name, 0 when the handle is not registered (or its object was released).
    unsigned int GetId() const;
    // GL_VERTEX_SHADER or GL_FRAGMENT_SHADER.
    unsigned int GetType() const { return mType; }
    COglContext* GetContext() const { return mContext; }

private:
    unsigned int mType;
    COglContext* mContext;
};

// A stable name for one GL program object (see CShaderHandle).
class CShaderProgramHandle
{
public:
    explicit CShaderProgramHandle(COglContext* context) : mContext(context) {}

    unsigned int GetId() const;
    COglContext* GetContext() const { return mContext; }

private:
    COglContext* mContext;
};
