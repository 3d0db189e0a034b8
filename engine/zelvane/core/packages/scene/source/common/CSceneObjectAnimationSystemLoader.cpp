/*
 * Reads animation clips from XML into a CSceneObjectAnimationSystem. Load walks a list file and
 * hands the paths to the path-based LoadAnimationFile, which reads the bytes and passes them to
 * the chunk overload; that one parses them and gives the root to LoadAnimations. There each
 * Animation element fills one clip through LoadClip, which turns child elements into key frames on
 * the clip's tracks. Failure travels back up as false, but clips filled before it stay in the
 * system.
 */
#include "core/CSceneObjectAnimationSystemLoader.h"

#include "core/CAnimationsFile.h"
#include "core/CFileData.h"
#include "core/CFileUtil.h"
#include "core/CMeshData.h"
#include "core/CSceneObjectAnimationData.h"
#include "core/CSceneObjectAnimationSystem.h"
#include "core/CXml.h"
#include "core/CXmlDocument.h"
#include "core/CXmlNode.h"
#include "core/CXmlObjectsParser.h"
#include "core/Log.h"

#include <cmath>

namespace
{
// Path buffers, including the terminating zero.
constexpr unsigned int kMaxPath = 1024;
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

// Tries the names in the table in turn; text that matches none of them gives the linear curve, so
// a misspelt tween still yields a usable key.
CTween::Curve ParseTween(const Xml::CXmlNode& key)
{
    const Xml::CXmlAttribute tween = key.FindAttribute("tween");
    static const struct
    {
        const char* name;
        CTween::Curve curve;
    } kCurves[] = {{"quad", &CTweenFunctions::Quad},   {"cubic", &CTweenFunctions::Cubic},
                   {"quart", &CTweenFunctions::Quart}, {"quint", &CTweenFunctions::Quint},
                   {"back", &CTweenFunctions::Back},   {"elastic", &CTweenFunctions::Elastic},
                   {"zero", &CTweenFunctions::Zero},   {"one", &CTweenFunctions::One}};
    for (const auto& entry : kCurves)
    {
        if (tween.CompareValue(entry.name))
        {
            return entry.curve;
        }
    }
    return &CTweenFunctions::Linear;
}

// Anything other than the two names tested here counts as ease-in.
int ParseEaseMode(const Xml::CXmlNode& key)
{
    const Xml::CXmlAttribute ease = key.FindAttribute("easeMode");
    if (ease.CompareValue("easeOut"))
    {
        return CTween::EaseOut;
    }
    if (ease.CompareValue("easeInOut"))
    {
        return CTween::EaseInOut;
    }
    return CTween::EaseIn;
}

// Builds the event with its parameters first and adds it to the clip last, at the time LoadClip
// has already checked. An event without a name is called "action".
void LoadEvent(CSceneObjectAnimationData& clip, const Xml::CXmlNode& key, float time)
{
    CSceneObjectAnimationData::CEventData event(key.GetAttributeStringId("name", CStringId("action")));
    const unsigned int count = key.GetNumChildren();
    for (unsigned int i = 0; i < count; ++i)
    {
        const Xml::CXmlNode parameter = key[i];
        if (!parameter.CompareName("Parameter"))
        {
            continue;
        }
        const CStringId name = parameter.GetAttributeStringId("name", CStringId());
        // A parameter can only be found by its name, so one without a name is dropped and the rest
        // of the event is kept.
        if (name.IsEmpty())
        {
            continue;
        }
        unsigned int length = 0;
        const char* value = parameter.GetValue(length);
        // The value comes as a pointer with a length, so the CString is built from both and does
        // not depend on a terminating zero. A missing value becomes empty text.
        const CString text(value != nullptr ? value : "", value != nullptr ? static_cast<int>(length) : 0);
        event.AddParameter(name, text.GetText());
    }
    clip.mEvents.AddKeyFrame(time, event);
}

// Clears the clip first, so loading a name a second time replaces the earlier keys instead of
// mixing with them. Child elements with unknown names are skipped without an error.
void LoadClip(CSceneObjectAnimationData& clip, const Xml::CXmlNode& element)
{
    clip.Clear();
    // Multiply is the default: only the value "add" turns it off.
    clip.mColorBlendModeMultiply = !element.FindAttribute("colorBlendMode").CompareValue("add");
    clip.mAlphaOnlyForVertexColors = element.GetAttributeBool("alphaOnlyForVertexColors", false);
    clip.mRecursiveForVertexColors = element.GetAttributeBool("recursiveForVertexColors", false);
    clip.mAlphaOnlyForMaterialColors = element.GetAttributeBool("alphaOnlyForMaterialColors", false);
    clip.mRecursiveForMaterialColors = element.GetAttributeBool("recursiveForMaterialColors", false);

    const unsigned int count = element.GetNumChildren();
    for (unsigned int i = 0; i < count; ++i)
    {
        const Xml::CXmlNode key = element[i];
        float time = key.GetAttributeFloat("time", 0.0f);
        // A NaN or infinite time could not be ordered among the other keys, so such a key is
        // placed at the start of the clip.
        if (!std::isfinite(time))
        {
            time = 0.0f;
        }
        if (key.CompareName("Translation"))
        {
            Math::CVector3f value(0.0f, 0.0f, 0.0f);
            CXmlObjectsParser::ParseVector3f(key, value);
            clip.mTranslation.AddKeyFrame(time, value, ParseTween(key), ParseEaseMode(key));
        }
        else if (key.CompareName("Scale"))
        {
            // Starts from one and not from zero as the translation does, because one is the
            // neutral scale.
            Math::CVector3f value(1.0f, 1.0f, 1.0f);
            CXmlObjectsParser::ParseVector3f(key, value);
            clip.mScale.AddKeyFrame(time, value, ParseTween(key), ParseEaseMode(key));
        }
        else if (key.CompareName("Rotation"))
        {
            // The file holds degrees and the quaternion is built from radians: an x of 90 becomes
            // about 1.5708.
            const float x = key.GetAttributeFloat("x", 0.0f) * kDegreesToRadians;
            const float y = key.GetAttributeFloat("y", 0.0f) * kDegreesToRadians;
            const float z = key.GetAttributeFloat("z", 0.0f) * kDegreesToRadians;
            clip.mRotation.AddKeyFrame(time, Math::CQuaternion::FromEulerAnglesXYZ(x, y, z), ParseTween(key),
                                       ParseEaseMode(key));
        }
        else if (key.CompareName("Color"))
        {
            CColorf color(1.0f, 1.0f, 1.0f, 1.0f);
            CXmlObjectsParser::ParseColor255(key, color);
            clip.mMaterialColor.AddKeyFrame(time, color);
        }
        else if (key.CompareName("VertexColor"))
        {
            CColorf color(1.0f, 1.0f, 1.0f, 1.0f);
            CXmlObjectsParser::ParseColor255(key, color);
            // Vertex colors go to one of two tracks. Only the name of the mesh's second color
            // buffer selects the second; a missing or different buffer name selects the first.
            const bool second =
                key.GetAttributeStringId("buffer", CStringId()) == CMeshData::mColors2BufferName;
            (second ? clip.mVertexColor2 : clip.mVertexColor).AddKeyFrame(time, color);
        }
        else if (key.CompareName("Frame"))
        {
            clip.mFrame.AddKeyFrame(time, key.GetAttributeStringId("object", CStringId()));
        }
        else if (key.CompareName("Event"))
        {
            LoadEvent(clip, key, time);
        }
    }
    // Has to come after the loop, since the scaling works on keys that are already in the clip. A
    // speed that is zero, negative or not finite is ignored and the times stay as written.
    const float speed = element.GetAttributeFloat("speed", 1.0f);
    if (std::isfinite(speed) && speed > 0.0f)
    {
        clip.ScaleTimes(speed);
    }
}
} // namespace

