#!/usr/bin/env python3
"""The report of scripts/balance, from the campaigns' records (standard library only).

Reads OUT/runs/PACE-SEED.jsonl (one JSON record per level attempt, "ev": "attempt",
and a last "ev": "campaign" record telling how the campaign ended) and writes
OUT/levels.csv (one row per campaign and level), OUT/summary.md (how each campaign
ended and a table per level) and OUT/campaign.png (tries and platinum across the
90 levels).
"""
import csv
import json
import os
import struct
import sys
import zlib

LEVELS = 90
PER_WORLD = 15
WORLDS = ["Earth", "Moon", "Mars", "Callisto", "Kepler-186f", "Gliese 581d"]
PACES = [("default", "default bot"), ("slow", "slower bot (--autoplay-rate 2)")]
UPGRADES = ["satelite", "shieldLvl", "hexaCannonLvl", "user", "hexabombs", "escudos"]


def read_runs(folder):
    runs = {}
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".jsonl"):
            continue
        pace, seed = name[: -len(".jsonl")].rsplit("-", 1)
        attempts, end = [], None
        with open(os.path.join(folder, name)) as f:
            for line in f:
                line = line.strip()
                if not line.startswith("{"):
                    continue
                try:
                    r = json.loads(line)
                except ValueError:
                    continue
                if r.get("ev") == "attempt":
                    attempts.append(r)
                elif r.get("ev") == "campaign":
                    end = r
        if end is None:
            end = {"end": "crashed", "reason": "the run ended without its last record", "progress": 0}
        runs[(pace, int(seed))] = (attempts, end)
    return runs


def per_level(attempts):
    """level -> dict(tries, won, seconds, holdings after its last attempt)."""
    levels = {}
    for a in attempts:
        l = levels.setdefault(a["level"], {"tries": 0, "won": False, "seconds": 0.0})
        l["tries"] += 1
        l["seconds"] += a["seconds"]
        l["won"] = l["won"] or a["won"]
        for k in ["platino", "hexa"] + UPGRADES:
            l[k] = a[k]
    return levels


def mean(xs):
    return sum(xs) / len(xs) if xs else None


def fmt(x, digits=1):
    if x is None:
        return "-"
    return f"{x:.{digits}f}" if digits else f"{round(x):,}"


