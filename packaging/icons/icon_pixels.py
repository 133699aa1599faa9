#!/usr/bin/env python3
"""Writes the window icons as a C++ source of raw pixels, so that a program
sets its window icon without decoding a PNG at start (which costs the PNG and
zlib code, and the decoder's buffers).

    icon_pixels.py OUT.cpp ID:SIZE:IN.png ...

Each PNG is square, 8 bits per channel, RGB or RGBA, not interlaced (what
rsvg-convert writes). The pixels are written as QImage::Format_ARGB32: one
32-bit 0xAARRGGBB word a pixel, in the byte order of the target (little
endian on every platform the programs are built for).
"""
import struct
import sys
import zlib


def fail(message):
    raise SystemExit(f"icon_pixels: {message}")


def read_png(name):
    with open(name, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail(f"{name} is not a PNG image")
    pos, header, compressed = 8, None, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
        elif kind == b"IEND":
            break
    if header is None:
        fail(f"{name} has no header")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        fail(f"{name}: only 8-bit RGB or RGBA without interlacing is read")
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(compressed)
    stride = width * channels
    rows, previous, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                predictor = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + predictor) & 0xFF
            elif kind != 0:
                fail(f"{name}: unknown row filter {kind}")
        rows.append(line)
        previous = line
    pixels = bytearray()
    for line in rows:
        for x in range(width):
            r, g, b = line[x * channels:x * channels + 3]
            a = line[x * channels + 3] if channels == 4 else 255
            pixels += bytes((b, g, r, a))
    return width, height, bytes(pixels)


def main(out, icons):
    images = []
    for icon in icons:
        app_id, size, name = icon.split(":", 2)
        width, height, pixels = read_png(name)
        if width != height or width != int(size):
            fail(f"{name} is {width}x{height}, not {size}x{size}")
        images.append((app_id, width, pixels))
    lines = [
        "// Made by packaging/icons/icon_pixels.py from the rendered icons; not to be edited.",
        '#include "common/gui/icon_pixels.h"',
        "",
        "namespace common {",
        "namespace {",
        "",
    ]
    for n, (_, _, pixels) in enumerate(images):
        lines.append(f"alignas(4) const unsigned char kPixels{n}[] = {{")
        for start in range(0, len(pixels), 24):
            lines.append("    " + ",".join(str(v) for v in pixels[start:start + 24]) + ",")
        lines.append("};")
    lines += ["", "} // namespace", "", "const IconPixels kIconPixels[] = {"]
    for n, (app_id, size, _) in enumerate(images):
        lines.append(f'    {{"{app_id}", {size}, kPixels{n}}},')
    lines += ["};", f"const int kIconPixelsCount = {len(images)};", "", "} // namespace common", ""]
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    if len(sys.argv) < 3:
        fail("usage: icon_pixels.py OUT.cpp ID:SIZE:IN.png ...")
    main(sys.argv[1], sys.argv[2:])
