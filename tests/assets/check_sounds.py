"""Every sound is a well-formed MPEG-1 Layer III stream at 44.1 kHz of the
intended length, and the music and power-up loops join end to start
without a jump.

usage: check_sounds.py ASSET_DIR ASSETGEN"""

import array
import os
import subprocess
import sys
import tempfile
import unittest
import wave

ROOT, ASSETGEN = sys.argv[1], sys.argv[2]
BITRATES = [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0]
RATE = 44100
MUSIC = {"main theme.mp3": (20, 40), "main menu theme.mp3": (20, 40)}
LOOPS = {"fly.mp3": (1.9, 2.1), "magnet.mp3": (1.9, 2.1), "invisible.mp3": (1.9, 2.1)}
EFFECT_RANGE = (0.1, 2.0)


def parse_mp3(path):
    """(frame count, encoder delay, padding); raises on any bad header."""
    with open(path, "rb") as f:
        data = f.read()
    pos, frames, delay, padding = 0, 0, 0, 0
    while pos < len(data):
        assert pos + 4 <= len(data), f"{path}: truncated header at {pos}"
        b1, b2, b3 = data[pos + 1], data[pos + 2], data[pos + 3]
        assert data[pos] == 0xFF and (b1 & 0xE0) == 0xE0, f"{path}: lost sync at {pos}"
        assert (b1 >> 3) & 3 == 3 and (b1 >> 1) & 3 == 1, f"{path}: not MPEG-1 Layer III at {pos}"
        bitrate, rate_index = BITRATES[b2 >> 4], (b2 >> 2) & 3
        assert bitrate and rate_index == 0, f"{path}: bad bitrate or rate at {pos}"
        length = 144000 * bitrate // RATE + ((b2 >> 1) & 1)
        assert pos + length <= len(data), f"{path}: truncated frame at {pos}"
        frame = data[pos:pos + length]
        if frames == 0 and (b"Info" in frame or b"Xing" in frame):
            lame = frame.find(b"LAME")
            assert lame > 0, f"{path}: Info frame without LAME tag"
            d = frame[lame + 21:lame + 24]
            delay, padding = (d[0] << 4) | (d[1] >> 4), ((d[1] & 0x0F) << 8) | d[2]
            frames = -1  # the Info frame carries no audio
        frames += 1
        pos += length
    return frames, delay, padding


def duration(path):
    frames, delay, padding = parse_mp3(path)
    return (frames * 1152 - delay - padding) / RATE


class Sounds(unittest.TestCase):
    def test_every_sound_is_valid_mp3_of_its_intended_length(self):
        names = sorted(os.listdir(os.path.join(ROOT, "sounds")))
        self.assertEqual(len(names), 25)
        for name in names:
            with self.subTest(sound=name):
                lo, hi = MUSIC.get(name) or LOOPS.get(name) or EFFECT_RANGE
                self.assertTrue(lo <= duration(os.path.join(ROOT, "sounds", name)) <= hi)

    def test_loops_join_without_a_click(self):
        with tempfile.TemporaryDirectory() as tmp:
            subprocess.run([ASSETGEN, os.path.join(tmp, "out"), "--wav-dir", tmp], check=True,
                           stdout=subprocess.DEVNULL)
            for name in list(MUSIC) + list(LOOPS):
                with self.subTest(loop=name):
                    with wave.open(os.path.join(tmp, name[:-4] + ".wav")) as w:
                        self.assertEqual((w.getnchannels(), w.getframerate()), (1, RATE))
                        pcm = array.array("h", w.readframes(w.getnframes()))
                    self.assertAlmostEqual(len(pcm) / RATE, duration(os.path.join(ROOT, "sounds", name)),
                                           delta=0.002)
                    steps = sorted(abs(pcm[i + 1] - pcm[i]) for i in range(len(pcm) - 1))
                    typical = steps[int(len(steps) * 0.99)]
                    self.assertLessEqual(abs(pcm[0] - pcm[-1]), typical)
                    self.assertGreater(max(abs(s) for s in pcm), 4000, "loop is audible")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