def world_of(level):
    return WORLDS[(level - 1) // PER_WORLD]


def level_name(level):
    k = (level - 1) % PER_WORLD + 1
    return f"{level} ({world_of(level)} {'boss' if k == PER_WORLD else k})"


# --- a small PNG writer and a 3x5 digit font -------------------------------------------------

DIGITS = {
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111", "3": "111001111001111",
    "4": "101101111001001", "5": "111100111001111", "6": "111100111101111", "7": "111001001001001",
    "8": "111101111101111", "9": "111101111001111", "k": "100101110101101", ".": "000000000000010",
}


class Picture:
    def __init__(self, w, h, background=(255, 255, 255)):
        self.w, self.h = w, h
        self.px = bytearray(bytes(background) * (w * h))

    def rect(self, x0, y0, x1, y1, c):
        x0, x1 = max(0, int(min(x0, x1))), min(self.w, int(max(x0, x1)))
        y0, y1 = max(0, int(min(y0, y1))), min(self.h, int(max(y0, y1)))
        row = bytes(c) * (x1 - x0)
        for y in range(y0, y1):
            i = (y * self.w + x0) * 3
            self.px[i : i + len(row)] = row

    def line(self, x0, y0, x1, y1, c, width=2):
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for s in range(steps + 1):
            t = s / steps
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            self.rect(x - width / 2, y - width / 2, x + width / 2, y + width / 2, c)

    def text(self, x, y, s, c, scale=2):
        for ch in s:
            glyph = DIGITS.get(ch)
            if glyph:
                for i, bit in enumerate(glyph):
                    if bit == "1":
                        gx, gy = i % 3, i // 3
                        self.rect(x + gx * scale, y + gy * scale, x + (gx + 1) * scale, y + (gy + 1) * scale, c)
            x += 4 * scale

    def save(self, path):
        raw = b"".join(b"\x00" + bytes(self.px[y * self.w * 3 : (y + 1) * self.w * 3]) for y in range(self.h))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
            f.write(chunk(b"IEND", b""))


PACE_COLOURS = {"default": (0, 119, 241), "slow": (230, 120, 20)}
WORLD_SHADES = [(236, 242, 250), (246, 246, 246)]


def draw(path, table):
    """table[pace][level] = (mean tries, mean platinum held) or None for levels no campaign played."""
    w, h, left, right = 1200, 620, 70, 20
    pic = Picture(w, h)
    panels = [(30, 290, "tries"), (330, 590, "platinum")]
    step = (w - left - right) / LEVELS
    for top, bottom, what in panels:
        for world in range(len(WORLDS)):
            x0 = left + world * PER_WORLD * step
            pic.rect(x0, top, x0 + PER_WORLD * step, bottom, WORLD_SHADES[world % 2])
        values = [v[0 if what == "tries" else 1] for p in table for v in table[p].values() if v]
        high = max(values + [1])
        # A round top for the axis: tries in whole numbers, platinum in thousands.
        if what == "tries":
            high = max(3, int(high) + 1)
        else:
            high = max(1000, ((int(high) // 10000) + 1) * 10000)
        for i in range(5):
            v = high * i / 4
            y = bottom - (bottom - top) * i / 4
            pic.rect(left, y, w - right, y + 1, (200, 200, 200))
            label = str(int(v)) if what == "tries" else f"{int(v / 1000)}k"
            pic.text(5, y - 5, label, (60, 60, 60))
        for n, pace in enumerate(p for p, _ in PACES if p in table):
            colour = PACE_COLOURS[pace]
            prev = None
            for level in range(1, LEVELS + 1):
                v = table[pace].get(level)
                if not v:
                    prev = None
                    continue
                x = left + (level - 1) * step
                if what == "tries":
                    bar = step / 2 - 1
                    y = bottom - (bottom - top) * v[0] / high
                    pic.rect(x + n * bar + 1, y, x + (n + 1) * bar + 1, bottom, colour)
                else:
                    y = bottom - (bottom - top) * v[1] / high
                    if prev:
                        pic.line(prev[0], prev[1], x + step / 2, y, colour)
                    prev = (x + step / 2, y)
        pic.rect(left, bottom, w - right, bottom + 1, (0, 0, 0))
    for level in range(PER_WORLD, LEVELS + 1, PER_WORLD):
        pic.text(left + (level - 1) * step - 4, 298, str(level), (0, 0, 0))
        pic.text(left + (level - 1) * step - 4, 598, str(level), (0, 0, 0))
    for n, (pace, _) in enumerate(PACES):
        pic.rect(w - 200 + n * 90, 8, w - 140 + n * 90, 20, PACE_COLOURS[pace])
    pic.save(path)


def main():
    out = sys.argv[1]
    wall = sys.argv[2] if len(sys.argv) > 2 else "?"
    runs = read_runs(os.path.join(out, "runs"))
    if not runs:
        sys.exit("balance: no campaign records in " + os.path.join(out, "runs"))

    rows = []
    by_pace = {}
    for (pace, seed), (attempts, end) in sorted(runs.items()):
        levels = per_level(attempts)
        by_pace.setdefault(pace, []).append((seed, levels, end))
        for level, l in sorted(levels.items()):
            rows.append([pace, seed, level, l["tries"], int(l["won"]), round(l["seconds"], 1)] +
                        [l[k] for k in ["platino", "hexa"] + UPGRADES])
    with open(os.path.join(out, "levels.csv"), "w", newline="") as f:
        writer = csv.writer(f)
        writer.writerow(["pace", "seed", "level", "tries", "won", "seconds", "platino", "hexa"] + UPGRADES)
        writer.writerows(rows)

    table = {}
    lines = [f"# The whole game, played", "",
             f"{len(runs)} campaigns from a fresh store, {wall} s of wall time in all.", ""]
    for pace, title in PACES:
        if pace not in by_pace:
            continue
        campaigns = by_pace[pace]
        lines.append(f"## The {title}")
        lines.append("")
        lines.append("| Seed | Levels cleared | Tries | Game time | How it ended |")
        lines.append("|---|---|---|---|---|")
        for seed, levels, end in campaigns:
            tries = sum(l["tries"] for l in levels.values())
            seconds = sum(l["seconds"] for l in levels.values())
            lines.append(f"| {seed} | {end.get('progress', 0)} | {tries} | {seconds / 3600:.1f} h | {end.get('reason', '?')} |")
        lines.append("")
        table[pace] = {}
        lines.append("| Level | Cleared by | Tries (mean / most) | Time per try | Platinum held | Satellite / shield / cannon | HexaBombs / shields |")
        lines.append("|---|---|---|---|---|---|---|")
        for level in range(1, LEVELS + 1):
            played = [l[level] for _, l, _ in campaigns if level in l]
            if not played:
                continue
            won = [p for p in played if p["won"]]
            tries = [p["tries"] for p in won]
            per_try = mean([p["seconds"] / p["tries"] for p in played])
            held = mean([p["platino"] for p in played])
            table[pace][level] = (mean([p["tries"] for p in played]), held)
            ups = " / ".join(fmt(mean([p[k] for p in played]), 1) for k in ["satelite", "shieldLvl", "hexaCannonLvl"])
            stock = " / ".join(fmt(mean([p[k] for p in played]), 0) for k in ["hexabombs", "escudos"])
            tries_text = f"{fmt(mean(tries), 1)} / {max(tries)}" if tries else "-"
            lines.append(f"| {level_name(level)} | {len(won)} of {len(campaigns)} | {tries_text} | "
                         f"{fmt(per_try, 0)} s | {fmt(held, 0)} | {ups} | {stock} |")
        lines.append("")
    lines.append("Tries count the attempts of the campaigns that cleared the level; platinum and upgrades are")
    lines.append("held after the level's last attempt (with its rewarded ad), averaged over the campaigns that")
    lines.append("played it. The picture (campaign.png): tries per level above, platinum held below; default")
    lines.append("bot blue, slower bot orange; shaded bands are the worlds.")
    with open(os.path.join(out, "summary.md"), "w") as f:
        f.write("\n".join(lines) + "\n")
    draw(os.path.join(out, "campaign.png"), table)


if __name__ == "__main__":
    main()
