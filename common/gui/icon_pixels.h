// The window icons as raw pixels, made at build time from the rendered icons
// (packaging/icons/icon_pixels.py): every size of every program, each a
// square of QImage::Format_ARGB32 words.
#pragma once

namespace common {

struct IconPixels {
    const char* applicationId;
    int size;
    const unsigned char* argb; // size * size pixels, 4 bytes each
};

extern const IconPixels kIconPixels[];
extern const int kIconPixelsCount;

} // namespace common
