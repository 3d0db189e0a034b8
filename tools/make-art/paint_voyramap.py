"""Recipes of the level map's art: the landscape bands with the road, the level spheres, stars,
glow, number plate, marker and gate, the decorations of the episodes' themes, the collaboration
lock and the map HUD. Registered into paint.KINDS at the end of paint.py."""
import math
import random

import cairo

import paint as P


def hexrgb(value):
    return P.colour(value)


def stroke_path(ctx, points):
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)


def draw_map_band(ctx, w, h, p):
    """One episode's landscape: the ground from "top" to "bottom" with soft patches of "patch",
    tufts and pebbles, a pond of "water" (when given), and the road along "path" (points in the
    image's pixels) with its "edge" colour, its surface of "road" and stepping stones."""
    rng = random.Random(int(p.get("seed", 1)) * 7919)
    top, bottom, patch = hexrgb(p["top"]), hexrgb(p["bottom"]), hexrgb(p["patch"])
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(P.linear(0, 0, 0, h, [(0, top), (1, bottom)]))
    ctx.fill()
    path = [tuple(q) for q in p["path"]]

    def near_road(x, y, margin):
        return any(math.hypot(x - qx, y - qy) < margin for qx, qy in path[::2])

    # Broad soft patches of lighter and darker ground.
    for i in range(18):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        r = rng.uniform(30, 80)
        tone = patch if i % 2 == 0 else P.shade(bottom, 0.9)
        ctx.save()
        ctx.translate(x, y)
        ctx.scale(1.0, rng.uniform(0.45, 0.7))
        ctx.set_source(P.radial(0, 0, 0, r, [(0, tone, 0.55), (1, tone, 0)]))
        ctx.arc(0, 0, r, 0, 2 * math.pi)
        ctx.fill()
        ctx.restore()
    # The edges fade into the neighbouring bands' ground, so that the bands meet without a seam.
    fade = h * 0.12
    for y0, y1, rgb in ((0, fade, P.mix(top, hexrgb(p.get("above", p["top"])), 0.5)),
                        (h, h - fade, P.mix(bottom, hexrgb(p.get("below", p["bottom"])), 0.5))):
        ctx.rectangle(0, min(y0, y1), w, fade)
        ctx.set_source(P.linear(0, y0, 0, y1, [(0, rgb, 1.0), (1, rgb, 0.0)]))
        ctx.fill()
    # A pond, away from the road.
    water = p.get("water")
    if water:
        rgb = hexrgb(water)
        for _ in range(200):
            x, y = rng.uniform(40, w - 40), rng.uniform(30, h - 30)
            if not near_road(x, y, 70):
                break
        rx, ry = rng.uniform(26, 40), rng.uniform(14, 20)
        P.ellipse(ctx, x, y + 2, rx + 4, ry + 4)
        P.rgba(ctx, P.shade(bottom, 0.75))
        ctx.fill()
        P.ellipse(ctx, x, y, rx, ry)
        ctx.set_source(P.linear(0, y - ry, 0, y + ry, [(0, P.shade(rgb, 1.3)), (1, P.shade(rgb, 0.85))]))
        ctx.fill()
        P.ellipse(ctx, x - rx * 0.3, y - ry * 0.35, rx * 0.35, ry * 0.18)
        P.rgba(ctx, (1, 1, 1), 0.55)
        ctx.fill()
    # Tufts of grass (or grains of sand) everywhere off the road.
    for _ in range(260):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        if near_road(x, y, 22):
            continue
        tone = P.shade(bottom, rng.uniform(0.72, 0.86)) if rng.random() < 0.6 else P.shade(top, 1.18)
        P.rgba(ctx, tone, 0.8)
        ctx.set_line_width(1.1)
        for k in (-1, 0, 1):
            ctx.move_to(x + k * 1.6, y)
            ctx.line_to(x + k * 2.6, y - rng.uniform(2.5, 4.5))
        ctx.stroke()
    # The road: a dark rim, the surface, a lighter middle and stepping stones.
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    stroke_path(ctx, [(x + 1.5, y + 2.5) for x, y in path])
    P.rgba(ctx, (0, 0, 0), 0.18)
    ctx.set_line_width(34)
    ctx.stroke()
    stroke_path(ctx, path)
    P.rgba(ctx, hexrgb(p["edge"]))
    ctx.set_line_width(32)
    ctx.stroke()
    stroke_path(ctx, path)
    P.rgba(ctx, hexrgb(p["road"]))
    ctx.set_line_width(26)
    ctx.stroke()
    stroke_path(ctx, path)
    P.rgba(ctx, P.shade(hexrgb(p["road"]), 1.25), 0.8)
    ctx.set_line_width(12)
    ctx.stroke()
    travelled = 0.0
    for (x0, y0), (x1, y1) in zip(path, path[1:]):
        step = math.hypot(x1 - x0, y1 - y0)
        travelled += step
        if travelled > 16:
            travelled -= 16
            a = math.atan2(y1 - y0, x1 - x0)
            P.ellipse(ctx, x1, y1, 4.2, 2.6, a)
            P.rgba(ctx, P.shade(hexrgb(p["road"]), 0.82), 0.9)
            ctx.fill()


