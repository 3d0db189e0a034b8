/*
 * Reads particle effect definitions, either from XML or from the plain key and value text called
 * Pfx, and registers the effects named in a list file. The list loader walks the XML list, has
 * each file read by the loader that its extension calls for, then prefetches the textures and
 * hands the definitions to the effects collection. Both formats fill the same SParticleEffectData
 * and turn degrees into radians on the way. Values that a file leaves out often keep what the
 * caller's definition already held, so its starting state matters.
 */
#include "core/CParticleEffectLoader.h"

#include "core/CFileData.h"
#include "core/CFileUtil.h"
#include "core/CLocatedXmlFile.h"
#include "core/CParticleEffects.h"
#include "core/CStringId.h"
#include "core/CTextureManager.h"
#include "core/CTokenizer.h"
#include "core/CXml.h"
#include "core/CXmlDocument.h"
#include "core/CXmlNode.h"
#include "core/CXmlObjectsParser.h"
#include "core/SParticleEffectData.h"
#include "core/ZvStdLib.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr int kMaxPath = 1024;
constexpr float kDegreesToRadians = 3.1415927f / 180.0f;

// The integer part of a file's number; values outside the int range (and NaN) are clamped so a
// damaged file cannot cause undefined conversions.
int IntegerPart(float value)
{
    // NaN is the one value that does not equal itself.
    if (!(value == value))
    {
        return 0;
    }
    // This is the largest float below 2 to the power of 31; the next one up no longer fits an int.
    // Values within the limits lose their fraction towards zero, so 3.9 gives 3 and -3.9 gives -3.
    if (value >= 2147483520.0f)
    {
        return 2147483520;
    }
    if (value <= -2147483520.0f)
    {
        return -2147483520;
    }
    return static_cast<int>(value);
}

// Compares length and bytes, so case counts: "local" does not match "Local". A missing attribute
// matches nothing.
bool AttributeIs(const Xml::CXmlNode& node, const char* name, const char* value)
{
    unsigned int length = 0;
    const char* text = node.GetAttribute(name, length);
    return text != nullptr && length == std::strlen(value) && std::memcmp(text, value, length) == 0;
}

// A missing element leaves min and max untouched, while an element that lacks an attribute sets
// that bound to the default. The scale applies to the default as well.
void ReadMinMax(const Xml::CXmlNode& node, float defaultValue, float scale, float& min, float& max)
{
    if (node.IsValid())
    {
        min = node.GetAttributeFloat("min", defaultValue) * scale;
        max = node.GetAttributeFloat("max", defaultValue) * scale;
    }
}

// A missing element leaves both vectors as they were.
void ReadVectorPair(const Xml::CXmlNode& node, Math::CVector2f& min, Math::CVector2f& max)
{
    if (node.IsValid())
    {
        CXmlObjectsParser::ParseVector2f(node.Find("Min"), min);
        CXmlObjectsParser::ParseVector2f(node.Find("Max"), max);
    }
}

// Reads tokens of a Pfx text one by one.
class CPfxReader
{
public:
    CPfxReader(const unsigned char* data, unsigned int size)
        : mTokenizer(reinterpret_cast<const char*>(data), size)
    {
    }

    CTokenizer::SToken Next() { return mTokenizer.GetNextToken(); }

    // Reads up to count numbers; stops at (and uses up) the first token that is not a number.
    // Returns how many numbers were read.
    int Numbers(float* out, int count)
    {
        // Numbers read before the stop stay in out; entries after them are not touched.
        for (int i = 0; i < count; ++i)
        {
            const CTokenizer::SToken token = Next();
            if (token.mType != CTokenizer::TOKEN_NUMBER)
            {
                return i;
            }
            out[i] = token.mValue;
        }
        return count;
    }

    bool Number(float& out) { return Numbers(&out, 1) == 1; }

    // The target changes only when a number follows, so a damaged value keeps the earlier one.
    void Int(int& out)
    {
        float value = 0.0f;
        if (Number(value))
        {
            out = IntegerPart(value);
        }
    }

    // Files give angles in degrees and the definition keeps radians: 90 becomes about 1.5708.
    void Degrees(float& out)
    {
        float value = 0.0f;
        if (Number(value))
        {
            out = value * kDegreesToRadians;
        }
    }

    // Starts from the present values, so a short list replaces only its leading part: (1, 2)
    // followed by the single number 5 becomes (5, 2). Pair and Color work the same way.
    void Vector(Math::CVector2f& out)
    {
        float values[2] = {out.x, out.y};
        Numbers(values, 2);
        out = Math::CVector2f(values[0], values[1]);
    }

