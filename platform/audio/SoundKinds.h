#pragma once
// What the program can sound like. A tool's gesture sound follows the pointer from press to
// release; a cue is a short sound of its own, played once.
#include <cstdint>

// The sound of a tool's gesture: the pen's and brushes' scratch, the spray's hiss, the eraser's
// rub, the fill's rising bloop at the release, the shape's tone that bends as the shape grows and
// clicks when it lands; none for a silent tool.
enum class TToolSound : std::uint8_t { None, Scratch, Hiss, Rub, Bloop, Tone };

// The short sounds: clearing crumples, undo swishes back, a palette pick plays a note (its pitch
// given), a menu or the chooser slides in with a whoosh, storing a picture clicks a shutter, a
// chosen clip or page pops; a shape lands with a click and a fill bloops.
enum class TCue : std::uint8_t { Crumple, Swish, Note, Whoosh, Shutter, Pop, Click, Bloop };
inline constexpr int kCueCount = 8;

// One message from the user-interface thread to the mixer. Small and trivially copyable, so that
// it passes through the lock-free queue by value.
struct TSoundEvent {
  enum TType : std::uint8_t { GestureStart, GestureMove, GestureEnd, PlayCue };
  TType Type = GestureMove;
  // The tool sound of a GestureStart, the cue of a PlayCue.
  std::uint8_t Kind = 0;
  // A shimmer over the plain sound: rainbow colours or multi-pen.
  bool Shimmer = false;
  // Where the pointer is across the screen: 0 the left edge, 1 the right edge.
  float Pan = 0.5f;
  // GestureMove: the pixels the pointer moved (strokes) or the shape's size in pixels (shapes).
  // PlayCue of a note: its place in the scale, 0 the lowest to 1 the highest.
  float Value = 0;
};
