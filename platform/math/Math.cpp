/*
 * Builds and combines 4x4 matrices and quaternions for moving, turning, scaling and projecting
 * points. Points are row vectors multiplied from the left, so translation sits in the fourth row
 * and in a product the left matrix acts first. The builders write only the cells they need and
 * rely on a new Matrix4 being the identity for the others.
 */
#include "platform/Math.h"

#include <cmath>

namespace platform {
namespace {

// Negating the vector part reverses the rotation, which holds only for a quaternion of length 1.
Matrix4 Inverse(const Quaternion& q) {
  return MatrixRotationQuaternion(Quaternion{-q.x, -q.y, -q.z, q.w});
}

}  // namespace

// Fills a separate result, so either operand may also be the target of the assignment.
Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
  Matrix4 r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) {
        sum += a.m[i][k] * b.m[k][j];
      }
      r.m[i][j] = sum;
    }
  }
  return r;
}

Matrix4 MatrixScaling(float sx, float sy, float sz) {
  Matrix4 r;
  r.m[0][0] = sx;
  r.m[1][1] = sy;
  r.m[2][2] = sz;
  return r;
}

Matrix4 MatrixTranslation(float x, float y, float z) {
  Matrix4 r;
  r.m[3][0] = x;
  r.m[3][1] = y;
  r.m[3][2] = z;
  return r;
}

// The angle is in radians; a quarter turn takes (1, 0) to (0, 1).
Matrix4 MatrixRotationZ(float angle) {
  Matrix4 r;
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  r.m[0][0] = c;
  r.m[0][1] = s;
  r.m[1][0] = -s;
  r.m[1][1] = c;
  return r;
}

// Expects a quaternion of length 1, as nothing is normalised here. For (0, 0, sin(a/2), cos(a/2))
// it gives the same matrix as MatrixRotationZ(a).
Matrix4 MatrixRotationQuaternion(const Quaternion& q) {
  Matrix4 r;
  r.m[0][0] = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
  r.m[0][1] = 2.0f * (q.x * q.y + q.z * q.w);
  r.m[0][2] = 2.0f * (q.x * q.z - q.y * q.w);
  r.m[1][0] = 2.0f * (q.x * q.y - q.z * q.w);
  r.m[1][1] = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
  r.m[1][2] = 2.0f * (q.y * q.z + q.x * q.w);
  r.m[2][0] = 2.0f * (q.x * q.z + q.y * q.w);
  r.m[2][1] = 2.0f * (q.y * q.z - q.x * q.w);
  r.m[2][2] = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
  return r;
}

// Combines the half angles so that roll about z acts first, then pitch about x, then yaw about y.
// With only roll set, the result is (0, 0, sr, cr).
Quaternion QuaternionRotationYawPitchRoll(float yaw, float pitch, float roll) {
  const float cy = std::cos(yaw * 0.5f), sy = std::sin(yaw * 0.5f);
  const float cp = std::cos(pitch * 0.5f), sp = std::sin(pitch * 0.5f);
  const float cr = std::cos(roll * 0.5f), sr = std::sin(roll * 0.5f);
  return Quaternion{
      cy * sp * cr + sy * cp * sr,
      sy * cp * cr - cy * sp * sr,
      cy * cp * sr - sy * sp * cr,
      cy * cp * cr + sy * sp * sr,
  };
}

Matrix4 MatrixTransformation(const Transformation& t) {
  const Vector3& sc = t.scalingCentre;
  const Vector3& rc = t.rotationCentre;
  // Reads left to right: scale about the scaling centre along axes turned by scalingRotation,
  // rotate about the rotation centre, then translate. The factors do not commute, so their order
  // must stay.
  return MatrixTranslation(-sc.x, -sc.y, -sc.z) * Inverse(t.scalingRotation) *
         MatrixScaling(t.scaling.x, t.scaling.y, t.scaling.z) * MatrixRotationQuaternion(t.scalingRotation) *
         MatrixTranslation(sc.x, sc.y, sc.z) * MatrixTranslation(-rc.x, -rc.y, -rc.z) *
         MatrixRotationQuaternion(t.rotation) * MatrixTranslation(rc.x, rc.y, rc.z) *
         MatrixTranslation(t.translation.x, t.translation.y, t.translation.z);
}

// Maps depth zNear to 0 and zFar to 1: with 1 and 101, z = 51 gives 0.51 - 0.01 = 0.5. The width,
// the height and the depth range must not be zero.
Matrix4 MatrixOrthoLH(float width, float height, float zNear, float zFar) {
  Matrix4 r;
  r.m[0][0] = 2.0f / width;
  r.m[1][1] = 2.0f / height;
  r.m[2][2] = 1.0f / (zFar - zNear);
  r.m[3][2] = zNear / (zNear - zFar);
  return r;
}

Vector3 Vec3TransformCoord(const Vector3& v, const Matrix4& m) {
  const float x = v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + m.m[3][0];
  const float y = v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + m.m[3][1];
  const float z = v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + m.m[3][2];
  const float w = v.x * m.m[0][3] + v.y * m.m[1][3] + v.z * m.m[2][3] + m.m[3][3];
  // A zero w cannot be divided by, so the point is returned undivided.
  if (w == 0.0f) {
    return Vector3{x, y, z};
  }
  return Vector3{x / w, y / w, z / w};
}

// Treats the point as lying at z = 0 and drops the resulting depth.
Vector2 Vec2TransformCoord(const Vector2& v, const Matrix4& m) {
  const Vector3 r = Vec3TransformCoord(Vector3{v.x, v.y, 0.0f}, m);
  return Vector2{r.x, r.y};
}

}  // namespace platform