def sphere_ball(ctx, cx, cy, r, rgb):
    P.soft_shadow(ctx, cx, cy + r * 0.92, r * 0.8, r * 0.18, 0.4)
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source(P.radial(cx, cy, 0, r, [(0, P.shade(rgb, 1.45)), (0.7, rgb), (1, P.shade(rgb, 0.55))],
                            cx - r * 0.35, cy - r * 0.4))
    ctx.fill()
    ctx.arc(cx, cy, r - r * 0.03, 0, 2 * math.pi)
    P.rgba(ctx, P.colour("gold"))
    ctx.set_line_width(r * 0.08)
    ctx.stroke()
    P.ellipse(ctx, cx - r * 0.28, cy - r * 0.5, r * 0.42, r * 0.2, -0.5)
    P.rgba(ctx, (1, 1, 1), 0.55)
    ctx.fill()


def draw_level_sphere(ctx, w, h, p):
    """A level's glossy sphere with the glyph of its game mode ("icon", an icon of paint.py)."""
    s = min(w, h)
    sphere_ball(ctx, w / 2, h / 2 - s * 0.02, s * 0.44, P.colour(p.get("colour", "violet")))
    ctx.save()
    ctx.translate(w * 0.2, h * 0.18)
    ctx.scale(0.6, 0.6)
    P.draw_icon(ctx, w, h, {"icon": p["icon"], "plain": True, "colour": p.get("glyph", "white")})
    ctx.restore()


def draw_map_star(ctx, w, h, p):
    """A gold star with a dark rim and a shine."""
    s = min(w, h)
    cx, cy = w / 2, h / 2
    P.polygon(ctx, P.star_points(cx, cy + s * 0.02, s * 0.47, s * 0.21))
    P.rgba(ctx, (0.45, 0.25, 0.05))
    ctx.fill()
    P.polygon(ctx, P.star_points(cx, cy, s * 0.42, s * 0.18))
    ctx.set_source(P.linear(0, cy - s * 0.4, 0, cy + s * 0.4, [(0, (1, 0.95, 0.5)), (1, (1, 0.62, 0.08))]))
    ctx.fill()
    P.glint(ctx, cx - s * 0.1, cy - s * 0.12, s * 0.16, 0.8)


def draw_map_glow(ctx, w, h, p):
    """A warm light that fades out to its edge."""
    ctx.set_source(P.radial(w / 2, h / 2, 0, w / 2, [(0, (1, 1, 0.8), 0.95), (0.45, (1, 0.86, 0.35), 0.55),
                                                    (1, (1, 0.7, 0.2), 0)]))
    ctx.paint()


def draw_number_plate(ctx, w, h, p):
    """The white plate behind a level's number (tinted per episode at run time)."""
    P.rounded(ctx, 1, 2, w - 2, h - 3, h * 0.45)
    P.rgba(ctx, (0.35, 0.35, 0.35), 0.9)
    ctx.fill()
    P.rounded(ctx, 2, 1, w - 4, h - 4, h * 0.42)
    ctx.set_source(P.linear(0, 0, 0, h, [(0, (1, 1, 1)), (1, (0.82, 0.82, 0.82))]))
    ctx.fill()


def draw_marker(ctx, w, h, p):
    """The you-are-here pin: a red drop with a white dot, pointing down."""
    cx, r = w / 2, w * 0.4
    cy = r + 3
    ctx.move_to(cx, h - 2)
    ctx.line_to(cx - r * 0.8, cy + r * 0.5)
    ctx.arc(cx, cy, r, math.pi * 0.85, math.pi * 2.15)
    ctx.close_path()
    ctx.set_source(P.linear(0, 0, 0, h, [(0, (1.0, 0.45, 0.4)), (1, (0.75, 0.1, 0.12))]))
    ctx.fill_preserve()
    P.rgba(ctx, (0.4, 0.05, 0.08))
    ctx.set_line_width(2.5)
    ctx.stroke()
    ctx.arc(cx, cy, r * 0.42, 0, 2 * math.pi)
    P.rgba(ctx, (1, 1, 1))
    ctx.fill()
    P.ellipse(ctx, cx - r * 0.4, cy - r * 0.45, r * 0.25, r * 0.14, -0.6)
    P.rgba(ctx, (1, 1, 1), 0.6)
    ctx.fill()


