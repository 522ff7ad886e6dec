/*
 * Draws textures, triangles, rectangles and lines through an SDL_Renderer, on a window or an
 * offscreen surface, in a fixed logical size. A quad is tried as a turned copy first and falls
 * back to triangles, which are gathered in vertexScratch_ and sent by RenderScratch. textures_
 * lists the live textures without owning them, so that Reset can rebuild them and the destructor
 * can detach them. An SDL reset event or ForceDeviceLoss sets lost_; until Reset clears it, shapes
 * and textures are not drawn and Present reports the loss.
 */
#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/Log.h"
#include "platform/sdl/SdlTexture.h"
#include "platform/sdl/SdlSafeGeometry.h"

namespace platform::sdl {
namespace {

constexpr int kPreferredMaxTexture = 2048;

// Each cast keeps the low byte: 0x80FF4000 gives red 255, green 64, blue 0, alpha 128.
SDL_Color ToSdlColour(std::uint32_t argb) {
  return SDL_Color{static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8), static_cast<Uint8>(argb),
                   static_cast<Uint8>(argb >> 24)};
}

// Additive drawing ignores alpha, so the colour's own alpha must not scale it.
std::uint32_t ForBlend(std::uint32_t argb, BlendMode blend) {
  // SDL's additive mode multiplies the colour by alpha, so 0x00FF0000 would add nothing; as
  // 0xFFFF0000 it adds full red.
  return blend == BlendMode::Additive ? (argb | 0xFF000000u) : argb;
}

SDL_BlendMode ToSdlBlend(BlendMode blend) {
  return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// Transforms built from sines and cosines land a hair off whole pixels; put
// them back so whole-pixel drawing stays texel-exact.
float Snap(float value) {
  // 99.9996 becomes 100, while 99.998 is further off than 0.001 and stays.
  const float rounded = std::round(value);
  return std::fabs(value - rounded) < 1e-3f ? rounded : value;
}

// Does the same for quarter turns: 89.9995 degrees becomes 90, and 45 stays.
double SnapAngle(double degrees) {
  const double quarter = std::round(degrees / 90.0) * 90.0;
  return std::fabs(degrees - quarter) < 1e-3 ? quarter : degrees;
}

// One number bounds both sides, so the smallest limit wins: 16384x16384 gives 2048, 1024x4096
// gives 1024.
int LimitOf(const SDL_RendererInfo& info) {
  int limit = kPreferredMaxTexture;
  // 0 means the renderer sets no limit.
  if (info.max_texture_width > 0) {
    limit = std::min(limit, info.max_texture_width);
  }
  if (info.max_texture_height > 0) {
    limit = std::min(limit, info.max_texture_height);
  }
  return limit;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window) {
  // -1 takes the first driver that suits, and no flags means no wait for vertical sync is asked
  // for.
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer == nullptr) {
    Log(std::string("renderer could not be made: ") + SDL_GetError());
    return nullptr;
  }
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, nullptr));
}

// The software renderer draws into the surface, so the new object takes both and the surface must
// outlive the renderer.
std::unique_ptr<SdlRenderer> SdlRenderer::Headless() {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kLogicalWidth, kLogicalHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) {
    Log(std::string("offscreen surface could not be made: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (renderer == nullptr) {
    Log(std::string("software renderer could not be made: ") + SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, surface));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface) : renderer_(renderer), surface_(surface) {
  // From here on SDL scales and centres the drawing, so callers use logical coordinates whatever
  // the window's size.
  SDL_RenderSetLogicalSize(renderer_, kLogicalWidth, kLogicalHeight);
  SDL_RendererInfo info{};
  // If the query fails, maxTextureSize_ and texturesKeepPixels_ keep their initial values.
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    maxTextureSize_ = LimitOf(info);
    texturesKeepPixels_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    Log(std::string("renderer: ") + info.name + ", largest texture " + std::to_string(maxTextureSize_));
  }
  // A watch is called as an event is queued, so a loss is noted before the event loop reads it. It
  // holds this pointer, which is why the destructor removes it.
  SDL_AddEventWatch(&SdlRenderer::OnEvent, this);
}

