/*
 * Holds one named value for a localized string, either as a pointer to the caller's text or as a
 * number printed into its own buffer; copying keeps the two cases apart.
 */
#include "core/CLocalizationParameter.h"

#include "core/Printf.h"
#include "core/ZvStdLib.h"

// Only the pointer is kept, so the text must outlive this object and its copies.
CLocalizationParameter::CLocalizationParameter(const CStringId& name, const char* value)
    : mName(name), mValue(value)
{
}

CLocalizationParameter::CLocalizationParameter(const CStringId& name, int value) : mName(name)
{
    mBuffer.Resize(kBufferSize);
    const int written = GetSnprintf()(mBuffer.GetData(), kBufferSize, "%d", value);
    zvNullTerminateSnprintf(written, kBufferSize, mBuffer.GetData());
    mValue = mBuffer.GetData();
}

CLocalizationParameter::CLocalizationParameter(const CLocalizationParameter& other)
    : mName(other.mName), mBuffer(other.mBuffer), mValue(other.mValue)
{
    // The copied pointer still leads into the other object's buffer; it is moved to this one's, or
    // it would dangle once the other is gone.
    if (other.mValue == other.mBuffer.GetData() && other.mValue != nullptr)
    {
        mValue = mBuffer.GetData();
    }
}

CLocalizationParameter& CLocalizationParameter::operator=(const CLocalizationParameter& other)
{
    if (this != &other)
    {
        const bool own = other.mValue != nullptr && other.mValue == other.mBuffer.GetData();
        mName = other.mName;
        mBuffer = other.mBuffer;
        mValue = own ? mBuffer.GetData() : other.mValue;
    }
    return *this;
}
