/*
 * Turns skeleton JSON text into skeleton data. ReadSkeletonData parses the text, creates the data
 * and lets a SkeletonJsonReading fill it section by section: bones, slots, skins, event names and
 * then animations, each of which looks up names read before it. Bones, slots, skins and animations
 * join the data before their details are read, so a failed step only returns false and the
 * unfinished data is deleted as a whole. Timelines are handed over complete and are deleted by
 * their reader until then. A step that fails without an error text is reported as out of memory or
 * as bad input.
 */
#include "platform/spine/SpineSkeletonJson.h"

#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/CJsonReader.h"
#include "core/Printf.h"
#include "core/StringUtil.h"
#include "core/ZvStdLib.h"
#include "platform/spine/SpineAnimation.h"
#include "platform/spine/SpineAttachments.h"
#include "platform/spine/SpineSkeletonData.h"

#include <cmath>
#include <new>

using Json::CJsonNamedNode;
using Json::CJsonNode;

namespace
{
// Mesh vertices are addressed by 16-bit indices once drawn.
constexpr int MAX_MESH_VERTICES = 65535;

// Null counts as not a number, so the result of a member lookup or an array element can be passed
// in unchecked.
bool IsNumber(const CJsonNode* node)
{
    return node != nullptr && (node->IsType(CJsonNode::TYPE_INTEGER) || node->IsType(CJsonNode::TYPE_REAL));
}

// Needs a node that passed IsNumber, since whatever is not an integer is read as a real.
double NumberOf(const CJsonNode* node)
{
    return node->IsType(CJsonNode::TYPE_INTEGER) ? static_cast<double>(node->GetInteger()) : node->GetReal();
}
} // namespace

// One read of a skeleton file: the reader's state and its steps.
class SkeletonJsonReading
{
public:
    SkeletonJsonReading(spSkeletonJson& json, spSkeletonData& data) : mJson(json), mData(data) {}

    bool Read(const CJsonNode& root);

private:
    // Stores the message and always answers false, so that a step can end with return Fail(...).
    bool Fail(const char* what, const char* name = nullptr);

    // Typed members with defaults; false (and the error set) when the member has another type.
    bool Float(const CJsonNode& object, const char* name, float fallback, float& out);
    bool Bool(const CJsonNode& object, const char* name, bool fallback, bool& out);
    bool Text(const CJsonNode& object, const char* name, const char*& out);
    bool Color(const CJsonNode& object, const char* name, float* rgba);
    // An array member of numbers; a missing member gives an empty vector.
    bool Floats(const CJsonNode& object, const char* name, float scale, CVector<float>& out);
    // An array member of whole numbers in [0, limit).
    bool Indices(const CJsonNode& object, const char* name, int limit, CVector<int>& out);
    // Reads the optional array member name into out, one element through read(element, slot),
    // which answers false for an element it refuses (reported with what).
    template <typename T, typename ReadElement>
    bool Array(const CJsonNode& object, const char* name, const char* what, CVector<T>& out,
               ReadElement read);
    // Accepts whole numbers from low to high, both included; out is written only on success.
    bool WholeNumber(const CJsonNode* node, int low, int high, int& out);

    bool ReadBones(const CJsonNode& bones);
    bool ReadSlots(const CJsonNode& slots);
    bool ReadSkins(const CJsonNode& skins);
    bool ReadAttachment(spSkin& skin, int slot, const char* key, const CJsonNode& map);
    bool ReadSkinnedVertices(spSkinnedMeshAttachment& mesh, const CJsonNode& map);
    bool ReadAnimation(const char* name, const CJsonNode& map);
    bool ReadCurve(spCurveTimeline& timeline, int frame, const CJsonNode& map);
    bool ReadBoneTimelines(spAnimation& animation, const CJsonNode& bones);
    bool ReadSlotTimelines(spAnimation& animation, const CJsonNode& slots);
    bool ReadDrawOrder(spAnimation& animation, const CJsonNode& frames);
    bool ReadEvents(spAnimation& animation, const CJsonNode& frames);
    bool ReadDeforms(spAnimation& animation, const CJsonNode& skins);
    bool ReadDeform(spAnimation& animation, int slot, const spAttachment& attachment,
                    const CJsonNode& frames);
    // Takes the timeline (deleted on failure) and extends the animation's duration to its end.
    bool AddTimeline(spAnimation& animation, spTimeline* timeline);
    // Reads the frame times of a timeline's frame array; each frame must be an object.
    bool ReadTimes(spTimeline& timeline, const CJsonNode& frames);

    // Supplies the scale and the loader, and receives the error text.
    spSkeletonJson& mJson;
    // Filled in place. After a failure it holds whatever was read so far, and ReadSkeletonData
    // deletes it.
    spSkeletonData& mData;
};

// Joins both parts, so "not a number" and "x" give "not a number: x". What does not fit the buffer
// is cut off. A later call replaces the earlier text, as happens when Array reports an element
// that was refused.
bool SkeletonJsonReading::Fail(const char* what, const char* name)
{
    char buffer[256];
    const int written = GetSnprintf()(buffer, sizeof(buffer), "%s%s%s", what, name != nullptr ? ": " : "",
                                      name != nullptr ? name : "");
    zvNullTerminateSnprintf(written, sizeof(buffer), buffer);
    mJson.mError = buffer;
    return false;
}

// A missing member gives the fallback, but one that is present with another type, null included,
// is an error. On failure out keeps its old value.
bool SkeletonJsonReading::Float(const CJsonNode& object, const char* name, float fallback, float& out)
{
    const CJsonNode* node = object.GetObjectValue(name);
    if (node == nullptr)
    {
        out = fallback;
        return true;
    }
    if (!IsNumber(node))
    {
        return Fail("not a number", name);
    }
    out = static_cast<float>(NumberOf(node));
    return true;
}

bool SkeletonJsonReading::Bool(const CJsonNode& object, const char* name, bool fallback, bool& out)
{
    const CJsonNode* node = object.GetObjectValue(name);
    if (node == nullptr)
    {
        out = fallback;
        return true;
    }
    // Numbers such as 0 and 1 are refused; only true and false pass.
    if (!node->IsType(CJsonNode::TYPE_BOOL))
    {
        return Fail("not a boolean", name);
    }
    out = node->GetBool();
    return true;
}

