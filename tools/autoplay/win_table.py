#!/usr/bin/env python3
"""Plays stages with the autopilot, headless, over several seeds and prints wins and losses per stage.

    tools/autoplay/win_table.py [--binary PATH] [--seeds N] [--jobs N] STAGES...

STAGES are numbers or ranges ("21-32 33 40"). Each run gets a fresh data folder. When the binary takes
--seed, seed k of a stage is k (1..N), so a table can be made again; otherwise every run draws its own.
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def stages(specs):
    out = []
    for spec in specs:
        lo, _, hi = spec.partition("-")
        out.extend(range(int(lo), int(hi or lo) + 1))
    return out


def takes_seed(binary):
    text = subprocess.run([binary, "--help"], capture_output=True, text=True).stdout
    return "--seed" in text


def play(binary, stage, seed, seeded):
    with tempfile.TemporaryDirectory() as data:
        args = [binary, "--headless", "--autoplay", "--level", str(stage), "--data-dir", data]
        if seeded:
            args += ["--seed", str(seed)]
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        run = subprocess.run(args, capture_output=True, text=True, env=env)
    for line in reversed(run.stdout.splitlines()):
        if line.startswith("{"):
            return stage, seed, json.loads(line)
    return stage, seed, {"result": "error", "error": (run.stderr or "no result line").strip()[-200:]}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "gulmora"))
    parser.add_argument("--seeds", type=int, default=8)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("stages", nargs="+")
    options = parser.parse_args()
    if not os.access(options.binary, os.X_OK):
        sys.exit("win_table: no game binary at %s (build it, or pass --binary)" % options.binary)
    seeded = takes_seed(options.binary)
    runs = [(s, k) for s in stages(options.stages) for k in range(1, options.seeds + 1)]
    rows = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=options.jobs) as pool:
        for stage, seed, line in pool.map(lambda r: play(options.binary, r[0], r[1], seeded), runs):
            row = rows.setdefault(stage, {"won": 0, "lost": 0, "error": 0, "time": [], "exploded": 0})
            result = line.get("result")
            row[result if result in row else "error"] += 1
            if result == "won":
                row["time"].append(line.get("time", 0))
            if line.get("reason") == "exploded":
                row["exploded"] += 1
            if result == "error":
                print("stage %d seed %d: %s" % (stage, seed, line.get("error")), file=sys.stderr)
    print("seeds: %s" % ("1..%d" % options.seeds if seeded else "%d unseeded runs" % options.seeds))
    print("stage  won  lost  exploded  error  mean win time")
    for stage in sorted(rows):
        row = rows[stage]
        mean = "%.0f s" % (sum(row["time"]) / len(row["time"])) if row["time"] else "-"
        print("%5d  %3d  %4d  %8d  %5d  %s" % (stage, row["won"], row["lost"], row["exploded"], row["error"], mean))


if __name__ == "__main__":
    main()
