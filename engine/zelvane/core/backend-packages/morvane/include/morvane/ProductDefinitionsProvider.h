#pragma once

#include "core/CVector.h"
#include "morvane/SProductDefinition.h"

namespace Morvane
{
// Hands out the backend's descriptions of the store products.
class IProductDefinitionsProvider
{
public:
    virtual ~IProductDefinitionsProvider() = default;
    virtual const CVector<SProductDefinition>& GetProductDefinitions() const = 0;
};
} // namespace Morvane
