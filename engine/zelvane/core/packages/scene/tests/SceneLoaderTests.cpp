/*
 * Runs the scene loader end to end: small files are written into a temporary folder, loaded under
 * a root node on the stack, and the resulting tree, meshes, materials and animations are compared
 * with values worked out from the file text. The fixture builds a GL context, a locator over that
 * folder, a texture manager with one atlas and a loader wired to them; the tests write their own
 * scene, model and skeleton files before they call Load. Nodes made by a load hang under the root
 * passed in and are listed in the CSceneResources passed with it, so repeated loads into the same
 * pair add up.
 */
#include "testsupport/PngFile.h"
#include "testsupport/CTempFolder.h"
#include "testsupport/GLTestContext.h"

#include "core/CLogCapture.h"
#include "core/CMaterial.h"
#include "core/CMaterialManager.h"
#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CModelCache.h"
#include "core/CMultiPathFileLocator.h"
#include "core/COglContext.h"
#include "core/CSceneLoader.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectAnimation.h"
#include "core/CSceneObjectAnimationSystem.h"
#include "core/CSceneObjectAnimationSystemLoader.h"
#include "core/CSceneObjectAnimations.h"
#include "core/CSceneObjectAnimationsLoader.h"
#include "core/CSceneResources.h"
#include "core/CSpineSkeleton.h"
#include "core/CSpineUtil.h"
#include "core/CTextureManager.h"
#include "core/CXmlNode.h"
#include "core/ISceneObjectLoader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<unsigned char>;

// Appends the low byte first, whatever the byte order of the machine: 0x1234 becomes 34 12. Bits
// above the sixteenth are dropped.
void Put16(Bytes& out, unsigned int v)
{
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

// Low half first, and Put16 puts the low byte first, so the whole value is little-endian:
// 0x12345678 becomes 78 56 34 12.
void Put32(Bytes& out, unsigned int v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A chunked model file of one triangle: positions, UVs and indices.
Bytes TriangleModel()
{
    Bytes bytes{'Z', 'V', 'M', 1};
    // Writes the eight-byte header that goes before the values of a stream. The caller must then
    // append exactly count * components values of componentBytes each, since nothing here checks
    // that header and data agree.
    const auto stream = [&](unsigned int kind, unsigned int numericClass, unsigned int componentBytes,
                            unsigned int components, unsigned int count)
    {
        bytes.push_back(1);
        bytes.push_back(static_cast<unsigned char>(kind));
        // Three fields share 16 bits: the numeric class in bits 0-1, the component size from bit 2
        // and the component count from bit 6. For the positions, 2 | (4 << 2) | (3 << 6) = 2 + 16
        // + 192 = 210, stored as D2 00.
        Put16(bytes, numericClass | (componentBytes << 2) | (components << 6));
        Put32(bytes, count);
    };
    const auto floats = [&](std::initializer_list<float> values)
    {
        for (float f : values)
        {
            unsigned int bits;
            // Copying the bytes gives the bit pattern of the float without converting its value
            // and without breaking the aliasing rules. 1.0f gives 0x3F800000, which Put32 stores
            // as 00 00 80 3F.
            std::memcpy(&bits, &f, 4);
            Put32(bytes, bits);
        }
    };
    // Three positions of three floats: (0,0,0), (8,0,0) and (0,8,0). The 8 returns in the first
    // test as the max y of the box.
    stream(1, 2, 4, 3, 3);
    floats({0, 0, 0, 8, 0, 0, 0, 8, 0});
    // Three UV pairs at the corners (0,0), (1,0) and (0,1), so a later move into an atlas region
    // shows up at both ends of each axis.
    stream(3, 2, 4, 2, 3);
    floats({0, 0, 1, 0, 0, 1});
    // The indices are two-byte integers, which is why they are written with Put16 and the header
    // gives a component size of 2.
    stream(4, 1, 2, 1, 3);
    Put16(bytes, 0);
    Put16(bytes, 1);
    Put16(bytes, 2);
    return bytes;
}

// One bone, one 40 x 20 attachment and one animation. The last key of "run" is at time 2, and the
// first test expects that as the animation's length.
const char* const kSpine = R"({
  "bones": [ { "name": "root" } ],
  "slots": [ { "name": "body", "bone": "root", "attachment": "body" } ],
  "skins": { "default": { "body": { "body": { "width": 40, "height": 20 } } } },
  "animations": {
    "run": { "bones": { "root": { "translate": [ { "time": 0, "x": 0 }, { "time": 2, "x": 20 } ] } } }
  }
})";