def draw_map_gate(ctx, w, h, p):
    """The stone arch over the road at the end of an episode, with two banners."""
    stone = (0.62, 0.6, 0.58)
    P.soft_shadow(ctx, w / 2, h - 6, w * 0.46, 8, 0.35)
    pillar = w * 0.17
    for x in (w * 0.08, w - w * 0.08 - pillar):
        P.rounded(ctx, x, h * 0.3, pillar, h * 0.68, 4)
        ctx.set_source(P.linear(x, 0, x + pillar, 0, [(0, P.shade(stone, 1.2)), (1, P.shade(stone, 0.7))]))
        ctx.fill_preserve()
        P.rgba(ctx, (0.3, 0.28, 0.26))
        ctx.set_line_width(2)
        ctx.stroke()
        for k in range(1, 4):
            y = h * 0.3 + h * 0.68 * k / 4
            ctx.move_to(x + 2, y)
            ctx.line_to(x + pillar - 2, y)
        P.rgba(ctx, (0.3, 0.28, 0.26), 0.5)
        ctx.stroke()
    ctx.new_path()
    ctx.arc(w / 2, h * 0.42, w * 0.42, math.pi, 2 * math.pi)
    ctx.arc_negative(w / 2, h * 0.42, w * 0.25, 2 * math.pi, math.pi)
    ctx.close_path()
    ctx.set_source(P.linear(0, 0, 0, h * 0.42, [(0, P.shade(stone, 1.25)), (1, P.shade(stone, 0.8))]))
    ctx.fill_preserve()
    P.rgba(ctx, (0.3, 0.28, 0.26))
    ctx.set_line_width(2)
    ctx.stroke()
    for i in range(9):
        a = math.pi + math.pi * i / 8
        ctx.move_to(w / 2 + math.cos(a) * w * 0.25, h * 0.42 + math.sin(a) * w * 0.25)
        ctx.line_to(w / 2 + math.cos(a) * w * 0.42, h * 0.42 + math.sin(a) * w * 0.42)
    P.rgba(ctx, (0.3, 0.28, 0.26), 0.5)
    ctx.stroke()
    for x, rgb in ((w * 0.165, (0.85, 0.2, 0.25)), (w * 0.835, (0.2, 0.45, 0.85))):
        P.polygon(ctx, [(x - 9, h * 0.34), (x + 9, h * 0.34), (x + 9, h * 0.6), (x, h * 0.54), (x - 9, h * 0.6)])
        P.rgba(ctx, rgb)
        ctx.fill()
    ctx.arc(w / 2, h * 0.08 + 6, 9, 0, 2 * math.pi)
    P.rgba(ctx, P.colour("gold"))
    ctx.fill()


# Decorations -----------------------------------------------------------------------------------

def trunk(ctx, cx, base, width, height, rgb=(0.45, 0.3, 0.18)):
    P.rounded(ctx, cx - width / 2, base - height, width, height, width * 0.3)
    ctx.set_source(P.linear(cx - width / 2, 0, cx + width / 2, 0, [(0, P.shade(rgb, 1.2)), (1, P.shade(rgb, 0.7))]))
    ctx.fill()


def blob(ctx, cx, cy, r, rgb):
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source(P.radial(cx, cy, 0, r, [(0, P.shade(rgb, 1.3)), (0.75, rgb), (1, P.shade(rgb, 0.7))],
                            cx - r * 0.35, cy - r * 0.4))
    ctx.fill()


def round_tree(ctx, w, h, rgb, fruit=None, trunk_rgb=(0.45, 0.3, 0.18)):
    P.soft_shadow(ctx, w / 2, h - 5, w * 0.3, 5)
    trunk(ctx, w / 2, h - 5, w * 0.12, h * 0.42, trunk_rgb)
    for dx, dy, r in ((-0.15, 0.48, 0.2), (0.15, 0.48, 0.2), (0, 0.33, 0.25)):
        blob(ctx, w / 2 + dx * w, h * dy, r * w, rgb)
    if fruit:
        rng = random.Random(5)
        for _ in range(7):
            ctx.arc(w / 2 + rng.uniform(-0.28, 0.28) * w, h * rng.uniform(0.22, 0.6), w * 0.035, 0, 2 * math.pi)
            P.rgba(ctx, fruit)
            ctx.fill()


def pine(ctx, w, h, rgb):
    P.soft_shadow(ctx, w / 2, h - 5, w * 0.25, 5)
    trunk(ctx, w / 2, h - 5, w * 0.1, h * 0.2)
    for k, (y0, half) in enumerate(((0.78, 0.3), (0.58, 0.24), (0.38, 0.17))):
        P.polygon(ctx, [(w / 2, h * (y0 - 0.3)), (w / 2 + half * w, h * y0), (w / 2 - half * w, h * y0)])
        ctx.set_source(P.linear(w * 0.3, 0, w * 0.7, 0, [(0, P.shade(rgb, 1.25)), (1, P.shade(rgb, 0.75))]))
        ctx.fill()


