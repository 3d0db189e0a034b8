#include "core/CSceneCamera.h"

Math::CMatrix4f CSceneCamera::GetViewMatrix() const
{
    Math::CMatrix4f view;
    mTransformation.GetMatrix(view);
    if (!view.Invert())
    {
        view.Identity();
    }
    return view;
}