// Every element and mesh kind of a scene file.
const char* const kScene = R"(<Scene>
  <Materials><Material name="base"><Color r="0" g="255" b="0" a="255"/></Material></Materials>
  <Material sharedMaterial="shared"/>
  <SceneObjects>
    <SceneObject name="sprite" class="button  big button" layerFlags="3" visibility="always">
      <Mesh>
        <Sprite filename="tiles.png" minFilter="nearest">
          <Pivot anchor="center"/><Size width="40" height="20"/><VertexColor r="255" g="0" b="0"/>
        </Sprite>
      </Mesh>
      <Transformation><Translation x="5" y="6"/><Scale xyz="2"/></Transformation>
      <Translation x="7"/>
      <Extensions><Custom value="1"/></Extensions>
      <Animation animationData="pulse" name="pulse" play="true"/>
    </SceneObject>
    <SceneObject name="clock" visibility="never"><ProgressClock filename="tiles.png" progress="0.25"/></SceneObject>
    <SceneObject name="cube"><Cube filename="tiles.png"><Size width="10" height="10" depth="4"/></Cube></SceneObject>
    <SceneObject name="panel">
      <Panel filename="panel.png"><Size width="100" height="50"/><Insets left="4" top="4" right="4" bottom="4"/>
        <RemoveQuads center="true"/></Panel>
    </SceneObject>
    <SceneObject name="model">
      <Material><Texture filename="tex/a.png"/></Material>
      <Model filename="model.zvm"><Bound minX="-1" maxX="9"/></Model>
    </SceneObject>
    <SceneObject name="spine">
      <Material><Texture filename="tex/atlas.png"/></Material>
      <Spine filename="hero.json"><Animation spineAnimation="run" name="run" play="true"/></Spine>
    </SceneObject>
    <SceneObject name="materials">
      <Material name="m1"/><Material name="m2"/><Material name="m3"/><Material name="m4"/><Material name="m5"/>
    </SceneObject>
    <SceneObject name="parent">
      <Import filename="part.xml"><Param name="label">outer</Param></Import>
      <Import/>
    </SceneObject>
  </SceneObjects>
</Scene>)";

// Records the elements handed to it.
class CRecordingLoader : public ISceneObjectLoader
{
public:
    // Keeps the value attribute, or 0 when it is absent, together with the node, so a test can
    // check both how often it was called and for which node. Returning true reports success to the
    // scene loader.
    bool Load(CSceneResources&, const Xml::CXmlNode& element, CSceneObject* node) override
    {
        mCalls.push_back({element.GetAttributeInt("value", 0), node});
        return true;
    }
    std::vector<std::pair<int, CSceneObject*>> mCalls;
};

