#pragma once

#include "core/CMatrix4f.h"

// A projection matrix built from perspective or orthographic parameters and turned about z by
// the screen rotation. It is rebuilt lazily: the setters only store values, and the owner marks
// the projection dirty when the matrix is to follow them.
class CCameraProjection
{
public:
    // The identity matrix, orthographic with all parameters 0, no rotation, not dirty.
    CCameraProjection();

    // Nothing unless dirty. Otherwise the matrix becomes the identity, then the perspective or
    // orthographic projection of the parameters (invalid parameters leave the identity), times
    // the rotation; dirty is cleared.
    void UpdateProjectionMatrix();

    const Math::CMatrix4f& GetProjectionMatrix() const { return mProjectionMatrix; }

    // Orthographic parameters; also selects the orthographic form.
    void SetOrtho(float left, float right, float bottom, float top, float nearZ, float farZ);
    // Perspective parameters, field of view in degrees; also selects the perspective form.
    void SetPerspective(float fieldOfView, float aspectRatio, float nearZ, float farZ);
    void SetRotation(float degrees) { mRotation = degrees; }
    void SetDirty(bool dirty) { mDirty = dirty; }

    bool IsDirty() const { return mDirty; }
    bool IsPerspective() const { return mPerspective; }
    float GetRotation() const { return mRotation; }
    float GetLeft() const { return mLeft; }
    float GetRight() const { return mRight; }
    float GetBottom() const { return mBottom; }
    float GetTop() const { return mTop; }
    float GetNear() const { return mNear; }
    float GetFar() const { return mFar; }
    float GetFieldOfView() const { return mFieldOfView; }
    float GetAspectRatio() const { return mAspectRatio; }

private:
    Math::CMatrix4f mProjectionMatrix;
    float mRotation = 0.0f;
    float mLeft = 0.0f;
    float mRight = 0.0f;
    float mBottom = 0.0f;
    float mTop = 0.0f;
    float mNear = 0.0f;
    float mFar = 0.0f;
    bool mDirty = false;
    bool mPerspective = false;
    float mFieldOfView = 0.0f;
    float mAspectRatio = 0.0f;
};
