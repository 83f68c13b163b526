#!/usr/bin/env python3
"""The windowed benchmark end to end for a few seconds under Xvfb: both windows run, the game gets past
its first screen (a game that lost the focus to the other window would stay there in the background),
and every line of the report is printed. Figures are not judged: they are the benchmark's."""
import re
import shutil
import subprocess
import sys

SKIP = 77

if not shutil.which("xvfb-run"):
    print("xvfb-run missing: the windowed benchmark is not checked (apt-get install xvfb xauth)")
    sys.exit(SKIP)

bench = sys.argv[1]
run = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1920x1080x24", bench, "--seconds", "6"],
                     capture_output=True, text=True, timeout=600)
print(run.stdout, run.stderr, sep="\n")
failures = []
if run.returncode != 0:
    failures.append(f"exit status {run.returncode}")
for line in [r"^  minimal SDL2 \+ GLES2 +\d+ ", r"^  game +\d+ ", r"largest frame / minimal window's +[\d.]+x",
             r"^ +[\d.]+ ms at +[\d.]+ s, screen \d+: ", r"^  game +[\d.]+$", r"^  game at the end \(VmRSS\) +[\d.]+$",
             r"^goal: minimal \+ 1\.1 x atlases"]:
    if not re.search(line, run.stdout, re.M):
        failures.append(f"no line matching {line!r}")
screens = re.search(r"the game ran (\d+) screens", run.stdout)
if not screens or int(screens.group(1)) < 2:
    failures.append("the game never left its first screen")
for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