// Shared setup for the loader tests. A failed ASSERT in SetUp keeps the test body from running, so
// the bodies can use mLoader and mTextures without checking them.
class CSceneLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZV_REQUIRE_GL();
        ASSERT_FALSE(mFolder.Path().empty());
        mContext = std::make_unique<COglContext>(EOpenGLVersion_ES2, EPlatform_Ios);
        // File names in the tests are relative; the locator resolves them against this folder, so
        // it has to know the path before the managers below look anything up.
        mLocator.AddPath(mFolder.Path().c_str());
        const SRgba red{255, 0, 0, 255}, blue{0, 0, 255, 255};
        // Folder path and file name are joined with nothing between them, so Path() has to end in
        // a separator for the image to land inside the folder.
        ASSERT_TRUE(WritePngFile(mFolder.Path() + "tiles.png", 16, 16,
                                 Texels(16, 16, [&](int, int) { return red; })));
        ASSERT_TRUE(WritePngFile(mFolder.Path() + "panel.png", 12, 12,
                                 Texels(12, 12, [&](int, int) { return blue; })));
        // The atlas description first: writing it makes the folder.
        mFolder.Write("tex/atlas.xml",
                      std::string("<TextureAtlas imagePath=\"atlas.png\" width=\"4\" height=\"4\">"
                                  "<sprite n=\"a\" x=\"2\" y=\"0\" w=\"2\" h=\"2\"/></TextureAtlas>"));
        // Besides the atlas image no tex/a.png is written: the scene's "tex/a.png" is the region
        // "a" of this atlas, 2 x 2 texels at (2, 0) in a 4 x 4 image, so u runs over 0.5-1 and v
        // over 0-0.5.
        ASSERT_TRUE(WritePngFile(mFolder.Path() + "tex/atlas.png", 4, 4,
                                 Texels(4, 4, [&](int, int) { return red; })));
        mFolder.Write("textures.xml",
                      std::string("<Textures><Texture filename=\"tex/atlas.png\"/></Textures>"));
        // Made after textures.xml and the atlas are on disk, and after the context and locator
        // whose pointers it takes.
        mTextures = std::make_unique<CTextureManager>(mContext.get(), "textures.xml", &mLocator,
                                                      CTextureManager::ETextureResolution_High, false);
        // The last argument is the switch that the import test varies under the name cache; the
        // tests that use mLoader run with it on.
        mLoader = std::make_unique<CSceneLoader>(mTextures.get(), &mAnimations, nullptr, nullptr, &mLocator,
                                                 &mModels, &mMaterials, true);
        // Both the singular and the plural element name go to the same loader. Without the first
        // line the Animation child of the "sprite" node would have no loader registered here.
        mLoader->AddSceneObjectLoader(CStringId("Animation"), &mAnimationsLoader);
        mLoader->AddSceneObjectLoader(CStringId("Animations"), &mAnimationsLoader);
    }

    // Full path of a file as the locator finds it, or an empty string when it finds none.
    std::string Located(const char* name)
    {
        char path[1024];
        return mLocator.Locate(name, path, sizeof(path)) ? std::string(path) : std::string();
    }

    // Members are destroyed from the bottom up: the loader goes before the objects it points to,
    // the textures before the GL context, and the folder last. Keep this order when adding
    // members.
    TestSupport::CTempFolder mFolder{"scene_loader"};
    std::unique_ptr<COglContext> mContext;
    CMultiPathFileLocator mLocator;
    std::unique_ptr<CTextureManager> mTextures;
    CModelCache mModels;
    CMaterialManager mMaterials;
    CSceneObjectAnimationSystem mAnimations{128};
    CSceneObjectAnimationsLoader mAnimationsLoader{&mAnimations};
    std::unique_ptr<CSceneLoader> mLoader;
};
} // namespace

