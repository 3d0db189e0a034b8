#pragma once

#include "core/CStringId.h"
#include "core/CVector.h"

class CLocalizationParameter;
class CLocalizationSystem;
class CSceneObject;

// Printing into a node's text component (the first CSceneObjectText of the node; a null node or one
// without a text component does nothing), and the line-breaking rules of every font.
class CSceneObjectTextUtil
{
public:
    static void Print(CSceneObject* object, const CStringId& key, const char* rawText, const char* text);
    static void PrintRaw(CSceneObject* object, const char* text);
    // The key's text with the parameters; nothing is printed for an unknown key.
    static void Print(const CLocalizationSystem* localization, CSceneObject* object, const CStringId& key,
                      const CVector<const CLocalizationParameter*>& parameters);
    // Prints again from what the component holds: its key's text ("UNKNOWN_STRING_ID" for an unknown
    // key), else its raw text with the named parameters filled in, else nothing.
    static void Print(const CLocalizationSystem* localization, CSceneObject* object,
                      const CVector<const CLocalizationParameter*>& parameters);

    // Whether a line may end after a and the next begin with b.
    static bool CanBreakLineBetween(unsigned int a, unsigned int b);
    // U+0000, line feed, carriage return and space.
    static bool IsBreakableSpaceCharacter(unsigned int c);
};
