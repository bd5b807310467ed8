#!/usr/bin/env python3
"""The report of scripts/balance, from the campaigns' records (the picture with matplotlib).

Reads OUT/runs/PACE-SEED.jsonl (one JSON record per level attempt, "ev": "attempt",
and a last "ev": "campaign" record telling how the campaign ended) and writes
OUT/levels.csv (one row per campaign and level), OUT/summary.md (how each campaign
ended and a table per level) and OUT/campaign.png (tries and platinum across the
90 levels).
"""
import csv
import json
import os
import sys

LEVELS = 90
PER_WORLD = 15
WORLDS = ["Earth", "Moon", "Mars", "Callisto", "Kepler-186f", "Gliese 581d"]
PACES = [("default", "default bot"),
         ("human", "human-like bot (--autoplay-rate 3 --autoplay-aim-error 0.25)"),
         ("slow", "slower bot (--autoplay-rate 2)")]
UPGRADES = ["satelite", "shieldLvl", "hexaCannonLvl", "user", "hexabombs", "escudos"]
# What the goods an attempt used cost in the shop: a HexaBomb of a 75,000 PL pack of 40, a
# shield charge on the map.
BOMB_PL = 75000 / 40
SHIELD_PL = 500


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
        l = levels.setdefault(a["level"], {"tries": 0, "won": False, "seconds": 0.0, "damage": 0, "cost": 0.0,
                                           "spent": 0, "poorer": 0})
        l["tries"] += 1
        l["seconds"] += a["seconds"]
        l["won"] = l["won"] or a["won"]
        l["damage"] += a.get("damage", 0)
        l["spent"] += a.get("spent", 0)
        l["cost"] += a.get("spent", 0) + BOMB_PL * a.get("bombsUsed", 0) + SHIELD_PL * a.get("shieldsUsed", 0)
        # An attempt that paid less (with its ad) than its repairs cost.
        l["poorer"] += a.get("plWon", 0) < a.get("spent", 0)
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


PACE_COLOURS = {"default": "#0077f1", "human": "#2a9d3a", "slow": "#e67814"}
WORLD_SHADES = ["#dde8f6", "#f1f1f1"]


def draw(path, table):
    """table[pace][level] = (mean tries, mean platinum held); levels no campaign played are missing."""
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    fig, (top, bottom) = plt.subplots(2, 1, figsize=(12, 7.5), sharex=True, constrained_layout=True)
    panels = [(top, 0, "Tries per level (mean, log scale)"), (bottom, 1, "Platinum held after the level (mean, PL)")]
    for axis, field, title in panels:
        for world, name in enumerate(WORLDS):
            first = world * PER_WORLD + 0.5
            axis.axvspan(first, first + PER_WORLD, color=WORLD_SHADES[world % 2], zorder=0)
            axis.text(first + PER_WORLD / 2, 1.0, name, transform=axis.get_xaxis_transform(),
                      ha="center", va="bottom", fontsize=9, color="#444444")
        for pace, label in PACES:
            levels = sorted(table.get(pace, {}))
            if not levels:
                continue
            axis.plot(levels, [table[pace][l][field] for l in levels], color=PACE_COLOURS[pace],
                      marker="o", markersize=2.5, linewidth=1.5, label=label, zorder=2)
        axis.set_ylabel(title)
        axis.set_xlim(0.5, LEVELS + 0.5)
        if field:
            axis.set_ylim(bottom=0)
        axis.grid(axis="y", color="#cccccc", linewidth=0.6)
    # Tries on a log scale from 1: a level won at the first try sits on the axis, a wall shows.
    top.set_yscale("log")
    top.set_ylim(0.9, max([10] + [v[0] * 1.5 for p in table for v in table[p].values()]))
    top.yaxis.set_major_formatter(matplotlib.ticker.FuncFormatter(lambda v, _: f"{v:g}"))
    bottom.yaxis.set_major_formatter(matplotlib.ticker.FuncFormatter(lambda v, _: f"{v:,.0f}"))
    bottom.set_xlabel("Level (1-90; every 15th is its world's boss)")
    bottom.set_xticks(range(PER_WORLD, LEVELS + 1, PER_WORLD))
    top.legend(loc="upper right", title="Pace", framealpha=0.95)
    fig.savefig(path, dpi=100)
    plt.close(fig)