    void Pair(float& a, float& b)
    {
        float values[2] = {a, b};
        Numbers(values, 2);
        a = values[0];
        b = values[1];
    }

    void Color(CColorf& out)
    {
        float values[4] = {out.r, out.g, out.b, out.a};
        Numbers(values, 4);
        out = CColorf(values[0], values[1], values[2], values[3]);
    }

private:
    CTokenizer mTokenizer;
};

// The length must match too, so "Texture" is not taken for "TextureFrame", and token text is
// compared by length without relying on a terminator.
bool IsWord(const CTokenizer::SToken& token, const char* word)
{
    const int length = static_cast<int>(std::strlen(word));
    return token.mType == CTokenizer::TOKEN_WORD && token.mLength == length &&
           std::memcmp(token.mText, word, static_cast<size_t>(length)) == 0;
}
} // namespace

// Picks the loader by what follows the last dot. Only a lower-case ".xml" selects XML; any other
// name, also one without a dot, is read as Pfx.
bool CParticleEffectLoader::LoadPfxOrXml(const char* path, SParticleEffectData& definition)
{
    if (path == nullptr)
    {
        return false;
    }
    const char* dot = std::strrchr(path, '.');
    if (dot != nullptr && std::strcmp(dot, ".xml") == 0)
    {
        // A definition counts only when its whole text parses: one with damaged bytes, even after a
        // root that closed, is skipped like a missing one.
        CFileData file(path, false, false);
        if (!file.IsLoaded() || file.GetSize() == 0)
        {
            return false;
        }
        return CParticleEffectXMLLoader::Load(reinterpret_cast<const char*>(file.GetData()), file.GetSize(),
                                              definition);
    }
    return CParticleEffectPfxLoader::Load(path, definition);
}

// The text is parsed in full before the definition is touched, so a parse error leaves the
// definition unchanged.
bool CParticleEffectXMLLoader::Load(const char* data, unsigned int size, SParticleEffectData& definition)
{
    if (data == nullptr)
    {
        return false;
    }
    Xml::CXmlDocument document("particle effect");
    if (!Xml::CXml::Parse(document, data, size))
    {
        return false;
    }
    const Xml::CXmlNode root(document);
    return root.IsValid() && Load(root, definition);
}

