#pragma once
// Qt's solid fills (QImage::fill, fillRect, one-pixel lines) may return with
// the upper halves of the AVX registers still in use. Until they are cleared,
// every SSE instruction of the code that follows pays for the mixed state, on
// some processors several times what the instruction itself costs. The
// drawing layer clears them where it takes over from Qt, so that its own
// arithmetic between Qt's calls runs at full speed.

namespace platform {

// Zeroes the upper halves of the vector registers where the processor has
// them; does nothing elsewhere.
void clearUpperVectorState();

} // namespace platform