// Loads kScene with all its side files at once and then checks the children one by one, by index.
// The indices follow the order of the nodes in the file, so a node inserted in kScene shifts all
// checks after it.
TEST_F(CSceneLoaderTest, EveryElementAndMeshKindIsRead)
{
    mFolder.Write("scene.xml", std::string(kScene));
    mFolder.Write("part.xml",
                  std::string("<Scene><SceneObject name=\"%%label%%\">"
                              "<Import filename=\"inner.xml\"><Param name=\"label\">inner</Param></Import>"
                              "</SceneObject></Scene>"));
    mFolder.Write("inner.xml",
                  std::string("<Scene><SceneObject name=\"leaf_%%label%%\" class=\"%%missing%%\"/></Scene>"));
    mFolder.Write("model.zvm", TriangleModel());
    mFolder.Write("hero.json", std::string(kSpine));
    const std::string animations = "<Animations><Animation name=\"pulse\"><Scale time=\"0\"/>"
                                   "<Scale time=\"1\" xyz=\"2\"/></Animation></Animations>";
    // The scene refers to "pulse" by name, so the animation has to be registered before the load
    // that uses it.
    ASSERT_TRUE(CSceneObjectAnimationSystemLoader::LoadAnimationFile(
        mAnimations, SMemoryChunk(animations.data(), static_cast<unsigned int>(animations.size())),
        "anims.xml"));
    // Gives the scene's sharedMaterial="shared" something to find; the material belongs to the
    // manager, which matters for the ownership check further down.
    mMaterials.CreateMaterial(CStringId("shared"));
    CRecordingLoader custom;
    // Loaders are looked up by element name, so this one gets the Custom element inside
    // Extensions.
    mLoader->AddSceneObjectLoader(CStringId("Custom"), &custom);

    CSceneResources resources;
    CSceneObject root;
    mLoader->Load(resources, "scene.xml", &root);
    // Eight SceneObject elements sit directly in the SceneObjects list; the list itself and the
    // Materials elements make no node. Being fatal, the check also guards the indexed access
    // below.
    ASSERT_EQ(root.GetChildren().GetSize(), 8);
    const auto child = [&](int i) { return root.GetChildren()[i]; };

    // Sprite: name, classes without duplicates, layer flags, visibility, the direct translation last.
    CSceneObject* sprite = child(0);
    EXPECT_EQ(sprite->GetName(), CStringId("sprite"));
    // The attribute is "button  big button": the double space makes no empty class and the second
    // "button" is dropped, leaving two in order of first appearance.
    ASSERT_EQ(sprite->GetClasses().GetSize(), 2);
    EXPECT_EQ(sprite->GetClasses()[0], CStringId("button"));
    EXPECT_EQ(sprite->GetClasses()[1], CStringId("big"));
    EXPECT_EQ(sprite->GetLayerFlags(), 3);
    EXPECT_EQ(sprite->GetVisibility(), CSceneObject::EVisibility_Always);
    // Transformation sets (5, 6) first, then the direct Translation gives x="7" alone, so x is
    // replaced and y keeps its 6. The single xyz="2" fills all three scale axes.
    EXPECT_EQ(sprite->GetOwnTransformation().GetTranslation(), Math::CVector3f(7, 6, 0));
    EXPECT_EQ(sprite->GetOwnTransformation().GetScale(), Math::CVector3f(2, 2, 2));
    ASSERT_NE(sprite->GetMesh(), nullptr);
    const CAABB3D& spriteBox = *sprite->GetMesh()->GetBoundingBox();
    // A 40 x 20 sprite with its pivot in the centre reaches 20 and 10 to each side. The node's
    // scale of 2 is not in this box, because the mesh is in local space.
    EXPECT_EQ(spriteBox.min, Math::CVector3f(-20, -10, 0));
    EXPECT_EQ(spriteBox.max, Math::CVector3f(20, 10, 0));
    const float* colors = sprite->GetMesh()->GetVertexBuffer(CMeshData::mColorsBufferName)->GetFloatData();
    EXPECT_EQ(colors[0], 1.0f);
    EXPECT_EQ(colors[1], 0.0f);
    const CMaterial* spriteMaterial = sprite->GetMaterial(0);
    ASSERT_EQ(spriteMaterial->mTextures.GetSize(), 1);
    EXPECT_EQ(spriteMaterial->mTextures[0].mTextureId, CStringId("tiles.png"));
    EXPECT_EQ(spriteMaterial->mTextures[0].mFilters.GetMinFilter(), CTextureFilters::MinNearest);
    EXPECT_TRUE(spriteMaterial->mBlendState.IsEnabled());
    ASSERT_EQ(custom.mCalls.size(), 1u);
    // The handler gets the node that encloses the Extensions element, not a new one.
    EXPECT_EQ(custom.mCalls[0], std::make_pair(1, sprite));
    // The animation element made a playing instance; its base pose is the loaded transformation.
    const CSceneObjectAnimations* spriteAnimations = sprite->GetComponent<CSceneObjectAnimations>();
    ASSERT_NE(spriteAnimations, nullptr);
    EXPECT_TRUE(CSceneObjectAnimations::IsPlaying(sprite, CStringId("pulse")));
    EXPECT_EQ(spriteAnimations->GetBaseTransformation().GetTranslation(), Math::CVector3f(7, 6, 0));

    // Progress clock: a fan of eight triangles; the node stays hidden.
    CSceneObject* clock = child(1);
    EXPECT_EQ(clock->GetVisibility(), CSceneObject::EVisibility_Never);
    ASSERT_NE(clock->GetMesh(), nullptr);
    // Eight triangles take 8 * 3 = 24 indices, and ten vertices fit one centre plus nine rim
    // points. A progress of 0.25 does not reduce the counts.
    EXPECT_EQ(clock->GetMesh()->GetMeshData()->GetVertexCount(), 10);
    EXPECT_EQ(clock->GetMesh()->GetMeshData()->GetIndexCount(), 24);

    // Cube: the depth spans z; culling and depth test on.
    CSceneObject* cube = child(2);
    ASSERT_NE(cube->GetMesh(), nullptr);
    // A depth of 4 is centred on zero, giving -2 to 2.
    EXPECT_FLOAT_EQ(cube->GetMesh()->GetBoundingBox()->min.z, -2.0f);
    EXPECT_FLOAT_EQ(cube->GetMesh()->GetBoundingBox()->max.z, 2.0f);
    EXPECT_TRUE(cube->GetMaterial(0)->IsCullEnabled());
    EXPECT_TRUE(cube->GetMaterial(0)->IsDepthTestEnabled());

    // Panel: 4 x 4 vertices, the centre quad (the fifth) left degenerate.
    CSceneObject* panel = child(3);
    ASSERT_NE(panel->GetMesh(), nullptr);
    const CMeshData& panelData = *panel->GetMesh()->GetMeshData();
    EXPECT_EQ(panelData.GetVertexCount(), 16);
    // A 4 x 4 grid of vertices encloses 3 x 3 quads of six indices each, 54 in all. Removing the
    // centre does not shorten the buffer.
    ASSERT_EQ(panelData.GetIndexCount(), 9 * 6);
    for (int k = 0; k < 6; ++k)
    {
        // Quad 4 takes indices 24 to 29. With all of them 0 its two triangles have no area and
        // draw nothing.
        EXPECT_EQ(panelData.GetIndices()[4 * 6 + k], 0);
    }
    // The quad just before the removed one still has real indices; without this check a buffer
    // full of zeros would pass the loop above.
    EXPECT_NE(panelData.GetIndices()[3 * 6 + 1], 0);
    EXPECT_EQ(panel->GetMesh()->GetBoundingBox()->max.x - panel->GetMesh()->GetBoundingBox()->min.x, 100.0f);

    // Model: UVs moved into the atlas region of the node's texture (0.5-1, 0-0.5); the bound overridden.
    CSceneObject* model = child(4);
    ASSERT_NE(model->GetMesh(), nullptr);
    ASSERT_FALSE(model->GetMesh()->GetMeshData().IsNull());
    const float* uvs = model->GetMesh()->GetVertexBuffer(CMeshData::mUvsBufferName)->GetFloatData();
    // Each UV is scaled by the region size 0.5 and then shifted: u 0 becomes 0.5, u 1 becomes 1,
    // and the v of the third vertex, uvs[5], goes from 1 to 0.5.
    EXPECT_FLOAT_EQ(uvs[0], 0.5f);
    EXPECT_FLOAT_EQ(uvs[2], 1.0f);
    EXPECT_FLOAT_EQ(uvs[5], 0.5f);
    // The Bound element gives minX and maxX alone, so these replace the triangle's own 0 to 8 in x
    // while max y keeps the 8 from the mesh.
    EXPECT_FLOAT_EQ(model->GetMesh()->GetBoundingBox()->min.x, -1.0f);
    EXPECT_FLOAT_EQ(model->GetMesh()->GetBoundingBox()->max.x, 9.0f);
    EXPECT_FLOAT_EQ(model->GetMesh()->GetBoundingBox()->max.y, 8.0f);

    // Spine: a skeleton mesh, its animations registered by file and name, the child animation playing.
    CSceneObject* spine = child(5);
    ASSERT_NE(spine->GetMesh(), nullptr);
    EXPECT_NE(spine->GetMesh()->GetSpineSkeleton(), nullptr);
    const std::string hero = Located("hero.json");
    // The animation id is built from the located path, not from the "hero.json" written in the
    // scene, so the lookup needs the same path the locator returns.
    EXPECT_NE(mAnimations.GetAnimationData(
                  AnimationSystemInternal::CSpineUtilInternal::CreateSpineAnimationId(hero.c_str(), "run")),
              nullptr);
    ASSERT_NE(spine->GetSpineAnimation(), nullptr);
    ASSERT_NE(spine->GetSpineAnimation()->GetAnimation(CStringId("run")), nullptr);
    EXPECT_TRUE(spine->GetSpineAnimation()->GetAnimation(CStringId("run"))->IsSpineAnimation());
    EXPECT_FLOAT_EQ(spine->GetSpineAnimation()->GetAnimation(CStringId("run"))->GetAnimation().GetLength(),
                    2.0f);

    // Five materials: four attached, the fifth kept in the resources only; the root's shared
    // material reference (no node) adds nothing.
    CSceneObject* materials = child(6);
    // A node takes at most four materials here. The fifth is not lost: it can still be found by
    // name in the resources.
    ASSERT_EQ(materials->GetMaterials().GetSize(), 4);
    EXPECT_EQ(materials->GetMaterial(3)->mName, CStringId("m4"));
    ASSERT_NE(resources.GetMaterial(CStringId("m5")), nullptr);
    EXPECT_EQ(resources.GetMaterial(CStringId("base"))->mColor, CColorf(0, 1, 0, 1));
    for (const CMaterial* material : resources.GetMaterials())
    {
        // The resources free the materials they list, so one owned by the material manager must
        // not appear among them.
        EXPECT_NE(material, mMaterials.GetMaterial(CStringId("shared")));
    }

    // Imports: the outer parameter reaches the innermost file; a token without value stays.
    CSceneObject* parent = child(7);
    // The second Import has no filename and adds nothing, so one child is left.
    ASSERT_EQ(parent->GetChildren().GetSize(), 1);
    CSceneObject* imported = parent->GetChildren()[0];
    EXPECT_EQ(imported->GetName(), CStringId("outer"));
    ASSERT_EQ(imported->GetChildren().GetSize(), 1);
    // part.xml passes label=inner, yet the name comes out as leaf_outer: a value handed down from
    // an outer import wins over the Param of an inner one.
    EXPECT_EQ(imported->GetChildren()[0]->GetName(), CStringId("leaf_outer"));
    EXPECT_TRUE(imported->GetChildren()[0]->HasClass(CStringId("%%missing%%")));

    // Everything the file created belongs to the resources.
    EXPECT_EQ(resources.GetSceneObjects().GetSize(), 10);
}