// Returns false only for a wrong root element; children other than Animation are passed over, and
// an empty root counts as success.
bool CSceneObjectAnimationSystemLoader::LoadAnimations(CSceneObjectAnimationSystem& system,
                                                       const Xml::CXmlNode& root)
{
    if (!root.CompareName("Animations"))
    {
        return false;
    }
    const unsigned int count = root.GetNumChildren();
    for (unsigned int i = 0; i < count; ++i)
    {
        const Xml::CXmlNode element = root[i];
        if (element.CompareName("Animation"))
        {
            // A clip that already exists under this name is fetched and refilled, so with
            // duplicate names the last element wins.
            LoadClip(*system.GetOrAddAnimationData(element.GetAttributeStringId("name", CStringId())),
                     element);
        }
    }
    return true;
}

// The name serves the document and the log message alone; the content comes entirely from the
// chunk.
bool CSceneObjectAnimationSystemLoader::LoadAnimationFile(CSceneObjectAnimationSystem& system,
                                                          const SMemoryChunk& chunk, const char* name)
{
    if (chunk.IsEmpty())
    {
        return false;
    }
    Xml::CXmlDocument document(name);
    // As every XML file of the engine, a root that closed properly is read although damaged bytes
    // follow it.
    const bool parsed =
        Xml::CXml::ParseKeepingClosedRoot(document, reinterpret_cast<const char*>(chunk.mData), chunk.mSize);
    const Xml::CXmlNode root(document);
    // Both conditions must hold to give up: a failed parse that still left a valid root goes on to
    // LoadAnimations.
    if (!parsed && !root.IsValid())
    {
        ZV_LOG_WARNING("Animations", "animation file %s does not parse", name != nullptr ? name : "");
        return false;
    }
    return LoadAnimations(system, root);
}

bool CSceneObjectAnimationSystemLoader::LoadAnimationFile(CSceneObjectAnimationSystem& system,
                                                          const char* name, IFileLocator* locator)
{
    char path[kMaxPath];
    CFileUtil::LocateOrKeep(locator, name, path, sizeof(path));
    CFileData file(path, false, false);
    if (!file.IsLoaded())
    {
        ZV_LOG_WARNING("Animations", "animation file %s cannot be read", path);
        return false;
    }
    // Passes on the resolved path, so a parse warning names the file that was really opened. The
    // chunk points into the file's buffer, which lives until this call returns.
    return LoadAnimationFile(system, SMemoryChunk(file.GetData(), file.GetSize()), path);
}

// Returns true only if the list and each file in it load. The locator is used for the list; the
// listed files are opened with a null locator.
bool CSceneObjectAnimationSystemLoader::Load(CSceneObjectAnimationSystem& system, const char* listFile,
                                             IFileLocator* locator)
{
    CAnimationsFile list;
    if (!CAnimationsFileLoader::Load(list, listFile, locator))
    {
        return false;
    }
    bool all = true;
    for (int i = 0; i < list.GetNumFiles(); ++i)
    {
        // The call stands left of && so that it runs even after an earlier failure; the other way
        // round, one bad file would keep the later ones from loading.
        all = LoadAnimationFile(system, list.GetFile(i)->GetPath(), nullptr) && all;
    }
    return all;
}
