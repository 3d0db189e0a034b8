#pragma once

// The engine's one door to OpenGL ES 2.0: every GL call of the engine goes through these. Each
// takes the arguments of the GL function of the same name (gl for zgl) and forwards them
// unchanged, returning its result; none checks errors or caches state. The GL headers come with
// them for the GL names and types.

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

void zglActiveTexture(GLenum texture);
void zglAttachShader(GLuint program, GLuint shader);
void zglBindAttribLocation(GLuint program, GLuint index, const GLchar* name);
void zglBindBuffer(GLenum target, GLuint buffer);
void zglBindFramebuffer(GLenum target, GLuint framebuffer);
void zglBindTexture(GLenum target, GLuint texture);
void zglBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage);
void zglBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data);
void zglBlendFunc(GLenum sfactor, GLenum dfactor);
GLenum zglCheckFramebufferStatus(GLenum target);
void zglClear(GLbitfield mask);
void zglClearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha);
void zglClearStencil(GLint s);
void zglColorMask(GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha);
void zglCompileShader(GLuint shader);
void zglCompressedTexImage2D(GLenum target, GLint level, GLenum internalformat, GLsizei width, GLsizei height,
                             GLint border, GLsizei imageSize, const void* data);
GLuint zglCreateProgram();
GLuint zglCreateShader(GLenum type);
void zglCullFace(GLenum mode);
void zglDeleteBuffers(GLsizei n, const GLuint* buffers);
void zglDeleteFramebuffers(GLsizei n, const GLuint* framebuffers);
void zglDeleteProgram(GLuint program);
void zglDeleteShader(GLuint shader);
void zglDeleteTextures(GLsizei n, const GLuint* textures);
void zglDepthFunc(GLenum func);
void zglDepthMask(GLboolean flag);
void zglDetachShader(GLuint program, GLuint shader);
void zglDisable(GLenum cap);
void zglDisableVertexAttribArray(GLuint index);
void zglDrawArrays(GLenum mode, GLint first, GLsizei count);
void zglDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices);
void zglEnable(GLenum cap);
void zglEnableVertexAttribArray(GLuint index);
void zglFramebufferTexture2D(GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level);
void zglGenerateMipmap(GLenum target);
void zglGenBuffers(GLsizei n, GLuint* buffers);
void zglGenFramebuffers(GLsizei n, GLuint* framebuffers);
void zglGenTextures(GLsizei n, GLuint* textures);
void zglGetIntegerv(GLenum pname, GLint* data);
void zglGetProgramiv(GLuint program, GLenum pname, GLint* params);
void zglGetProgramInfoLog(GLuint program, GLsizei bufSize, GLsizei* length, GLchar* infoLog);
void zglGetShaderiv(GLuint shader, GLenum pname, GLint* params);
void zglGetShaderInfoLog(GLuint shader, GLsizei bufSize, GLsizei* length, GLchar* infoLog);
const GLubyte* zglGetString(GLenum name);
GLint zglGetUniformLocation(GLuint program, const GLchar* name);
void zglLinkProgram(GLuint program);
void zglPixelStorei(GLenum pname, GLint param);
void zglScissor(GLint x, GLint y, GLsizei width, GLsizei height);
void zglShaderSource(GLuint shader, GLsizei count, const GLchar* const* string, const GLint* length);
void zglStencilFunc(GLenum func, GLint ref, GLuint mask);
void zglStencilMask(GLuint mask);
void zglStencilOp(GLenum fail, GLenum zfail, GLenum zpass);
void zglTexImage2D(GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height,
                   GLint border, GLenum format, GLenum type, const void* pixels);
void zglTexParameteri(GLenum target, GLenum pname, GLint param);
void zglTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height,
                      GLenum format, GLenum type, const void* pixels);
void zglUniform1f(GLint location, GLfloat v0);
void zglUniform1i(GLint location, GLint v0);
void zglUniform3fv(GLint location, GLsizei count, const GLfloat* value);
void zglUniform4fv(GLint location, GLsizei count, const GLfloat* value);
void zglUniformMatrix4fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* value);
void zglUseProgram(GLuint program);
void zglValidateProgram(GLuint program);
void zglVertexAttrib1fv(GLuint index, const GLfloat* v);
void zglVertexAttrib2fv(GLuint index, const GLfloat* v);
void zglVertexAttrib3fv(GLuint index, const GLfloat* v);
void zglVertexAttrib4fv(GLuint index, const GLfloat* v);
void zglVertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                            const void* pointer);
void zglViewport(GLint x, GLint y, GLsizei width, GLsizei height);

// Counts the calls that may change what a frame buffer or texture holds (draws, clears, texture
// uploads and deletions, frame buffer attachments), so that a renderer can tell that nothing but
// its own drawing touched the pixels since it last looked. GL calls made past these wrappers that
// change pixels report themselves with zglMarkContentChanged.
unsigned int zglGetContentGeneration();
void zglMarkContentChanged();