// Checks that a bad import or file costs just its own content, and that both kinds of nesting end
// at a limit instead of exhausting the stack.
TEST_F(CSceneLoaderTest, ImportCyclesAndBadFilesAreRefusedWithoutLosingTheRest)
{
    mFolder.Write("a.xml",
                  std::string("<Scene><SceneObject name=\"a\"/><Import filename=\"b.xml\"/></Scene>"));
    mFolder.Write("b.xml",
                  std::string("<Scene><SceneObject name=\"b\"/><Import filename=\"a.xml\"/></Scene>"));
    mFolder.Write("self.xml",
                  std::string("<Scene><Import filename=\"self.xml\"/><SceneObject name=\"s\"/></Scene>"));
    mFolder.Write("cut.xml", std::string("<Scene><SceneObject name=\"c\">"));
    mFolder.Write("other.xml", std::string("<Other><SceneObject name=\"o\"/></Other>"));
    // Cycle detection has to work both when files come from the cache and when they are read anew,
    // so a loader is made for each setting.
    for (const bool cache : {true, false})
    {
        CSceneLoader loader(mTextures.get(), &mAnimations, nullptr, nullptr, &mLocator, &mModels, &mMaterials,
                            cache);
        CSceneResources resources;
        CSceneObject root;
        const CLogCapture log;
        loader.Load(resources, "a.xml", &root);
        // a.xml makes "a" and imports b.xml, which makes "b"; its import of a.xml is refused. Both
        // imports stand directly in Scene, so "a" and "b" become siblings under the root.
        ASSERT_EQ(root.GetChildren().GetSize(), 2) << cache;
        EXPECT_EQ(root.GetChildren()[1]->GetName(), CStringId("b"));
        EXPECT_TRUE(log.Contains("imports itself"));

        CSceneObject self;
        loader.Load(resources, "self.xml", &self);
        // The refused import comes before the object in the file, which shows that loading goes on
        // after the refusal.
        ASSERT_EQ(self.GetChildren().GetSize(), 1);
        EXPECT_EQ(self.GetChildren()[0]->GetName(), CStringId("s"));

        // A truncated file, another root, a missing file and an empty chunk load nothing.
        CSceneObject nothing;
        // The object in this file is never closed, so the whole document is rejected and "c" is
        // not created either.
        loader.Load(resources, "cut.xml", &nothing);
        loader.Load(resources, "other.xml", &nothing);
        loader.Load(resources, "missing.xml", &nothing);
        loader.Load(resources, SMemoryChunk(), &nothing);
        EXPECT_TRUE(nothing.GetChildren().IsEmpty());
    }

    // Nesting without a cycle stops at the fixed depth: a chain of 40 files loads 32 of them.
    for (int i = 0; i < 40; ++i)
    {
        // Each file makes one node and imports the next inside it, so the node count equals the
        // number of files loaded. The last file names chain40.xml, which is not written, but the
        // limit stops the chain before that.
        mFolder.Write("chain" + std::to_string(i) + ".xml",
                      "<Scene><SceneObject name=\"n" + std::to_string(i) + "\"><Import filename=\"chain" +
                          std::to_string(i + 1) + ".xml\"/></SceneObject></Scene>");
    }
    CSceneResources resources;
    CSceneObject root;
    const CLogCapture log;
    mLoader->Load(resources, "chain0.xml", &root);
    // The nodes of chain0 to chain31 are counted. An import too deep is skipped and logged; what
    // was loaded above it stays.
    EXPECT_EQ(resources.GetSceneObjects().GetSize(), CSceneLoader::kMaxImportDepth);
    EXPECT_TRUE(log.Contains("nested deeper"));

    // Scene objects nested without end stop at their own limit; the loader can load again after it.
    std::string deep = "<Scene>";
    // 300 has to stay above kMaxSceneObjectDepth, or the limit is not reached and the counts below
    // fail.
    for (int i = 0; i < 300; ++i)
    {
        deep += "<SceneObject>";
    }
    for (int i = 0; i < 300; ++i)
    {
        deep += "</SceneObject>";
    }
    deep += "</Scene>";
    CSceneResources deepResources;
    CSceneObject deepRoot;
    // The same resources serve both passes, so the count must be one limit after the first and two
    // after the second. A depth counter left raised by the first pass would make the second add
    // fewer nodes.
    for (int pass = 0; pass < 2; ++pass)
    {
        mLoader->Load(deepResources, SMemoryChunk(deep.data(), static_cast<unsigned int>(deep.size())),
                      &deepRoot);
        EXPECT_EQ(deepResources.GetSceneObjects().GetSize(), (pass + 1) * CSceneLoader::kMaxSceneObjectDepth);
    }
    // The longer text is needed because this log already holds the import message, which contains
    // "nested deeper" as well.
    EXPECT_TRUE(log.Contains("scene objects nested deeper"));
}