// Attributes missing from an element that is present take the defaults written here. Most child
// elements that are missing altogether leave their part of the definition as the caller passed it.
bool CParticleEffectXMLLoader::Load(const Xml::CXmlNode& root, SParticleEffectData& definition)
{
    // A definition of another kind would register an effect that draws nothing.
    if (!root.IsValid() || !root.CompareName("ParticleEffect"))
    {
        return false;
    }
    definition.mMaxParticles = root.GetAttributeInt("maxParticles", 10);
    definition.mTimeToEmit = root.GetAttributeFloat("timeToEmit", 10.0f);
    definition.mStartDelay = root.GetAttributeFloat("startDelay", 0.0f);
    // Any other value, or none, leaves the space already in the definition.
    if (AttributeIs(root, "space", "Local"))
    {
        definition.mSpace = SParticleEffectData::ESpace_Local;
    }
    else if (AttributeIs(root, "space", "World"))
    {
        definition.mSpace = SParticleEffectData::ESpace_World;
    }

    const Xml::CXmlNode texture = root.Find("Texture");
    if (texture.IsValid())
    {
        texture.GetAttribute("filename", definition.mTexture, "");
        definition.mFramesX = texture.GetAttributeInt("numFramesX", 1);
        definition.mFramesY = texture.GetAttributeInt("numFramesY", 1);
        // As with the space, an unknown blend name changes nothing.
        if (AttributeIs(texture, "blend", "Add"))
        {
            definition.mBlend = SParticleEffectData::EBlend_Add;
        }
        else if (AttributeIs(texture, "blend", "Multiply"))
        {
            definition.mBlend = SParticleEffectData::EBlend_Multiply;
        }
    }
    CXmlObjectsParser::ParseVector2f(root.Find("DirectionalForce"), definition.mDirectionalForce);

    const Xml::CXmlNode emitter = root.Find("Emitter");
    if (emitter.IsValid())
    {
        // The number named emissionRate goes unconverted into a field that holds an interval.
        definition.mEmissionInterval = emitter.GetAttributeFloat("emissionRate", 1.0f);
        // Angle and spread are turned into radians here, default included.
        definition.mAngle = emitter.GetAttributeFloat("angle", 0.0f) * kDegreesToRadians;
        definition.mSpread = emitter.GetAttributeFloat("spread", 0.0f) * kDegreesToRadians;
        ReadMinMax(emitter.Find("EmissionRadius"), 0.0f, 1.0f, definition.mEmissionRadiusMin,
                   definition.mEmissionRadiusMax);
        const Xml::CXmlNode spawnArea = emitter.Find("SpawnArea");
        definition.mSpawnAreaWidth = spawnArea.GetAttributeFloat("width", 0.0f);
        definition.mSpawnAreaHeight = spawnArea.GetAttributeFloat("height", 0.0f);
        CXmlObjectsParser::ParseVector2f(emitter.Find("Position"), definition.mPosition);
    }

    ReadMinMax(root.Find("Velocity"), 0.0f, 1.0f, definition.mVelocityMin, definition.mVelocityMax);
    ReadMinMax(root.Find("CentrifugalForce"), 0.0f, 1.0f, definition.mCentrifugalForceMin,
               definition.mCentrifugalForceMax);
    ReadVectorPair(root.Find("Size"), definition.mSizeMin, definition.mSizeMax);
    // The default is 1 here, not 0, so an element without bounds still gives particles some time
    // to live.
    ReadMinMax(root.Find("TimeToLive"), 1.0f, 1.0f, definition.mTimeToLiveMin, definition.mTimeToLiveMax);
    ReadVectorPair(root.Find("SizeChange"), definition.mSizeChangeMin, definition.mSizeChangeMax);
    // Only the first and last entries of the colour table are set. UpdateMesh also reads the
    // entries between them, which this loader does not write.
    CXmlObjectsParser::ParseColor255(root.Find("StartColor"), definition.mColorTable[0]);
    CXmlObjectsParser::ParseColor255(root.Find("EndColor"),
                                     definition.mColorTable[SParticleEmitterData::COLOR_TABLE_SIZE - 1]);
    // With the default of 1, UpdateParticle takes no velocity away.
    ReadMinMax(root.Find("Dampening"), 1.0f, 1.0f, definition.mDampeningMin, definition.mDampeningMax);
    // The scale argument does the conversion from degrees for both bounds.
    ReadMinMax(root.Find("Rotation"), 0.0f, kDegreesToRadians, definition.mRotationMin, definition.mRotationMax);
    ReadMinMax(root.Find("RotationSpeed"), 0.0f, kDegreesToRadians, definition.mRotationSpeedMin,
               definition.mRotationSpeedMax);
    const Xml::CXmlNode frame = root.Find("TextureFrame");
    if (frame.IsValid())
    {
        definition.mStartFrame = frame.GetAttributeInt("startFrame", 0);
        // UpdateParticle animates only when frame count and speed are both above 0, so the
        // defaults leave the frame still.
        definition.mTextureAnimationFrames = frame.GetAttributeInt("numTextureAnimationFrames", 0);
        definition.mTextureAnimationSpeed = frame.GetAttributeInt("textureAnimationSpeed", 0);
    }
    return true;
}

// Loads the file and passes its bytes to the overload below; a file that can't be loaded leaves
// the definition unchanged.
bool CParticleEffectPfxLoader::Load(const char* path, SParticleEffectData& definition)
{
    if (path == nullptr)
    {
        return false;
    }
    CFileData file;
    if (!file.LoadFile(path, false, false))
    {
        return false;
    }
    return Load(file.GetData(), file.GetSize(), definition);
}

