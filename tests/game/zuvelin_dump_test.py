#!/usr/bin/env python3
"""Runs the desktop executable offscreen on a 2:1 screen with a script that dumps the scene, and checks
that the dump shows the width-fixed fit mode and the 2560 x 1280 visible area."""
import json
import subprocess
import sys
import tempfile
from pathlib import Path


def main() -> int:
    game = sys.argv[1]
    with tempfile.TemporaryDirectory() as tmp:
        dump = Path(tmp) / "scene.json"
        script = Path(tmp) / "dump.txt"
        script.write_text(f"at 0.5 dump {dump}\n")
        run = subprocess.run(
            [game, "--headless", "--size", "2160x1080", "--seconds", "1", "--script", str(script),
             "--data-dir", str(Path(tmp) / "data")],
            capture_output=True, text=True, timeout=120)
        if run.returncode != 0:
            print(run.stdout, run.stderr)
            print(f"zuvelin exited with {run.returncode}")
            return 1
        if not dump.exists():
            print(run.stdout, run.stderr)
            print("no dump written")
            return 1
        root = json.loads(dump.read_text())
        expected = {"frameSize": [2160, 1080], "fitMode": "fixedWidth", "visibleOrigin": [0, 0],
                    "visibleSize": [2560, 1280]}
        failures = [f"{key}: expected {want}, got {root.get(key)}" for key, want in expected.items()
                    if root.get(key) != want]
        # The loading screen's splash stands at the centre of the visible area.
        splash = [n for n in walk(root["scene"]) if n.get("image") == "images/quelbrook_splash.png"]
        if not splash or splash[0]["position"] != [1280, 640]:
            failures.append(f"splash not at the visible centre: {splash[:1]}")
        for f in failures:
            print(f)
        return 1 if failures else 0


def walk(node):
    yield node
    for child in node.get("children", []):
        yield from walk(child)


if __name__ == "__main__":
    sys.exit(main())