SdlRenderer::~SdlRenderer() {
  // The order matters: no more callbacks first, then textures that callers may still hold are
  // detached, then the renderer goes, and last the surface it draws into.
  SDL_DelEventWatch(&SdlRenderer::OnEvent, this);
  for (SdlTexture* texture : textures_) {
    texture->Detach();
  }
  SDL_DestroyRenderer(renderer_);
  if (surface_ != nullptr) {
    SDL_FreeSurface(surface_);
  }
}

int SdlRenderer::OnEvent(void* self, SDL_Event* event) {
  if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET) {
    static_cast<SdlRenderer*>(self)->lost_ = true;
  }
  // SDL ignores what a watch returns.
  return 0;
}

std::unique_ptr<ITexture> SdlRenderer::CreateTexture(int width, int height, std::span<const std::uint32_t> pixels) {
  return AdoptTexture(width, height, PixelBuffer::CopyOf(pixels));
}

// An empty buffer asks for a blank texture; any other must hold exactly width times height pixels,
// so 64x32 needs 2048. Null means refused.
std::unique_ptr<ITexture> SdlRenderer::AdoptTexture(int width, int height, PixelBuffer pixels) {
  if (width <= 0 || height <= 0 || width > maxTextureSize_ || height > maxTextureSize_) {
    Log("texture of " + std::to_string(width) + "x" + std::to_string(height) + " refused");
    return nullptr;
  }
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (pixels.Size() != 0 && pixels.Size() != count) {
    Log("texture pixels do not match its size");
    return nullptr;
  }
  if (pixels.Size() == 0) {
    pixels = PixelBuffer(count);
    // Zero is transparent black in ARGB.
    std::fill(pixels.Pixels().begin(), pixels.Pixels().end(), 0u);
  }
  auto texture = std::make_unique<SdlTexture>(this, width, height, std::move(pixels));
  // The caller owns the texture and this list only points at it, so Forget must run before the
  // texture is gone.
  textures_.push_back(texture.get());
  return texture;
}

void SdlRenderer::Forget(SdlTexture* texture) { std::erase(textures_, texture); }

void SdlRenderer::Clear(std::uint32_t argb) {
  const SDL_Color c = ToSdlColour(argb);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
}