// Sets out to null when the member is missing or null, and to a text that is never null otherwise,
// so callers can tell an absent name from an empty one. out is set to null before the type check,
// so it has a defined value after a failure too.
bool SkeletonJsonReading::Text(const CJsonNode& object, const char* name, const char*& out)
{
    const CJsonNode* node = object.GetObjectValue(name);
    out = nullptr;
    if (node == nullptr || node->IsType(CJsonNode::TYPE_NULL))
    {
        return true;
    }
    if (!node->IsType(CJsonNode::TYPE_STRING))
    {
        return Fail("not a string", name);
    }
    out = node->GetString() != nullptr ? node->GetString() : "";
    return true;
}

// A missing colour leaves rgba untouched, so callers put their default there first. For "ff8000"
// the result is 1, 128 / 255 (about 0.502), 0 and an alpha of 1. After a bad digit some channels
// may already be overwritten, and the callers give up then.
bool SkeletonJsonReading::Color(const CJsonNode& object, const char* name, float* rgba)
{
    const char* text;
    if (!Text(object, name, text))
    {
        return false;
    }
    if (text == nullptr)
    {
        return true;
    }
    // "rrggbb" or "rrggbbaa" in hexadecimal.
    const int length = zvStrLen(text);
    if (length != 6 && length != 8)
    {
        return Fail("bad colour", text);
    }
    for (int channel = 0; channel < 4; ++channel)
    {
        // True only for the fourth channel of a six-digit colour, which makes it opaque.
        if (channel * 2 >= length)
        {
            rgba[channel] = 1.0f;
            continue;
        }
        const int high = StringUtil::HexDigitValue(static_cast<unsigned char>(text[channel * 2]));
        const int low = StringUtil::HexDigitValue(static_cast<unsigned char>(text[channel * 2 + 1]));
        if (high < 0 || low < 0)
        {
            return Fail("bad colour", text);
        }
        rgba[channel] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return true;
}

// Gives out its full size first and then fills it in place, so after a failure part of it is
// unread and it must not be used. A missing member is a success with an empty result; lists that
// are required need a size check by the caller.
template <typename T, typename ReadElement>
bool SkeletonJsonReading::Array(const CJsonNode& object, const char* name, const char* what, CVector<T>& out,
                                ReadElement read)
{
    out.Clear();
    const CJsonNode* node = object.GetObjectValue(name);
    if (node == nullptr)
    {
        return true;
    }
    if (!node->IsType(CJsonNode::TYPE_ARRAY))
    {
        return Fail("not an array", name);
    }
    const CVector<CJsonNode*>& elements = node->GetArrayElements();
    if (!out.Resize(elements.GetSize()))
    {
        return Fail("out of memory");
    }
    for (int i = 0; i < elements.GetSize(); ++i)
    {
        if (!read(elements[i], out[i]))
        {
            return Fail(what, name);
        }
    }
    return true;
}

// Every number is multiplied by scale, so arrays holding anything but lengths or positions are
// read with 1.
bool SkeletonJsonReading::Floats(const CJsonNode& object, const char* name, float scale, CVector<float>& out)
{
    return Array(object, name, "not a number in", out,
                 [scale](const CJsonNode* element, float& value)
                 {
                     if (!IsNumber(element))
                     {
                         return false;
                     }
                     value = static_cast<float>(NumberOf(element)) * scale;
                     return true;
                 });
}

bool SkeletonJsonReading::WholeNumber(const CJsonNode* node, int low, int high, int& out)
{
    if (!IsNumber(node))
    {
        return false;
    }
    const double value = NumberOf(node);
    // Written as a negated range so that a value that is not a number fails as well. The range is
    // tested before the cast, because converting a double that does not fit an int is undefined.
    // 3.0 passes and 2.5 does not.
    if (!(value >= low && value <= high) || std::floor(value) != value)
    {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

bool SkeletonJsonReading::Indices(const CJsonNode& object, const char* name, int limit, CVector<int>& out)
{
    // With a limit of 0 the range is empty and every element is refused, so a mesh without
    // vertices cannot have triangles.
    return Array(object, name, "index out of range in", out,
                 [this, limit](const CJsonNode* element, int& value)
                 { return WholeNumber(element, 0, limit - 1, value); });
}

// The order of the sections matters: slots refer to bones, skins to slots and, for skinned meshes,
// to bones, and animations to all three. A missing section is simply empty, so an object without
// members reads successfully.
bool SkeletonJsonReading::Read(const CJsonNode& root)
{
    if (!root.IsType(CJsonNode::TYPE_OBJECT))
    {
        return Fail("the document is not an object");
    }
    const CJsonNode* bones = root.GetObjectValue("bones");
    if (bones != nullptr && !ReadBones(*bones))
    {
        return false;
    }
    const CJsonNode* slots = root.GetObjectValue("slots");
    if (slots != nullptr && !ReadSlots(*slots))
    {
        return false;
    }
    const CJsonNode* skins = root.GetObjectValue("skins");
    if (skins != nullptr && !ReadSkins(*skins))
    {
        return false;
    }
    // Null if no skin is called "default"; spSkeleton::GetAttachment allows for that.
    mData.mDefaultSkin = mData.FindSkin("default");

    if (const CJsonNode* events = root.GetObjectValue("events"))
    {
        if (!events->IsType(CJsonNode::TYPE_OBJECT))
        {
            return Fail("events is not an object");
        }
        for (const CJsonNamedNode* member : events->GetObjectMembers())
        {
            // Only the names of the events are kept; their values are not read.
            if (mData.mEvents.PushBack(CString(member->GetName())) < 0)
            {
                return Fail("out of memory");
            }
        }
    }

    if (const CJsonNode* animations = root.GetObjectValue("animations"))
    {
        if (!animations->IsType(CJsonNode::TYPE_OBJECT))
        {
            return Fail("animations is not an object");
        }
        for (const CJsonNamedNode* member : animations->GetObjectMembers())
        {
            if (!ReadAnimation(member->GetName(), *member->GetValue()))
            {
                return false;
            }
        }
    }
    return true;
}

// Appends the bones in file order, which fixes the indices that slots, skinned meshes and
// timelines use from then on. Only the name is required; the other members have defaults.
bool SkeletonJsonReading::ReadBones(const CJsonNode& bones)
{
    if (!bones.IsType(CJsonNode::TYPE_ARRAY))
    {
        return Fail("bones is not an array");
    }
    const float scale = mJson.mScale;
    for (const CJsonNode* map : bones.GetArrayElements())
    {
        if (map == nullptr || !map->IsType(CJsonNode::TYPE_OBJECT))
        {
            return Fail("a bone is not an object");
        }
        const char* name;
        const char* parentName;
        if (!Text(*map, "name", name) || !Text(*map, "parent", parentName))
        {
            return false;
        }
        if (name == nullptr)
        {
            return Fail("a bone has no name");
        }
        spBoneData* bone = new (std::nothrow) spBoneData();
        // The list owns the bone from here on, so the failures further down can return without
        // deleting it.
        if (bone == nullptr || mData.mBones.PushBack(bone) < 0)
        {
            delete bone;
            return Fail("out of memory");
        }
        bone->mName = name;
        if (parentName != nullptr)
        {
            // Only earlier bones can be parents, so the hierarchy is always in order.
            bone->mParent = mData.FindBoneIndex(parentName);
            // The new bone is already last in the list, so the second test refuses a bone that
            // names itself as its parent. With "root" read first, a second bone with parent "root"
            // gets 0, which is below 2 - 1. A parent listed later is not found at all.
            if (bone->mParent < 0 || bone->mParent >= mData.mBones.GetSize() - 1)
            {
                return Fail("parent bone not found", parentName);
            }
        }
        if (!Float(*map, "length", 0.0f, bone->mLength) || !Float(*map, "x", 0.0f, bone->mX) ||
            !Float(*map, "y", 0.0f, bone->mY) || !Float(*map, "rotation", 0.0f, bone->mRotation) ||
            !Float(*map, "scaleX", 1.0f, bone->mScaleX) || !Float(*map, "scaleY", 1.0f, bone->mScaleY) ||
            !Bool(*map, "inheritScale", true, bone->mInheritScale) ||
            !Bool(*map, "inheritRotation", true, bone->mInheritRotation))
        {
            return false;
        }
        // Rotation and the scale factors are not lengths and keep their values.
        bone->mLength *= scale;
        bone->mX *= scale;
        bone->mY *= scale;
    }
    return true;
}

// Appends the slots in file order, which is both their index and the setup draw order. Each one
// needs a name and a bone that was read before.
bool SkeletonJsonReading::ReadSlots(const CJsonNode& slots)
{
    if (!slots.IsType(CJsonNode::TYPE_ARRAY))
    {
        return Fail("slots is not an array");
    }
    for (const CJsonNode* map : slots.GetArrayElements())
    {
        if (map == nullptr || !map->IsType(CJsonNode::TYPE_OBJECT))
        {
            return Fail("a slot is not an object");
        }
        const char* name;
        const char* boneName;
        const char* attachment;
        const char* blend;
        if (!Text(*map, "name", name) || !Text(*map, "bone", boneName) ||
            !Text(*map, "attachment", attachment) || !Text(*map, "blend", blend))
        {
            return false;
        }
        if (name == nullptr)
        {
            return Fail("a slot has no name");
        }
        const int bone = mData.FindBoneIndex(boneName);
        // A slot without a bone member ends up here too, since a null name finds nothing; the
        // message then names the slot instead.
        if (bone < 0)
        {
            return Fail("slot bone not found", boneName != nullptr ? boneName : name);
        }
        spSlotData* slot = new (std::nothrow) spSlotData();
        if (slot == nullptr || mData.mSlots.PushBack(slot) < 0)
        {
            delete slot;
            return Fail("out of memory");
        }
        slot->mName = name;
        slot->mBone = bone;
        // Stays without text if the slot has no attachment, and SetSlotsToSetupPose then leaves
        // the slot empty. The name is not checked here, as skins are read later.
        slot->mAttachmentName = attachment;
        // Opaque white, which Color leaves in place when the slot has no colour.
        float rgba[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        if (!Color(*map, "color", rgba) || !Bool(*map, "additive", false, slot->mAdditiveBlending))
        {
            return false;
        }
        slot->mR = rgba[0];
        slot->mG = rgba[1];
        slot->mB = rgba[2];
        slot->mA = rgba[3];
        // Additive blending can be asked for by the boolean member or by this name. Other blend
        // names change nothing.
        if (blend != nullptr && zvStrCmp(blend, "additive") == 0)
        {
            slot->mAdditiveBlending = true;
        }
    }
    return true;
}

// Reads skin by skin, then slot by slot, then attachment by attachment. The keys of the innermost
// objects are the names under which a skin finds its attachments.
bool SkeletonJsonReading::ReadSkins(const CJsonNode& skins)
{
    if (!skins.IsType(CJsonNode::TYPE_OBJECT))
    {
        return Fail("skins is not an object");
    }
    for (const CJsonNamedNode* skinMember : skins.GetObjectMembers())
    {
        const CJsonNode& skinMap = *skinMember->GetValue();
        if (!skinMap.IsType(CJsonNode::TYPE_OBJECT))
        {
            return Fail("a skin is not an object", skinMember->GetName());
        }
        spSkin* skin = new (std::nothrow) spSkin(skinMember->GetName());
        // The skin joins the data before its attachments are read, so a failure among them frees
        // the skin together with the data.
        if (skin == nullptr || mData.mSkins.PushBack(skin) < 0)
        {
            delete skin;
            return Fail("out of memory");
        }
        for (const CJsonNamedNode* slotMember : skinMap.GetObjectMembers())
        {
            const int slot = mData.FindSlotIndex(slotMember->GetName());
            // The slots were read earlier, so an unknown name is an error in the text and not a
            // matter of order.
            if (slot < 0)
            {
                return Fail("skin slot not found", slotMember->GetName());
            }
            const CJsonNode& slotMap = *slotMember->GetValue();
            if (!slotMap.IsType(CJsonNode::TYPE_OBJECT))
            {
                return Fail("a skin slot is not an object", slotMember->GetName());
            }
            for (const CJsonNamedNode* attachmentMember : slotMap.GetObjectMembers())
            {
                if (!ReadAttachment(*skin, slot, attachmentMember->GetName(), *attachmentMember->GetValue()))
                {
                    return false;
                }
            }
        }
    }
    return true;
}

// Lets the loader create the attachment, hands it to the skin and then fills in the members of its
// type. key is the name in the skin, while name and path are meant for the loader, so the two
// names may differ.
bool SkeletonJsonReading::ReadAttachment(spSkin& skin, int slot, const char* key, const CJsonNode& map)
{
    if (!map.IsType(CJsonNode::TYPE_OBJECT))
    {
        return Fail("an attachment is not an object", key);
    }
    const char* name;
    const char* path;
    const char* typeName;
    if (!Text(map, "name", name) || !Text(map, "path", path) || !Text(map, "type", typeName))
    {
        return false;
    }
    // With key "head" and neither name nor path given, all three are "head". With name "a/head"
    // the path becomes "a/head" too, but the skin still stores the attachment under "head".
    if (name == nullptr)
    {
        name = key;
    }
    if (path == nullptr)
    {
        path = name;
    }
    // An attachment without a type is a region.
    spAttachmentType type = SP_ATTACHMENT_REGION;
    if (typeName != nullptr)
    {
        if (zvStrCmp(typeName, "region") == 0)
        {
            type = SP_ATTACHMENT_REGION;
        }
        else if (zvStrCmp(typeName, "boundingbox") == 0)
        {
            type = SP_ATTACHMENT_BOUNDING_BOX;
        }
        else if (zvStrCmp(typeName, "mesh") == 0)
        {
            type = SP_ATTACHMENT_MESH;
        }
        else if (zvStrCmp(typeName, "skinnedmesh") == 0)
        {
            type = SP_ATTACHMENT_SKINNED_MESH;
        }
        else
        {
            return Fail("unknown attachment type", typeName);
        }
    }
    // Tested only once an attachment turns up, so a skeleton without attachments can be read with
    // no loader.
    if (mJson.mLoader == nullptr)
    {
        return Fail("no attachment loader");
    }
    spAttachment* attachment = mJson.mLoader->NewAttachment(skin, type, name, path);
    // The rest of its members go unread, and ReadDeforms later skips the deform frames for this
    // key.
    if (attachment == nullptr)
    {
        return true; // the loader leaves this one out
    }
    // The casts below rely on the type, so a loader that made something else must be stopped here.
    // The skin does not own the attachment yet, which is why it is deleted.
    if (attachment->GetType() != type)
    {
        delete attachment;
        return Fail("the loader made another kind of attachment", name);
    }
    // The skin owns the attachment from here on, so failures below leave nothing to free.
    if (!skin.AddAttachment(slot, key, attachment))
    {
        return Fail("out of memory");
    }

    const float scale = mJson.mScale;
    switch (type)
    {
    case SP_ATTACHMENT_REGION:
    {
        spRegionAttachment& region = *static_cast<spRegionAttachment*>(attachment);
        region.mPath = path;
        float rgba[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        if (!Float(map, "x", 0.0f, region.mX) || !Float(map, "y", 0.0f, region.mY) ||
            !Float(map, "scaleX", 1.0f, region.mScaleX) || !Float(map, "scaleY", 1.0f, region.mScaleY) ||
            !Float(map, "rotation", 0.0f, region.mRotation) || !Float(map, "width", 32.0f, region.mWidth) ||
            !Float(map, "height", 32.0f, region.mHeight) || !Color(map, "color", rgba))
        {
            return false;
        }
        // The position and size are lengths and take the global scale; mScaleX, mScaleY and the
        // rotation are left alone.
        region.mX *= scale;
        region.mY *= scale;
        region.mWidth *= scale;
        region.mHeight *= scale;
        region.mR = rgba[0];
        region.mG = rgba[1];
        region.mB = rgba[2];
        region.mA = rgba[3];
        // Has to come last, as the corners are computed from the values just read and scaled.
        region.UpdateOffset();
        return true;
    }
    case SP_ATTACHMENT_BOUNDING_BOX:
    {
        spBoundingBoxAttachment& box = *static_cast<spBoundingBoxAttachment*>(attachment);
        if (!Floats(map, "vertices", scale, box.mVertices))
        {
            return false;
        }
        // The numbers are x and y pairs, so an odd count means that half a vertex is missing.
        if (box.mVertices.GetSize() % 2 != 0)
        {
            return Fail("odd vertex coordinate count", name);
        }
        return true;
    }
    case SP_ATTACHMENT_MESH:
    case SP_ATTACHMENT_SKINNED_MESH:
    {
        // Both kinds of mesh share the members read first; only their vertices are stored
        // differently and are read further down.
        spMeshBase& mesh = *static_cast<spMeshBase*>(attachment);
        mesh.mPath = path;
        float rgba[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        // The texture coordinates are fractions of the image and not lengths, hence the scale of
        // 1.
        if (!Floats(map, "uvs", 1.0f, mesh.mRegionUVs) || !Color(map, "color", rgba) ||
            !Float(map, "width", 0.0f, mesh.mWidth) || !Float(map, "height", 0.0f, mesh.mHeight))
        {
            return false;
        }
        mesh.mWidth *= scale;
        mesh.mHeight *= scale;
        mesh.mR = rgba[0];
        mesh.mG = rgba[1];
        mesh.mB = rgba[2];
        mesh.mA = rgba[3];
        // The number of UV pairs sets the vertex count against which triangles, hull and vertices
        // are checked, so the UVs have to be read first.
        const int vertexCount = mesh.mRegionUVs.GetSize() / 2;
        if (mesh.mRegionUVs.GetSize() % 2 != 0 || vertexCount > MAX_MESH_VERTICES)
        {
            return Fail("bad UV count", name);
        }
        // Each index has to lie below vertexCount, so with 4 vertices only 0 to 3 pass and no
        // triangle refers to a vertex that does not exist.
        if (!Indices(map, "triangles", vertexCount, mesh.mTriangles))
        {
            return false;
        }
        if (mesh.mTriangles.GetSize() % 3 != 0)
        {
            return Fail("triangle index count is not a multiple of 3", name);
        }
        const CJsonNode* hull = map.GetObjectValue("hull");
        // The hull may count all vertices, so vertexCount itself is allowed. If it is missing,
        // mHullLength keeps the value it has.
        if (hull != nullptr && !WholeNumber(hull, 0, vertexCount, mesh.mHullLength))
        {
            return Fail("bad hull", name);
        }
        if (type == SP_ATTACHMENT_MESH)
        {
            spMeshAttachment& plain = static_cast<spMeshAttachment&>(mesh);
            if (!Floats(map, "vertices", scale, plain.mVertices))
            {
                return false;
            }
            // Both lists hold two numbers per vertex, so equal sizes mean that each vertex has its
            // texture coordinates. A missing vertices member gives an empty list and fails here
            // unless the UVs are empty too.
            if (plain.mVertices.GetSize() != mesh.mRegionUVs.GetSize())
            {
                return Fail("vertex and UV counts differ", name);
            }
        }
        else if (!ReadSkinnedVertices(static_cast<spSkinnedMeshAttachment&>(mesh), map))
        {
            return false;
        }
        mesh.UpdateUVs();
        // UpdateUVs returns nothing; a differing size is the sign that it ran out of memory.
        if (mesh.mUVs.GetSize() != mesh.mRegionUVs.GetSize())
        {
            return Fail("out of memory");
        }
        return true;
    }
    }
    return true;
}

// Splits the flat list into mBones, which gets the counts and bone indices, and mWeights, which
// gets x, y and weight. With scale 1, the vertex 2, 0, 10, 0, 0.5, 1, 5, 5, 0.5 adds 2, 0, 1 to
// mBones and 10, 0, 0.5, 5, 5, 0.5 to mWeights, and i moves from 0 to 9. ComputeWorldVertices
// walks both lists in this order.
bool SkeletonJsonReading::ReadSkinnedVertices(spSkinnedMeshAttachment& mesh, const CJsonNode& map)
{
    // Per vertex: an influence count, then bone index, x, y and weight for each influence.
    CVector<float> values;
    // Read unscaled, because counts, bone indices and weights share the list with the positions; x
    // and y are scaled one by one below.
    if (!Floats(map, "vertices", 1.0f, values))
    {
        return false;
    }
    // The nodes are needed beside the floats so that WholeNumber can check counts and indices at
    // full precision. values[i] and (*elements)[i] are the same entry.
    const CJsonNode* node = map.GetObjectValue("vertices");
    const CVector<CJsonNode*>* elements = node != nullptr ? &node->GetArrayElements() : nullptr;
    const int vertexCount = mesh.GetVertexCount();
    const int boneCount = mData.mBones.GetSize();
    const float scale = mJson.mScale;
    int i = 0;
    for (int v = 0; v < vertexCount; ++v)
    {
        int count = 0;
        // Makes sure that all four numbers of each influence are there before the inner loop reads
        // them. With 9 values, i = 0 and a count of 2, 8 values are left and 8 are needed, which
        // just passes. A count cannot exceed the number of bones.
        if (elements == nullptr || i >= values.GetSize() ||
            !WholeNumber((*elements)[i], 0, boneCount, count) || values.GetSize() - i - 1 < 4 * count)
        {
            return Fail("bad skinned vertices", mesh.GetName());
        }
        ++i;
        if (mesh.mBones.PushBack(count) < 0)
        {
            return Fail("out of memory");
        }
        for (int k = 0; k < count; ++k, i += 4)
        {
            int bone = 0;
            if (!WholeNumber((*elements)[i], 0, boneCount - 1, bone))
            {
                return Fail("skinned vertex bone out of range", mesh.GetName());
            }
            if (mesh.mBones.PushBack(bone) < 0 || mesh.mWeights.PushBack(values[i + 1] * scale) < 0 ||
                mesh.mWeights.PushBack(values[i + 2] * scale) < 0 ||
                mesh.mWeights.PushBack(values[i + 3]) < 0)
            {
                return Fail("out of memory");
            }
        }
    }
    // Left-over numbers mean that the list describes more vertices than the mesh has.
    if (i != values.GetSize())
    {
        return Fail("skinned vertices do not match the UVs", mesh.GetName());
    }
    return true;
}

// Ownership passes to the animation, or the timeline is deleted here, so callers must not delete
// it after either result. The timeline has to be complete by then, as its times decide the
// duration: timelines ending at 1.5 and 0.8 give an animation of 1.5.
bool SkeletonJsonReading::AddTimeline(spAnimation& animation, spTimeline* timeline)
{
    if (animation.mTimelines.PushBack(timeline) < 0)
    {
        delete timeline;
        return Fail("out of memory");
    }
    if (timeline->GetDuration() > animation.mDuration)
    {
        animation.mDuration = timeline->GetDuration();
    }
    return true;
}

// Must run before anything is sized by frame: ResizeCurves and the value lists depend on the
// number of times. Once it has succeeded, every element is known to be an object, so the callers
// use the elements without testing them again.
bool SkeletonJsonReading::ReadTimes(spTimeline& timeline, const CJsonNode& frames)
{
    if (!frames.IsType(CJsonNode::TYPE_ARRAY))
    {
        return Fail("a timeline is not an array");
    }
    const CVector<CJsonNode*>& elements = frames.GetArrayElements();
    if (!timeline.mTimes.Resize(elements.GetSize()))
    {
        return Fail("out of memory");
    }
    for (int i = 0; i < elements.GetSize(); ++i)
    {
        if (elements[i] == nullptr || !elements[i]->IsType(CJsonNode::TYPE_OBJECT))
        {
            return Fail("a key frame is not an object");
        }
        // A frame without a time starts at 0.
        if (!Float(*elements[i], "time", 0.0f, timeline.mTimes[i]))
        {
            return false;
        }
    }
    return true;
}

// Sets the easing from this frame to the next. Without a curve member the span keeps the linear
// record made by ResizeCurves, so that has to have run before. A curve on the last frame is still
// checked but has no effect, because there is no span after it.
bool SkeletonJsonReading::ReadCurve(spCurveTimeline& timeline, int frame, const CJsonNode& map)
{
    const CJsonNode* curve = map.GetObjectValue("curve");
    if (curve == nullptr)
    {
        return true;
    }
    if (curve->IsType(CJsonNode::TYPE_STRING))
    {
        const char* text = curve->GetString() != nullptr ? curve->GetString() : "";
        if (zvStrCmp(text, "stepped") == 0)
        {
            timeline.SetStepped(frame);
        }
        else if (zvStrCmp(text, "linear") == 0)
        {
            timeline.SetLinear(frame);
        }
        else
        {
            return Fail("unknown curve", text);
        }
        return true;
    }
    const CVector<CJsonNode*>& values = curve->GetArrayElements();
    if (!curve->IsType(CJsonNode::TYPE_ARRAY) || values.GetSize() != 4 || !IsNumber(values[0]) ||
        !IsNumber(values[1]) || !IsNumber(values[2]) || !IsNumber(values[3]))
    {
        return Fail("a curve is not four numbers");
    }
    // The numbers are the two control points as cx1, cy1, cx2, cy2, in units of the span: x is the
    // share of time and y the share of change.
    timeline.SetCurve(frame, static_cast<float>(NumberOf(values[0])), static_cast<float>(NumberOf(values[1])),
                      static_cast<float>(NumberOf(values[2])), static_cast<float>(NumberOf(values[3])));
    return true;
}

// The timelines are added in the order bones, slots, draw order, events and deforms, and Mix
// applies them in that order. Deforms have to follow the slots: spFFDTimeline::Apply works only on
// the attachment shown at that moment, and an attachment change clears the deformed vertices.
bool SkeletonJsonReading::ReadAnimation(const char* name, const CJsonNode& map)
{
    if (!map.IsType(CJsonNode::TYPE_OBJECT))
    {
        return Fail("an animation is not an object", name);
    }
    spAnimation* animation = new (std::nothrow) spAnimation(name);
    // Added to the data while still empty, so a failure in any part below leaves it to be freed
    // with the data.
    if (animation == nullptr || mData.mAnimations.PushBack(animation) < 0)
    {
        delete animation;
        return Fail("out of memory");
    }
    if (const CJsonNode* bones = map.GetObjectValue("bones"))
    {
        if (!ReadBoneTimelines(*animation, *bones))
        {
            return false;
        }
    }
    if (const CJsonNode* slots = map.GetObjectValue("slots"))
    {
        if (!ReadSlotTimelines(*animation, *slots))
        {
            return false;
        }
    }
    const CJsonNode* drawOrder = map.GetObjectValue("drawOrder");
    // Either spelling is accepted; if both are present, the first one looked up is used. The same
    // goes for the two deform names below.
    if (drawOrder == nullptr)
    {
        drawOrder = map.GetObjectValue("draworder");
    }
    if (drawOrder != nullptr && !ReadDrawOrder(*animation, *drawOrder))
    {
        return false;
    }
    if (const CJsonNode* events = map.GetObjectValue("events"))
    {
        if (!ReadEvents(*animation, *events))
        {
            return false;
        }
    }
    const CJsonNode* deform = map.GetObjectValue("ffd");
    if (deform == nullptr)
    {
        deform = map.GetObjectValue("deform");
    }
    return deform == nullptr || ReadDeforms(*animation, *deform);
}

// Reads the rotate, translate and scale timelines of each bone. Every timeline goes through the
// same steps: times, curve records, then the value and the curve of each frame, and AddTimeline at
// the end. Up to that last step the timeline belongs to this method and is deleted on failure.
bool SkeletonJsonReading::ReadBoneTimelines(spAnimation& animation, const CJsonNode& bones)
{
    if (!bones.IsType(CJsonNode::TYPE_OBJECT))
    {
        return Fail("bone timelines are not an object");
    }
    for (const CJsonNamedNode* boneMember : bones.GetObjectMembers())
    {
        const int bone = mData.FindBoneIndex(boneMember->GetName());
        if (bone < 0)
        {
            return Fail("animated bone not found", boneMember->GetName());
        }
        const CJsonNode& timelines = *boneMember->GetValue();
        if (!timelines.IsType(CJsonNode::TYPE_OBJECT))
        {
            return Fail("bone timelines are not an object", boneMember->GetName());
        }
        for (const CJsonNamedNode* member : timelines.GetObjectMembers())
        {
            const char* kind = member->GetName();
            const CJsonNode& frames = *member->GetValue();
            const bool rotate = zvStrCmp(kind, "rotate") == 0;
            const bool translate = zvStrCmp(kind, "translate") == 0;
            const bool scale = zvStrCmp(kind, "scale") == 0;
            if (!rotate && !translate && !scale)
            {
                continue; // a kind of bone timeline this runtime does not play
            }
            spCurveTimeline* timeline = nullptr;
            if (rotate)
            {
                timeline = new (std::nothrow) spRotateTimeline();
            }
            else if (translate)
            {
                timeline = new (std::nothrow) spTranslateTimeline();
            }
            else
            {
                timeline = new (std::nothrow) spScaleTimeline();
            }
            if (timeline == nullptr)
            {
                return Fail("out of memory");
            }
            // ResizeCurves counts the times, so it comes second.
            if (!ReadTimes(*timeline, frames) || !timeline->ResizeCurves())
            {
                delete timeline;
                // The error text was cleared when the read began, and the read stops at the first
                // failure, so a text here describes this failure. Without one, a Resize has
                // failed, because those calls set no message.
                return mJson.mError.GetText() != nullptr ? false : Fail("out of memory");
            }
            const CVector<CJsonNode*>& elements = frames.GetArrayElements();
            const int count = elements.GetSize();
            bool ok = true;
            if (rotate)
            {
                spRotateTimeline& r = *static_cast<spRotateTimeline*>(timeline);
                r.mBone = bone;
                // Joins the shared failure path below: if the resize fails, ok is false, the loop
                // does not run and the timeline is deleted.
                ok = r.mAngles.Resize(count);
                for (int i = 0; ok && i < count; ++i)
                {
                    ok = Float(*elements[i], "angle", 0.0f, r.mAngles[i]) && ReadCurve(r, i, *elements[i]);
                }
            }
            else
            {
                spTranslateTimeline& t = *static_cast<spTranslateTimeline*>(timeline);
                t.mBone = bone;
                // Chosen so that a missing x or y leaves the setup pose unchanged: translations
                // are added and scales multiplied when they are applied.
                const float fallback = scale ? 1.0f : 0.0f;
                // Translations are lengths and take the global scale. For scale 0.5, a translation
                // of 10 is stored as 5, while a scale frame of 2 stays 2.
                const float factor = scale ? 1.0f : mJson.mScale;
                ok = t.mValues.Resize(2 * count);
                for (int i = 0; ok && i < count; ++i)
                {
                    ok = Float(*elements[i], "x", fallback, t.mValues[2 * i]) &&
                         Float(*elements[i], "y", fallback, t.mValues[2 * i + 1]) &&
                         ReadCurve(t, i, *elements[i]);
                    t.mValues[2 * i] *= factor;
                    t.mValues[2 * i + 1] *= factor;
                }
            }
            if (!ok)
            {
                delete timeline;
                return mJson.mError.GetText() != nullptr ? false : Fail("out of memory");
            }
            if (!AddTimeline(animation, timeline))
            {
                return false;
            }
        }
    }
    return true;
}

// Reads the colour and attachment timelines of each slot; other kinds are skipped without an
// error. The steps and the handling of failures follow ReadBoneTimelines.
bool SkeletonJsonReading::ReadSlotTimelines(spAnimation& animation, const CJsonNode& slots)
{
    if (!slots.IsType(CJsonNode::TYPE_OBJECT))
    {
        return Fail("slot timelines are not an object");
    }
    for (const CJsonNamedNode* slotMember : slots.GetObjectMembers())
    {
        const int slot = mData.FindSlotIndex(slotMember->GetName());
        if (slot < 0)
        {
            return Fail("animated slot not found", slotMember->GetName());
        }
        const CJsonNode& timelines = *slotMember->GetValue();
        if (!timelines.IsType(CJsonNode::TYPE_OBJECT))
        {
            return Fail("slot timelines are not an object", slotMember->GetName());
        }
        for (const CJsonNamedNode* member : timelines.GetObjectMembers())
        {
            const CJsonNode& frames = *member->GetValue();
            const CVector<CJsonNode*>& elements = frames.GetArrayElements();
            const int count = elements.GetSize();
            if (zvStrCmp(member->GetName(), "color") == 0)
            {
                spColorTimeline* timeline = new (std::nothrow) spColorTimeline();
                if (timeline == nullptr)
                {
                    return Fail("out of memory");
                }
                timeline->mSlot = slot;
                bool ok = ReadTimes(*timeline, frames);
                // The values take four floats per frame, which is the layout
                // spColorTimeline::Apply requires. The && chain stops at the first failure, so
                // nothing is sized after the times were refused.
                ok = ok && timeline->ResizeCurves() && timeline->mValues.Resize(4 * count);
                for (int i = 0; ok && i < count; ++i)
                {
                    // Color writes nothing when the member is missing, and the loop further down
                    // fills those frames.
                    ok = Color(*elements[i], "color", &timeline->mValues[4 * i]) &&
                         ReadCurve(*timeline, i, *elements[i]);
                }
                if (!ok)
                {
                    delete timeline;
                    return mJson.mError.GetText() != nullptr ? false : Fail("out of memory");
                }
                // A frame without a colour is white.
                for (int i = 0; i < count; ++i)
                {
                    if (elements[i]->GetObjectValue("color") == nullptr)
                    {
                        for (int c = 0; c < 4; ++c)
                        {
                            timeline->mValues[4 * i + c] = 1.0f;
                        }
                    }
                }
                if (!AddTimeline(animation, timeline))
                {
                    return false;
                }
            }
            else if (zvStrCmp(member->GetName(), "attachment") == 0)
            {
                spAttachmentTimeline* timeline = new (std::nothrow) spAttachmentTimeline();
                if (timeline == nullptr)
                {
                    return Fail("out of memory");
                }
                timeline->mSlot = slot;
                bool ok = ReadTimes(*timeline, frames) && timeline->mNames.Resize(count);
                for (int i = 0; ok && i < count; ++i)
                {
                    const char* name;
                    ok = Text(*elements[i], "name", name);
                    // A null name is kept as a frame without a text, which empties the slot when
                    // it is applied. Text sets name to null before it can fail, so this line is
                    // well defined even when ok is false.
                    timeline->mNames[i] = name;
                }
                if (!ok)
                {
                    delete timeline;
                    return mJson.mError.GetText() != nullptr ? false : Fail("out of memory");
                }
                if (!AddTimeline(animation, timeline))
                {
                    return false;
                }
            }
        }
    }
    return true;
}

// Turns each frame's list of moved slots into a full list of slot indices by draw position. With 4
// slots and slot 1 moved by 2, slot 0 goes to unchanged, slot 1 takes position 1 + 2 = 3, slots 2
// and 3 go to unchanged, and filling the gaps gives 0, 2, 3, 1.
bool SkeletonJsonReading::ReadDrawOrder(spAnimation& animation, const CJsonNode& frames)
{
    spDrawOrderTimeline* timeline = new (std::nothrow) spDrawOrderTimeline();
    if (timeline == nullptr)
    {
        return Fail("out of memory");
    }
    if (!ReadTimes(*timeline, frames) || !timeline->mDrawOrders.Resize(timeline->mTimes.GetSize()))
    {
        delete timeline;
        return mJson.mError.GetText() != nullptr ? false : Fail("out of memory");
    }
    const int slotCount = mData.mSlots.GetSize();
    const CVector<CJsonNode*>& elements = frames.GetArrayElements();
    for (int f = 0; f < elements.GetSize(); ++f)
    {
        const CJsonNode* offsets = elements[f]->GetObjectValue("offsets");
        // The list of this frame stays empty, which spDrawOrderTimeline::Apply takes as the setup
        // order.
        if (offsets == nullptr)
        {
            continue; // back to the setup order
        }
        // Each listed slot moves by its offset; the others keep their relative order in the
        // positions that are left.
        CVector<int>& order = timeline->mDrawOrders[f];
        CVector<int> unchanged;
        bool ok =
            offsets->IsType(CJsonNode::TYPE_ARRAY) && order.Resize(slotCount) && unchanged.Reserve(slotCount);
        for (int i = 0; ok && i < slotCount; ++i)
        {
            // Marks a position as free. Both the clash test and the filling at the end depend on
            // it.
            order[i] = -1;
        }
        // The next slot not yet placed or set aside. It only moves forward.
        int original = 0;
        for (int i = 0; ok && i < offsets->GetArrayElements().GetSize(); ++i)
        {
            const CJsonNode* entry = offsets->GetArrayElements()[i];
            const char* slotName = nullptr;
            int offset = 0;
            ok = entry != nullptr && entry->IsType(CJsonNode::TYPE_OBJECT) &&
                 Text(*entry, "slot", slotName) &&
                 WholeNumber(entry->GetObjectValue("offset"), -slotCount, slotCount, offset);
            const int slot = ok ? mData.FindSlotIndex(slotName) : -1;
            // Entries have to be sorted by slot index. A slot listed twice, one listed out of
            // order and an unknown one (-1) all fail here.
            ok = ok && slot >= original;
            // The slots skipped between two entries do not move, so they are collected in their
            // old order.
            while (ok && original < slot)
            {
                unchanged.PushBack(original++);
            }
            // original equals slot by now, so the target is the slot's own position plus its
            // offset. It has to lie within the list and must not be taken yet.
            const int target = original + offset;
            ok = ok && target >= 0 && target < slotCount && order[target] < 0;
            if (ok)
            {
                order[target] = original++;
            }
        }
        while (ok && original < slotCount)
        {
            unchanged.PushBack(original++);
        }
        // Each slot is either placed or in unchanged, so there are exactly as many free positions
        // as collected slots and Back always has one to give. Going backwards while taking from
        // the end keeps their order.
        for (int i = slotCount - 1; ok && i >= 0; --i)
        {
            if (order[i] < 0)
            {
                order[i] = unchanged.Back();
                unchanged.PopBack();
            }
        }
        if (!ok)
        {
            delete timeline;
            // Most of the tests above only clear ok, so a missing text stands for bad offsets here
            // and not for a lack of memory.
            return mJson.mError.GetText() != nullptr ? false : Fail("bad draw order offsets");
        }
    }
    return AddTimeline(animation, timeline);
}

// Stores a time and a name for each event frame. The names are not compared with the event names
// read earlier, and a frame without a name keeps one without text.
bool SkeletonJsonReading::ReadEvents(spAnimation& animation, const CJsonNode& frames)
{
    spEventTimeline* timeline = new (std::nothrow) spEventTimeline();
    if (timeline == nullptr)
    {
        return Fail("out of memory");
    }
    bool ok = ReadTimes(*timeline, frames) && timeline->mNames.Resize(timeline->mTimes.GetSize());
    for (int i = 0; ok && i < timeline->mTimes.GetSize(); ++i)
    {
        const char* name;
        ok = Text(*frames.GetArrayElements()[i], "name", name);
        timeline->mNames[i] = name;
    }
    if (!ok)
    {
        delete timeline;
        return mJson.mError.GetText() != nullptr ? false : Fail("out of memory");
    }
    return AddTimeline(animation, timeline);
}

// Walks down from skin to slot to attachment key, the same nesting that ReadSkins uses. It can
// find attachments only because the skins were read before the animations.
bool SkeletonJsonReading::ReadDeforms(spAnimation& animation, const CJsonNode& skins)
{
    if (!skins.IsType(CJsonNode::TYPE_OBJECT))
    {
        return Fail("deform timelines are not an object");
    }
    for (const CJsonNamedNode* skinMember : skins.GetObjectMembers())
    {
        // Null for an unknown skin, which is not an error: its slots are still checked by name,
        // but its attachments are passed over.
        const spSkin* skin = mData.FindSkin(skinMember->GetName());
        const CJsonNode& slots = *skinMember->GetValue();
        if (!slots.IsType(CJsonNode::TYPE_OBJECT))
        {
            return Fail("deform timelines are not an object", skinMember->GetName());
        }
        for (const CJsonNamedNode* slotMember : slots.GetObjectMembers())
        {
            const int slot = mData.FindSlotIndex(slotMember->GetName());
            const CJsonNode& attachments = *slotMember->GetValue();
            // The slot must exist even if its skin does not.
            if (slot < 0 || !attachments.IsType(CJsonNode::TYPE_OBJECT))
            {
                return Fail("deformed slot not found", slotMember->GetName());
            }
            for (const CJsonNamedNode* member : attachments.GetObjectMembers())
            {
                // Attachments the loader left out (or skins that do not exist) have nothing to deform.
                const spAttachment* attachment =
                    skin != nullptr ? skin->GetAttachment(slot, member->GetName()) : nullptr;
                if (attachment == nullptr || (attachment->GetType() != SP_ATTACHMENT_MESH &&
                                              attachment->GetType() != SP_ATTACHMENT_SKINNED_MESH))
                {
                    continue;
                }
                if (!ReadDeform(animation, slot, *attachment, *member->GetValue()))
                {
                    return false;
                }
            }
        }
    }
    return true;
}

// The file gives only the changed stretch of each frame, as offsets. Each one is laid over a full
// copy of the setup values, so the frames hold complete positions of equal length.
// spFFDTimeline::Apply needs this to blend one frame into the next.
bool SkeletonJsonReading::ReadDeform(spAnimation& animation, int slot, const spAttachment& attachment,
                                     const CJsonNode& frames)
{
    // The setup values the frames' offsets apply to: a mesh's vertices, or a skinned mesh's
    // per-influence positions.
    CVector<float> setup;
    if (attachment.GetType() == SP_ATTACHMENT_MESH)
    {
        setup = static_cast<const spMeshAttachment&>(attachment).mVertices;
    }
    else
    {
        const spSkinnedMeshAttachment& skinned = static_cast<const spSkinnedMeshAttachment&>(attachment);
        if (!setup.Resize(2 * skinned.GetInfluenceCount()))
        {
            return Fail("out of memory");
        }
        for (int i = 0; i < skinned.GetInfluenceCount(); ++i)
        {
            // The weight, the third number of each influence, is left out because a deform moves
            // only positions. This gives the two floats per influence that
            // spSkinnedMeshAttachment::ComputeWorldVertices expects.
            setup[2 * i] = skinned.mWeights[3 * i];
            setup[2 * i + 1] = skinned.mWeights[3 * i + 1];
        }
    }

    spFFDTimeline* timeline = new (std::nothrow) spFFDTimeline();
    if (timeline == nullptr)
    {
        return Fail("out of memory");
    }
    timeline->mSlot = slot;
    // The skin owns the attachment; the timeline only compares the pointer with what the slot
    // shows.
    timeline->mAttachment = &attachment;
    bool ok = ReadTimes(*timeline, frames) && timeline->ResizeCurves() &&
              timeline->mFrameVertices.Resize(timeline->mTimes.GetSize());
    const CVector<CJsonNode*>& elements = frames.GetArrayElements();
    for (int f = 0; ok && f < elements.GetSize(); ++f)
    {
        CVector<float>& vertices = timeline->mFrameVertices[f];
        // Starting from the setup values, a frame without offsets shows the undeformed shape.
        vertices = setup;
        CVector<float> offsets;
        int start = 0;
        const CJsonNode* offset = elements[f]->GetObjectValue("offset");
        // The first test notices a copy that failed. The offsets are lengths and take the global
        // scale, like the setup values. start counts floats and not vertices, and start plus the
        // number of offsets must not go past the end.
        ok = vertices.GetSize() == setup.GetSize() &&
             Floats(*elements[f], "vertices", mJson.mScale, offsets) &&
             (offset == nullptr || WholeNumber(offset, 0, setup.GetSize(), start)) &&
             offsets.GetSize() <= setup.GetSize() - start && ReadCurve(*timeline, f, *elements[f]);
        for (int i = 0; ok && i < offsets.GetSize(); ++i)
        {
            // With start 2 and offsets 1 and -1, a plain mesh has its second vertex moved by (1,
            // -1) and all the others left in place.
            vertices[start + i] += offsets[i];
        }
    }
    if (!ok)
    {
        delete timeline;
        // As with the draw order, most tests above only clear ok, so this text covers a bad start
        // or too many offsets.
        return mJson.mError.GetText() != nullptr ? false : Fail("bad deform frame");
    }
    return AddTimeline(animation, timeline);
}

// Parses the whole text first and only then creates the data. The loader is not needed before an
// attachment is read.
spSkeletonData* spSkeletonJson::ReadSkeletonData(const char* json, int length)
{
    // Must happen before anything else: the reading steps take an existing text as the report of a
    // failure in this read, so an old one would mislead them.
    mError = nullptr;
    if (json == nullptr || length <= 0)
    {
        mError = "no skeleton text";
        return nullptr;
    }
    Json::CJsonParser parser;
    if (!Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(json), length) ||
        parser.GetRoot() == nullptr)
    {
        mError = "the skeleton text is not valid JSON";
        return nullptr;
    }
    spSkeletonData* data = new (std::nothrow) spSkeletonData();
    if (data == nullptr)
    {
        mError = "out of memory";
        return nullptr;
    }
    SkeletonJsonReading reading(*this, *data);
    if (!reading.Read(*parser.GetRoot()))
    {
        // Covers a failure whose message could not be stored, so that GetError has something to
        // say whenever null is returned.
        if (mError.GetText() == nullptr)
        {
            mError = "out of memory";
        }
        // Also frees the bones, slots, skins with their attachments, and animations read so far,
        // since the data owns them.
        delete data;
        return nullptr;
    }
    return data;
}
