#pragma once

// Sent on an entity's own message manager, with its new or former parent's id as sender, when it
// is attached to or detached from a parent.
namespace Engine::Framework::Messages
{
struct EntityAddedAsChild
{
};
struct EntityRemovedAsChild
{
};
} // namespace Engine::Framework::Messages
