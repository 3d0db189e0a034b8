#pragma once

// One product the game declares it sells, passed by value in a CVector.
struct SProductDefinition
{
    // The platform store's product identifier; not owned, so it must outlive the definition.
    const char* mProductId = nullptr;
    // True for a product that can be bought again and again.
    bool mConsumable = false;
};
