/*
 * Reads an XML list of shader programs and registers each entry with the shader manager of a
 * CShaders object. For each Shader node, Load resolves the two source paths, ReadBinding collects
 * the vertex attributes, and both go to AddShaderProgram under the node's name.
 */
#include "core/CShadersLoader.h"

#include "core/CFileUtil.h"
#include "core/CLocatedXmlFile.h"
#include "core/CShaderManager.h"
#include "core/CShaderProgramBinding.h"
#include "core/CShaders.h"
#include "core/CXmlNode.h"
#include "core/IFileLocator.h"

namespace
{
constexpr int kMaxFileName = 128;     // 127 characters and the zero
constexpr int kMaxAttributeName = 64; // 63 characters and the zero
constexpr int kMaxPath = 1024;

void ReadBinding(const Xml::CXmlNode& shader, CShaderProgramBinding& binding)
{
    const unsigned int children = shader.GetNumChildren();
    for (unsigned int i = 0; i < children; ++i)
    {
        const Xml::CXmlNode child = shader[i];
        if (!child.CompareName("Attribute"))
        {
            continue;
        }
        char name[kMaxAttributeName];
        child.CopyAttribute("name", name, kMaxAttributeName);
        const CStringId input = child.GetAttributeStringId("input", CStringId());
        // Without a DefaultValue child the attribute keeps this default-constructed value.
        CVertexAttributeValue value;
        const Xml::CXmlNode defaultValue = child.Find("DefaultValue");
        if (defaultValue.IsValid())
        {
            // Components left out become 0 and a missing size becomes 1, so size 3 with only z
            // given as 1 yields (0, 0, 1, 0) with size 3.
            value = CVertexAttributeValue(
                defaultValue.GetAttributeInt("size", 1), defaultValue.GetAttributeFloat("x", 0.0f),
                defaultValue.GetAttributeFloat("y", 0.0f), defaultValue.GetAttributeFloat("z", 0.0f),
                defaultValue.GetAttributeFloat("w", 0.0f));
        }
        binding.AddAttribute(name, input, value);
    }
    // A shader that lists no attributes gets the standard set, and so does one whose additions all
    // failed.
    if (binding.GetNumAttributes() == 0)
    {
        binding.SetDefaultAttributes();
    }
}
} // namespace

bool CShadersLoader::Load(CShaders& shaders, const char* fileName, IFileLocator* locator)
{
    if (fileName == nullptr || shaders.GetShaderManager() == nullptr)
    {
        return false;
    }
    const Xml::CLocatedXmlFile file(locator, fileName, "Shaders");
    const Xml::CXmlNode& root = file.GetRoot();
    if (!root.IsValid())
    {
        return false;
    }

    bool result = true;
    const unsigned int children = root.GetNumChildren();
    for (unsigned int i = 0; i < children; ++i)
    {
        const Xml::CXmlNode shader = root[i];
        if (!shader.CompareName("Shader"))
        {
            // An unexpected child makes the result false but does not stop the loop, so a false
            // return can still leave programs registered.
            result = false;
            continue;
        }
        char vertexName[kMaxFileName];
        char fragmentName[kMaxFileName];
        shader.CopyAttribute("vertexShader", vertexName, kMaxFileName);
        shader.CopyAttribute("fragmentShader", fragmentName, kMaxFileName);
        char vertexPath[kMaxPath];
        char fragmentPath[kMaxPath];
        // The locator parameter is used for the XML file alone; shader sources are looked up
        // through the locator held by shaders.
        CFileUtil::LocateOrKeep(shaders.GetFileLocator(), vertexName, vertexPath, kMaxPath);
        CFileUtil::LocateOrKeep(shaders.GetFileLocator(), fragmentName, fragmentPath, kMaxPath);

        CShaderProgramBinding binding;
        ReadBinding(shader, binding);
        shaders.GetShaderManager()->AddShaderProgram(shader.GetAttributeStringId("name", CStringId()),
                                                     vertexPath, fragmentPath, binding);
    }
    return result;
}
