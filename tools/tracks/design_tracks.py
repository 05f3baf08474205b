#!/usr/bin/env python3
"""Writes the race tracks' control points into resources/Data/RoadData.

Each track is drawn like a turtle: straights and arcs, left turns positive, with a gentle
height change spread over a piece where it has one. Two straights of each track are marked
`fit`: their lengths are solved so that the loop closes exactly, which keeps the designs
readable while the numbers stay exact. The script refuses a design whose loop does not come
back to its heading, whose arcs are too tight, whose climbs are too steep or whose far parts
come too close to each other. Two far parts may cross only as a bridge: one passes at least
BRIDGE_CLEARANCE above the other, enough for a blast on the lower road to miss the upper one.

Run it from anywhere (--draft writes failing designs too, to look at them); preview the
result with the track preview tool.
"""
import math
import os
import sys

MIN_RADIUS = 45.0       # inner lane at offset 18 still has 27 units of radius
MIN_GAP = 75.0          # centre lines of two far parts of a track
FAR_ALONG = 160.0       # path distance beyond which two points count as far parts
STRAIGHT_SPACING = 45.0
ARC_STEP_DEGREES = 18.0
MAX_SLOPE = 0.075       # the content test holds the smoothed road to 0.08
BRIDGE_CLEARANCE = 22.0
DENSE_STEP = 5.0


def S(length, rise=0.0, fit=False):
    return ("S", length, 0.0, rise, fit)


def L(radius, degrees, rise=0.0):
    return ("A", radius, degrees, rise, False)


def R(radius, degrees, rise=0.0):
    return ("A", radius, -degrees, rise, False)


# id, note, road model, pieces. The start line is the first point: put it on a straight.
TRACKS = [
    (1, "Sunny Oval: two long straights and two wide bends", "Asphalt", [
        S(250), L(130, 180), S(500), L(130, 180), S(250)]),
    (2, "Harbour Bean: a bean-shaped loop with one right-hand bend round the docks", "Boardwalk", [
        S(280, fit=True), L(110, 120), S(120), L(85, 75), R(150, 60), L(85, 75),
        S(180, fit=True), L(120, 150)]),
    (3, "Canyon Switchbacks: a climb to a double hairpin and a long fall back", "Dirt", [
        S(400, rise=10), L(80, 180, rise=2), S(150), R(60, 180), S(150), L(80, 180, rise=-2),
        S(400, rise=-10), L(220, 180)]),
    (4, "Clover Hills: three round lobes over rolling hills", "Asphalt", [
        S(160), L(100, 240, rise=6), R(60, 120, rise=-6), S(160), L(100, 240, rise=4),
        R(60, 120, rise=-4), S(160), L(100, 240, rise=5), R(60, 120, rise=-5)]),
    (5, "Glacier Esses: a long loop broken by two snaking esses", "Ice", [
        S(320), L(100, 90), S(120), R(70, 70), L(70, 140), R(70, 70),
        S(100, fit=True), L(100, 90), S(380, fit=True), L(100, 90), S(250), L(70, 45), R(70, 90), L(70, 45),
        S(200), L(100, 90)]),
    (6, "Grand Volcano Circuit: the longest with fast sweeps and a chicane and a lava tongue", "Basalt", [
        S(500, rise=12), L(150, 90, rise=4), S(200, fit=True), R(70, 45), L(70, 90), R(70, 45),
        S(150), L(100, 90, rise=-4), S(150, rise=-6, fit=True), R(70, 90), S(120),
        L(80, 180), S(120), R(70, 90), S(100), L(120, 90), S(150),
        L(200, 30), R(200, 60), L(200, 30), S(150, rise=-6), L(100, 90)]),
    (7, "Downtown Blocks: square city corners round two blocks", "Cobble", [
        S(260, fit=True), L(55, 90), S(300), L(55, 90), S(160), L(55, 90), R(55, 90),
        S(120), L(55, 90), S(220, fit=True), L(55, 90)]),
    (8, "Cliff Coast Eight: a figure of eight over the sea cliffs with a bridge over its own road", "Sandstone", [
        S(300), L(150, 90, rise=10), L(150, 90, rise=2), L(150, 90, rise=10), S(300),
        R(150, 90, rise=-11.5), R(150, 90, rise=1), R(150, 90, rise=-11.5)]),
    (9, "Dune Rollers: a loop of long climbs and dips over the sand dunes", "Sand", [
        S(240, fit=True), S(240, rise=10), L(140, 90, rise=-9), S(200, rise=-9), S(100, fit=True), S(200, rise=9),
        L(120, 60), R(110, 60, rise=5), L(120, 90, rise=-6), S(260, rise=-6),
        S(200, rise=9), L(130, 90, rise=-3), S(260, rise=6), R(90, 40), L(90, 80), R(90, 40), S(240, rise=-6), L(100, 90), S(120)]),
    (10, "Neon Overpass: a night city loop that climbs a spiral ramp and crosses over itself", "Neon", [
        S(420), R(95, 270, rise=22), S(200), S(220, fit=True, rise=-7), L(70, 90, rise=-4),
        S(160, fit=True, rise=-6), L(70, 90), S(300, rise=-5), L(70, 90), S(140)]),
    (11, "Maple Ridge: a climb through autumn woods to a ridge of hairpins and a long dip home", "Gravel", [
        S(260, fit=True), L(120, 90, rise=6), S(240, rise=10), R(75, 180, rise=5), S(200, rise=6),
        L(75, 180, rise=3), S(220, rise=-4), L(150, 90, rise=-8), S(540, rise=-10),
        L(110, 90, rise=-8), S(160, fit=True), L(110, 90), S(100)]),
]


