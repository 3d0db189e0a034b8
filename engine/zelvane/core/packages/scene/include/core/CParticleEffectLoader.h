#pragma once

struct SParticleEffectData;
class CParticleEffects;
class IFileLocator;

namespace Xml
{
class CXmlNode;
}

// Reads one particle effect definition file: XML when the path ends in ".xml", Pfx otherwise.
// Only what the file states changes the definition.
class CParticleEffectLoader
{
public:
    static bool LoadPfxOrXml(const char* path, SParticleEffectData& definition);
};

// The XML definition format: a "ParticleEffect" root with its attributes and child elements.
class CParticleEffectXMLLoader
{
public:
    // False when the text does not parse or its root is not "ParticleEffect".
    static bool Load(const char* data, unsigned int size, SParticleEffectData& definition);
    static bool Load(const Xml::CXmlNode& root, SParticleEffectData& definition);
};

// The plain-text definition format: key words followed by their values.
class CParticleEffectPfxLoader
{
public:
    // False when the file is missing or empty.
    static bool Load(const char* path, SParticleEffectData& definition);
    // False when there is no byte.
    static bool Load(const unsigned char* data, unsigned int size, SParticleEffectData& definition);
};

// Reads the list file of named effects into the library.
class CParticleEffectsLoader
{
public:
    // False when the list has no root element. Entries whose definition file cannot be read are
    // skipped.
    static bool Load(CParticleEffects& effects, const char* listFile, IFileLocator* locator);

private:
    static bool LoadInternal(CParticleEffects& effects, const char* listFile, IFileLocator* locator,
                             bool premultiply);
};
