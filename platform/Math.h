#pragma once

namespace platform {

// The small vector math the sprites and particles use. Matrices work on row
// vectors (v' = v x M), so a product A x B applies A first, then B.

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;
};

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;
};

struct Matrix4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};

Matrix4 operator*(const Matrix4& a, const Matrix4& b);

Matrix4 MatrixScaling(float sx, float sy, float sz);
Matrix4 MatrixTranslation(float x, float y, float z);
// Rotation about the z axis; a positive angle turns +x toward +y.
Matrix4 MatrixRotationZ(float angle);
Matrix4 MatrixRotationQuaternion(const Quaternion& q);

// Roll about z first, then pitch about x, then yaw about y (radians).
Quaternion QuaternionRotationYawPitchRoll(float yaw, float pitch, float roll);

// The parts of an affine transformation; the defaults leave a point where it is.
struct Transformation {
  Vector3 scalingCentre;
  Quaternion scalingRotation;
  Vector3 scaling{1.0f, 1.0f, 1.0f};
  Vector3 rotationCentre;
  Quaternion rotation;
  Vector3 translation;
};

// Scaling about its centre (along the axes turned by scalingRotation), then the
// rotation about its centre, then the translation.
Matrix4 MatrixTransformation(const Transformation& t);

// Left-handed orthographic projection of a width x height view centred on the
// origin, depth zNear..zFar mapped to 0..1.
Matrix4 MatrixOrthoLH(float width, float height, float zNear, float zFar);

// The point (x, y, 0, 1) or (x, y, z, 1) transformed and divided by its w.
Vector2 Vec2TransformCoord(const Vector2& v, const Matrix4& m);
Vector3 Vec3TransformCoord(const Vector3& v, const Matrix4& m);

}  // namespace platform
