#pragma once

#include "core/CVector.h"

// A CVector whose first N elements live inline, so small fixed-size vectors need no heap. The N
// inline elements are default-constructed up front. Filling, copying and assigning stay in the
// inline storage while the size fits in N; a vector that needs more moves its elements to an
// owned heap array (as any CVector grows) instead of writing past the inline storage.
template <typename T, int N> class CStaticVector : public CVector<T>
{
    static_assert(N > 0, "a static vector needs inline room for at least one element");

public:
    CStaticVector() { this->SetStaticStorage(mStorage, N); }

    CStaticVector(const CStaticVector& other) : CStaticVector() { CVector<T>::operator=(other); }
    CStaticVector(const CVector<T>& other) : CStaticVector() { CVector<T>::operator=(other); }

    CStaticVector& operator=(const CStaticVector& other)
    {
        CVector<T>::operator=(other);
        return *this;
    }
    CStaticVector& operator=(const CVector<T>& other)
    {
        CVector<T>::operator=(other);
        return *this;
    }

    // The inline storage cannot change hands, so moves move the elements.
    CStaticVector(CStaticVector&& other) noexcept : CStaticVector()
    {
        CVector<T>::operator=(std::move(static_cast<CVector<T>&>(other)));
    }
    CStaticVector& operator=(CStaticVector&& other) noexcept
    {
        CVector<T>::operator=(std::move(static_cast<CVector<T>&>(other)));
        return *this;
    }

private:
    T mStorage[N];
};