def palm(ctx, w, h):
    P.soft_shadow(ctx, w / 2, h - 5, w * 0.22, 5)
    ctx.move_to(w * 0.5, h - 5)
    ctx.curve_to(w * 0.52, h * 0.7, w * 0.6, h * 0.45, w * 0.56, h * 0.3)
    P.rgba(ctx, (0.55, 0.38, 0.2))
    ctx.set_line_width(w * 0.07)
    ctx.stroke()
    for a in (-2.7, -2.1, -1.4, -0.7, -0.2):
        ctx.move_to(w * 0.56, h * 0.3)
        ctx.curve_to(w * 0.56 + math.cos(a) * w * 0.2, h * 0.3 + math.sin(a) * h * 0.16,
                     w * 0.56 + math.cos(a) * w * 0.36, h * 0.3 + math.sin(a) * h * 0.05 + h * 0.1,
                     w * 0.56 + math.cos(a) * w * 0.4, h * 0.3 + h * 0.16)
        P.rgba(ctx, (0.2, 0.62, 0.25))
        ctx.set_line_width(w * 0.06)
        ctx.stroke()


def rock(ctx, w, h, rgb):
    P.soft_shadow(ctx, w / 2, h - 8, w * 0.36, 6)
    P.polygon(ctx, [(w * 0.16, h - 8), (w * 0.24, h * 0.62), (w * 0.45, h * 0.5), (w * 0.7, h * 0.56),
                    (w * 0.84, h - 8)])
    ctx.set_source(P.linear(0, h * 0.5, 0, h, [(0, P.shade(rgb, 1.3)), (1, P.shade(rgb, 0.65))]))
    ctx.fill()
    P.polygon(ctx, [(w * 0.45, h * 0.5), (w * 0.52, h - 8), (w * 0.84, h - 8), (w * 0.7, h * 0.56)])
    P.rgba(ctx, (0, 0, 0), 0.15)
    ctx.fill()


def bush(ctx, w, h, rgb, berries=None):
    P.soft_shadow(ctx, w / 2, h - 6, w * 0.36, 5)
    for dx, dy, r in ((-0.2, 0.78, 0.17), (0.2, 0.78, 0.17), (0, 0.7, 0.22)):
        blob(ctx, w / 2 + dx * w, h * dy, r * w, rgb)
    if berries:
        for dx, dy in ((-0.2, 0.72), (0.05, 0.62), (0.2, 0.76), (-0.05, 0.8)):
            ctx.arc(w / 2 + dx * w, h * dy, w * 0.035, 0, 2 * math.pi)
            P.rgba(ctx, berries)
            ctx.fill()


def flowers(ctx, w, h, colours):
    rng = random.Random(11)
    for i in range(7):
        x, y = w * rng.uniform(0.2, 0.8), h * rng.uniform(0.6, 0.9)
        ctx.move_to(x, y)
        ctx.line_to(x, y + h * 0.08)
        P.rgba(ctx, (0.2, 0.5, 0.2))
        ctx.set_line_width(1.5)
        ctx.stroke()
        rgb = colours[i % len(colours)]
        for k in range(5):
            a = k * 2 * math.pi / 5
            ctx.arc(x + math.cos(a) * w * 0.035, y + math.sin(a) * w * 0.035, w * 0.03, 0, 2 * math.pi)
            P.rgba(ctx, rgb)
            ctx.fill()
        ctx.arc(x, y, w * 0.022, 0, 2 * math.pi)
        P.rgba(ctx, (1, 0.85, 0.2))
        ctx.fill()


def house(ctx, w, h):
    P.soft_shadow(ctx, w / 2, h - 6, w * 0.38, 6)
    ctx.rectangle(w * 0.2, h * 0.5, w * 0.6, h * 0.44)
    ctx.set_source(P.linear(0, h * 0.5, 0, h, [(0, (1, 0.94, 0.82)), (1, (0.85, 0.76, 0.62))]))
    ctx.fill()
    P.polygon(ctx, [(w * 0.12, h * 0.52), (w * 0.5, h * 0.22), (w * 0.88, h * 0.52)])
    ctx.set_source(P.linear(0, h * 0.22, 0, h * 0.52, [(0, (0.9, 0.35, 0.25)), (1, (0.65, 0.2, 0.15))]))
    ctx.fill()
    P.rounded(ctx, w * 0.44, h * 0.68, w * 0.13, h * 0.26, 3)
    P.rgba(ctx, (0.5, 0.3, 0.16))
    ctx.fill()
    ctx.rectangle(w * 0.26, h * 0.6, w * 0.12, w * 0.1)
    ctx.rectangle(w * 0.62, h * 0.6, w * 0.12, w * 0.1)
    P.rgba(ctx, (0.55, 0.8, 0.95))
    ctx.fill()


