#pragma once

class CShaders;
class IFileLocator;

// Reads a shader list file: root "Shaders" with one "Shader" element per program, naming its
// vertex and fragment shader files and the vertex attributes it reads.
class CShadersLoader
{
public:
    // Resolves the list's name with the locator when one is given. Adds every listed program;
    // false when the root is not "Shaders" or a child of it is not "Shader" (the others still
    // load). Programs that fail to compile or link do not make it false.
    static bool Load(CShaders& shaders, const char* fileName, IFileLocator* locator);
};
