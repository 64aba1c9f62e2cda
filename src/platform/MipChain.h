// MipChain: the smaller levels of a picture for mip-mapping, made on the CPU.
//
// A software OpenGL makes mip levels with a blit shader it compiles on first use, which
// cost a tenth of a second of start-up on the first texture; a box filter here takes a
// millisecond or two. Pictures are sRGB, so the averaging is done in linear light (a
// black and white checker shrinks to the grey of their mean brightness, not to 128).
#pragma once

#include <vector>

#include "platform/MeshData.h"

namespace tl {

// Levels 1..n of `image` (level 0 is the image itself), each half the size of the one
// before (rounded down, at least 1), down to 1 x 1. Empty for an image of no pixels or
// one whose pixels do not match its size.
std::vector<ImageData> MipChain(const ImageData& image);

// The next level down of one image: each pixel the linear-light mean of the 2 x 2 (or,
// at an odd edge, the 1 x 2, 2 x 1) block it covers; alpha averaged as it is.
ImageData HalveImage(const ImageData& image);

}  // namespace tl
