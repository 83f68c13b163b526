#!/usr/bin/env python3
"""Plays level 1-1 in the desktop executable, in a window under Xvfb with SDL's disk audio driver, and
checks the recording of what the mixer sent to the device: music, jumps, shots, pickups and the
game-over sounds together never reach full scale for two samples in a row (a clipped mix).

usage: zuvelin_mix_test.py ZUVELIN"""
import array
import math
import os
import subprocess
import sys
import tempfile
from pathlib import Path

RATE, CHANNELS = 44100, 2  # what the mixer asks of the device: 16-bit little-endian stereo
FULL_SCALE = 32767
END = 75  # game seconds: the hero has long lost its last life (about 38 s in)

# World 1, level 1-1, OK on the store's first-visit introduction, play; then a jump every 2 s and,
# for the first 16 s, a shot between the jumps. The discs on the way are picked up, and the trolls
# end the game.
SCRIPT = ["at 4.2 tap 1280 910", "at 4.6 tap 510 1036", "at 5.2 tap 1280 330", "at 5.6 tap 2200 264"]
for jump in range(8, 40, 2):
    SCRIPT += [f"at {jump} press 1280 500", f"at {jump + 0.3:.1f} release"]
    if jump < 24:
        SCRIPT.append(f"at {jump + 1} tap 2387 172")


def figures(pcm):
    """Full-scale samples, runs of two or more of them in one channel, peak and RMS in dBFS."""
    full = runs = 0
    for channel in range(CHANNELS):
        length = 0
        for s in pcm[channel::CHANNELS]:
            if s >= FULL_SCALE or s <= -FULL_SCALE:
                full += 1
                length += 1
                runs += length == 2
            else:
                length = 0
    peak = max(max(pcm), -min(pcm))
    rms = math.sqrt(sum(s * s for s in pcm) / len(pcm))
    return full, runs, 20 * math.log10(max(peak, 1) / 32768), 20 * math.log10(max(rms, 1e-3) / 32768)


def main() -> int:
    game = sys.argv[1]
    with tempfile.TemporaryDirectory() as tmp:
        tmp = Path(tmp)
        recording, dump, script = tmp / "mix.raw", tmp / "end.json", tmp / "play.txt"
        script.write_text("\n".join(SCRIPT + [f"at {END - 0.2} dump {dump}", f"at {END} quit"]) + "\n")
        env = dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=str(recording))
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        # In a sanitizer build: a window under X brings D-Bus and the GL driver, which leave memory
        # behind at exit. The other tests look for leaks of ours.
        env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
        run = subprocess.run(
            ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", game, "--size", "640x360", "--seed", "1",
             "--script", str(script), "--data-dir", str(tmp / "data")],
            env=env, capture_output=True, text=True, timeout=600)
        if run.returncode != 0 or not recording.exists():
            print(run.stdout, run.stderr)
            print(f"zuvelin exited with {run.returncode}; recording written: {recording.exists()}")
            return 1
        if '"gameoverhero.png"' not in dump.read_text():
            print(f"the game was not over after {END} s: the recording lacks the game-over sounds")
            return 1
        pcm = array.array("h")
        pcm.frombytes(recording.read_bytes())
    seconds = len(pcm) / (RATE * CHANNELS)
    full, runs, peak, rms = figures(pcm)
    print(f"{seconds:.1f} s recorded: {full / seconds:.1f} full-scale samples a second, {runs} runs of them; "
          f"peak {peak:.1f} dBFS, RMS {rms:.1f} dBFS")
    failures = []
    if seconds < END * 0.9:
        failures.append(f"only {seconds:.1f} s recorded of a {END} s run")
    if rms < -40:
        failures.append("the recording is all but silent")
    if runs:
        failures.append(f"{runs} runs of full-scale samples: the mix clips")
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
