/*
 * Each drawing call goes through an override that, while recording is on, appends a copy of its
 * arguments to one ordered list, and then forwards the call to the target in either case. Replay
 * walks that list and calls the target directly, so replayed calls never pass through the
 * overrides and are not recorded again. A frame is captured by starting the recording, drawing and
 * stopping; the list then stays until the next start.
 */
#include "bench/CallRecorder.h"

void CallRecorder::StartRecording() {
  // Drops the previous recording, so the list holds only calls made since the latest start.
  calls_.clear();
  recording_ = true;
}

void CallRecorder::Clear(std::uint32_t argb) {
  if (recording_) {
    calls_.push_back({.kind = Call::Kind::Clear, .colour = argb});
  }
  ForwardingRenderer::Clear(argb);
}

void CallRecorder::DrawQuad(const platform::ITexture& texture, const platform::Matrix4& transform, std::uint32_t colour,
                            platform::BlendMode blend, platform::Filter filter) {
  if (recording_) {
    // Only the texture's address is kept, so the texture must still exist whenever the calls are
    // replayed.
    calls_.push_back({.kind = Call::Kind::Quad,
                      .texture = &texture,
                      .transform = transform,
                      .colour = colour,
                      .blend = blend,
                      .filter = filter});
  }
  ForwardingRenderer::DrawQuad(texture, transform, colour, blend, filter);
}

void CallRecorder::DrawTriangles(const platform::ITexture* texture, std::span<const platform::Vertex> vertices,
                                 platform::BlendMode blend, platform::Filter filter) {
  if (recording_) {
    // The vertices are copied because the span only borrows the caller's memory, which may be
    // reused before the replay. The texture pointer is stored as given, null included.
    calls_.push_back({.kind = Call::Kind::Triangles,
                      .texture = texture,
                      .vertices = {vertices.begin(), vertices.end()},
                      .blend = blend,
                      .filter = filter});
  }
  ForwardingRenderer::DrawTriangles(texture, vertices, blend, filter);
}

void CallRecorder::FillRect(float x, float y, float width, float height, std::uint32_t colour,
                            platform::BlendMode blend) {
  if (recording_) {
    // For a fill, x2 and y2 hold the width and height, not a second corner; Replay passes them
    // back in that sense.
    calls_.push_back(
        {.kind = Call::Kind::Fill, .x1 = x, .y1 = y, .x2 = width, .y2 = height, .colour = colour, .blend = blend});
  }
  ForwardingRenderer::FillRect(x, y, width, height, colour, blend);
}

void CallRecorder::DrawLine(float x1, float y1, float x2, float y2, std::uint32_t colour, platform::BlendMode blend) {
  if (recording_) {
    calls_.push_back(
        {.kind = Call::Kind::Line, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .colour = colour, .blend = blend});
  }
  ForwardingRenderer::DrawLine(x1, y1, x2, y2, colour, blend);
}

void CallRecorder::SetClipRect(const std::optional<platform::Rect>& clip) {
  if (recording_) {
    // An empty clip is recorded too, since it changes the state that later calls are drawn under.
    calls_.push_back({.kind = Call::Kind::Clip, .clip = clip});
  }
  ForwardingRenderer::SetClipRect(clip);
}

platform::PresentResult CallRecorder::Present() {
  if (recording_) {
    calls_.push_back({.kind = Call::Kind::Present});
  }
  return ForwardingRenderer::Present();
}

// Leaves the list untouched, so the same frame can be sent any number of times.
void CallRecorder::Replay() const {
  platform::IRenderer& target = Target();
  for (const Call& call : calls_) {
    switch (call.kind) {
      case Call::Kind::Clear:
        target.Clear(call.colour);
        break;
      case Call::Kind::Quad:
        target.DrawQuad(*call.texture, call.transform, call.colour, call.blend, call.filter);
        break;
      case Call::Kind::Triangles:
        target.DrawTriangles(call.texture, call.vertices, call.blend, call.filter);
        break;
      case Call::Kind::Fill:
        target.FillRect(call.x1, call.y1, call.x2, call.y2, call.colour, call.blend);
        break;
      case Call::Kind::Line:
        target.DrawLine(call.x1, call.y1, call.x2, call.y2, call.colour, call.blend);
        break;
      case Call::Kind::Clip:
        target.SetClipRect(call.clip);
        break;
      case Call::Kind::Present:
        // The present result is dropped here, whereas the override returns it to its caller.
        target.Present();
        break;
    }
  }
}
