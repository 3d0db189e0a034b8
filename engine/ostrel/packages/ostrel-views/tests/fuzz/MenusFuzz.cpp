// The account screens' "menus.xml" and "transitions.xml" over arbitrary bytes, on the headless GL
// context with the screens' real resources: the menus load (with the scenes, layouts and imports
// they name among the game's files or in the fuzz folder), each is found again by name, updated,
// reloaded and laid out at another size, and the transition table plays between every two menus.
// Input: two bytes (little-endian) giving the menu file's length, the menu file, then the table.
#include "testsupport/FuzzLocator.h"
#include "testsupport/GLTestContext.h"

#include "Ostrel/EventHandlers.h"
#include "Ostrel/Menu.h"
#include "Ostrel/MenuLoader.h"
#include "Ostrel/Names.h"
#include "Ostrel/Systems.h"
#include "Ostrel/TopBar.h"
#include "Ostrel/ViewsResources.h"

#include "core/CFonts.h"
#include "core/COglContext.h"
#include "core/CSceneObject.h"
#include "core/CShaders.h"
#include "core/CTextureManager.h"
#include "core/CTimer.h"
#include "core/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
void Quiet(Log::ELevel, const char*, const char*, void*) {}

// The events a menu's components report go nowhere.
class CNoFlow : public Ostrel::IEventHandler
{
public:
    void OnTopBarBack() override {}
    void OnTopBarCancel() override {}
    void OnTopBarClose() override {}
    void OnButtonPress(const CStringId&) override {}
    void OnSelectedAvatarChanged(const char*) override {}
    void OnTextFieldStartedEditing(const CStringId&, const char*, bool) override {}
    void OnTextFieldStoppedEditing(const CStringId&, const char*, bool, bool) override {}
    void OnTextFieldChanged(const CStringId&, const char*, bool) override {}
    void OnTextFieldSubmit(const CStringId&, const char*, bool) override {}
};

struct SScreens
{
    SScreens()
    {
        Log::SetSink(&Quiet, nullptr);
        IFileLocator* locator = &TestSupport::FuzzLocator();
        context = new COglContext(EOpenGLVersion_ES2, EPlatform_Ios);
        shaders = new CShaders(context, locator, EPlatform_Ios, CStringId("OstrelTextureColor"));
        textures = new CTextureManager(context, nullptr, locator, CTextureManager::ETextureResolution_High, false);
        fonts = new CFonts(textures, shaders, locator, nullptr, EPlatform_Ios);
        views = new Ostrel::CViewsResources(textures, shaders, fonts, nullptr, locator);
        views->Load("en");
        systems.fileLocator = locator;
        systems.sceneLoader = views->GetSceneLoader();
        systems.animationSystem = views->GetAnimationSystem();
        systems.fonts = fonts;
        systems.localization = views->GetLocalization();
        systems.viewSize = Math::CVector2i(640, 960);
        systems.screenSize = systems.viewSize;
        systems.textureManager = textures;
        systems.shaders = shaders;
    }

    COglContext* context;
    CShaders* shaders;
    CTextureManager* textures;
    CFonts* fonts;
    Ostrel::CViewsResources* views;
    Ostrel::SSystems systems;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 1u << 16 || SGLTestContext::Get() == nullptr)
        return 0;
    static SScreens* screens = new SScreens();
    size_t first = static_cast<size_t>(data[0]) | static_cast<size_t>(data[1]) << 8;
    if (first > size - 2)
        first = size - 2;
    const TestSupport::CFuzzFolder& folder = TestSupport::CFuzzFolder::Get();
    folder.Write(Ostrel::Resources::menusFilename, data + 2, first);
    folder.Write(Ostrel::CTransitions::kFileName, data + 2 + first, size - 2 - first);

    Ostrel::SSystems& systems = screens->systems;
    Ostrel::CMenuHashMap menus;
    Ostrel::CMenuLoader::Load(&menus, Ostrel::Resources::menusFilename, &systems, false);
    CNoFlow flow;
    CTimer timer;
    timer.delta = 0.25f;
    std::vector<CSceneObject*> roots;
    for (int i = 0; i < menus.GetSize(); ++i)
    {
        Ostrel::CMenu* menu = menus.GetValueAt(i);
        if (menu == nullptr || menu->GetName() != menus.GetKeyAt(i))
            __builtin_trap(); // a menu filed under another name
        Ostrel::SMenuDefinition definition;
        if (Ostrel::CMenuLoader::LoadBasicMenuSettingsByName(Ostrel::Resources::menusFilename, menu->GetName(), definition,
                                                             systems.fileLocator))
        {
            Ostrel::ReloadMenu(menu, definition, &systems, false);
        }
        menu->Update(timer, &flow);
        menu->OnScreenSizeChanged(Math::CVector2i(960, 640), Math::CVector2i(960, 640), true);
        menu->Update(timer, &flow);
        roots.push_back(menu->GetRoot());
    }
    const Ostrel::CTransitions transitions(systems.fileLocator);
    CSceneObject viewsRoot;
    for (int a = 0; a < menus.GetSize() && a < 8; ++a)
        for (int b = 0; b < menus.GetSize() && b < 8; ++b)
            transitions.TriggerTransitionAnimations(menus.GetKeyAt(a), menus.GetKeyAt(b), roots[a], roots[b],
                                                    &viewsRoot);
    transitions.TriggerTransitionAnimations(CStringId(), CStringId(), nullptr, nullptr, &viewsRoot);
    Ostrel::DeleteMenus(menus);
    return 0;
}