def heading_vector(degrees):
    # y up, x right, z forward; a left turn turns +z towards -x.
    h = math.radians(degrees)
    return (-math.sin(h), math.cos(h))


def ease(f):
    # Heights ease in and out over a piece so slopes start and end flat.
    return 3 * f * f - 2 * f ** 3


def walk(pieces, lengths):
    """A dense polyline of (x, y, z) along the pieces, each piece's start heading and the
    heading at the end."""
    x = z = heading = y = 0.0
    points = [(x, y, z)]
    headings = []
    for piece, length in zip(pieces, lengths):
        kind, size, degrees, rise, _ = piece
        headings.append(heading)
        if kind == "S":
            steps = max(1, math.ceil(length / DENSE_STEP))
        else:
            steps = max(2, int(abs(degrees) / 2))
        for k in range(1, steps + 1):
            if kind == "S":
                dx, dz = heading_vector(heading)
                x += dx * length / steps
                z += dz * length / steps
            else:
                turn = degrees / steps
                chord = 2 * size * math.sin(math.radians(abs(turn)) / 2)
                dx, dz = heading_vector(heading + turn / 2)
                x += dx * chord
                z += dz * chord
                heading += turn
            points.append((x, y + rise * ease(k / steps), z))
        y += rise
    return points, headings, heading


def fitted_lengths(name, pieces):
    lengths = [p[1] for p in pieces]
    fits = [i for i, p in enumerate(pieces) if p[4]]
    if len(fits) not in (0, 2):
        sys.exit(f"{name}: mark two straights with fit=True, or none when the loop closes")
    points, headings, heading = walk(pieces, lengths)
    # A loop turns once around; a loop that crosses itself over a bridge may turn back instead.
    if abs(heading - 360.0) > 1e-6 and abs(heading) > 1e-6:
        sys.exit(f"{name}: the pieces turn {heading} degrees, not 360 (or 0 for a figure of eight)")
    if not fits:
        return lengths
    ex, _, ez = points[-1]
    (ax, az), (bx, bz) = heading_vector(headings[fits[0]]), heading_vector(headings[fits[1]])
    det = ax * bz - az * bx
    if abs(det) < 1e-6:
        sys.exit(f"{name}: the two fitted straights are parallel")
    # a*A + b*B = -E
    a = (-ex * bz + ez * bx) / det
    b = (-az * -ex + ax * -ez) / det
    lengths[fits[0]] += a
    lengths[fits[1]] += b
    for i in fits:
        if lengths[i] < 40:
            sys.exit(f"{name}: fitted straight {i} would be {lengths[i]:.1f} long")
    return lengths