def goals(campaigns):
    """How far the campaigns got, the tries a level took, and the attempts that left the player poorer."""
    finished = sum(1 for _, _, end in campaigns if end.get("progress", 0) >= LEVELS)
    tries = [l["tries"] for _, levels, _ in campaigns for l in levels.values()]
    worst = max(((l["tries"], level) for _, levels, _ in campaigns for level, l in levels.items()), default=(0, 0))
    poorer = {}
    for _, levels, _ in campaigns:
        for level, l in levels.items():
            if l["poorer"]:
                poorer[level] = poorer.get(level, 0) + l["poorer"]
    out = [f"{finished} of {len(campaigns)} campaigns reached level {LEVELS}; {fmt(mean(tries), 2)} tries per level played " +
           (f"on average, the most {worst[0]}, at level {level_name(worst[1])}." if worst[0] > 1 else
            "on average: every level at the first try.")]
    if poorer:
        listed = ", ".join(f"{level_name(k)} {n}" for k, n in sorted(poorer.items()))
        out.append(f"Attempts whose repairs cost more than they paid with the ad: {listed}.")
    else:
        out.append("No attempt's repairs cost more than it paid with the ad.")
    return out + [""]


def hardest(campaigns):
    """Per world, the fights that cost the most: health lost and cost per try, the boss against its levels."""
    out = ["| World | Boss: health lost / cost per try | Hardest other level by health lost | by cost |",
           "|---|---|---|---|"]
    for world, name in enumerate(WORLDS):
        per = {}
        for level in range(world * PER_WORLD + 1, (world + 1) * PER_WORLD + 1):
            played = [l[level] for _, l, _ in campaigns if level in l]
            if played:
                per[level] = (mean([p["damage"] / p["tries"] for p in played]), mean([p["cost"] / p["tries"] for p in played]))
        boss = (world + 1) * PER_WORLD
        if boss not in per:
            continue
        others = {k: v for k, v in per.items() if k != boss}
        if not others:
            continue
        by_damage = max(others, key=lambda k: others[k][0])
        by_cost = max(others, key=lambda k: others[k][1])
        out.append(f"| {name} | {fmt(per[boss][0], 0)} / {fmt(per[boss][1], 0)} PL | {level_name(by_damage)}: "
                   f"{fmt(others[by_damage][0], 0)} | {level_name(by_cost)}: {fmt(others[by_cost][1], 0)} PL |")
    return out + [""]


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
            rows.append([pace, seed, level, l["tries"], int(l["won"]), round(l["seconds"], 1), l["damage"], l["spent"],
                         round(l["cost"])] + [l[k] for k in ["platino", "hexa"] + UPGRADES])
    with open(os.path.join(out, "levels.csv"), "w", newline="") as f:
        writer = csv.writer(f)
        writer.writerow(["pace", "seed", "level", "tries", "won", "seconds", "damage", "spent", "cost", "platino", "hexa"] +
                        UPGRADES)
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
        lines += goals(campaigns)
        lines += hardest(campaigns)
        table[pace] = {}
        lines.append("| Level | Cleared by | Tries (mean / most) | Time per try | Health lost per try | PL spent per try | "
                     "Cost per try | Platinum held | Satellite / shield / cannon | HexaBombs / shields |")
        lines.append("|---|---|---|---|---|---|---|---|---|---|")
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
            per = lambda k: fmt(mean([p[k] / p["tries"] for p in played]), 0)
            lines.append(f"| {level_name(level)} | {len(won)} of {len(campaigns)} | {tries_text} | "
                         f"{fmt(per_try, 0)} s | {per('damage')} | {per('spent')} | {per('cost')} | {fmt(held, 0)} | "
                         f"{ups} | {stock} |")
        lines.append("")
    lines.append("Health lost counts every drop of the planet's health, repaired or not; PL spent is what the")
    lines.append("level's repairs cost; the cost adds the HexaBombs used at 1,875 PL (a 75,000 PL pack of 40) and")
    lines.append("the shield charges at 500 PL.")
    lines.append("Tries count the attempts of the campaigns that cleared the level; platinum and upgrades are")
    lines.append("held after the level's last attempt (with its rewarded ad), averaged over the campaigns that")
    lines.append("played it. The picture (campaign.png): tries per level above, platinum held below, one line")
    lines.append("per pace (default bot blue, human-like green, slower orange); shaded bands are the worlds.")
    with open(os.path.join(out, "summary.md"), "w") as f:
        f.write("\n".join(lines) + "\n")
    draw(os.path.join(out, "campaign.png"), table)


if __name__ == "__main__":
    main()
