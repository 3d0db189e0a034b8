#pragma once

// The GL API a context speaks. Only OpenGL ES 2.0 has a platform context in this program.
enum EOpenGLVersion : int
{
    EOpenGLVersion_ES2 = 0,
    EOpenGLVersion_ES1 = 1
};
