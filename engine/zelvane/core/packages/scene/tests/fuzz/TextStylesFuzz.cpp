// The text styles file "textstyles.xml" over arbitrary bytes (in the fuzz folder): every style it
// defines lays a text out with the game's bitmap font (its glyph table, without the page texture),
// so that whatever sizes, limits, alignments and effects a style holds go through the layout.
#include "testsupport/FuzzLocator.h"

#include "core/CBMFontPropertiesLoader.h"
#include "core/CBitmapFont.h"
#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CTextStyles.h"
#include "core/CTextStylesLoader.h"
#include "core/CXmlFile.h"
#include "core/CXmlNode.h"
#include "core/Log.h"
#include "core/SFontTextProperties.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
void Quiet(Log::ELevel, const char*, const char*, void*) {}

CBitmapFont* MakeFont()
{
    Log::SetSink(&Quiet, nullptr);
    std::ifstream in(CPlatformFolders::GetBundleRoot() + "fonts/sans_20.xml", std::ios::binary);
    std::string table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto* font = new CBitmapFont(SP<CTexture>(), Math::CVector2f(0, 0), 32, nullptr, Math::CVector2f(1, 1), 1, true, '?');
    if (!CBMFontPropertiesLoader::LoadFromText(font, table.data(), static_cast<unsigned int>(table.size()), 0,
                                               "fonts/sans_20.xml"))
    {
        __builtin_trap(); // the game's font is missing
    }
    return font;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1u << 16)
    {
        return 0;
    }
    static CBitmapFont* font = MakeFont();
    const std::string path = TestSupport::CFuzzFolder::Get().Write("textstyles.xml", data, size);

    CTextStyles styles;
    CTextStylesLoader::Load(styles, "textstyles.xml", &TestSupport::FuzzLocator());

    // The names the file gives its styles (the last definition of a name is the style).
    std::vector<CStringId> names;
    {
        const Xml::CXmlFile xml(path.c_str());
        const Xml::CXmlNode root(xml.GetDocument());
        for (unsigned int i = 0; root.IsValid() && i < root.GetNumChildren() && names.size() < 32; ++i)
        {
            if (root[i].CompareName("TextStyle"))
            {
                names.push_back(root[i].GetAttributeStringId("name", CStringId()));
            }
        }
    }
    if (styles.GetNumStyles() > static_cast<int>(names.size()) && names.size() < 32)
    {
        __builtin_trap();
    }
    CMesh mesh{SP<CMeshData>()};
    for (const CStringId& name : names)
    {
        const SFontTextProperties* style = styles.GetTextStyle(name);
        if (style == nullptr)
        {
            __builtin_trap(); // every TextStyle element defines its name
        }
        font->SetText(&mesh, *style, "Hello, W\xC3\xB6rld!\nA longwordwithoutbreaks 12");
    }
    return 0;
}
