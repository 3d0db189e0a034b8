/*
 * Wraps the GL calls the renderer uses and counts those that can change texture or frame buffer
 * contents. Draws, clears, texture uploads, mip map generation, texture attachment and the
 * deletion of textures or frame buffers raise one shared counter before the GL call; state,
 * shader, uniform and buffer calls pass straight through. A reader keeps the number from
 * zglGetContentGeneration and compares it later to learn whether such a call came in between. Code
 * that calls GL directly must use zglMarkContentChanged itself.
 */
#include "core/ZGL.h"
#include "core/ZvHot.h"

namespace
{
// Being unsigned, the counter wraps from its largest value to 0, so two readings may be compared
// for equality but not for order. It is a plain integer without synchronisation, which ties its
// use to one thread at a time.
unsigned int gContentGeneration = 0;
}

unsigned int zglGetContentGeneration()
{
    return gContentGeneration;
}

// Meant for changes that bypass these wrappers, such as CZGL2ContextIOS::ResizeFromLayer giving
// its buffers new storage with direct GL calls.
void zglMarkContentChanged()
{
    ++gContentGeneration;
}

void zglActiveTexture(GLenum texture)
{
    glActiveTexture(texture);
}

void zglAttachShader(GLuint program, GLuint shader)
{
    glAttachShader(program, shader);
}

// GL applies the location at the next link of the program, so this has to come before
// zglLinkProgram to have an effect.
void zglBindAttribLocation(GLuint program, GLuint index, const GLchar* name)
{
    glBindAttribLocation(program, index, name);
}

void zglBindBuffer(GLenum target, GLuint buffer)
{
    glBindBuffer(target, buffer);
}

void zglBindFramebuffer(GLenum target, GLuint framebuffer)
{
    glBindFramebuffer(target, framebuffer);
}

// Vertex and index data are not counted: new buffer contents show up in a picture only through a
// later draw, and the draw counts.
void zglBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage)
{
    glBufferData(target, size, data, usage);
}

void zglBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data)
{
    glBufferSubData(target, offset, size, data);
}

void zglBindTexture(GLenum target, GLuint texture)
{
    glBindTexture(target, texture);
}

void zglBlendFunc(GLenum sfactor, GLenum dfactor)
{
    glBlendFunc(sfactor, dfactor);
}

GLenum zglCheckFramebufferStatus(GLenum target)
{
    return glCheckFramebufferStatus(target);
}

ZV_HOT void zglClear(GLbitfield mask)
{
    // Counts without looking at the mask or at whether GL accepts the call. The number can
    // therefore change when no pixel did, but a call that changes pixels is not missed.
    ++gContentGeneration;
    glClear(mask);
}

void zglClearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha)
{
    glClearColor(red, green, blue, alpha);
}

void zglClearStencil(GLint s)
{
    glClearStencil(s);
}

void zglColorMask(GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha)
{
    glColorMask(red, green, blue, alpha);
}

void zglCompileShader(GLuint shader)
{
    glCompileShader(shader);
}

void zglCompressedTexImage2D(GLenum target, GLint level, GLenum internalformat, GLsizei width, GLsizei height,
                             GLint border, GLsizei imageSize, const void* data)
{
    ++gContentGeneration;
    glCompressedTexImage2D(target, level, internalformat, width, height, border, imageSize, data);
}

GLuint zglCreateProgram()
{
    return glCreateProgram();
}

GLuint zglCreateShader(GLenum type)
{
    return glCreateShader(type);
}

void zglCullFace(GLenum mode)
{
    glCullFace(mode);
}

void zglDeleteBuffers(GLsizei n, const GLuint* buffers)
{
    glDeleteBuffers(n, buffers);
}

void zglDeleteFramebuffers(GLsizei n, const GLuint* framebuffers)
{
    // Deleting the bound frame buffer makes GL fall back to binding 0, so later reads and draws
    // would meet other contents.
    ++gContentGeneration;
    glDeleteFramebuffers(n, framebuffers);
}

void zglDeleteProgram(GLuint program)
{
    glDeleteProgram(program);
}

void zglDeleteShader(GLuint shader)
{
    glDeleteShader(shader);
}

void zglDeleteTextures(GLsizei n, const GLuint* textures)
{
    // The contents go with the names, and GL may hand the same name out again for a different
    // texture; a result remembered by name must not outlive this.
    ++gContentGeneration;
    glDeleteTextures(n, textures);
}

void zglDepthFunc(GLenum func)
{
    glDepthFunc(func);
}

ZV_HOT void zglDepthMask(GLboolean flag)
{
    glDepthMask(flag);
}

void zglDetachShader(GLuint program, GLuint shader)
{
    glDetachShader(program, shader);
}

void zglDisable(GLenum cap)
{
    glDisable(cap);
}

void zglDisableVertexAttribArray(GLuint index)
{
    glDisableVertexAttribArray(index);
}

void zglDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    ++gContentGeneration;
    glDrawArrays(mode, first, count);
}

ZV_HOT void zglDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    // A draw of zero elements counts as well, since count is not examined.
    ++gContentGeneration;
    glDrawElements(mode, count, type, indices);
}

void zglEnable(GLenum cap)
{
    glEnable(cap);
}

void zglEnableVertexAttribArray(GLuint index)
{
    glEnableVertexAttribArray(index);
}