def cactus(ctx, w, h):
    P.soft_shadow(ctx, w / 2, h - 5, w * 0.22, 5)
    green = (0.3, 0.62, 0.3)
    for x, y0, y1, r in ((0.5, 0.25, 0.95, 0.09), (0.32, 0.45, 0.65, 0.06), (0.68, 0.38, 0.58, 0.06)):
        P.rounded(ctx, w * (x - r), h * y0, w * r * 2, h * (y1 - y0), w * r)
        ctx.set_source(P.linear(w * (x - r), 0, w * (x + r), 0, [(0, P.shade(green, 1.3)), (1, P.shade(green, 0.7))]))
        ctx.fill()
    P.rounded(ctx, w * 0.3, h * 0.6, w * 0.22, h * 0.06, 3)
    P.rounded(ctx, w * 0.5, h * 0.53, w * 0.2, h * 0.06, 3)
    P.rgba(ctx, green)
    ctx.fill()


def mesa(ctx, w, h, rgb):
    P.soft_shadow(ctx, w / 2, h - 6, w * 0.44, 6)
    P.polygon(ctx, [(w * 0.06, h - 6), (w * 0.2, h * 0.45), (w * 0.78, h * 0.42), (w * 0.94, h - 6)])
    ctx.set_source(P.linear(0, h * 0.4, 0, h, [(0, P.shade(rgb, 1.2)), (1, P.shade(rgb, 0.7))]))
    ctx.fill()
    for k in range(3):
        y = h * (0.55 + 0.12 * k)
        ctx.move_to(w * (0.17 - 0.03 * k), y)
        ctx.line_to(w * (0.83 + 0.03 * k), y)
    P.rgba(ctx, P.shade(rgb, 0.6), 0.6)
    ctx.set_line_width(2)
    ctx.stroke()


def dead_tree(ctx, w, h):
    P.soft_shadow(ctx, w / 2, h - 5, w * 0.22, 5)
    P.rgba(ctx, (0.32, 0.24, 0.2))
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_width(w * 0.07)
    ctx.move_to(w / 2, h - 5)
    ctx.line_to(w / 2, h * 0.35)
    ctx.stroke()
    ctx.set_line_width(w * 0.04)
    for x0, y0, x1, y1 in ((0.5, 0.55, 0.3, 0.38), (0.5, 0.45, 0.7, 0.28), (0.36, 0.42, 0.28, 0.25)):
        ctx.move_to(w * x0, h * y0)
        ctx.line_to(w * x1, h * y1)
        ctx.stroke()


def crystal(ctx, w, h, rgb):
    P.soft_shadow(ctx, w / 2, h - 6, w * 0.3, 5)
    for x, top, half in ((0.38, 0.45, 0.09), (0.62, 0.5, 0.08), (0.5, 0.25, 0.12)):
        P.polygon(ctx, [(w * x, h * top), (w * (x + half), h * (top + 0.12)), (w * (x + half), h - 8),
                        (w * (x - half), h - 8), (w * (x - half), h * (top + 0.12))])
        ctx.set_source(P.linear(w * (x - half), 0, w * (x + half), 0, [(0, P.shade(rgb, 1.5)), (1, P.shade(rgb, 0.75))]))
        ctx.fill()
    P.glint(ctx, w * 0.47, h * 0.38, w * 0.1, 0.9)


def mushroom(ctx, w, h):
    P.soft_shadow(ctx, w / 2, h - 5, w * 0.26, 5)
    P.rounded(ctx, w * 0.42, h * 0.55, w * 0.16, h * 0.4, 5)
    P.rgba(ctx, (0.98, 0.94, 0.86))
    ctx.fill()
    ctx.arc(w / 2, h * 0.58, w * 0.3, math.pi, 2 * math.pi)
    ctx.close_path()
    ctx.set_source(P.linear(0, h * 0.3, 0, h * 0.58, [(0, (0.98, 0.3, 0.25)), (1, (0.75, 0.12, 0.1))]))
    ctx.fill()
    for dx, dy, r in ((-0.14, 0.46, 0.045), (0.1, 0.4, 0.05), (0.18, 0.52, 0.03)):
        ctx.arc(w / 2 + dx * w, h * dy, w * r, 0, 2 * math.pi)
        P.rgba(ctx, (1, 1, 1))
        ctx.fill()