// Reads keys in any order until the tokens run out. Unknown words are passed over, a repeated key
// overrides the earlier one, and keys that are absent keep the caller's values. Only null or empty
// input fails: a text without a single known key still returns true.
bool CParticleEffectPfxLoader::Load(const unsigned char* data, unsigned int size, SParticleEffectData& definition)
{
    if (data == nullptr || size == 0)
    {
        return false;
    }
    CPfxReader reader(data, size);
    SParticleEffectData& d = definition;
    for (CTokenizer::SToken key = reader.Next(); key.mType != CTokenizer::TOKEN_NONE; key = reader.Next())
    {
        // Numbers that no key has taken, such as a third one after a pair, are skipped here.
        if (key.mType != CTokenizer::TOKEN_WORD)
        {
            continue;
        }
        if (IsWord(key, "Texture"))
        {
            const CTokenizer::SToken value = reader.Next();
            // A value that is not a word is used up, but leaves the texture name alone.
            if (value.mType == CTokenizer::TOKEN_WORD)
            {
                d.mTexture.Set(value.mText, value.mLength);
            }
        }
        else if (IsWord(key, "NumParticles"))
        {
            reader.Int(d.mMaxParticles);
        }
        else if (IsWord(key, "NumTextureFrames"))
        {
            // Always two tokens; each one that is a number is taken.
            const CTokenizer::SToken x = reader.Next();
            const CTokenizer::SToken y = reader.Next();
            if (x.mType == CTokenizer::TOKEN_NUMBER)
            {
                d.mFramesX = IntegerPart(x.mValue);
            }
            if (y.mType == CTokenizer::TOKEN_NUMBER)
            {
                d.mFramesY = IntegerPart(y.mValue);
            }
        }
        else if (IsWord(key, "NumTextureAnimationFrames"))
        {
            reader.Int(d.mTextureAnimationFrames);
        }
        else if (IsWord(key, "TextureAnimationSpeed"))
        {
            reader.Int(d.mTextureAnimationSpeed);
        }
        else if (IsWord(key, "TextureFrame"))
        {
            reader.Int(d.mStartFrame);
        }
        else if (IsWord(key, "WorldSpace"))
        {
            const CTokenizer::SToken value = reader.Next();
            if (value.mType == CTokenizer::TOKEN_WORD)
            {
                // Any word other than "true" selects local space; a value that is not a word
                // changes nothing.
                d.mSpace = IsWord(value, "true") ? SParticleEffectData::ESpace_World : SParticleEffectData::ESpace_Local;
            }
        }
        else if (IsWord(key, "BlendMode"))
        {
            const CTokenizer::SToken value = reader.Next();
            // IsWord also checks the token type, so a number here matches neither mode and the
            // blend stays as it was.
            if (IsWord(value, "ADD"))
            {
                d.mBlend = SParticleEffectData::EBlend_Add;
            }
            else if (IsWord(value, "MULTIPLY"))
            {
                d.mBlend = SParticleEffectData::EBlend_Multiply;
            }
        }
        else if (IsWord(key, "StartColor"))
        {
            // The four numbers are stored as they stand, without scaling. As in the XML loader,
            // only the two ends of the colour table are set.
            reader.Color(d.mColorTable[0]);
        }
        else if (IsWord(key, "EndColor"))
        {
            reader.Color(d.mColorTable[SParticleEmitterData::COLOR_TABLE_SIZE - 1]);
        }
        else if (IsWord(key, "TimeToEmit"))
        {
            reader.Number(d.mTimeToEmit);
        }
        else if (IsWord(key, "DirectionalForce"))
        {
            reader.Vector(d.mDirectionalForce);
        }
        else if (IsWord(key, "TimeToLiveMin"))
        {
            reader.Number(d.mTimeToLiveMin);
        }
        else if (IsWord(key, "TimeToLiveMax"))
        {
            reader.Number(d.mTimeToLiveMax);
        }
        else if (IsWord(key, "VelocityMin"))
        {
            reader.Number(d.mVelocityMin);
        }
        else if (IsWord(key, "VelocityMax"))
        {
            reader.Number(d.mVelocityMax);
        }
        else if (IsWord(key, "CentrifugalForceMin"))
        {
            reader.Number(d.mCentrifugalForceMin);
        }
        else if (IsWord(key, "CentrifugalForceMax"))
        {
            // The bounds can come one by one or as a pair under the shorter key below; whichever
            // stands later in the file wins. IsWord matches whole words, so the order of these
            // branches has no effect.
            reader.Number(d.mCentrifugalForceMax);
        }
        else if (IsWord(key, "CentrifugalForce"))
        {
            reader.Pair(d.mCentrifugalForceMin, d.mCentrifugalForceMax);
        }
        else if (IsWord(key, "EmissionRate"))
        {
            // Stored as an interval without conversion, as the XML loader does with its
            // emissionRate.
            reader.Number(d.mEmissionInterval);
        }
        else if (IsWord(key, "Angle"))
        {
            reader.Degrees(d.mAngle);
        }
        else if (IsWord(key, "Spread"))
        {
            reader.Degrees(d.mSpread);
        }
        else if (IsWord(key, "EmissionRadius"))
        {
            reader.Pair(d.mEmissionRadiusMin, d.mEmissionRadiusMax);
        }
        else if (IsWord(key, "SizeMin"))
        {
            reader.Vector(d.mSizeMin);
        }
        else if (IsWord(key, "SizeMax"))
        {
            reader.Vector(d.mSizeMax);
        }
        else if (IsWord(key, "SizeChangeMin"))
        {
            reader.Vector(d.mSizeChangeMin);
        }
        else if (IsWord(key, "SizeChangeMax"))
        {
            reader.Vector(d.mSizeChangeMax);
        }
        else if (IsWord(key, "SpawnArea"))
        {
            // Width comes first, then height; with one number only the width changes.
            reader.Pair(d.mSpawnAreaWidth, d.mSpawnAreaHeight);
        }
        else if (IsWord(key, "DampeningMin"))
        {
            reader.Number(d.mDampeningMin);
        }
        else if (IsWord(key, "DampeningMax"))
        {
            reader.Number(d.mDampeningMax);
        }
        else if (IsWord(key, "RotationMin"))
        {
            // Rotation and rotation speed are also written in degrees in the file.
            reader.Degrees(d.mRotationMin);
        }
        else if (IsWord(key, "RotationMax"))
        {
            reader.Degrees(d.mRotationMax);
        }
        else if (IsWord(key, "RotationSpeedMin"))
        {
            reader.Degrees(d.mRotationSpeedMin);
        }
        else if (IsWord(key, "RotationSpeedMax"))
        {
            reader.Degrees(d.mRotationSpeedMax);
        }
    }
    return true;
}

