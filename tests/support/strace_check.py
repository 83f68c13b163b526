"""What the strace-driven checks share: whether strace can trace here, and the exit status that tells
ctest a check was skipped."""
import os
import shutil
import subprocess

SKIP = 77


def why_strace_cannot_run():
    """None when strace is installed and may trace; otherwise the reason, for a SKIP line."""
    if shutil.which("strace") is None:
        return "strace is not installed"
    probe = subprocess.run(["strace", "-qq", "-o", os.devnull, "true"], capture_output=True, text=True)
    if probe.returncode != 0:
        return "strace cannot trace here (ptrace not permitted): " + probe.stderr.strip()
    return None
