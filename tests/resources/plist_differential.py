#!/usr/bin/env python3
"""Differential test of the property-list reader: random property lists written by Python's plistlib
(fixed seed) must read back, through plist_dump, as the very values plistlib wrote."""
import datetime
import json
import os
import plistlib
import random
import subprocess
import sys
import tempfile

ALPHABET = "abcXYZ019 _-&<>\"'\t\náéíóúñü¡¿€😀"


def random_string(rng):
    return "".join(rng.choice(ALPHABET) for _ in range(rng.randint(0, 12)))


def random_value(rng, depth):
    kinds = ["bool", "int", "real", "string", "data", "date"] + (["array", "dict"] * 2 if depth < 6 else [])
    kind = rng.choice(kinds)
    if kind == "bool":
        return rng.random() < 0.5
    if kind == "int":
        return rng.choice([0, -1, 1, 2**63 - 1, -2**63, rng.randint(-2**40, 2**40)])
    if kind == "real":
        return rng.choice([0.0, -0.5, 1e300, -2.5e-300, rng.uniform(-1e6, 1e6), float(rng.randint(-9, 9))])
    if kind == "string":
        return random_string(rng)
    if kind == "data":
        return bytes(rng.randrange(256) for _ in range(rng.randint(0, 40)))
    if kind == "date":
        return datetime.datetime(rng.randint(1971, 2100), rng.randint(1, 12), rng.randint(1, 28),
                                 rng.randint(0, 23), rng.randint(0, 59), rng.randint(0, 59))
    if kind == "array":
        return [random_value(rng, depth + 1) for _ in range(rng.randint(0, 5))]
    return {random_string(rng): random_value(rng, depth + 1) for _ in range(rng.randint(0, 5))}


def tagged(v):
    """The value as plist_dump prints it."""
    if isinstance(v, bool):
        return v
    if isinstance(v, int):
        return {"int": str(v)}
    if isinstance(v, float):
        return {"real": v}
    if isinstance(v, str):
        return v
    if isinstance(v, bytes):
        return {"data": v.hex()}
    if isinstance(v, datetime.datetime):
        return {"date": v.strftime("%Y-%m-%dT%H:%M:%SZ")}
    if isinstance(v, list):
        return [tagged(e) for e in v]
    return {"dict": {k: tagged(e) for k, e in v.items()}}


def reals_as_floats(v):
    if isinstance(v, dict):
        if set(v) == {"real"}:
            return {"real": float(v["real"])}
        return {k: reals_as_floats(e) for k, e in v.items()}
    if isinstance(v, list):
        return [reals_as_floats(e) for e in v]
    return v


def main():
    dump = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 300
    rng = random.Random(20240501)
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        for i in range(count):
            value = random_value(rng, 0) if i % 3 else {random_string(rng): random_value(rng, 1)}
            path = os.path.join(folder, f"case{i}.plist")
            with open(path, "wb") as f:
                plistlib.dump(value, f, sort_keys=rng.random() < 0.5)
            result = subprocess.run([dump, path], capture_output=True)
            got = reals_as_floats(json.loads(result.stdout)) if result.returncode == 0 else None
            if got != tagged(value):
                failures += 1
                if failures <= 5:
                    print(f"case {i}: mismatch\n  wrote: {tagged(value)}\n  read:  {got}\n  {result.stderr.decode()}")
    print(f"{count} property lists compared, {failures} mismatches")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
