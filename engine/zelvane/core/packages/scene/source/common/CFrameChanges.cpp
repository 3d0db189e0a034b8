#include "core/CFrameChanges.h"

#include <algorithm>

void CFrameChanges::SRect::Join(const SRect& other)
{
    if (whole || other.IsEmpty())
    {
        return;
    }
    if (other.whole || IsEmpty())
    {
        *this = other;
        return;
    }
    left = std::min(left, other.left);
    bottom = std::min(bottom, other.bottom);
    right = std::max(right, other.right);
    top = std::max(top, other.top);
}

void CFrameChanges::Begin()
{
    mNotes.clear();
}

CFrameChanges::SRect CFrameChanges::End(bool forget)
{
    SRect changed;
    if (forget || !mHaveLast)
    {
        changed = SRect::Whole();
    }
    else
    {
        const std::size_t common = std::min(mNotes.size(), mLast.size());
        for (std::size_t i = 0; i < common && !changed.whole; ++i)
        {
            const SNote& now = mNotes[i];
            const SNote& before = mLast[i];
            const bool sameRect = now.rect.whole == before.rect.whole && now.rect.left == before.rect.left &&
                                  now.rect.bottom == before.rect.bottom &&
                                  now.rect.right == before.rect.right && now.rect.top == before.rect.top;
            if (now.fingerprint != before.fingerprint || !sameRect)
            {
                changed.Join(now.rect);
                changed.Join(before.rect);
            }
        }
        // What one frame draws past the end of the other's list.
        for (std::size_t i = common; i < mNotes.size() && !changed.whole; ++i)
        {
            changed.Join(mNotes[i].rect);
        }
        for (std::size_t i = common; i < mLast.size() && !changed.whole; ++i)
        {
            changed.Join(mLast[i].rect);
        }
    }
    mLast.swap(mNotes);
    mNotes.clear();
    mHaveLast = true;
    return changed;
}
