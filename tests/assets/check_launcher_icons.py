#!/usr/bin/env python3
"""Runs the generator's launcher-icon mode and checks that every Android density gets its icon at the
size the launcher asks for (48 dp), opaque in the middle and see-through in the corners."""
import struct
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path

SIZES = {"mipmap-mdpi": 48, "mipmap-hdpi": 72, "mipmap-xhdpi": 96, "mipmap-xxhdpi": 144, "mipmap-xxxhdpi": 192}


def read_rgba(path):
    """Width, height and rows of RGBA bytes of an 8-bit RGBA PNG (what Cairo writes)."""
    data = path.read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is no PNG"
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour = header[0], header[1], header[2], header[3]
    assert depth == 8 and colour == 6, f"{path}: not 8-bit RGBA"
    raw, stride, rows, prev = zlib.decompress(idat), width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b, c = prev[i], prev[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, rows


def main() -> int:
    assetgen = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        run = subprocess.run([assetgen, "--launcher-icons", tmp], capture_output=True, text=True, timeout=120)
        if run.returncode != 0:
            print(run.stdout, run.stderr)
            return 1
        for folder, size in SIZES.items():
            icon = Path(tmp) / folder / "ic_launcher.png"
            if not icon.exists():
                failures.append(f"{icon.relative_to(tmp)} missing")
                continue
            width, height, rows = read_rgba(icon)
            if (width, height) != (size, size):
                failures.append(f"{folder}: {width} x {height}, wanted {size} x {size}")
                continue
            if rows[size // 2][size // 2 * 4 + 3] != 255 or rows[0][3] != 0:
                failures.append(f"{folder}: not opaque in the middle and clear in the corner")
        others = sorted(p.name for p in Path(tmp).iterdir() if p.name not in SIZES)
        if others:
            failures.append(f"more than the icons written: {others}")
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
