#!/usr/bin/env python3
"""Kills (SIGKILL) or fails (EIO, ENOSPC) the game's real flows at each call that touches the settings
files, in turn, by strace's fault injection; then starts the game again and compares the whole saved
progress it reads with a state before the flow's change or the state after it, and nothing else.

    saved_state_campaign.py RUNNER FLUSH_TOOL [--long]

RUNNER is game_flow_runner (the game on the headless platform), FLUSH_TOOL settings_flush_tool (sets
one saved value, to prepare a starting state). The short form kills at every write, fsync and rename of three flows; the
long one also injects every fault at every call of every flow and adds SIGKILLs at random moments
until a thousand kills have landed. Prints the figures at the end."""
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
# Design points of the 2560 x 1440 screen: world 1, level 1-1, OK on the store's first-visit message.
TO_STORE = "at 4.2 tap 1280 910\nat 4.6 tap 510 1036\nat 5.2 tap 1280 330\n"
BUY = {"Magnet": (1602, 970), "Bumper": (1602, 837), "Invisible": (1602, 684), "Jet": (1602, 549),
       "Bullet": (1602, 396)}
FREE_DISCS = (1190, 205)
CLOSE_VIDEO = (2450, 1330)  # the simulated video's close button
TRACED = ["openat", "read", "write", "fsync", "rename", "close"]
SHORT = ["write", "fsync", "rename"]  # the calls that change the files
FAULTS = {"openat": "EACCES", "read": "EIO", "write": "ENOSPC", "fsync": "EIO", "rename": "EIO",
          "close": "EIO"}


def flows(long):
    """(name, how to prepare the starting folder, script): each flow is one change of the progress."""
    rich = [("CollectedCoins", 5000)]
    out = [
        ("first start", None, "at 0.5 quit\n"),
        ("game over", [], TO_STORE + "at 5.6 tap 2200 264\nat 64 quit\n"),
        ("purchase of the Jet", rich, TO_STORE + "at 5.6 tap %d %d\nat 6 quit\n" % BUY["Jet"]),
        ("rewarded video", [], TO_STORE + "at 5.6 tap %d %d\nat 12 quit\n" % FREE_DISCS),
    ]
    if long:
        for item, (x, y) in BUY.items():
            if item != "Jet":
                out.append(("purchase of the " + item, rich + [("StoreElementLevel" + item, 3)],
                            TO_STORE + "at 5.6 tap %d %d\nat 6 quit\n" % (x, y)))
        # The second press of a run goes to the other network (AdColony); the first video, Appnext's,
        # is closed before its end, so the AdColony reward is the flow's one change.
        out.append(("AdColony rewarded video", [], TO_STORE + "at 5.6 tap %d %d\nat 6 tap %d %d\n"
                    "at 6.5 tap %d %d\nat 13 quit\n" % (FREE_DISCS + CLOSE_VIDEO + FREE_DISCS)))
        out.append(("game over with a full wallet", [("CollectedCoins", 2**31 - 5)],
                    TO_STORE + "at 5.6 tap 2200 264\nat 64 quit\n"))
    return out