def reeds(ctx, w, h, rgb=(0.35, 0.55, 0.25), heads=(0.5, 0.32, 0.18)):
    rng = random.Random(3)
    for _ in range(7):
        x = w * rng.uniform(0.3, 0.7)
        top = h * rng.uniform(0.3, 0.5)
        ctx.move_to(x, h - 6)
        ctx.curve_to(x, h * 0.7, x + rng.uniform(-6, 6), top + 10, x + rng.uniform(-4, 4), top)
        P.rgba(ctx, rgb)
        ctx.set_line_width(2)
        ctx.stroke()
        if heads:
            P.ellipse(ctx, x, top + 6, 2.6, 6)
            P.rgba(ctx, heads)
            ctx.fill()


def shell(ctx, w, h):
    P.soft_shadow(ctx, w / 2, h - 8, w * 0.22, 4)
    cx, cy, r = w / 2, h * 0.78, w * 0.2
    ctx.move_to(cx, cy + r * 0.3)
    ctx.arc(cx, cy, r, math.pi, 2 * math.pi)
    ctx.close_path()
    ctx.set_source(P.linear(0, cy - r, 0, cy, [(0, (1, 0.85, 0.8)), (1, (0.95, 0.6, 0.55))]))
    ctx.fill()
    for k in range(5):
        a = math.pi + math.pi * (k + 0.5) / 5
        ctx.move_to(cx, cy + r * 0.3)
        ctx.line_to(cx + math.cos(a) * r, cy + math.sin(a) * r)
    P.rgba(ctx, (0.75, 0.4, 0.4), 0.7)
    ctx.set_line_width(1.5)
    ctx.stroke()


def coral(ctx, w, h):
    P.soft_shadow(ctx, w / 2, h - 6, w * 0.26, 5)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    P.rgba(ctx, (1, 0.45, 0.45))
    ctx.set_line_width(w * 0.06)
    for x0, x1, y1 in ((0.5, 0.5, 0.3), (0.5, 0.3, 0.42), (0.5, 0.7, 0.38), (0.35, 0.22, 0.3), (0.62, 0.76, 0.26)):
        ctx.move_to(w * x0, h * (0.9 if x0 == 0.5 else 0.55))
        ctx.line_to(w * x1, h * y1)
        ctx.stroke()


def lollipop(ctx, w, h):
    P.soft_shadow(ctx, w / 2, h - 5, w * 0.16, 4)
    ctx.rectangle(w * 0.48, h * 0.4, w * 0.04, h * 0.55)
    P.rgba(ctx, (0.98, 0.98, 0.95))
    ctx.fill()
    ctx.arc(w / 2, h * 0.32, w * 0.2, 0, 2 * math.pi)
    P.rgba(ctx, (1, 0.55, 0.75))
    ctx.fill()
    ctx.set_line_width(w * 0.04)
    P.rgba(ctx, (1, 1, 1))
    for k in range(3):
        ctx.arc(w / 2, h * 0.32, w * (0.05 + 0.06 * k), k, k + 4)
        ctx.stroke()


def wheat(ctx, w, h):
    rng = random.Random(9)
    for _ in range(9):
        x = w * rng.uniform(0.25, 0.75)
        top = h * rng.uniform(0.35, 0.5)
        ctx.move_to(x, h - 6)
        ctx.line_to(x + rng.uniform(-3, 3), top)
        P.rgba(ctx, (0.75, 0.58, 0.2))
        ctx.set_line_width(1.6)
        ctx.stroke()
        for k in range(4):
            P.ellipse(ctx, x - 2, top + k * 5, 1.8, 3.4, 0.5)
            P.ellipse(ctx, x + 2, top + k * 5, 1.8, 3.4, -0.5)
        P.rgba(ctx, (0.95, 0.78, 0.3))
        ctx.fill()


def acacia(ctx, w, h):
    P.soft_shadow(ctx, w / 2, h - 5, w * 0.34, 5)
    P.rgba(ctx, (0.45, 0.32, 0.2))
    ctx.set_line_width(w * 0.05)
    ctx.move_to(w / 2, h - 5)
    ctx.line_to(w / 2, h * 0.5)
    ctx.line_to(w * 0.36, h * 0.38)
    ctx.move_to(w / 2, h * 0.5)
    ctx.line_to(w * 0.64, h * 0.38)
    ctx.stroke()
    P.ellipse(ctx, w / 2, h * 0.34, w * 0.4, h * 0.1)
    ctx.set_source(P.linear(0, h * 0.24, 0, h * 0.44, [(0, (0.55, 0.7, 0.3)), (1, (0.32, 0.5, 0.2))]))
    ctx.fill()


