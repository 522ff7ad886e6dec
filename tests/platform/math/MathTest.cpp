/*
 * Pins down the conventions of the platform's matrix and quaternion functions by pushing points
 * with known answers through them. Vectors are rows, so in a product the left matrix acts first,
 * and the composed rotations further down are multiplied in that order. Rotations made from
 * quaternions are compared with directly built or multiplied matrices, within small tolerances
 * because the arithmetic is in float.
 */
#include "platform/Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using platform::Matrix4;
using platform::Vector2;
using platform::Vector3;

constexpr float kPi = std::numbers::pi_v<float>;

void ExpectNear(const Vector2& actual, const Vector2& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST(Math, RowVectorsApplyTheLeftMatrixFirst) {
  const Matrix4 m = platform::MatrixScaling(2, 3, 1) * platform::MatrixTranslation(10, 20, 0);
  ExpectNear(platform::Vec2TransformCoord({1, 1}, m), {12, 23});
  // With the factors swapped the point moves first, from (1,1) to (11,21), and then scales to
  // (22,63); the product above scales it to (2,3) before moving it to (12,23).
  const Matrix4 n = platform::MatrixTranslation(10, 20, 0) * platform::MatrixScaling(2, 3, 1);
  ExpectNear(platform::Vec2TransformCoord({1, 1}, n), {22, 63});
}

TEST(Math, RollTurnsXTowardY) {
  const auto q = platform::QuaternionRotationYawPitchRoll(0, 0, kPi / 2);
  const Matrix4 fromQuaternion = platform::MatrixRotationQuaternion(q);
  ExpectNear(platform::Vec2TransformCoord({1, 0}, fromQuaternion), {0, 1});
  ExpectNear(platform::Vec2TransformCoord({0, 1}, fromQuaternion), {-1, 0});
  const Matrix4 direct = platform::MatrixRotationZ(kPi / 2);
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      EXPECT_NEAR(fromQuaternion.m[i][j], direct.m[i][j], 1e-6f);
    }
  }
}

TEST(Math, YawPitchRollAppliesRollThenPitchThenYaw) {
  // Three different non-zero angles, since turns about different axes do not commute: with a zero
  // among them a wrong order could pass unseen.
  const float yaw = 0.3f, pitch = -0.7f, roll = 1.1f;
  const Matrix4 combined = platform::MatrixRotationQuaternion(platform::QuaternionRotationYawPitchRoll(yaw, pitch, roll));
  const Matrix4 rollOnly = platform::MatrixRotationQuaternion(platform::QuaternionRotationYawPitchRoll(0, 0, roll));
  const Matrix4 pitchOnly = platform::MatrixRotationQuaternion(platform::QuaternionRotationYawPitchRoll(0, pitch, 0));
  const Matrix4 yawOnly = platform::MatrixRotationQuaternion(platform::QuaternionRotationYawPitchRoll(yaw, 0, 0));
  const Matrix4 sequence = rollOnly * pitchOnly * yawOnly;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      EXPECT_NEAR(combined.m[i][j], sequence.m[i][j], 1e-5f);
    }
  }
  // Pitch turns about x: y goes toward z.
  const Vector3 turned = platform::Vec3TransformCoord({0, 1, 0}, pitchOnly);
  EXPECT_NEAR(turned.z, std::sin(pitch), 1e-5f);
}

TEST(Math, TransformationScalesAboutItsCentreThenTurnsAboutItsOwn) {
  platform::Transformation t;
  t.scalingCentre = {1, 1, 0};
  t.scaling = {2, 3, 1};
  // The turn has a centre of its own. If it used (1,1) as well, the scaled point (3,4) would turn
  // to (-1,-2) and end at (99,198).
  t.rotationCentre = {5, 0, 0};
  t.rotation = platform::QuaternionRotationYawPitchRoll(0, 0, kPi);
  t.translation = {100, 200, 0};
  const Matrix4 m = platform::MatrixTransformation(t);
  // (2,2) scales about (1,1) to (3,4), turns half round (5,0) to (7,-4), moves to (107,196).
  ExpectNear(platform::Vec2TransformCoord({2, 2}, m), {107, 196});
  ExpectNear(platform::Vec2TransformCoord({1, 1}, platform::MatrixTransformation({})), {1, 1});
}

TEST(Math, OrthoLHMapsTheViewToClipSpace) {
  // Half the width maps to 1, as 512 * 2 / 1024, while depth runs from 0 at the near plane, -100,
  // to 1 at the far one, 10000.
  const Matrix4 m = platform::MatrixOrthoLH(1024, 768, -100, 10000);
  const Vector3 corner = platform::Vec3TransformCoord({512, -384, -100}, m);
  EXPECT_NEAR(corner.x, 1.0f, 1e-6f);
  EXPECT_NEAR(corner.y, -1.0f, 1e-6f);
  EXPECT_NEAR(corner.z, 0.0f, 1e-6f);
  EXPECT_NEAR(platform::Vec3TransformCoord({0, 0, 10000}, m).z, 1.0f, 1e-6f);
}

}  // namespace
