#!/usr/bin/python3
"""Reads an exported drawing with ezdxf and checks it holds the section file's
outlines and bars: the concrete outline as a closed polyline on POLY, each
steel outline on STEEL, each bar as a circle on REBAR (radius = diameter / 2).

usage: check_dxf_with_ezdxf.py SECTION.sec DRAWING.dxf   (exit 77: no ezdxf)
"""
import sys

try:
    import ezdxf
except ImportError:
    print("ezdxf is not installed")
    sys.exit(77)


def read_section(path):
    outline, steel, bars, block, count = [], [], [], None, 0
    for line in open(path, newline=None):
        f = [x.strip() for x in line.strip().split(",")]
        if f[0] in ("POLY START", "STEELPOLY START", "REBAR START"):
            block = {"POLY START": "POLY", "STEELPOLY START": "STEEL", "REBAR START": "REBAR"}[f[0]]
        elif f[0] == "NPOINT":
            count = int(f[1])
            if block == "STEEL":
                steel.append([])
        elif f[0] == "PT" and int(f[1]) < count:
            (outline if block == "POLY" else steel[-1]).append((float(f[2]), float(f[3])))
        elif f[0] == "BAR":
            bars.append((float(f[2]), float(f[3]), float(f[4])))
    return outline, steel, bars


def close(a, b):
    return abs(a - b) <= 5e-4


def same_points(got, want):
    return len(got) == len(want) and all(close(g[0], w[0]) and close(g[1], w[1]) for g, w in zip(got, want))


def main():
    outline, steel, bars = read_section(sys.argv[1])
    doc = ezdxf.readfile(sys.argv[2])
    polys = [e for e in doc.modelspace() if e.dxftype() == "POLYLINE"]
    circles = [e for e in doc.modelspace() if e.dxftype() == "CIRCLE"]
    errors = []
    if [p.dxf.layer for p in polys] != ["POLY"] + ["STEEL"] * len(steel):
        errors.append("polyline layers %s" % [p.dxf.layer for p in polys])
    else:
        for p, want in zip(polys, [outline] + steel):
            got = [(v.dxf.location.x, v.dxf.location.y) for v in p.vertices]
            if not p.is_closed or not same_points(got, want):
                errors.append("polyline on %s: %s, expected %s" % (p.dxf.layer, got, want))
    got = [(c.dxf.center.x, c.dxf.center.y, 2 * c.dxf.radius) for c in circles if c.dxf.layer == "REBAR"]
    if len(got) != len(bars) or not all(all(close(a, b) for a, b in zip(g, w)) for g, w in zip(got, bars)):
        errors.append("circles %s, expected %s" % (got, bars))
    for e in errors:
        print(e)
    sys.exit(1 if errors else 0)


if __name__ == "__main__":
    main()
