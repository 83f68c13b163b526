#!/usr/bin/env python3
"""Makes the n-th write, fsync or rename of a settings flush fail (strace fault injection) and checks
that the flush reports failure and leaves the settings file byte for byte as it was; an interrupted
write (EINTR) must be retried and succeed."""
import os
import shutil
import subprocess
import sys
import tempfile

SKIP = 77


def run(tool, folder, value, inject=None, only=None, key="CollectedCoins"):
    command = [tool, folder, key, str(value)]
    if inject:
        # `only`: the fault hits calls on that one file.
        paths = ["-P", os.path.join(folder, only)] if only else []
        command = ["strace", "-f", "-qq", "-o", os.devnull] + paths + ["-e", "inject=" + inject] + command
    # LeakSanitizer cannot run under ptrace; sanitizer builds must not fail for that.
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
    return subprocess.run(command, capture_output=True, text=True, env=env)


def main():
    tool = sys.argv[1]
    if shutil.which("strace") is None:
        print("SKIP: strace is not installed")
        return SKIP
    probe = subprocess.run(["strace", "-qq", "-o", os.devnull, "true"], capture_output=True, text=True)
    if probe.returncode != 0:
        print("SKIP: strace cannot trace here (ptrace not permitted): " + probe.stderr.strip())
        return SKIP

    failures = []
    # Syscall, error, which call: every call of the flush that can fail is hit once.
    cases = [("write", "ENOSPC", n) for n in (1, 2)] + [("fsync", "EIO", n) for n in (1, 2)] + \
            [("rename", "EACCES", n) for n in (1, 2)]
    failed_cleanly = {}
    for syscall, error, when in cases:
        with tempfile.TemporaryDirectory() as folder:
            assert run(tool, folder, 100).returncode == 0
            assert run(tool, folder, 101).returncode == 0  # now a backup exists too
            path = os.path.join(folder, "settings.txt")
            before = open(path, "rb").read()
            result = run(tool, folder, 200, f"{syscall}:error={error}:when={when}")
            after = open(path, "rb").read()
            label = f"{syscall}={error} on call {when}"
            if result.returncode == 1:
                failed_cleanly[syscall] = True
                if after != before:
                    failures.append(f"{label}: flush failed but the file changed")
                if "settings.txt.tmp" in os.listdir(folder):
                    failures.append(f"{label}: temporary file left behind")
                if "not saved" not in result.stderr:
                    failures.append(f"{label}: no log line ({result.stderr!r})")
            elif result.returncode == 0:
                # The injected call was one the flush does not depend on (a log write, say).
                if b"CollectedCoins 200" not in after:
                    failures.append(f"{label}: flush claimed success but the file lacks the value")
            else:
                failures.append(f"{label}: exit {result.returncode}: {result.stderr}")
    for syscall in ("write", "fsync", "rename"):
        if syscall not in failed_cleanly:
            failures.append(f"no injected {syscall} fault made the flush fail: the test lost its aim")

    with tempfile.TemporaryDirectory() as folder:
        result = run(tool, folder, 300, "write:error=EINTR:when=1")
        content = open(os.path.join(folder, "settings.txt"), "rb").read() if result.returncode == 0 else b""
        if b"CollectedCoins 300" not in content:
            failures.append(f"an interrupted write was not retried: exit {result.returncode} {result.stderr}")

    extra = 0
    # No hard links (FAT, exFAT, FUSE): every save still works and keeps the previous file as backup.
    with tempfile.TemporaryDirectory() as folder:
        results = [run(tool, folder, v, "link,linkat:error=EPERM").returncode for v in (400, 401, 402)]
        backup = os.path.join(folder, "settings.txt.bak")
        extra += 1
        if results != [0, 0, 0] or b"CollectedCoins 401" not in open(backup, "rb").read():
            failures.append(f"without hard links: exits {results}, backup {os.path.exists(backup)}")

    # The folder's fsync fails after the rename: the file is in place, which the log must say.
    with tempfile.TemporaryDirectory() as folder:
        assert run(tool, folder, 500).returncode == 0
        result = run(tool, folder, 501, "fsync:error=EIO:when=3")  # backup copy, new file, folder
        content = open(os.path.join(folder, "settings.txt"), "rb").read()
        extra += 1
        if result.returncode != 0 or b"CollectedCoins 501" not in content or "not saved" in result.stderr \
                or "saved to" not in result.stderr:
            failures.append(f"folder fsync failing: exit {result.returncode}, log {result.stderr!r}")

    # Reads of the settings file failing: once is retried; for good, nothing is written over it.
    for inject, saves in (("read:error=EIO:when=1", True), ("read:error=EIO", False)):
        with tempfile.TemporaryDirectory() as folder:
            assert run(tool, folder, 600).returncode == 0
            assert run(tool, folder, 7, key="gamesPlayed").returncode == 0  # in the file, not in the backup
            files = {n: open(os.path.join(folder, n), "rb").read() for n in ("settings.txt", "settings.txt.bak")}
            result = run(tool, folder, 602, inject, only="settings.txt")
            now = {n: open(os.path.join(folder, n), "rb").read() for n in files}
            extra += 1
            if saves and (result.returncode != 0 or b"CollectedCoins 602" not in now["settings.txt"] or
                          b"gamesPlayed 7" not in now["settings.txt"]):
                failures.append(f"{inject}: a passing read error was not retried: {result.stderr!r}")
            if not saves and (result.returncode != 1 or now != files or "without saving" not in result.stderr):
                failures.append(f"{inject}: an unreadable file was written over or not reported: "
                                f"exit {result.returncode}, {result.stderr!r}")

    for f in failures:
        print("FAIL: " + f)
    print(f"{len(cases) + 1 + extra} fault cases, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