void zglFramebufferTexture2D(GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level)
{
    // Attaching a texture changes what the frame buffer shows without a single pixel being
    // written, which is why it counts.
    ++gContentGeneration;
    glFramebufferTexture2D(target, attachment, textarget, texture, level);
}

void zglGenerateMipmap(GLenum target)
{
    ++gContentGeneration;
    glGenerateMipmap(target);
}

void zglGenBuffers(GLsizei n, GLuint* buffers)
{
    glGenBuffers(n, buffers);
}

void zglGenFramebuffers(GLsizei n, GLuint* framebuffers)
{
    glGenFramebuffers(n, framebuffers);
}

void zglGenTextures(GLsizei n, GLuint* textures)
{
    glGenTextures(n, textures);
}

void zglGetIntegerv(GLenum pname, GLint* data)
{
    glGetIntegerv(pname, data);
}

void zglGetProgramiv(GLuint program, GLenum pname, GLint* params)
{
    glGetProgramiv(program, pname, params);
}

void zglGetProgramInfoLog(GLuint program, GLsizei bufSize, GLsizei* length, GLchar* infoLog)
{
    glGetProgramInfoLog(program, bufSize, length, infoLog);
}

void zglGetShaderiv(GLuint shader, GLenum pname, GLint* params)
{
    glGetShaderiv(shader, pname, params);
}

void zglGetShaderInfoLog(GLuint shader, GLsizei bufSize, GLsizei* length, GLchar* infoLog)
{
    glGetShaderInfoLog(shader, bufSize, length, infoLog);
}

const GLubyte* zglGetString(GLenum name)
{
    return glGetString(name);
}

// GL answers -1 for a name that is not an active uniform, and the zglUniform calls silently ignore
// that location.
GLint zglGetUniformLocation(GLuint program, const GLchar* name)
{
    return glGetUniformLocation(program, name);
}

void zglLinkProgram(GLuint program)
{
    glLinkProgram(program);
}

void zglPixelStorei(GLenum pname, GLint param)
{
    glPixelStorei(pname, param);
}

void zglScissor(GLint x, GLint y, GLsizei width, GLsizei height)
{
    glScissor(x, y, width, height);
}

// GL joins the count strings in order and copies them, so the caller's memory may go after the
// call. A null length array means each string ends at its zero, which is how
// CShaderUtil::CompileShader passes its two parts.
void zglShaderSource(GLuint shader, GLsizei count, const GLchar* const* string, const GLint* length)
{
    glShaderSource(shader, count, string, length);
}

void zglStencilFunc(GLenum func, GLint ref, GLuint mask)
{
    glStencilFunc(func, ref, mask);
}

void zglStencilMask(GLuint mask)
{
    glStencilMask(mask);
}

void zglStencilOp(GLenum fail, GLenum zfail, GLenum zpass)
{
    glStencilOp(fail, zfail, zpass);
}

void zglTexImage2D(GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height,
                   GLint border, GLenum format, GLenum type, const void* pixels)
{
    ++gContentGeneration;
    glTexImage2D(target, level, internalformat, width, height, border, format, type, pixels);
}

// Not counted, although filtering and wrapping affect how a texture is sampled: the texels
// themselves stay the same, and a picture changes only with the next draw.
void zglTexParameteri(GLenum target, GLenum pname, GLint param)
{
    glTexParameteri(target, pname, param);
}

void zglTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height,
                      GLenum format, GLenum type, const void* pixels)
{
    ++gContentGeneration;
    glTexSubImage2D(target, level, xoffset, yoffset, width, height, format, type, pixels);
}

void zglUniform1f(GLint location, GLfloat v0)
{
    glUniform1f(location, v0);
}

void zglUniform1i(GLint location, GLint v0)
{
    glUniform1i(location, v0);
}

void zglUniform3fv(GLint location, GLsizei count, const GLfloat* value)
{
    glUniform3fv(location, count, value);
}

void zglUniform4fv(GLint location, GLsizei count, const GLfloat* value)
{
    glUniform4fv(location, count, value);
}

// OpenGL ES 2 accepts only GL_FALSE for transpose, so matrices must arrive in column-major order.
void zglUniformMatrix4fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* value)
{
    glUniformMatrix4fv(location, count, transpose, value);
}

void zglUseProgram(GLuint program)
{
    glUseProgram(program);
}

void zglValidateProgram(GLuint program)
{
    glValidateProgram(program);
}

void zglVertexAttrib1fv(GLuint index, const GLfloat* v)
{
    glVertexAttrib1fv(index, v);
}

void zglVertexAttrib2fv(GLuint index, const GLfloat* v)
{
    glVertexAttrib2fv(index, v);
}

void zglVertexAttrib3fv(GLuint index, const GLfloat* v)
{
    glVertexAttrib3fv(index, v);
}

void zglVertexAttrib4fv(GLuint index, const GLfloat* v)
{
    glVertexAttrib4fv(index, v);
}

void zglVertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                            const void* pointer)
{
    // GL remembers the buffer bound to GL_ARRAY_BUFFER at this moment for the attribute. With a
    // buffer bound, pointer is a byte offset into it and not an address.
    glVertexAttribPointer(index, size, type, normalized, stride, pointer);
}

void zglViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    glViewport(x, y, width, height);
}