// The public entry point asks for premultiplied colours in every case.
bool CParticleEffectsLoader::Load(CParticleEffects& effects, const char* listFile, IFileLocator* locator)
{
    return LoadInternal(effects, listFile, locator, true);
}

// Works in three passes: read all definitions, prefetch their textures, then register the effects
// in list order. It fails only when the list itself is missing or has no valid root.
bool CParticleEffectsLoader::LoadInternal(CParticleEffects& effects, const char* listFile, IFileLocator* locator,
                                          bool premultiply)
{
    if (listFile == nullptr)
    {
        return false;
    }
    const Xml::CLocatedXmlFile xml(locator, listFile, nullptr);
    const Xml::CXmlNode& root = xml.GetRoot();
    if (!root.IsValid())
    {
        return false;
    }
    // Every definition is read before any material is made, so that the workers of the texture
    // manager decode the effects' images side by side while the materials load them in turn.
    struct SRead
    {
        CStringId name;
        // The path is kept as a string of its own, since the buffer it comes from lasts for one
        // turn of the loop.
        std::string path;
        SParticleEffectData definition;
    };
    std::vector<SRead> read;
    for (unsigned int i = 0; i < root.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode node = root[i];
        // Other elements in the list are ignored.
        if (!node.CompareName("ParticleEffect"))
        {
            continue;
        }
        // Zeroed so that it is an empty, terminated string if no file name is copied in.
        char fileName[kMaxPath] = {};
        node.CopyAttribute("filename", fileName, sizeof(fileName));
        char path[kMaxPath];
        CFileUtil::LocateOrKeep(locator, fileName, path, sizeof(path));
        // Each effect starts from a fresh definition, so values missing in one file do not carry
        // over from the effect before.
        SRead effect{node.GetAttributeStringId("name", CStringId()), path, SParticleEffectData()};
        effect.definition.mTexture = "";
        // An effect that can't be read is left out, and the rest of the list still loads.
        if (CParticleEffectLoader::LoadPfxOrXml(path, effect.definition))
        {
            read.push_back(std::move(effect));
        }
    }
    CTextureManager* textures = effects.GetTextureManager();
    unsigned int batch = 0;
    if (textures != nullptr)
    {
        // These pointers lead into the definitions held by read, so read must not grow or change
        // until PrefetchTextures has returned. There is one name per effect, repeats included.
        std::vector<const char*> names;
        names.reserve(read.size());
        for (const SRead& effect : read)
        {
            names.push_back(effect.definition.mTexture.GetText());
        }
        batch = textures->PrefetchTextures(names);
    }
    for (const SRead& effect : read)
    {
        // Names are not compared here, so two list entries with the same name are both passed on,
        // in list order.
        effects.AddParticleEffect(effect.name, effect.path.c_str(), effect.definition, premultiply);
    }
    if (textures != nullptr)
    {
        // The batch is dropped only after every effect has been added, because the materials made
        // in that loop draw on the prefetched images.
        textures->DropPrefetchedTextures(batch);
    }
    // True means that the list was read, even if none of its effects could be loaded.
    return true;
}