def grass(ctx, w, h):
    rng = random.Random(4)
    for _ in range(14):
        x = w * rng.uniform(0.2, 0.8)
        ctx.move_to(x, h - 6)
        ctx.line_to(x + rng.uniform(-8, 8), h * rng.uniform(0.5, 0.7))
    P.rgba(ctx, (0.7, 0.62, 0.25))
    ctx.set_line_width(2)
    ctx.stroke()


def draw_deco(ctx, w, h, p):
    """A decoration of the map's landscape by "look"."""
    look = p["look"]
    green = (0.3, 0.65, 0.25)
    if look == "tree_round":
        round_tree(ctx, w, h, green)
    elif look == "tree_fruit":
        round_tree(ctx, w, h, (0.35, 0.68, 0.25), fruit=(0.95, 0.25, 0.2))
    elif look == "tree_blossom":
        round_tree(ctx, w, h, (1.0, 0.72, 0.86), fruit=(1, 1, 1))
    elif look == "tree_autumn":
        round_tree(ctx, w, h, (0.95, 0.5, 0.15), fruit=(0.85, 0.25, 0.1))
    elif look == "candy_tree":
        round_tree(ctx, w, h, (0.7, 0.85, 1.0), fruit=(1, 0.5, 0.75), trunk_rgb=(0.95, 0.85, 0.8))
    elif look == "tree_pine":
        pine(ctx, w, h, (0.18, 0.5, 0.3))
    elif look == "tree_palm":
        palm(ctx, w, h)
    elif look == "tree_dead":
        dead_tree(ctx, w, h)
    elif look == "tree_acacia":
        acacia(ctx, w, h)
    elif look == "rock":
        rock(ctx, w, h, (0.66, 0.64, 0.6))
    elif look == "rock_dark":
        rock(ctx, w, h, (0.38, 0.32, 0.32))
    elif look == "bush":
        bush(ctx, w, h, green, berries=(0.9, 0.2, 0.3))
    elif look == "bush_dry":
        bush(ctx, w, h, (0.62, 0.6, 0.3))
    elif look == "bush_heather":
        bush(ctx, w, h, (0.62, 0.4, 0.65), berries=(0.85, 0.6, 0.9))
    elif look == "flower":
        flowers(ctx, w, h, [(1, 0.4, 0.5), (1, 1, 1), (0.6, 0.5, 1.0), (1, 0.8, 0.2)])
    elif look == "house":
        house(ctx, w, h)
    elif look == "cactus":
        cactus(ctx, w, h)
    elif look == "mesa":
        mesa(ctx, w, h, (0.78, 0.45, 0.3))
    elif look == "crystal":
        crystal(ctx, w, h, (0.55, 0.75, 1.0))
    elif look == "crystal_red":
        crystal(ctx, w, h, (1.0, 0.35, 0.2))
    elif look == "mushroom":
        mushroom(ctx, w, h)
    elif look == "reed":
        reeds(ctx, w, h)
    elif look == "shell":
        shell(ctx, w, h)
    elif look == "coral":
        coral(ctx, w, h)
    elif look == "lollipop":
        lollipop(ctx, w, h)
    elif look == "wheat":
        wheat(ctx, w, h)
    elif look == "grass":
        grass(ctx, w, h)
    else:
        raise ValueError("unknown decoration " + look)


# Collaboration lock and HUD --------------------------------------------------------------------