// Gives the SDL texture ready for drawing, or null when the draw must be skipped. Blend and scale
// mode stay on an SDL texture between draws, so they are set each time.
SDL_Texture* SdlRenderer::Prepare(const ITexture& texture, BlendMode blend, Filter filter) {
  if (lost_) {
    return nullptr;
  }
  // Every texture this renderer hands out is an SdlTexture; one from elsewhere is refused.
  const auto* ours = dynamic_cast<const SdlTexture*>(&texture);
  if (ours == nullptr || !ours->BelongsTo(this)) {
    Log("texture from another renderer not drawn");
    return nullptr;
  }
  SDL_Texture* handle = ours->Handle(renderer_, blend);
  if (handle != nullptr) {
    SDL_SetTextureBlendMode(handle, ToSdlBlend(blend));
    SDL_SetTextureScaleMode(handle, filter == Filter::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  }
  return handle;
}

// True means the quad is dealt with, even if it lies off the screen and nothing was drawn; false
// asks DrawQuad for triangles. Three transformed corners give the two edges, whose lengths are the
// drawn size.
bool SdlRenderer::DrawRectangleQuad(SDL_Texture* handle, const ITexture& texture, const Matrix4& transform) {
  const auto w = static_cast<float>(texture.Width());
  const auto h = static_cast<float>(texture.Height());
  const Vector2 origin = Vec2TransformCoord({0.0f, 0.0f}, transform);
  const Vector2 right = Vec2TransformCoord({w, 0.0f}, transform);
  const Vector2 down = Vec2TransformCoord({0.0f, h}, transform);
  const Vector2 across{right.x - origin.x, right.y - origin.y};
  const Vector2 along{down.x - origin.x, down.y - origin.y};
  const float width = std::hypot(across.x, across.y);
  const float height = std::hypot(along.x, along.y);
  const float dot = across.x * along.x + across.y * along.y;
  // The dot product is width times height times the cosine of the angle between the edges, so the
  // limit allows the same tiny skew, about 0.006 degrees, at every size.
  if (width <= 0.0f || height <= 0.0f || std::fabs(dot) > 1e-4f * width * height) {
    return false;  // skewed: not a turned rectangle
  }
  const Vector2 opposite = Vec2TransformCoord({w, h}, transform);
  const std::array<SDL_FPoint, 4> corners = {SDL_FPoint{origin.x, origin.y}, SDL_FPoint{right.x, right.y},
                                             SDL_FPoint{opposite.x, opposite.y}, SDL_FPoint{down.x, down.y}};
  const SDL_FRect bounds = BoundsOf(corners);
  if (MissesTheScreen(bounds)) {
    return true;
  }
  if (!CopyFits(bounds)) {
    return false;  // the triangles are cut and split; a copy would not be
  }
  // A mirrored quad is the flipped texture placed from its other corner.
  const bool mirrored = across.x * along.y - across.y * along.x < 0.0f;
  // A 64x32 texture mirrored left to right at (100, 50) has across (-64, 0) and along (0, 32), so
  // the cross product is -2048. It is placed at down, (100, 82), turned 180 degrees and flipped
  // vertically, which together give the left-to-right mirror.
  const Vector2 corner = mirrored ? down : origin;
  const SDL_FRect target{Snap(corner.x), Snap(corner.y), Snap(width), Snap(height)};
  // The turn is about the target's own corner, not its centre, SDL's default, because the corner
  // is the point known from the transform.
  const SDL_FPoint pivot{0.0f, 0.0f};
  // With y running down, this angle is clockwise, as SDL expects.
  const double angle = SnapAngle(static_cast<double>(std::atan2(across.y, across.x)) * 180.0 / std::numbers::pi);
  SDL_RenderCopyExF(renderer_, handle, nullptr, &target, angle, &pivot,
                    mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
  return true;
}

void SdlRenderer::DrawQuad(const ITexture& texture, const Matrix4& transform, std::uint32_t colour,
                           BlendMode blend, Filter filter) {
  SDL_Texture* handle = Prepare(texture, blend, filter);
  if (handle == nullptr) {
    return;
  }
  const SDL_Color c = ToSdlColour(ForBlend(colour, blend));
  // A turned, scaled rectangle goes through the copy, which samples exactly;
  // only a skewed quad needs triangles.
  SDL_SetTextureColorMod(handle, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(handle, c.a);
  if (DrawRectangleQuad(handle, texture, transform)) {
    return;
  }
  // The vertices carry the colour from here on; left in place, the modulation would tint the quad
  // twice.
  SDL_SetTextureColorMod(handle, 255, 255, 255);
  SDL_SetTextureAlphaMod(handle, 255);
  const auto w = static_cast<float>(texture.Width());
  const auto h = static_cast<float>(texture.Height());
  const Vector2 corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
  const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  std::array<SDL_Vertex, 4> vertices{};
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Vector2 p = Vec2TransformCoord(corners[i], transform);
    vertices[i] = SDL_Vertex{{Snap(p.x), Snap(p.y)}, c, uv[i]};
  }
  vertexScratch_.clear();
  const int side = std::max(texture.Width(), texture.Height());
  // Two triangles that share the diagonal from the first corner to the third.
  AppendSafeTriangle(vertices[0], vertices[1], vertices[2], side, vertexScratch_);
  AppendSafeTriangle(vertices[0], vertices[2], vertices[3], side, vertexScratch_);
  RenderScratch(handle);
}

void SdlRenderer::DrawTriangles(const ITexture* texture, std::span<const Vertex> vertices, BlendMode blend,
                                Filter filter) {
  SDL_Texture* handle = nullptr;
  if (texture != nullptr) {
    // Null here means skip, and must not reach RenderScratch, where a null handle means untextured
    // drawing.
    handle = Prepare(*texture, blend, filter);
    if (handle == nullptr) {
      return;
    }
    // DrawQuad can leave its tint on the same texture, so it is cleared here.
    SDL_SetTextureColorMod(handle, 255, 255, 255);
    SDL_SetTextureAlphaMod(handle, 255);
  } else if (lost_) {
    return;
  } else {
    // Without a texture SDL takes the blend mode from the renderer's draw state.
    SDL_SetRenderDrawBlendMode(renderer_, ToSdlBlend(blend));
  }
  const auto convert = [blend](const Vertex& v) {
    return SDL_Vertex{{Snap(v.x), Snap(v.y)}, ToSdlColour(ForBlend(v.colour, blend)), {v.u, v.v}};
  };
  const int side = texture != nullptr ? std::max(texture->Width(), texture->Height()) : 0;
  vertexScratch_.clear();
  // Every three vertices make a triangle of their own, and leftovers are ignored: 7 vertices give
  // two triangles.
  for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
    AppendSafeTriangle(convert(vertices[i]), convert(vertices[i + 1]), convert(vertices[i + 2]), side,
                       vertexScratch_);
  }
  RenderScratch(handle);
}

void SdlRenderer::RenderScratch(SDL_Texture* handle) {
  // Nothing may be left to draw, as when the caller passed fewer than three vertices.
  if (!vertexScratch_.empty()) {
    SDL_RenderGeometry(renderer_, handle, vertexScratch_.data(), static_cast<int>(vertexScratch_.size()), nullptr,
                       0);
  }
}

void SdlRenderer::SetDrawColour(std::uint32_t colour, BlendMode blend) {
  const SDL_Color c = ToSdlColour(ForBlend(colour, blend));
  // Blend mode and colour are renderer state that outlasts a call, so both are set before each
  // rectangle or line.
  SDL_SetRenderDrawBlendMode(renderer_, ToSdlBlend(blend));
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
}

// Coordinates go to SDL as given, without Snap.
void SdlRenderer::FillRect(float x, float y, float width, float height, std::uint32_t colour, BlendMode blend) {
  if (lost_) {
    return;
  }
  SetDrawColour(colour, blend);
  const SDL_FRect rect{x, y, width, height};
  SDL_RenderFillRectF(renderer_, &rect);
}

void SdlRenderer::DrawLine(float x1, float y1, float x2, float y2, std::uint32_t colour, BlendMode blend) {
  if (lost_) {
    return;
  }
  SetDrawColour(colour, blend);
  SDL_RenderDrawLineF(renderer_, x1, y1, x2, y2);
}

void SdlRenderer::SetClipRect(const std::optional<Rect>& clip) {
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // Right and bottom lie just outside: left 10 and right 30 give width 20. Reversed edges give 0,
  // not a negative size.
  const SDL_Rect rect{clip->left, clip->top, std::max(0, clip->right - clip->left),
                      std::max(0, clip->bottom - clip->top)};
  SDL_RenderSetClipRect(renderer_, &rect);
}

PresentResult SdlRenderer::Present() {
  if (lost_) {
    return PresentResult::DeviceLost;
  }
  SDL_RenderPresent(renderer_);
  return PresentResult::Ok;
}

// NotReset tells the caller that Reset is due.
DeviceState SdlRenderer::TestCooperativeLevel() { return lost_ ? DeviceState::NotReset : DeviceState::Ok; }

bool SdlRenderer::Reset() {
  bool all = true;
  for (SdlTexture* texture : textures_) {
    texture->Release();
    // Handle comes before all in the condition, so after one failure the remaining textures are
    // still made again.
    all = texture->Handle(renderer_, BlendMode::Alpha) != nullptr && all;
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Cleared even when a texture failed; the next draw asks that texture for its handle again.
  lost_ = false;
  if (!all) {
    Log("device reset: some textures could not be made again");
  }
  return all;
}

// Gives the picture in real output pixels, not the logical size, or an empty Frame on failure.
// Call it before Present, since SDL does not promise the back buffer's content afterwards.
Frame SdlRenderer::ReadPixels() {
  Frame frame;
  if (SDL_GetRendererOutputSize(renderer_, &frame.width, &frame.height) != 0 || frame.width <= 0 ||
      frame.height <= 0) {
    return Frame{};
  }
  frame.pixels.assign(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height), 0u);
  // Asking for the whole output puts the drawn area at its own place in the buffer.
  const SDL_Rect whole{0, 0, frame.width, frame.height};
  // The pitch is in bytes, 4 for each pixel: a frame 640 wide has rows of 2560.
  if (SDL_RenderReadPixels(renderer_, &whole, SDL_PIXELFORMAT_ARGB8888, frame.pixels.data(), frame.width * 4) != 0) {
    Log(std::string("frame could not be read: ") + SDL_GetError());
    return Frame{};
  }
  return frame;
}

// Leaves the same state as a real loss, and releases the textures too, so that Reset has to make
// them all again.
void SdlRenderer::ForceDeviceLoss() {
  lost_ = true;
  for (SdlTexture* texture : textures_) {
    texture->Release();
  }
}

}  // namespace platform::sdl
