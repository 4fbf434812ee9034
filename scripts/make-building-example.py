#!/usr/bin/env python3
"""Writes examples/building: a schedule of a dozen members over the example
sections and a small load file per member (P in N, tension positive; Mx, My
in N mm), the loads a frame analysis might give, scaled per member."""
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent / "examples" / "building"

# member, section (relative to the schedule), load scale, mesh size ("" = the run's)
MEMBERS = [
    ("C1", "../column800x1000.sec", 1.00, ""),
    ("C2", "../column800x1000.sec", 1.25, ""),
    ("C3", "../column800x1000.sec", 0.60, ""),
    ("C4", "../column800x1000.sec", 1.00, "50"),
    ("C5", "../typical-00-rect-column.sec", 0.90, ""),
    ("C6", "../typical-00-rect-column.sec", 1.30, ""),
    ("C7", "../typical-02-circular-column.sec", 0.80, ""),
    ("B1", "../typical-01-rect-beam.sec", 0.50, ""),
    ("B2", "../typical-01-rect-beam.sec", 0.90, ""),
    ("SRC1", "../composite-03-rect-src-column.sec", 2.50, ""),
    ("CFT1", "../composite-06-rect-cft.sec", 3.00, ""),
    ("S1", "../steel-03-i-section.sec", 2.00, ""),
]

# name, P kN (tension positive), Mx kNm, My kNm
BASE = [
    ("ULS1", -6000, 150, 900),
    ("ULS2", -8500, 50, 300),
    ("ULS3", -2500, 600, 200),
    ("ULS4", -4000, -400, -1100),
    ("ULS5", -5200, 700, -450),
    ("WIND1", 800, 200, 350),
    ("WIND2", -1500, -650, 500),
    ("SEIS1", -3000, 900, -900),
]


def main():
    (ROOT / "loads").mkdir(parents=True, exist_ok=True)
    schedule = ["member,section,loads,mesh_size"]
    for member, section, scale, mesh in MEMBERS:
        lines = ["No,LoadComb,P,Mx,My"]
        for i, (name, p, mx, my) in enumerate(BASE, start=1):
            lines.append(f"{i},{name},{round(p * scale * 1e3)},{round(mx * scale * 1e6)},{round(my * scale * 1e6)}")
        (ROOT / "loads" / f"{member}.csv").write_text("\n".join(lines) + "\n")
        schedule.append(f"{member},{section},loads/{member}.csv,{mesh}")
    (ROOT / "schedule.csv").write_text("\n".join(schedule) + "\n")


if __name__ == "__main__":
    main()