def draw_collab(ctx, w, h, p):
    """The collaboration lock's parts by "part": "base" (the round stone the lock stands on),
    "padlock" (closed), "open" (the opened padlock), "frame" (a photo frame) and "plate" (the
    plank the three frames hang on)."""
    part = p["part"]
    if part == "base":
        P.soft_shadow(ctx, w / 2, h * 0.82, w * 0.44, h * 0.12, 0.4)
        P.ellipse(ctx, w / 2, h * 0.6, w * 0.44, h * 0.3)
        ctx.set_source(P.linear(0, h * 0.3, 0, h * 0.9, [(0, (0.72, 0.7, 0.68)), (1, (0.42, 0.4, 0.38))]))
        ctx.fill()
        P.ellipse(ctx, w / 2, h * 0.52, w * 0.36, h * 0.2)
        P.rgba(ctx, (0.82, 0.8, 0.78))
        ctx.fill()
    elif part in ("padlock", "open"):
        cx = w / 2
        ctx.set_line_width(w * 0.11)
        P.rgba(ctx, (0.55, 0.56, 0.6))
        if part == "padlock":
            ctx.arc(cx, h * 0.42, w * 0.22, math.pi, 2 * math.pi)
            ctx.line_to(cx + w * 0.22, h * 0.5)
            ctx.move_to(cx - w * 0.22, h * 0.42)
            ctx.line_to(cx - w * 0.22, h * 0.5)
        else:
            ctx.arc(cx + w * 0.16, h * 0.3, w * 0.22, math.pi, 2 * math.pi)
            ctx.line_to(cx + w * 0.38, h * 0.4)
        ctx.stroke()
        P.rounded(ctx, w * 0.18, h * 0.46, w * 0.64, h * 0.46, w * 0.1)
        ctx.set_source(P.linear(0, h * 0.46, 0, h * 0.92, [(0, (1, 0.85, 0.35)), (1, (0.8, 0.52, 0.1))]))
        ctx.fill_preserve()
        P.rgba(ctx, (0.45, 0.28, 0.05))
        ctx.set_line_width(2.5)
        ctx.stroke()
        ctx.arc(cx, h * 0.64, w * 0.06, 0, 2 * math.pi)
        ctx.rectangle(cx - w * 0.025, h * 0.64, w * 0.05, h * 0.14)
        P.rgba(ctx, (0.35, 0.2, 0.05))
        ctx.fill()
    elif part == "frame":
        P.rounded(ctx, 2, 2, w - 4, h - 4, w * 0.16)
        ctx.set_source(P.linear(0, 0, 0, h, [(0, (1, 0.92, 0.55)), (1, (0.85, 0.58, 0.15))]))
        ctx.fill()
        P.rounded(ctx, w * 0.12, h * 0.12, w * 0.76, h * 0.76, w * 0.1)
        P.rgba(ctx, (0.3, 0.2, 0.1))
        ctx.fill()
    elif part == "question":
        ctx.arc(w / 2, h / 2, w * 0.47, 0, 2 * math.pi)
        ctx.set_source(P.linear(0, 0, 0, h, [(0, (0.72, 0.74, 0.8)), (1, (0.45, 0.47, 0.55))]))
        ctx.fill()
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_line_width(w * 0.12)
        P.rgba(ctx, (1, 1, 1))
        ctx.arc(w / 2, h * 0.38, w * 0.16, math.pi * 1.05, math.pi * 2.3)
        ctx.line_to(w / 2, h * 0.6)
        ctx.stroke()
        ctx.arc(w / 2, h * 0.77, w * 0.075, 0, 2 * math.pi)
        ctx.fill()
    elif part == "plate":
        P.rounded(ctx, 2, 2, w - 4, h - 4, h * 0.3)
        ctx.set_source(P.linear(0, 0, 0, h, [(0, (0.78, 0.55, 0.32)), (1, (0.55, 0.36, 0.2))]))
        ctx.fill_preserve()
        P.rgba(ctx, (0.35, 0.22, 0.1))
        ctx.set_line_width(2)
        ctx.stroke()


def draw_map_hud(ctx, w, h, p):
    """The map HUD's art by "part": "strip" (the bar along the top), "box" (a counter's box)."""
    part = p["part"]
    if part == "strip":
        P.rounded(ctx, 0, -20, w, h + 18, 22)
        ctx.set_source(P.linear(0, 0, 0, h, [(0, (0.32, 0.22, 0.5), 0.92), (1, (0.2, 0.12, 0.36), 0.92)]))
        ctx.fill()
        ctx.rectangle(0, h - 4, w, 2)
        P.rgba(ctx, (1, 0.85, 0.4), 0.8)
        ctx.fill()
    elif part == "box":
        P.rounded(ctx, 2, 2, w - 4, h - 4, h * 0.45)
        ctx.set_source(P.linear(0, 0, 0, h, [(0, (0.14, 0.08, 0.26)), (1, (0.24, 0.16, 0.4))]))
        ctx.fill_preserve()
        P.rgba(ctx, (1, 0.85, 0.4))
        ctx.set_line_width(2.5)
        ctx.stroke()
    elif part == "envelope":
        x, y, ew, eh = w * 0.12, h * 0.24, w * 0.76, h * 0.52
        P.rounded(ctx, x, y, ew, eh, 4)
        ctx.set_source(P.linear(0, y, 0, y + eh, [(0, (1, 1, 1)), (1, (0.85, 0.86, 0.92))]))
        ctx.fill_preserve()
        P.rgba(ctx, (0.3, 0.25, 0.45))
        ctx.set_line_width(2)
        ctx.stroke()
        ctx.move_to(x + 2, y + 2)
        ctx.line_to(w / 2, y + eh * 0.58)
        ctx.line_to(x + ew - 2, y + 2)
        ctx.stroke()


KINDS = {
    "map_band": draw_map_band,
    "level_sphere": draw_level_sphere,
    "map_star": draw_map_star,
    "map_glow": draw_map_glow,
    "number_plate": draw_number_plate,
    "marker": draw_marker,
    "map_gate": draw_map_gate,
    "deco": draw_deco,
    "collab": draw_collab,
    "map_hud": draw_map_hud,
}