class Campaign:
    def __init__(self, runner, tool, scratch):
        self.runner, self.tool, self.scratch = runner, tool, scratch
        self.env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")  # LeakSanitizer cannot run under ptrace
        self.failures, self.kills, self.faults, self.restarts, self.random_kills = [], 0, 0, 0, 0
        self.serial = 0

    def folder(self, source=None):
        self.serial += 1
        path = os.path.join(self.scratch, "run%d" % self.serial)
        if source:
            shutil.copytree(source, path)
        else:
            os.makedirs(path)
        return path

    def paths(self, folder):
        names = ["settings.txt", "settings.txt.tmp", "settings.txt.bak", "settings.txt.bak.tmp"]
        return [arg for name in names for arg in ("-P", os.path.join(folder, name))] + ["-P", folder]

    def play(self, folder, script, inject=None, trace=None):
        command = [self.runner, folder, script]
        if inject or trace:
            command = ["strace", "-f", "-qq", "-o", trace or os.devnull] + self.paths(folder) + \
                      ["-e", "trace=" + ",".join(TRACED)] + (["-e", "inject=" + inject] if inject else []) + command
        return subprocess.run(command, capture_output=True, text=True, env=self.env, timeout=300)

    def state(self, folder):
        """The saved progress as the next start of the game reads it (in a copy: a start may write)."""
        self.restarts += 1
        result = subprocess.run([self.runner, self.folder(folder), "--state"], capture_output=True, text=True,
                                env=self.env, timeout=120)
        return result.stdout if result.returncode == 0 else "exit %d: %s" % (result.returncode, result.stderr)

    def prepare(self, values):
        folder = self.folder()
        if values is None:
            return folder
        assert self.play(folder, self.write_script("at 0.5 quit\n")).returncode == 0
        for key, value in values:
            assert subprocess.run([self.tool, folder, key, str(value)], env=self.env).returncode == 0
        return folder

    def write_script(self, text):
        self.serial += 1
        path = os.path.join(self.scratch, "script%d.txt" % self.serial)
        with open(path, "w") as f:
            f.write(text)
        return path

    def calls(self, start, script):
        """How many times the flow makes each traced call on the settings files."""
        trace = os.path.join(self.scratch, "trace%d" % self.serial)
        assert self.play(self.folder(start), script, trace=trace).returncode == 0
        counts = dict.fromkeys(TRACED, 0)
        with open(trace) as f:
            for line in f:
                name = line.split(None, 1)[-1].split("(", 1)[0]
                if name in counts:
                    counts[name] += 1
        return counts

    def check(self, label, folder, before, after, clean):
        """`before` lists the states a flow may stop in before its change: the one it starts from and,
        for a flow through the store, the one its first visit saves (the first-visit flag)."""
        got = self.state(folder)
        if got not in before + [after]:
            self.failures.append("%s: the saved state is neither one before nor the one after:\n%s" %
                                 (label, diff(before[-1], after, got)))
        elif clean and ("problems 0" not in got or "savingBlocked 0" not in got):
            self.failures.append("%s: the restart did not load cleanly:\n%s" % (label, got))

    def run_flow(self, name, values, text, long, rng):
        script = self.write_script(text)
        start = self.prepare(values)
        before = [self.state(start)]
        if text.startswith(TO_STORE):
            arrived = self.folder(start)
            assert self.play(arrived, self.write_script(TO_STORE + "at 5.5 quit\n")).returncode == 0
            before.append(self.state(arrived))
        done = self.folder(start)
        assert self.play(done, script).returncode == 0
        after = self.state(done)
        # A first start finds nothing saved either way: the start itself grants the starter discs.
        if before[-1] == after and values is not None:
            self.failures.append("%s: the flow changed nothing, so the campaign has no aim" % name)
        counts = self.calls(start, script)
        for call in TRACED if long else SHORT:
            for n in range(1, counts[call] + 1):
                folder = self.folder(start)
                result = self.play(folder, script, inject="%s:signal=KILL:when=%d" % (call, n))
                if result.returncode != -signal.SIGKILL:
                    self.failures.append("%s: %s #%d: not killed (exit %d)" % (name, call, n, result.returncode))
                    continue
                self.kills += 1
                self.check("%s, killed at %s #%d" % (name, call, n), folder, before, after, True)
                if not long:
                    continue
                folder = self.folder(start)
                result = self.play(folder, script, inject="%s:error=%s:when=%d" % (call, FAULTS[call], n))
                self.faults += 1
                if result.returncode != 0:
                    self.failures.append("%s: %s #%d failed: the game stopped (exit %d)" %
                                         (name, call, n, result.returncode))
                    continue
                self.check("%s, %s #%d failing with %s" % (name, call, n, FAULTS[call]), folder, before, after,
                           False)
        return start, script, before, after

    def kill_at_random(self, start, script, before, after, rng, name):
        folder = self.folder(start)
        child = subprocess.Popen([self.runner, folder, script], stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL, env=self.env)
        time.sleep(rng.uniform(0, 0.4))
        child.send_signal(signal.SIGKILL)
        if child.wait() == -signal.SIGKILL:
            self.kills += 1
            self.random_kills += 1
            self.check("%s, killed at a random moment" % name, folder, before, after, True)


def diff(before, after, got):
    lines = []
    for b, a, g in zip(before.splitlines(), after.splitlines(), got.splitlines()):
        if g not in (b, a):
            lines.append("  %s (before: %s, after: %s)" % (g, b, a))
    return "\n".join(lines) or got


def main():
    runner, tool = sys.argv[1], sys.argv[2]
    long = "--long" in sys.argv[3:]
    if shutil.which("strace") is None:
        print("SKIP: strace is not installed")
        return SKIP
    probe = subprocess.run(["strace", "-qq", "-o", os.devnull, "true"], capture_output=True, text=True)
    if probe.returncode != 0:
        print("SKIP: strace cannot trace here (ptrace not permitted): " + probe.stderr.strip())
        return SKIP
    started = time.time()
    rng = random.Random(20261224)
    with tempfile.TemporaryDirectory() as scratch:
        campaign = Campaign(runner, tool, scratch)
        chosen = flows(long) if long else flows(False)[1:]
        measured = []
        for name, values, text in chosen:
            measured.append((name,) + campaign.run_flow(name, values, text, long, rng))
        while long and campaign.kills < 1000:
            name, start, script, before, after = rng.choice(measured)
            campaign.kill_at_random(start, script, before, after, rng, name)
    for f in campaign.failures:
        print("FAIL: " + f)
    print("%d flows, %d kills (%d at a call on the settings files, %d at random moments), %d injected faults, "
          "%d restarts, %d failures, %.0f s" %
          (len(chosen), campaign.kills, campaign.kills - campaign.random_kills, campaign.random_kills,
           campaign.faults, campaign.restarts, len(campaign.failures), time.time() - started))
    return 1 if campaign.failures else 0


if __name__ == "__main__":
    sys.exit(main())