def control_points(pieces, lengths):
    x = z = heading = y = 0.0
    out = []
    for piece, length in zip(pieces, lengths):
        kind, size, degrees, rise, _ = piece
        if kind == "S":
            count = max(1, math.ceil(length / STRAIGHT_SPACING))
            arc = None
        else:
            count = max(2, math.ceil(abs(degrees) / ARC_STEP_DEGREES))
            arc = degrees / count
        for i in range(count):
            out.append((x, y + rise * ease(i / count), z))
            if arc is None:
                dx, dz = heading_vector(heading)
                x += dx * length / count
                z += dz * length / count
            else:
                if kind == "A" and size < MIN_RADIUS:
                    sys.exit(f"arc radius {size} is below {MIN_RADIUS}")
                chord = 2 * size * math.sin(math.radians(abs(arc)) / 2)
                dx, dz = heading_vector(heading + arc / 2)
                x += dx * chord
                z += dz * chord
                heading += arc
        y += rise
    if abs(x) > 1e-3 or abs(z) > 1e-3 or abs(y) > 1e-6:
        sys.exit(f"loop does not close: ends at ({x:.3f}, {y:.3f}, {z:.3f})")
    return out


def check_gaps(name, pieces, lengths):
    """The track's length, its steepest slope, the closest two far parts come and the lowest
    clearance of a bridge (infinite without one)."""
    points, _, _ = walk(pieces, lengths)
    along = [0.0]
    steepest = 0.0
    for (ax, ay, az), (bx, by, bz) in zip(points, points[1:]):
        run = math.hypot(bx - ax, bz - az)
        along.append(along[-1] + run)
        steepest = max(steepest, abs(by - ay) / max(run, 1e-9))
    total = along[-1]
    worst = clearance = math.inf
    for i in range(len(points)):
        xi, yi, zi = points[i]
        for j in range(i + 1, len(points)):
            d = along[j] - along[i]
            if min(d, total - d) < FAR_ALONG:
                continue
            xj, yj, zj = points[j]
            flat = math.hypot(xj - xi, zj - zi)
            if flat < MIN_GAP and abs(yj - yi) >= BRIDGE_CLEARANCE - 1e-6:
                clearance = min(clearance, abs(yj - yi))
                continue
            worst = min(worst, flat)
    return total, steepest, worst, clearance


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = os.path.join(here, "..", "..", "resources", "Data", "RoadData.csv")
    draft = "--draft" in sys.argv[1:]
    rows = ["Id,Note,Type,Content"]
    failed = False
    for track_id, note, road, pieces in TRACKS:
        name = note.split(":")[0]
        if "," in note:
            sys.exit(f"{name}: table cells cannot hold commas")
        lengths = fitted_lengths(name, pieces)
        total, steepest, gap, clearance = check_gaps(name, pieces, lengths)
        if gap < MIN_GAP:
            print(f"{track_id} {name}: two far parts of the track are only {gap:.1f} apart")
            failed = True
        if steepest > MAX_SLOPE:
            print(f"{track_id} {name}: a slope of {steepest:.3f} is steeper than {MAX_SLOPE}")
            failed = True
        points = control_points(pieces, lengths)
        content = "^".join(f"{x:.2f}*{y:.2f}*{z:.2f}" for x, y, z in points)
        rows.append(f"{track_id},{note},{road},{content}")
        heights = [p[1] for p in points]
        bridge = f", a bridge {clearance:.0f} above its road" if clearance < math.inf else ""
        print(f"{track_id} {name}: {len(points)} points, about {total:.0f} long, heights "
              f"{min(heights):.0f} to {max(heights):.0f}, steepest {steepest:.3f}, "
              f"closest far parts {gap:.0f} apart{bridge}")
    if failed and not draft:
        sys.exit("RoadData not written (--draft writes it anyway, to look at the designs)")
    with open(target, "w", newline="") as out:
        out.write("\r\n".join(rows) + "\r\n")


if __name__ == "__main__":
    main()