// Tells apart what is kept between loads, the file text, from what is done again for each load:
// the substitution of parameters and the building of nodes.
TEST_F(CSceneLoaderTest, MemoryChunksAndCachedFilesAreProcessedPerLoad)
{
    // The cache keeps the raw text: every load substitutes its own parameters.
    mFolder.Write("named.xml", std::string("<Scene><SceneObject name=\"%%n=first%%\"/></Scene>"));
    STextProcessorCommand command;
    const char* value = "second";
    // The 6 is the length of "second" and has to change with it. The key "n" matches the token
    // %%n=first%%, whose part after the equals sign is the default.
    command.mSearchReplace.PushBack(STextProcessorCommand::SSearchReplace{CStringId("n"), value, 6});
    CSceneResources resources;
    CSceneObject root;
    mLoader->Load(resources, "named.xml", &root);
    mLoader->Load(resources, "named.xml", &root, command);
    // A load without parameters after one with them gets the defaults again.
    mLoader->Load(resources, "named.xml", &root);
    // Loads into one root append, so the three children show the three loads in order: default,
    // given value, default.
    ASSERT_EQ(root.GetChildren().GetSize(), 3);
    EXPECT_EQ(root.GetChildren()[0]->GetName(), CStringId("first"));
    EXPECT_EQ(root.GetChildren()[1]->GetName(), CStringId("second"));
    EXPECT_EQ(root.GetChildren()[2]->GetName(), CStringId("first"));

    // A file is read once: later loads build the same tree from the cache until it is cleared.
    mFolder.Write("plain.xml", std::string("<Scene><SceneObject name=\"old\"><SceneObject name=\"leaf\"/>"
                                           "</SceneObject></Scene>"));
    CSceneObject plain;
    mLoader->Load(resources, "plain.xml", &plain);
    // Rewritten on disk between two loads on purpose: the second load must still give "old", from
    // the cached text.
    mFolder.Write("plain.xml", std::string("<Scene><SceneObject name=\"new\"/></Scene>"));
    mLoader->Load(resources, "plain.xml", &plain);
    ASSERT_EQ(plain.GetChildren().GetSize(), 2);
    for (const CSceneObject* loaded : plain.GetChildren())
    {
        EXPECT_EQ(loaded->GetName(), CStringId("old"));
        // The child is checked too, so a cached load that rebuilt just the top node would fail.
        ASSERT_EQ(loaded->GetChildren().GetSize(), 1);
        EXPECT_EQ(loaded->GetChildren()[0]->GetName(), CStringId("leaf"));
    }
    mLoader->ClearCache();
    mLoader->Load(resources, "plain.xml", &plain);
    ASSERT_EQ(plain.GetChildren().GetSize(), 3);
    EXPECT_EQ(plain.GetChildren()[2]->GetName(), CStringId("new"));
    // A file that cannot be read loads nothing and says so.
    {
        CLogCapture log;
        mFolder.Write("plain.xml", std::string());
        // Without clearing, the cached text with "new" would be loaded a fourth time and the empty
        // file would not be noticed.
        mLoader->ClearCache();
        mLoader->Load(resources, "plain.xml", &plain);
        // Still the three children from before: the failed load neither adds a node nor removes
        // the existing ones.
        EXPECT_EQ(plain.GetChildren().GetSize(), 3);
        EXPECT_TRUE(log.Contains("cannot be read"));
    }

    // Text in memory, with a material made without a node and a sprite without texture.
    const std::string text =
        "<Scene><SceneObject><Sprite><Pivot anchor=\"nowhere\"/></Sprite></SceneObject></Scene>";
    CSceneObject memory;
    // The chunk is given its length explicitly, without the terminating zero. The Sprite stands
    // directly in the SceneObject here, with no Mesh element around it.
    mLoader->Load(resources, SMemoryChunk(text.data(), static_cast<unsigned int>(text.size())), &memory);
    ASSERT_EQ(memory.GetChildren().GetSize(), 1);
    const CMesh* mesh = memory.GetChildren()[0]->GetMesh();
    ASSERT_NE(mesh, nullptr);
    // An unknown anchor is the top-left corner; without texture the sprite is the unit square.
    EXPECT_EQ(mesh->GetBoundingBox()->min, Math::CVector3f(0, 0, 0));
    EXPECT_EQ(mesh->GetBoundingBox()->max, Math::CVector3f(1, 1, 0));
}
