"""The drawing recipes of tools/make-art: every texture kind a list entry can name ("kind"), drawn
with cairo into a w by h surface. Each recipe takes the cairo context, the size and the entry's
parameters; everything is vector-drawn and anti-aliased, nothing is read from a file, and nothing
draws glyphs. The same parameters always give the same pixels."""

import math

import cairo

# The five diamond colours and the other named colours a list may use (r, g, b from 0 to 1).
COLOURS = {
    "pink": (1.00, 0.40, 0.72),
    "blue": (0.18, 0.52, 1.00),
    "green": (0.16, 0.78, 0.30),
    "yellow": (1.00, 0.80, 0.12),
    "red": (0.92, 0.16, 0.18),
    "purple": (0.58, 0.32, 0.88),
    "orange": (1.00, 0.55, 0.10),
    "teal": (0.10, 0.70, 0.70),
    "white": (0.96, 0.96, 0.96),
    "grey": (0.55, 0.56, 0.60),
    "brown": (0.55, 0.36, 0.20),
    "gold": (1.00, 0.78, 0.22),
    "wood": (0.62, 0.40, 0.22),
    "violet": (0.46, 0.27, 0.68),
    "navy": (0.12, 0.18, 0.38),
    "cream": (1.00, 0.95, 0.80),
}


def colour(value):
    if isinstance(value, str):
        if value.startswith("#"):
            return tuple(int(value[i:i + 2], 16) / 255.0 for i in (1, 3, 5))
        return COLOURS[value]
    return tuple(value)


def shade(rgb, f):
    """f < 1 darkens toward black, f > 1 lightens toward white."""
    if f <= 1.0:
        return tuple(c * f for c in rgb)
    t = min(1.0, f - 1.0)
    return tuple(c + (1.0 - c) * t for c in rgb)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def rgba(ctx, rgb, a=1.0):
    ctx.set_source_rgba(rgb[0], rgb[1], rgb[2], a)


def linear(x0, y0, x1, y1, stops):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for offset, rgb, *alpha in stops:
        g.add_color_stop_rgba(offset, rgb[0], rgb[1], rgb[2], alpha[0] if alpha else 1.0)
    return g


def radial(cx, cy, r0, r1, stops, fx=None, fy=None):
    g = cairo.RadialGradient(cx if fx is None else fx, cy if fy is None else fy, r0, cx, cy, r1)
    for offset, rgb, *alpha in stops:
        g.add_color_stop_rgba(offset, rgb[0], rgb[1], rgb[2], alpha[0] if alpha else 1.0)
    return g


def rounded(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry, angle=0.0):
    """Adds an ellipse around (cx, cy), turned by angle (radians), to the path."""
    ctx.save()
    ctx.translate(cx, cy)
    if angle:
        ctx.rotate(angle)
    ctx.scale(rx, ry)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def polygon(ctx, points):
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def star_points(cx, cy, outer, inner, count=5, angle=-90.0):
    points = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(angle + i * 180.0 / count)
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


def glint(ctx, x, y, r, alpha=1.0):
    """A four-pointed white sparkle."""
    ctx.save()
    ctx.set_source(radial(x, y, 0, r * 0.5, [(0, (1, 1, 1), alpha), (1, (1, 1, 1), 0)]))
    ctx.arc(x, y, r * 0.5, 0, 2 * math.pi)
    ctx.fill()
    rgba(ctx, (1, 1, 1), alpha)
    polygon(ctx, [(x, y - r), (x + r * 0.16, y - r * 0.16), (x + r, y), (x + r * 0.16, y + r * 0.16),
                  (x, y + r), (x - r * 0.16, y + r * 0.16), (x - r, y), (x - r * 0.16, y - r * 0.16)])
    ctx.fill()
    ctx.restore()


def soft_shadow(ctx, cx, cy, rx, ry, alpha=0.35):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    ctx.set_source(radial(0, 0, 0, 1, [(0, (0, 0, 0), alpha), (1, (0, 0, 0), 0)]))
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()


# Diamonds --------------------------------------------------------------------------------------

# Outlines in unit coordinates (y down) and the centre of the table facet: one recognisable cut
# per colour, so the colours differ in shape as well.
GEM_SHAPES = {
    # round brilliant
    "round": ([(math.cos(math.radians(22.5 + 45 * i)), math.sin(math.radians(22.5 + 45 * i))) for i in range(8)],
              (0.0, -0.05), 0.52),
    # the classic gem: flat crown, pointed pavilion
    "brilliant": ([(-0.55, -0.78), (0.55, -0.78), (1.0, -0.22), (0.0, 0.98), (-1.0, -0.22)], (0.0, -0.38), 0.5),
    # emerald step cut
    "emerald": ([(-0.48, -0.96), (0.48, -0.96), (0.78, -0.64), (0.78, 0.64), (0.48, 0.96), (-0.48, 0.96),
                 (-0.78, 0.64), (-0.78, -0.64)], (0.0, 0.0), 0.56),
    # hexagon
    "hexagon": ([(0.92 * math.cos(math.radians(-90 + 60 * i)), math.sin(math.radians(-90 + 60 * i)))
                 for i in range(6)], (0.0, 0.0), 0.5),
    # rhombus
    "rhombus": ([(0.0, -1.0), (0.86, 0.0), (0.0, 1.0), (-0.86, 0.0)], (0.0, -0.08), 0.5),
}


def gem_body(ctx, cx, cy, radius, rgb, shape, spin, squash=1.0, outline=True):
    points, table_centre, table_scale = GEM_SHAPES[shape]
    sx = squash * (0.84 + 0.16 * math.cos(2 * spin))
    outer = [(cx + x * radius * sx, cy + y * radius) for x, y in points]
    tcx, tcy = cx + table_centre[0] * radius * sx, cy + table_centre[1] * radius
    inner = [(tcx + (x - tcx) * table_scale, tcy + (y - tcy) * table_scale) for x, y in outer]
    light = (math.cos(math.radians(-125) + spin), math.sin(math.radians(-125) + spin) * 0.9)
    ctx.save()
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    count = len(outer)
    for i in range(count):
        a, b = outer[i], outer[(i + 1) % count]
        c, d = inner[(i + 1) % count], inner[i]
        mx, my = (a[0] + b[0]) / 2 - cx, (a[1] + b[1]) / 2 - cy
        length = math.hypot(mx, my) or 1.0
        lit = 0.5 + 0.5 * (mx * light[0] + my * light[1]) / length
        tone = shade(rgb, 0.5 + 0.95 * lit)
        polygon(ctx, [a, b, c, d])
        ctx.set_source(linear(a[0], a[1], c[0], c[1], [(0, shade(tone, 0.9)), (1, shade(tone, 1.12))]))
        ctx.fill_preserve()
        rgba(ctx, shade(rgb, 0.55), 0.55)
        ctx.set_line_width(max(0.6, radius * 0.02))
        ctx.stroke()
    polygon(ctx, inner)
    top = min(p[1] for p in inner)
    bottom = max(p[1] for p in inner)
    ctx.set_source(linear(0, top, 0, bottom, [(0, shade(rgb, 1.45)), (0.55, shade(rgb, 1.1)), (1, shade(rgb, 0.95))]))
    ctx.fill()
    if outline:
        polygon(ctx, outer)
        rgba(ctx, shade(rgb, 0.32))
        ctx.set_line_width(max(1.0, radius * 0.07))
        ctx.stroke()
    # the shine on the table and a sparkle that travels while the gem turns
    ctx.save()
    polygon(ctx, inner)
    ctx.clip()
    ctx.translate(tcx - radius * 0.18, tcy - radius * 0.2)
    ctx.rotate(-0.5)
    ctx.scale(radius * 0.32, radius * 0.14)
    ctx.set_source(radial(0, 0, 0, 1, [(0, (1, 1, 1), 0.85), (1, (1, 1, 1), 0)]))
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()
    ctx.restore()
    return outer


def draw_diamond(ctx, w, h, p):
    """A diamond of p["colour"]; frame 1 rests, frames 2 to 15 turn it once around."""
    names = ["pink", "blue", "green", "yellow", "red"]
    shapes = ["round", "brilliant", "emerald", "hexagon", "rhombus"]
    name = p["colour"]
    shape = p.get("shape", shapes[names.index(name)] if name in names else "round")
    frame = int(p.get("frame", 1))
    frames = int(p.get("frames", 15))
    spin = 0.0 if frame <= 1 else 2 * math.pi * (frame - 1) / (frames - 1)
    radius = min(w, h) * 0.4 * float(p.get("scale", 1.0))
    cx, cy = w / 2.0, h / 2.0 - h * 0.02
    soft_shadow(ctx, cx, cy + radius * 0.92, radius * 0.8, radius * 0.22, 0.3)
    gem_body(ctx, cx, cy, radius, colour(name), shape, spin)
    if frame > 1:
        t = (frame - 2) / max(1, frames - 2)
        glint(ctx, cx + radius * (-0.6 + 1.2 * t), cy - radius * (0.45 - 0.5 * math.sin(math.pi * t)), radius * 0.32,
              0.5 + 0.5 * math.sin(math.pi * t))
    else:
        glint(ctx, cx - radius * 0.38, cy - radius * 0.42, radius * 0.26, 0.9)


# Totems and the mystery egg -------------------------------------------------------------------

def draw_totem(ctx, w, h, p):
    """A carved totem head; "gold" makes it metal."""
    gold = p.get("gold", False)
    body = colour("gold") if gold else colour(p.get("colour", "wood"))
    accent = colour(p.get("accent", "teal"))
    x, y, bw, bh = w * 0.18, h * 0.2, w * 0.64, h * 0.72
    soft_shadow(ctx, w / 2, y + bh, bw * 0.55, h * 0.05)
    # feathers
    for i, c in enumerate(["red", "yellow", "green", "blue", "pink"]):
        a = math.radians(-150 + i * 30)
        fx, fy = w / 2 + math.cos(a) * w * 0.3, y + h * 0.04 + math.sin(a) * h * 0.16
        ellipse(ctx, fx, fy, w * 0.06, h * 0.12, a + math.pi / 2)
        rgba(ctx, colour("gold") if gold else colour(c))
        ctx.fill_preserve()
        rgba(ctx, shade(colour(c), 0.4), 0.8)
        ctx.set_line_width(1.2)
        ctx.stroke()
    rounded(ctx, x, y, bw, bh, w * 0.1)
    ctx.set_source(linear(x, 0, x + bw, 0, [(0, shade(body, 0.7)), (0.35, shade(body, 1.2)), (1, shade(body, 0.6))]))
    ctx.fill_preserve()
    rgba(ctx, shade(body, 0.3))
    ctx.set_line_width(w * 0.035)
    ctx.stroke()
    # carved bands
    for by in (y + bh * 0.52, y + bh * 0.8):
        ctx.rectangle(x + w * 0.02, by, bw - w * 0.04, h * 0.03)
        rgba(ctx, shade(body, 0.5), 0.8)
        ctx.fill()
    # eyes, brows, nose, mouth
    for ex in (w * 0.38, w * 0.62):
        ctx.arc(ex, y + bh * 0.26, w * 0.085, 0, 2 * math.pi)
        rgba(ctx, (1, 1, 1))
        ctx.fill_preserve()
        rgba(ctx, shade(body, 0.3))
        ctx.set_line_width(1.4)
        ctx.stroke()
        ctx.arc(ex + w * 0.015, y + bh * 0.27, w * 0.04, 0, 2 * math.pi)
        rgba(ctx, (0.1, 0.08, 0.06))
        ctx.fill()
        ctx.move_to(ex - w * 0.09, y + bh * 0.14)
        ctx.line_to(ex + w * 0.09, y + bh * 0.12)
        rgba(ctx, shade(body, 0.3))
        ctx.set_line_width(w * 0.04)
        ctx.stroke()
    polygon(ctx, [(w * 0.5, y + bh * 0.3), (w * 0.44, y + bh * 0.45), (w * 0.56, y + bh * 0.45)])
    rgba(ctx, shade(body, 0.55))
    ctx.fill()
    rounded(ctx, w * 0.34, y + bh * 0.58, w * 0.32, bh * 0.14, 3)
    rgba(ctx, accent if not gold else shade(body, 0.45))
    ctx.fill_preserve()
    rgba(ctx, shade(body, 0.3))
    ctx.set_line_width(1.4)
    ctx.stroke()
    for i in range(4):
        ctx.rectangle(w * (0.36 + i * 0.075), y + bh * 0.58, w * 0.05, bh * 0.05)
    rgba(ctx, (1, 1, 1), 0.9)
    ctx.fill()
    if gold:
        glint(ctx, w * 0.3, y + bh * 0.1, w * 0.12)


def draw_totem_base(ctx, w, h, p):
    """The stone socket a totem sinks into; glowing when "active"."""
    rgb = colour(p.get("colour", "grey"))
    if p.get("active"):
        ctx.set_source(radial(w / 2, h * 0.55, 0, w * 0.5, [(0, colour("gold"), 0.8), (1, colour("gold"), 0)]))
        ctx.paint()
    ellipse(ctx, w / 2, h * 0.6, w * 0.42, h * 0.25)
    ctx.set_source(linear(0, h * 0.35, 0, h * 0.85, [(0, shade(rgb, 1.3)), (1, shade(rgb, 0.5))]))
    ctx.fill_preserve()
    rgba(ctx, shade(rgb, 0.3))
    ctx.set_line_width(2)
    ctx.stroke()
    ellipse(ctx, w / 2, h * 0.56, w * 0.28, h * 0.13)
    rgba(ctx, (0.08, 0.06, 0.05), 0.85)
    ctx.fill()


def draw_egg(ctx, w, h, p):
    """The mystery egg: speckled, with swirls; "crack" adds its cracks."""
    cx, cy = w / 2, h * 0.52
    rx, ry = w * 0.32, h * 0.4
    soft_shadow(ctx, cx, cy + ry * 0.95, rx, h * 0.05)
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    ctx.move_to(0, -1)
    ctx.curve_to(0.75, -1, 1.0, 0.1, 1.0, 0.35)
    ctx.curve_to(1.0, 0.8, 0.55, 1.0, 0, 1.0)
    ctx.curve_to(-0.55, 1.0, -1.0, 0.8, -1.0, 0.35)
    ctx.curve_to(-1.0, 0.1, -0.75, -1, 0, -1)
    ctx.close_path()
    ctx.restore()
    path = ctx.copy_path()
    ctx.set_source(radial(cx - rx * 0.3, cy - ry * 0.35, 0, ry * 1.3,
                          [(0, (1, 0.99, 0.94)), (0.6, colour("cream")), (1, (0.85, 0.72, 0.5))]))
    ctx.fill()
    ctx.save()
    ctx.append_path(path)
    ctx.clip()
    spots = [(-0.5, -0.3, 0.16, "purple"), (0.35, -0.55, 0.12, "teal"), (0.55, 0.2, 0.18, "purple"),
             (-0.25, 0.45, 0.14, "teal"), (0.05, 0.05, 0.1, "pink"), (-0.7, 0.35, 0.1, "pink")]
    for sx, sy, r, c in spots:
        ctx.arc(cx + sx * rx, cy + sy * ry, r * rx * 1.2, 0, 2 * math.pi)
        rgba(ctx, colour(c), 0.85)
        ctx.fill()
    ctx.move_to(cx - rx, cy + ry * 0.05)
    for i in range(8):
        ctx.line_to(cx - rx + (i + 0.5) * rx / 4, cy + ry * (0.05 + (0.12 if i % 2 == 0 else -0.1)))
    ctx.line_to(cx + rx, cy + ry * 0.05)
    rgba(ctx, colour("purple"), 0.7)
    ctx.set_line_width(w * 0.04)
    ctx.stroke()
    if p.get("crack"):
        ctx.move_to(cx - rx * 0.2, cy - ry)
        for dx, dy in [(0.1, -0.7), (-0.15, -0.45), (0.12, -0.2), (-0.05, 0.05), (0.2, 0.25)]:
            ctx.line_to(cx + dx * rx, cy + dy * ry)
        rgba(ctx, (0.25, 0.15, 0.05))
        ctx.set_line_width(w * 0.025)
        ctx.stroke()
    ctx.restore()
    ctx.append_path(path)
    rgba(ctx, (0.45, 0.32, 0.2))
    ctx.set_line_width(w * 0.03)
    ctx.stroke()
    glint(ctx, cx - rx * 0.4, cy - ry * 0.5, w * 0.1, 0.9)


def draw_hero(ctx, w, h, p):
    """The hero who walks into the board at the start of early levels: a round little digger in
    dungarees with a helmet and its lamp, standing on the bottom edge (the sprite's pivot)."""
    fur = colour(p.get("colour", "#c98a4b"))
    cloth = colour(p.get("cloth", "navy"))
    helmet = colour(p.get("helmet", "yellow"))
    line = (0.25, 0.14, 0.06)
    cx = w / 2
    soft_shadow(ctx, cx, h * 0.97, w * 0.3, h * 0.035)
    # feet
    for d in (-1, 1):
        ellipse(ctx, cx + d * w * 0.13, h * 0.93, w * 0.1, h * 0.045)
        rgba(ctx, shade(fur, 0.7))
        ctx.fill_preserve()
        rgba(ctx, line)
        ctx.set_line_width(w * 0.015)
        ctx.stroke()
    # body
    ellipse(ctx, cx, h * 0.66, w * 0.27, h * 0.27)
    ctx.set_source(radial(cx - w * 0.08, h * 0.58, 0, w * 0.32, [(0, shade(fur, 1.25)), (1, shade(fur, 0.85))]))
    ctx.fill_preserve()
    rgba(ctx, line)
    ctx.set_line_width(w * 0.02)
    ctx.stroke()
    # dungarees: the bib and the lower half of the body
    ctx.save()
    ellipse(ctx, cx, h * 0.66, w * 0.27, h * 0.27)
    ctx.clip()
    ctx.rectangle(0, h * 0.72, w, h)
    rounded(ctx, cx - w * 0.13, h * 0.6, w * 0.26, h * 0.16, w * 0.03)
    ctx.set_source(linear(0, h * 0.6, 0, h * 0.93, [(0, shade(cloth, 1.35)), (1, shade(cloth, 0.9))]))
    ctx.fill()
    for d in (-1, 1):
        ctx.arc(cx + d * w * 0.09, h * 0.64, w * 0.018, 0, 2 * math.pi)
        rgba(ctx, colour("gold"))
        ctx.fill()
    ctx.restore()
    # arms
    for d in (-1, 1):
        ellipse(ctx, cx + d * w * 0.27, h * 0.68, w * 0.06, h * 0.1, d * 0.4)
        rgba(ctx, shade(fur, 0.95))
        ctx.fill_preserve()
        rgba(ctx, line)
        ctx.set_line_width(w * 0.015)
        ctx.stroke()
    # head
    hy = h * 0.36
    ctx.arc(cx, hy, w * 0.22, 0, 2 * math.pi)
    ctx.set_source(radial(cx - w * 0.07, hy - h * 0.06, 0, w * 0.26, [(0, shade(fur, 1.3)), (1, shade(fur, 0.9))]))
    ctx.fill_preserve()
    rgba(ctx, line)
    ctx.set_line_width(w * 0.02)
    ctx.stroke()
    # muzzle, nose, eyes and smile
    ellipse(ctx, cx, hy + h * 0.07, w * 0.12, h * 0.07)
    rgba(ctx, colour("cream"))
    ctx.fill()
    ellipse(ctx, cx, hy + h * 0.045, w * 0.035, h * 0.025)
    rgba(ctx, (0.3, 0.12, 0.1))
    ctx.fill()
    for d in (-1, 1):
        ellipse(ctx, cx + d * w * 0.075, hy - h * 0.005, w * 0.032, h * 0.042)
        rgba(ctx, (0.08, 0.06, 0.05))
        ctx.fill()
        ctx.arc(cx + d * w * 0.075 + w * 0.01, hy - h * 0.02, w * 0.011, 0, 2 * math.pi)
        rgba(ctx, (1, 1, 1))
        ctx.fill()
    ctx.arc(cx, hy + h * 0.075, w * 0.05, math.radians(20), math.radians(160))
    rgba(ctx, (0.3, 0.12, 0.1))
    ctx.set_line_width(w * 0.015)
    ctx.stroke()
    # helmet with its brim and the lamp in front
    ctx.arc(cx, hy - h * 0.06, w * 0.21, math.pi, 2 * math.pi)
    ctx.close_path()
    ctx.set_source(linear(0, hy - h * 0.27, 0, hy - h * 0.06, [(0, shade(helmet, 1.2)), (1, shade(helmet, 0.85))]))
    ctx.fill_preserve()
    rgba(ctx, line)
    ctx.set_line_width(w * 0.018)
    ctx.stroke()
    rounded(ctx, cx - w * 0.25, hy - h * 0.075, w * 0.5, h * 0.04, h * 0.02)
    rgba(ctx, shade(helmet, 0.8))
    ctx.fill_preserve()
    rgba(ctx, line)
    ctx.stroke()
    ctx.arc(cx, hy - h * 0.17, w * 0.055, 0, 2 * math.pi)
    ctx.set_source(radial(cx, hy - h * 0.17, 0, w * 0.055, [(0, (1, 1, 0.92)), (1, (1, 0.85, 0.35))]))
    ctx.fill_preserve()
    rgba(ctx, line)
    ctx.set_line_width(w * 0.014)
    ctx.stroke()
    glint(ctx, cx - w * 0.1, hy - h * 0.2, w * 0.05, 0.8)


# Board cells, blockers, gates and water --------------------------------------------------------

def noise_dots(ctx, w, h, count, seed, rgb, alpha, rmin, rmax):
    state = seed * 2654435761 % 4294967296
    for _ in range(count):
        values = []
        for _ in range(3):
            state = (state * 1103515245 + 12345) % 2147483648
            values.append(state / 2147483648.0)
        ctx.arc(values[0] * w, values[1] * h, rmin + (rmax - rmin) * values[2], 0, 2 * math.pi)
        rgba(ctx, rgb, alpha)
        ctx.fill()


def draw_cell(ctx, w, h, p):
    """The ground of a board cell: a sandy tile, "alt" a shade darker for the checker pattern."""
    base = colour(p.get("colour", "#e8cf9a"))
    if p.get("alt"):
        base = shade(base, 0.92)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(linear(0, 0, 0, h, [(0, shade(base, 1.08)), (1, shade(base, 0.94))]))
    ctx.fill()
    noise_dots(ctx, w, h, 14, 3 + (1 if p.get("alt") else 0), shade(base, 0.8), 0.35, 1, 2.2)
    ctx.rectangle(0.5, 0.5, w - 1, h - 1)
    rgba(ctx, shade(base, 0.75), 0.5)
    ctx.set_line_width(1)
    ctx.stroke()


def draw_cell_mark(ctx, w, h, p):
    """A ring drawn over a cell: "alert" red, "select" white, "hint" gold."""
    rgb = colour(p.get("colour", "white"))
    rounded(ctx, w * 0.06, h * 0.06, w * 0.88, h * 0.88, w * 0.16)
    rgba(ctx, rgb, 0.22)
    ctx.fill_preserve()
    rgba(ctx, rgb, 0.95)
    ctx.set_line_width(max(2, w * 0.05))
    ctx.stroke()


def rock_shape(ctx, w, h, inset, seed):
    points = []
    for i in range(9):
        a = 2 * math.pi * i / 9
        r = 1.0 - 0.12 * (((seed * 7 + i * 13) % 5) / 4.0)
        points.append((w / 2 + math.cos(a) * (w / 2 - inset) * r, h / 2 + math.sin(a) * (h / 2 - inset) * r))
    polygon(ctx, points)


def cracks(ctx, w, h, rgb, width, seed):
    ctx.save()
    rgba(ctx, rgb, 0.9)
    ctx.set_line_width(width)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for k in range(3):
        a = 2 * math.pi * (k / 3.0 + seed * 0.1)
        x, y = w / 2, h / 2
        ctx.move_to(x, y)
        for step in range(3):
            a += (0.5 if (step + k) % 2 else -0.5)
            x += math.cos(a) * w * 0.13
            y += math.sin(a) * h * 0.13
            ctx.line_to(x, y)
        ctx.stroke()
    ctx.restore()


def draw_blocker(ctx, w, h, p):
    """Every blocker kind of the board, by "look"."""
    look = p["look"]
    if look in ("earth", "coin"):
        base = colour("#9a6a3a")
        hardness = int(p.get("hardness", 0))
        if hardness:
            base = shade(base, 1.0 - 0.08 * (hardness - 1))
        rounded(ctx, w * 0.04, h * 0.04, w * 0.92, h * 0.92, w * 0.12)
        ctx.set_source(linear(0, 0, 0, h, [(0, shade(base, 1.15)), (1, shade(base, 0.75))]))
        ctx.fill_preserve()
        rgba(ctx, shade(base, 0.45))
        ctx.set_line_width(2)
        ctx.stroke()
        noise_dots(ctx, w, h, 16, 11 + hardness, shade(base, 0.6), 0.7, 1.5, 3.5)
        noise_dots(ctx, w, h, 8, 5 + hardness, shade(base, 1.4), 0.6, 1.0, 2.0)
        if look == "coin":
            cx, cy, r = w / 2, h / 2, min(w, h) * 0.22
            ctx.arc(cx, cy, r, 0, 2 * math.pi)
            ctx.set_source(radial(cx - r * 0.3, cy - r * 0.3, 0, r * 1.2, [(0, (1, 0.95, 0.6)), (1, (0.85, 0.55, 0.05))]))
            ctx.fill_preserve()
            rgba(ctx, (0.5, 0.3, 0.0))
            ctx.set_line_width(1.5)
            ctx.stroke()
            polygon(ctx, star_points(cx, cy, r * 0.55, r * 0.25))
            rgba(ctx, (1, 0.9, 0.4))
            ctx.fill()
            for i in range(1, hardness):
                rounded(ctx, w * (0.16 + 0.13 * (i - 1)), h * 0.8, w * 0.1, h * 0.06, 2)
                rgba(ctx, (0.3, 0.18, 0.08), 0.8)
                ctx.fill()
    elif look in ("rock", "rock_cracked", "granite", "boulder", "boulder_cracked", "pass_through"):
        tones = {"rock": "#9aa0a8", "rock_cracked": "#9aa0a8", "granite": "#5a5e6a",
                 "boulder": "#c9a877", "boulder_cracked": "#c9a877", "pass_through": "#8fb3c8"}
        base = colour(tones[look])
        rock_shape(ctx, w, h, w * 0.06, len(look))
        ctx.set_source(radial(w * 0.38, h * 0.32, 0, w * 0.7, [(0, shade(base, 1.35)), (1, shade(base, 0.6))]))
        ctx.fill_preserve()
        rgba(ctx, shade(base, 0.35))
        ctx.set_line_width(2.2)
        ctx.stroke()
        noise_dots(ctx, w, h, 10, 21, shade(base, 0.75), 0.5, 1.5, 3.0)
        if look == "granite":
            for y in (0.35, 0.65):
                ctx.rectangle(w * 0.12, h * y, w * 0.76, h * 0.07)
                ctx.set_source(linear(0, h * y, 0, h * (y + 0.07), [(0, (0.85, 0.85, 0.9)), (1, (0.4, 0.42, 0.48))]))
                ctx.fill()
            for x in (0.22, 0.5, 0.78):
                for y in (0.385, 0.685):
                    ctx.arc(w * x, h * y, w * 0.025, 0, 2 * math.pi)
                    rgba(ctx, (0.3, 0.3, 0.34))
                    ctx.fill()
        if look == "pass_through":
            ctx.arc(w / 2, h / 2, w * 0.16, 0, 2 * math.pi)
            rgba(ctx, (1, 1, 1), 0.35)
            ctx.fill()
        if look.endswith("cracked"):
            cracks(ctx, w, h, shade(base, 0.25), max(1.5, w * 0.03), 1)
    elif look in ("lava", "lava_solid"):
        if look == "lava":
            rounded(ctx, 0, 0, w, h, w * 0.1)
            ctx.set_source(radial(w / 2, h / 2, 0, w * 0.7, [(0, (1, 0.95, 0.4)), (0.5, (1, 0.45, 0.05)), (1, (0.7, 0.1, 0.02))]))
            ctx.fill()
            noise_dots(ctx, w, h, 7, 31, (1, 0.9, 0.5), 0.8, 2, 4)
        else:
            rounded(ctx, w * 0.03, h * 0.03, w * 0.94, h * 0.94, w * 0.1)
            ctx.set_source(linear(0, 0, w, h, [(0, (0.35, 0.3, 0.3)), (1, (0.15, 0.12, 0.12))]))
            ctx.fill()
            cracks(ctx, w, h, (1, 0.45, 0.05), max(1.5, w * 0.035), 2)
    elif look in ("freezer", "ice"):
        rounded(ctx, w * 0.06, h * 0.06, w * 0.88, h * 0.88, w * 0.14)
        ctx.set_source(linear(0, 0, w, h, [(0, (0.9, 0.98, 1.0), 0.95), (1, (0.45, 0.75, 0.95), 0.9)]))
        ctx.fill_preserve()
        rgba(ctx, (0.3, 0.55, 0.8))
        ctx.set_line_width(2)
        ctx.stroke()
        ctx.save()
        ctx.translate(w / 2, h / 2)
        rgba(ctx, (1, 1, 1), 0.95)
        ctx.set_line_width(max(1.5, w * 0.04))
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        for k in range(6):
            ctx.save()
            ctx.rotate(k * math.pi / 3)
            ctx.move_to(0, 0)
            ctx.line_to(0, -h * 0.3)
            ctx.move_to(0, -h * 0.18)
            ctx.line_to(w * 0.07, -h * 0.25)
            ctx.move_to(0, -h * 0.18)
            ctx.line_to(-w * 0.07, -h * 0.25)
            ctx.stroke()
            ctx.restore()
        ctx.restore()
        polygon(ctx, [(w * 0.14, h * 0.12), (w * 0.4, h * 0.12), (w * 0.14, h * 0.4)])
        rgba(ctx, (1, 1, 1), 0.5)
        ctx.fill()
    elif look in ("ninja_mud", "ninja_ice", "ninja_rock"):
        body = {"ninja_mud": "#7a5230", "ninja_ice": "#7fc8f0", "ninja_rock": "#8a8f99"}[look]
        base = colour(body)
        charged = p.get("charged", False)
        if charged:
            ctx.set_source(radial(w / 2, h / 2, 0, w * 0.5, [(0, (1, 0.9, 0.3), 0.8), (1, (1, 0.5, 0), 0)]))
            ctx.paint()
        soft_shadow(ctx, w / 2, h * 0.88, w * 0.32, h * 0.06)
        ctx.arc(w / 2, h * 0.52, w * 0.36, 0, 2 * math.pi)
        ctx.set_source(radial(w * 0.4, h * 0.4, 0, w * 0.45, [(0, shade(base, 1.35)), (1, shade(base, 0.65))]))
        ctx.fill_preserve()
        rgba(ctx, shade(base, 0.3))
        ctx.set_line_width(2)
        ctx.stroke()
        ctx.rectangle(w * 0.14, h * 0.36, w * 0.72, h * 0.17)
        rgba(ctx, (0.12, 0.1, 0.14))
        ctx.fill()
        polygon(ctx, [(w * 0.84, h * 0.4), (w * 0.98, h * 0.3), (w * 0.95, h * 0.46)])
        ctx.fill()
        for ex in (0.4, 0.6):
            ellipse(ctx, w * ex, h * 0.445, w * 0.06, h * 0.045)
            rgba(ctx, (1, 1, 1))
            ctx.fill()
            ctx.arc(w * ex + w * 0.01, h * 0.445, w * 0.025, 0, 2 * math.pi)
            rgba(ctx, (0.05, 0.05, 0.05))
            ctx.fill()
    elif look in ("toys", "toys_half", "toys_open"):
        rgb = colour("#d8503c")
        bx, by, bw, bh = w * 0.12, h * 0.34, w * 0.76, h * 0.56
        if look != "toys":
            for i, c in enumerate(["yellow", "blue", "green"]):
                ctx.arc(w * (0.32 + 0.18 * i), h * (0.3 if look == "toys_open" else 0.38), w * 0.1, 0, 2 * math.pi)
                rgba(ctx, colour(c))
                ctx.fill_preserve()
                rgba(ctx, shade(colour(c), 0.4))
                ctx.set_line_width(1.5)
                ctx.stroke()
        rounded(ctx, bx, by, bw, bh, 4)
        ctx.set_source(linear(0, by, 0, by + bh, [(0, shade(rgb, 1.2)), (1, shade(rgb, 0.7))]))
        ctx.fill_preserve()
        rgba(ctx, shade(rgb, 0.35))
        ctx.set_line_width(2)
        ctx.stroke()
        ctx.rectangle(w * 0.45, by, w * 0.1, bh)
        rgba(ctx, colour("yellow"))
        ctx.fill()
        lid = {"toys": 0.0, "toys_half": -0.35, "toys_open": -0.9}[look]
        ctx.save()
        ctx.translate(bx, by)
        ctx.rotate(lid)
        rounded(ctx, -w * 0.03, -h * 0.12, bw + w * 0.06, h * 0.14, 3)
        ctx.set_source(linear(0, -h * 0.12, 0, h * 0.02, [(0, shade(rgb, 1.35)), (1, shade(rgb, 0.8))]))
        ctx.fill_preserve()
        rgba(ctx, shade(rgb, 0.35))
        ctx.set_line_width(2)
        ctx.stroke()
        ctx.restore()
    elif look in ("mud_bomb", "explosion"):
        if look == "explosion":
            polygon(ctx, star_points(w / 2, h / 2, w * 0.46, w * 0.24, 9))
            ctx.set_source(radial(w / 2, h / 2, 0, w * 0.46, [(0, (1, 1, 0.7)), (0.5, (1, 0.6, 0.1)), (1, (0.9, 0.2, 0.05))]))
            ctx.fill()
        else:
            soft_shadow(ctx, w / 2, h * 0.86, w * 0.3, h * 0.06)
            ctx.arc(w / 2, h * 0.56, w * 0.3, 0, 2 * math.pi)
            ctx.set_source(radial(w * 0.42, h * 0.46, 0, w * 0.38, [(0, (0.6, 0.45, 0.3)), (1, (0.22, 0.14, 0.08))]))
            ctx.fill()
            rounded(ctx, w * 0.42, h * 0.2, w * 0.16, h * 0.12, 2)
            rgba(ctx, (0.35, 0.35, 0.38))
            ctx.fill()
            ctx.move_to(w * 0.5, h * 0.2)
            ctx.curve_to(w * 0.55, h * 0.06, w * 0.7, h * 0.12, w * 0.72, h * 0.05)
            rgba(ctx, (0.85, 0.75, 0.5))
            ctx.set_line_width(2.5)
            ctx.stroke()
            glint(ctx, w * 0.73, h * 0.06, w * 0.1)
    elif look == "door_activator":
        rounded(ctx, w * 0.1, h * 0.1, w * 0.8, h * 0.8, w * 0.18)
        ctx.set_source(linear(0, 0, 0, h, [(0, (0.75, 0.78, 0.85)), (1, (0.4, 0.42, 0.5))]))
        ctx.fill_preserve()
        rgba(ctx, (0.2, 0.2, 0.28))
        ctx.set_line_width(2)
        ctx.stroke()
        key_icon(ctx, w / 2, h / 2, w * 0.32, colour("gold"))
    elif look == "rescue_object":
        # a round little creature behind bars
        soft_shadow(ctx, w / 2, h * 0.88, w * 0.3, h * 0.06)
        ctx.arc(w / 2, h * 0.55, w * 0.3, 0, 2 * math.pi)
        ctx.set_source(radial(w * 0.42, h * 0.45, 0, w * 0.36, [(0, (1, 0.85, 0.55)), (1, (0.9, 0.55, 0.2))]))
        ctx.fill()
        for ex in (0.42, 0.58):
            ctx.arc(w * ex, h * 0.5, w * 0.05, 0, 2 * math.pi)
            rgba(ctx, (0.1, 0.07, 0.05))
            ctx.fill()
        ctx.arc(w / 2, h * 0.6, w * 0.08, 0.2, math.pi - 0.2)
        rgba(ctx, (0.4, 0.15, 0.1))
        ctx.set_line_width(2)
        ctx.stroke()
        for i in range(5):
            x = w * (0.18 + i * 0.16)
            ctx.rectangle(x - w * 0.02, h * 0.18, w * 0.04, h * 0.72)
            ctx.set_source(linear(x - w * 0.02, 0, x + w * 0.02, 0, [(0, (0.45, 0.45, 0.5)), (0.5, (0.9, 0.9, 0.95)), (1, (0.4, 0.4, 0.45))]))
            ctx.fill()
        rounded(ctx, w * 0.1, h * 0.12, w * 0.8, h * 0.08, 3)
        rgba(ctx, (0.5, 0.5, 0.56))
        ctx.fill()
    elif look == "collect_glint":
        ctx.set_source(radial(w / 2, h / 2, 0, w * 0.5, [(0, colour("gold"), 0.0), (0.7, colour("gold"), 0.25), (1, colour("gold"), 0)]))
        ctx.paint()
        glint(ctx, w * 0.75, h * 0.25, w * 0.16)
        glint(ctx, w * 0.25, h * 0.72, w * 0.1, 0.8)
    elif look == "treasure":
        chest(ctx, w, h)
    else:
        raise ValueError("unknown blocker look " + look)


def chest(ctx, w, h):
    soft_shadow(ctx, w / 2, h * 0.86, w * 0.36, h * 0.06)
    rgb = colour("wood")
    rounded(ctx, w * 0.14, h * 0.42, w * 0.72, h * 0.42, 4)
    ctx.set_source(linear(0, h * 0.42, 0, h * 0.84, [(0, shade(rgb, 1.2)), (1, shade(rgb, 0.7))]))
    ctx.fill()
    ctx.move_to(w * 0.14, h * 0.44)
    ctx.curve_to(w * 0.14, h * 0.16, w * 0.86, h * 0.16, w * 0.86, h * 0.44)
    ctx.close_path()
    ctx.set_source(linear(0, h * 0.2, 0, h * 0.44, [(0, shade(rgb, 1.4)), (1, shade(rgb, 0.9))]))
    ctx.fill()
    for x in (0.24, 0.7):
        ctx.rectangle(w * x, h * 0.24, w * 0.06, h * 0.6)
        rgba(ctx, colour("gold"))
        ctx.fill()
    rounded(ctx, w * 0.44, h * 0.4, w * 0.12, h * 0.14, 2)
    rgba(ctx, colour("gold"))
    ctx.fill()
    glint(ctx, w * 0.66, h * 0.3, w * 0.12)


def key_icon(ctx, cx, cy, r, rgb):
    ctx.save()
    ctx.set_line_width(r * 0.22)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    rgba(ctx, rgb)
    ctx.arc(cx - r * 0.45, cy, r * 0.38, 0, 2 * math.pi)
    ctx.stroke()
    ctx.move_to(cx - r * 0.08, cy)
    ctx.line_to(cx + r, cy)
    ctx.move_to(cx + r * 0.75, cy)
    ctx.line_to(cx + r * 0.75, cy + r * 0.35)
    ctx.move_to(cx + r * 0.45, cy)
    ctx.line_to(cx + r * 0.45, cy + r * 0.28)
    ctx.stroke()
    ctx.restore()


def draw_gate(ctx, w, h, p):
    """A stone arch with a wooden door ("closed"), an open dark passage ("open") or the arrow."""
    state = p.get("state", "closed")
    stone = colour("#a8a29a")
    if state == "arrow":
        polygon(ctx, [(w * 0.2, h * 0.35), (w * 0.55, h * 0.35), (w * 0.55, h * 0.15), (w * 0.9, h * 0.5),
                      (w * 0.55, h * 0.85), (w * 0.55, h * 0.65), (w * 0.2, h * 0.65)])
        ctx.set_source(linear(0, 0, 0, h, [(0, (1, 0.95, 0.5)), (1, (1, 0.6, 0.1))]))
        ctx.fill_preserve()
        rgba(ctx, (0.5, 0.25, 0.0))
        ctx.set_line_width(2.5)
        ctx.stroke()
        return
    ctx.move_to(w * 0.06, h * 0.98)
    ctx.line_to(w * 0.06, h * 0.45)
    ctx.arc(w / 2, h * 0.45, w * 0.44, math.pi, 2 * math.pi)
    ctx.line_to(w * 0.94, h * 0.98)
    ctx.close_path()
    ctx.set_source(linear(0, 0, w, 0, [(0, shade(stone, 0.75)), (0.5, shade(stone, 1.15)), (1, shade(stone, 0.7))]))
    ctx.fill_preserve()
    rgba(ctx, shade(stone, 0.35))
    ctx.set_line_width(2.5)
    ctx.stroke()
    for i in range(7):
        a = math.pi + math.pi * i / 6
        ctx.move_to(w / 2 + math.cos(a) * w * 0.3, h * 0.45 + math.sin(a) * w * 0.3)
        ctx.line_to(w / 2 + math.cos(a) * w * 0.44, h * 0.45 + math.sin(a) * w * 0.44)
    rgba(ctx, shade(stone, 0.45))
    ctx.set_line_width(1.5)
    ctx.stroke()
    ctx.move_to(w * 0.2, h * 0.98)
    ctx.line_to(w * 0.2, h * 0.45)
    ctx.arc(w / 2, h * 0.45, w * 0.3, math.pi, 2 * math.pi)
    ctx.line_to(w * 0.8, h * 0.98)
    ctx.close_path()
    if state == "open":
        ctx.set_source(radial(w / 2, h * 0.75, 0, w * 0.45, [(0, (0.02, 0.02, 0.05)), (1, (0.2, 0.15, 0.15))]))
        ctx.fill()
        return
    wood = colour("wood")
    ctx.set_source(linear(0, 0, w, 0, [(0, shade(wood, 0.7)), (0.5, shade(wood, 1.1)), (1, shade(wood, 0.7))]))
    ctx.fill_preserve()
    rgba(ctx, shade(wood, 0.35))
    ctx.set_line_width(2)
    ctx.stroke()
    for x in (0.35, 0.5, 0.65):
        ctx.move_to(w * x, h * 0.2)
        ctx.line_to(w * x, h * 0.98)
    ctx.stroke()
    for y in (0.45, 0.8):
        ctx.rectangle(w * 0.2, h * y, w * 0.6, h * 0.05)
        rgba(ctx, (0.3, 0.3, 0.34))
        ctx.fill()


def draw_lock(ctx, w, h, p):
    """A padlock; with "colour" a coloured ring lock that shows a number box beside it."""
    rgb = colour(p.get("colour", "gold"))
    ctx.save()
    ctx.set_line_width(w * 0.11)
    ctx.arc(w / 2, h * 0.42, w * 0.22, math.pi, 2 * math.pi)
    ctx.line_to(w * 0.72, h * 0.5)
    ctx.move_to(w * 0.28, h * 0.5)
    ctx.line_to(w * 0.28, h * 0.42)
    rgba(ctx, (0.6, 0.62, 0.68))
    ctx.stroke()
    ctx.restore()
    rounded(ctx, w * 0.16, h * 0.46, w * 0.68, h * 0.46, w * 0.1)
    ctx.set_source(linear(0, h * 0.46, 0, h * 0.92, [(0, shade(rgb, 1.3)), (1, shade(rgb, 0.65))]))
    ctx.fill_preserve()
    rgba(ctx, shade(rgb, 0.35))
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.arc(w / 2, h * 0.64, w * 0.07, 0, 2 * math.pi)
    ctx.rectangle(w * 0.47, h * 0.64, w * 0.06, h * 0.16)
    rgba(ctx, shade(rgb, 0.3))
    ctx.fill()


def draw_water(ctx, w, h, p):
    """Water over a cell ("full"), its surface ("surface"), a bubble ("bubble"), the darker drop that
    flows into a sub-cell ("drop") or the film of scum over it ("scum")."""
    part = p.get("part", "full")
    blue = colour("#2a8fe0")
    if part == "drop":
        ctx.arc(w / 2, h / 2, w * 0.46, 0, 2 * math.pi)
        ctx.set_source(radial(w * 0.42, h * 0.4, 0, w * 0.5, [(0, shade(blue, 1.2), 0.95), (0.7, shade(blue, 0.8), 0.9), (1, shade(blue, 0.6), 0.0)]))
        ctx.fill()
        ctx.arc(w * 0.38, h * 0.36, w * 0.08, 0, 2 * math.pi)
        rgba(ctx, (1, 1, 1), 0.7)
        ctx.fill()
        return
    if part == "scum":
        ctx.arc(w / 2, h / 2, w * 0.48, 0, 2 * math.pi)
        ctx.set_source(radial(w / 2, h / 2, 0, w * 0.5, [(0, (0.9, 0.97, 1), 0.2), (0.75, (0.85, 0.95, 1), 0.7), (1, (1, 1, 1), 0.0)]))
        ctx.fill()
        return
    if part == "bubble":
        ctx.arc(w / 2, h / 2, w * 0.42, 0, 2 * math.pi)
        ctx.set_source(radial(w * 0.4, h * 0.38, 0, w * 0.45, [(0, (1, 1, 1), 0.1), (0.8, (0.7, 0.9, 1), 0.35), (1, (1, 1, 1), 0.9)]))
        ctx.fill()
        ctx.arc(w * 0.36, h * 0.34, w * 0.1, 0, 2 * math.pi)
        rgba(ctx, (1, 1, 1), 0.9)
        ctx.fill()
        return
    top = h * (0.0 if part == "full" else 0.35)
    ctx.rectangle(0, top, w, h - top)
    ctx.set_source(linear(0, top, 0, h, [(0, shade(blue, 1.25), 0.72), (1, shade(blue, 0.75), 0.8)]))
    ctx.fill()
    for k in range(3):
        y = top + (h - top) * (0.2 + 0.3 * k)
        ctx.move_to(0, y)
        for i in range(9):
            ctx.line_to(w * i / 8, y + math.sin(i * 1.6 + k) * h * 0.03)
        rgba(ctx, (1, 1, 1), 0.35 - 0.08 * k)
        ctx.set_line_width(max(1.0, h * 0.025))
        ctx.stroke()
    if part == "surface":
        ctx.move_to(0, top)
        for i in range(17):
            ctx.line_to(w * i / 16, top + math.sin(i * 0.8) * h * 0.04)
        rgba(ctx, (1, 1, 1), 0.85)
        ctx.set_line_width(max(1.5, h * 0.05))
        ctx.stroke()


def draw_edge(ctx, w, h, p):
    """One slice of the playing area's border, as the cell scene places it: a side (1 north,
    2 south: a strip across the cell's top or bottom; 4 east, 8 west: a strip down its right or
    left side) or a corner square (16 north-east, 32 north-west, 64 south-east, 128 south-west)
    that joins the sides its code also names (1, 2, 4, 8) or, naming none, is the nub where two
    walls meet. The rim lies on the wall's side of the slice, a soft shadow falls into the cell."""
    code = int(p["code"])
    rim = colour(p.get("colour", "#9c6a34"))
    rim_share = 0.62
    corner = code & 240

    def band(x0, y0, x1, y1, horizontal):
        # the rim with its highlight
        ctx.rectangle(x0, y0, x1 - x0, y1 - y0)
        if horizontal:
            g = linear(0, y0, 0, y1, [(0, shade(rim, 1.3)), (0.5, rim), (1, shade(rim, 0.55))])
        else:
            g = linear(x0, 0, x1, 0, [(0, shade(rim, 1.3)), (0.5, rim), (1, shade(rim, 0.55))])
        ctx.set_source(g)
        ctx.fill()

    def shadow(x0, y0, x1, y1, horizontal, towards_high):
        ctx.rectangle(x0, y0, x1 - x0, y1 - y0)
        a, b = ((0, 0, 0), 0.38), ((0, 0, 0), 0.0)
        first, second = (a, b) if towards_high else (b, a)
        if horizontal:
            g = linear(0, y0, 0, y1, [(0, first[0], first[1]), (1, second[0], second[1])])
        else:
            g = linear(x0, 0, x1, 0, [(0, first[0], first[1]), (1, second[0], second[1])])
        ctx.set_source(g)
        ctx.fill()

    def side(which):
        if which == 1:
            band(0, 0, w, h * rim_share, True)
            shadow(0, h * rim_share, w, h, True, True)
        elif which == 2:
            shadow(0, 0, w, h * (1 - rim_share), True, False)
            band(0, h * (1 - rim_share), w, h, True)
        elif which == 4:
            shadow(0, 0, w * (1 - rim_share), h, False, False)
            band(w * (1 - rim_share), 0, w, h, False)
        elif which == 8:
            band(0, 0, w * rim_share, h, False)
            shadow(w * rim_share, 0, w, h, False, True)

    if corner == 0:
        side(code & 15)
        return
    vertical = {16: 1, 32: 1, 64: 2, 128: 2}[corner]
    horizontal = {16: 4, 32: 8, 64: 4, 128: 8}[corner]
    has_v = bool(code & vertical)
    has_h = bool(code & horizontal)
    cx = w if horizontal == 4 else 0.0
    cy = 0.0 if vertical == 1 else h
    # A corner square lies over the ends of the side strips it joins, so it repeats their rim
    # (opaque, so nothing doubles) and leaves their shadow alone.
    if has_v:
        if vertical == 1:
            band(0, 0, w, h * rim_share, True)
        else:
            band(0, h * (1 - rim_share), w, h, True)
    if has_h:
        if horizontal == 4:
            band(w * (1 - rim_share), 0, w, h, False)
        else:
            band(0, 0, w * rim_share, h, False)
    if has_v and has_h:
        # the outer bend: a highlight across the joint
        ctx.arc(cx, cy, min(w, h) * rim_share * 0.55, 0, 2 * math.pi)
        ctx.set_source(radial(cx, cy, 0, min(w, h) * rim_share * 0.55, [(0, shade(rim, 1.4)), (1, shade(rim, 1.4), 0)]))
        ctx.fill()
    if not has_v and not has_h:
        # the nub where two walls meet at the corner
        r = min(w, h) * rim_share
        ctx.arc(cx, cy, r * 1.5, 0, 2 * math.pi)
        ctx.set_source(radial(cx, cy, r, r * 1.5, [(0, (0, 0, 0), 0.35), (1, (0, 0, 0), 0)]))
        ctx.fill()
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
        ctx.set_source(radial(cx, cy, 0, r, [(0, shade(rim, 1.3)), (0.6, rim), (1, shade(rim, 0.55))]))
        ctx.fill()


def draw_board_frame(ctx, w, h, p):
    """The frame around the board's cells: a rounded rim around a dark translucent middle ("margin"
    x and y give the cells' distance from the outside). With "full" the image is
    the nine-slice of a frame of that size: corners, rim and radii measured as on the full frame,
    the straight middle of each side only a few pixels long, and no studs (their row does not
    stretch)."""
    mx, my = p.get("margin", [58, 60])
    fw, fh = p.get("full", [w, h])
    sliced = (fw, fh) != (w, h)
    rim = colour(p.get("colour", "#9c6a34"))
    inner = (mx - fw * 0.02, my - fh * 0.02, w - 2 * mx + fw * 0.04, h - 2 * my + fh * 0.04)
    rounded(ctx, 2, 4, w - 4, h - 4, fw * 0.05)
    rgba(ctx, (0, 0, 0), 0.35)
    ctx.fill()
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    rounded(ctx, 2, 2, w - 4, h - 6, fw * 0.05)
    rounded(ctx, *inner, fw * 0.02)
    ctx.set_source(linear(0, 0, 0, h, [(0, shade(rim, 1.35)), (0.5, rim), (1, shade(rim, 0.6))]))
    ctx.fill()
    rounded(ctx, fw * 0.012, fh * 0.012, w - fw * 0.024, h - fh * 0.024 - 4, fw * 0.045)
    rounded(ctx, inner[0] - fw * 0.012, inner[1] - fh * 0.012, inner[2] + fw * 0.024, inner[3] + fh * 0.024,
            fw * 0.025)
    ctx.set_source(linear(0, 0, 0, h, [(0, shade(rim, 1.1)), (1, shade(rim, 0.8))]))
    ctx.fill()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    if not sliced:
        # studs along the rim
        for i in range(8):
            for x, y in ((w * (0.1 + 0.8 * i / 7), my * 0.45), (w * (0.1 + 0.8 * i / 7), h - my * 0.5)):
                ctx.arc(x, y, min(mx, my) * 0.12, 0, 2 * math.pi)
                ctx.set_source(radial(x - 2, y - 2, 0, min(mx, my) * 0.14,
                                      [(0, (1, 0.95, 0.7)), (1, (0.55, 0.4, 0.15))]))
                ctx.fill()
    rounded(ctx, *inner, fw * 0.02)
    rgba(ctx, shade(rim, 0.35))
    ctx.set_line_width(3)
    ctx.stroke()


def draw_board_background(ctx, w, h, p):
    """What shows through behind the cells: a dark, slightly transparent earth panel; with
    "opaque" a square opaque one (the board frame's rim covers its edge)."""
    rgb = colour(p.get("colour", "#3a2616"))
    opaque = p.get("opaque", False)
    if opaque:
        ctx.rectangle(0, 0, w, h)
    else:
        rounded(ctx, 0, 0, w, h, w * 0.05)
    ctx.set_source(radial(w / 2, h / 2, 0, w * 0.7, [(0, shade(rgb, 1.25), 1.0 if opaque else 0.92),
                                                      (1, shade(rgb, 0.7), 1.0 if opaque else 0.95)]))
    ctx.fill()
    noise_dots(ctx, w, h, 90, 17, shade(rgb, 1.5), 0.25, 2, 6)


def draw_band(ctx, w, h, p):
    """A background band, light grey so that the band's material colours tint it; with "tiles" a
    row of carved stones, with "pattern" "fossil" shells set in it."""
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(linear(0, 0, 0, h, [(0, (0.96, 0.96, 0.96)), (0.5, (0.86, 0.86, 0.86)), (1, (0.7, 0.7, 0.7))]))
    ctx.fill()
    seed = int(p.get("seed", 1))
    noise_dots(ctx, w, h, 60, seed, (0.55, 0.55, 0.55), 0.35, 1.5, 4)
    noise_dots(ctx, w, h, 30, seed + 7, (1, 1, 1), 0.4, 1, 3)
    pattern = p.get("pattern", "plain")
    if pattern == "tiles":
        count = 8
        for i in range(count):
            x = w * i / count
            rounded(ctx, x + 4, h * 0.2, w / count - 8, h * 0.6, 8)
            ctx.set_source(linear(0, h * 0.2, 0, h * 0.8, [(0, (1, 1, 1)), (1, (0.62, 0.62, 0.62))]))
            ctx.fill_preserve()
            rgba(ctx, (0.45, 0.45, 0.45))
            ctx.set_line_width(2)
            ctx.stroke()
    elif pattern == "fossil":
        for i in range(5):
            cx, cy = w * (0.1 + 0.2 * i), h * (0.45 + 0.15 * ((i * 3) % 2))
            ctx.save()
            ctx.translate(cx, cy)
            rgba(ctx, (0.5, 0.5, 0.5), 0.8)
            ctx.set_line_width(3)
            for k in range(40):
                a = k * 0.35
                r = 2 + k * 0.9
                ctx.line_to(math.cos(a) * r, math.sin(a) * r)
            ctx.stroke()
            ctx.restore()
    ctx.rectangle(0, 0, w, 3)
    rgba(ctx, (1, 1, 1), 0.6)
    ctx.fill()
    ctx.rectangle(0, h - 4, w, 4)
    rgba(ctx, (0.4, 0.4, 0.4), 0.6)
    ctx.fill()


def draw_tunnel(ctx, w, h, p):
    """A piece of the flooded tunnel between two rooms, running top to bottom: dark earth walls on
    both sides and water down the middle, so that pieces scaled along the tunnel join up."""
    wall = w * 0.18
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(linear(0, 0, w, 0, [(0, (0.30, 0.19, 0.10)), (0.5, (0.22, 0.13, 0.07)), (1, (0.30, 0.19, 0.10))]))
    ctx.fill()
    ctx.rectangle(wall, 0, w - 2 * wall, h)
    ctx.set_source(linear(wall, 0, w - wall, 0, [(0, (0.10, 0.36, 0.70)), (0.5, (0.30, 0.62, 0.95)),
                                                 (1, (0.10, 0.36, 0.70))]))
    ctx.fill()
    for x in (wall, w - wall - 3):
        ctx.rectangle(x, 0, 3, h)
        rgba(ctx, (0.55, 0.40, 0.24))
        ctx.fill()
    noise_dots(ctx, wall, h, 6, int(p.get("seed", 11)), (0.5, 0.34, 0.2), 0.7, 1, 2.5)


def draw_board_top(ctx, w, h, p):
    """The ground line above the board: grass over earth, opaque everywhere (the grass's lowest
    points only touch the top of the earth, so the earth's colour lies under both)."""
    earth = colour(p.get("earth", "#8a5a2c"))
    grass = colour(p.get("grass", "#58b847"))
    ctx.rectangle(0, 0, w, h)
    ctx.set_source_rgb(*shade(earth, 1.1))
    ctx.fill()
    ctx.rectangle(0, h * 0.3, w, h * 0.7)
    ctx.set_source(linear(0, h * 0.3, 0, h, [(0, shade(earth, 1.1)), (1, shade(earth, 0.7))]))
    ctx.fill()
    noise_dots(ctx, w, h, int(w / 10), int(p.get("seed", 4)), shade(earth, 0.6), 0.6, 2, 5)
    ctx.move_to(0, h * 0.4)
    for i in range(int(w / 16) + 1):
        ctx.line_to(i * 16, h * (0.3 if i % 2 == 0 else 0.42))
    ctx.line_to(w, 0)
    ctx.line_to(0, 0)
    ctx.close_path()
    ctx.set_source(linear(0, 0, 0, h * 0.45, [(0, shade(grass, 1.25)), (1, shade(grass, 0.8))]))
    ctx.fill()


# HUD, buttons and icons ------------------------------------------------------------------------

def draw_panel(ctx, w, h, p):
    """A rounded panel with a light rim, for nine-slice drawing ("inset" is the safe border)."""
    rgb = colour(p.get("colour", "violet"))
    rim = colour(p.get("rim", "gold"))
    r = float(p.get("radius", min(w, h) * 0.22))
    b = float(p.get("border", max(3.0, min(w, h) * 0.06)))
    rounded(ctx, 1, 2, w - 2, h - 2, r)
    rgba(ctx, (0, 0, 0), 0.3)
    ctx.fill()
    rounded(ctx, 1, 1, w - 2, h - 3, r)
    ctx.set_source(linear(0, 0, 0, h, [(0, shade(rim, 1.3)), (1, shade(rim, 0.6))]))
    ctx.fill()
    rounded(ctx, 1 + b, 1 + b, w - 2 - 2 * b, h - 3 - 2 * b, max(1.0, r - b))
    ctx.set_source(linear(0, b, 0, h - b, [(0, shade(rgb, 1.25)), (0.5, rgb), (1, shade(rgb, 0.7))]))
    ctx.fill()
    rounded(ctx, 1 + b * 1.6, 1 + b * 1.4, w - 2 - 3.2 * b, (h - 3 - 2 * b) * 0.42, max(1.0, r - b * 1.5))
    ctx.set_source(linear(0, b, 0, h * 0.5, [(0, (1, 1, 1), 0.3), (1, (1, 1, 1), 0.0)]))
    ctx.fill()


def draw_button(ctx, w, h, p):
    """A glossy pill button; "pressed" sits lower and darker."""
    rgb = colour(p.get("colour", "green"))
    pressed = p.get("pressed", False)
    r = h * 0.42 if p.get("shape", "pill") == "pill" else h * 0.5
    drop = 0 if pressed else h * 0.07
    rounded(ctx, 2, 2 + h * 0.07, w - 4, h - 4 - h * 0.07, r)
    rgba(ctx, shade(rgb, 0.45))
    ctx.fill()
    rounded(ctx, 2, 2 + (h * 0.07 - drop), w - 4, h - 4 - h * 0.07, r)
    tone = shade(rgb, 0.85) if pressed else rgb
    ctx.set_source(linear(0, 0, 0, h, [(0, shade(tone, 1.35)), (0.5, tone), (1, shade(tone, 0.75))]))
    ctx.fill_preserve()
    rgba(ctx, shade(rgb, 0.4))
    ctx.set_line_width(2)
    ctx.stroke()
    rounded(ctx, w * 0.1, 4 + (h * 0.07 - drop), w * 0.8, h * 0.3, r * 0.6)
    ctx.set_source(linear(0, 0, 0, h * 0.4, [(0, (1, 1, 1), 0.55), (1, (1, 1, 1), 0.05)]))
    ctx.fill()
    if p.get("icon"):
        draw_icon(ctx, w, h - h * 0.07, {"icon": p["icon"], "colour": "white", "plain": True, "offset": h * 0.07 - drop})


def draw_icon(ctx, w, h, p):
    """Glyph-free icons, drawn as shapes."""
    icon = p["icon"]
    rgb = colour(p.get("colour", "white"))
    s = min(w, h)
    cx, cy = w / 2, h / 2 + float(p.get("offset", 0))
    if not p.get("plain"):
        ctx.arc(cx, cy, s * 0.47, 0, 2 * math.pi)
        back = colour(p.get("back", "violet"))
        ctx.set_source(linear(0, cy - s / 2, 0, cy + s / 2, [(0, shade(back, 1.35)), (1, shade(back, 0.7))]))
        ctx.fill_preserve()
        rgba(ctx, colour("gold"))
        ctx.set_line_width(s * 0.05)
        ctx.stroke()
    ctx.save()
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    u = s * 0.22
    outline = shade(rgb, 0.35) if rgb != COLOURS["white"] else (0.2, 0.15, 0.3)

    def fill_and_outline():
        rgba(ctx, rgb)
        ctx.fill_preserve()
        rgba(ctx, outline, 0.7)
        ctx.set_line_width(max(1.0, s * 0.03))
        ctx.stroke()

    if icon == "pause":
        rounded(ctx, cx - u * 0.9, cy - u, u * 0.6, u * 2, u * 0.15)
        rounded(ctx, cx + u * 0.3, cy - u, u * 0.6, u * 2, u * 0.15)
        fill_and_outline()
    elif icon == "play":
        polygon(ctx, [(cx - u * 0.7, cy - u), (cx + u, cy), (cx - u * 0.7, cy + u)])
        fill_and_outline()
    elif icon == "close":
        ctx.set_line_width(u * 0.5)
        ctx.move_to(cx - u * 0.8, cy - u * 0.8)
        ctx.line_to(cx + u * 0.8, cy + u * 0.8)
        ctx.move_to(cx + u * 0.8, cy - u * 0.8)
        ctx.line_to(cx - u * 0.8, cy + u * 0.8)
        rgba(ctx, rgb)
        ctx.stroke()
    elif icon == "check":
        ctx.set_line_width(u * 0.5)
        ctx.move_to(cx - u, cy)
        ctx.line_to(cx - u * 0.25, cy + u * 0.75)
        ctx.line_to(cx + u, cy - u * 0.7)
        rgba(ctx, rgb)
        ctx.stroke()
    elif icon == "back":
        polygon(ctx, [(cx - u, cy), (cx, cy - u), (cx, cy - u * 0.4), (cx + u, cy - u * 0.4), (cx + u, cy + u * 0.4),
                      (cx, cy + u * 0.4), (cx, cy + u)])
        fill_and_outline()
    elif icon in ("sound", "sound_off"):
        polygon(ctx, [(cx - u, cy - u * 0.4), (cx - u * 0.4, cy - u * 0.4), (cx + u * 0.2, cy - u),
                      (cx + u * 0.2, cy + u), (cx - u * 0.4, cy + u * 0.4), (cx - u, cy + u * 0.4)])
        fill_and_outline()
        ctx.set_line_width(u * 0.2)
        rgba(ctx, rgb)
        for r in (0.55, 0.95):
            ctx.arc(cx + u * 0.2, cy, u * r, -0.7, 0.7)
            ctx.new_sub_path()
        ctx.stroke()
        if icon == "sound_off":
            strike(ctx, cx, cy, u)
    elif icon in ("music", "music_off"):
        ellipse(ctx, cx - u * 0.55, cy + u * 0.6, u * 0.42, u * 0.32)
        ellipse(ctx, cx + u * 0.6, cy + u * 0.4, u * 0.42, u * 0.32)
        fill_and_outline()
        polygon(ctx, [(cx - u * 0.25, cy + u * 0.6), (cx - u * 0.25, cy - u * 0.8), (cx + u * 0.95, cy - u * 1.0),
                      (cx + u * 0.95, cy + u * 0.4), (cx + u * 0.75, cy + u * 0.4), (cx + u * 0.75, cy - u * 0.55),
                      (cx - u * 0.05, cy - u * 0.4), (cx - u * 0.05, cy + u * 0.6)])
        fill_and_outline()
        if icon == "music_off":
            strike(ctx, cx, cy, u)
    elif icon == "settings":
        teeth = []
        for i in range(16):
            r = u * (1.0 if i % 2 == 0 else 0.75)
            for d in (-0.12, 0.12):
                a = 2 * math.pi * i / 16 + d
                teeth.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
        polygon(ctx, teeth)
        ctx.new_sub_path()
        ctx.arc_negative(cx, cy, u * 0.35, 2 * math.pi, 0)
        fill_and_outline()
    elif icon == "help":
        # a life ring
        ctx.arc(cx, cy, u, 0, 2 * math.pi)
        ctx.arc_negative(cx, cy, u * 0.5, 2 * math.pi, 0)
        rgba(ctx, rgb)
        ctx.fill()
        ctx.set_line_width(u * 0.3)
        rgba(ctx, colour("red"))
        for a in range(4):
            ang = math.pi / 4 + a * math.pi / 2
            ctx.arc(cx, cy, u * 0.75, ang - 0.3, ang + 0.3)
            ctx.new_sub_path()
        ctx.stroke()
    elif icon == "heart":
        heart(ctx, cx, cy, u * 1.1)
        ctx.set_source(linear(0, cy - u, 0, cy + u, [(0, (1, 0.45, 0.5)), (1, (0.8, 0.05, 0.15))]))
        ctx.fill_preserve()
        rgba(ctx, (0.45, 0.0, 0.05))
        ctx.set_line_width(max(1.0, s * 0.03))
        ctx.stroke()
        glint(ctx, cx - u * 0.45, cy - u * 0.35, u * 0.35, 0.9)
    elif icon == "coin":
        ctx.arc(cx, cy, u * 1.05, 0, 2 * math.pi)
        ctx.set_source(radial(cx - u * 0.3, cy - u * 0.3, 0, u * 1.3, [(0, (1, 0.96, 0.6)), (1, (0.85, 0.5, 0.0))]))
        ctx.fill_preserve()
        rgba(ctx, (0.5, 0.28, 0.0))
        ctx.set_line_width(max(1.0, s * 0.03))
        ctx.stroke()
        ctx.arc(cx, cy, u * 0.75, 0, 2 * math.pi)
        rgba(ctx, (0.75, 0.45, 0.0), 0.6)
        ctx.set_line_width(max(1.0, s * 0.025))
        ctx.stroke()
        polygon(ctx, [(cx, cy - u * 0.5), (cx + u * 0.35, cy), (cx, cy + u * 0.5), (cx - u * 0.35, cy)])
        rgba(ctx, (1, 0.95, 0.55))
        ctx.fill()
    elif icon in ("star", "star_empty"):
        polygon(ctx, star_points(cx, cy + u * 0.08, u * 1.15, u * 0.5))
        if icon == "star":
            ctx.set_source(linear(0, cy - u, 0, cy + u, [(0, (1, 0.95, 0.45)), (1, (1, 0.6, 0.0))]))
        else:
            ctx.set_source(linear(0, cy - u, 0, cy + u, [(0, (0.55, 0.5, 0.65)), (1, (0.3, 0.25, 0.4))]))
        ctx.fill_preserve()
        rgba(ctx, (0.45, 0.25, 0.0) if icon == "star" else (0.15, 0.1, 0.2))
        ctx.set_line_width(max(1.0, s * 0.035))
        ctx.stroke()
        if icon == "star":
            glint(ctx, cx - u * 0.3, cy - u * 0.3, u * 0.35, 0.8)
    elif icon == "lock":
        draw_lock(ctx, w, h, {"colour": p.get("colour", "gold")})
    elif icon == "moves":
        # footprints
        for dx, dy, a in ((-0.45, 0.3, -0.2), (0.45, -0.35, 0.2)):
            ellipse(ctx, cx + dx * u, cy + dy * u, u * 0.32, u * 0.52, a)
            rgba(ctx, rgb)
            ctx.fill()
    elif icon == "gem":
        gem_body(ctx, cx, cy, u * 1.1, colour(p.get("gem", "blue")), p.get("shape", "brilliant"), 0.0)
    elif icon == "totem":
        ctx.save()
        ctx.translate(cx - u * 1.2, cy - u * 1.3)
        draw_totem(ctx, u * 2.4, u * 2.6, {})
        ctx.restore()
    elif icon == "critter":
        ctx.save()
        ctx.translate(cx - u * 1.3, cy - u * 1.3)
        draw_blocker(ctx, u * 2.6, u * 2.6, {"look": "rescue_object"})
        ctx.restore()
    elif icon == "chest":
        ctx.save()
        ctx.translate(cx - u * 1.3, cy - u * 1.3)
        chest(ctx, u * 2.6, u * 2.6)
        ctx.restore()
    elif icon == "chests":
        # "count" chests side by side, the middle one in front (a day of several prizes)
        count = int(p.get("count", 2))
        size = u * (2.0 if count == 2 else 1.7)
        spread = size * (0.55 if count == 2 else 0.6)
        xs = [cx - spread / 2, cx + spread / 2] if count == 2 else [cx - spread, cx + spread, cx]
        ys = [cy + u * 0.1] * 2 if count == 2 else [cy + u * 0.25, cy + u * 0.25, cy - u * 0.05]
        for x, y in zip(xs, ys):
            ctx.save()
            ctx.translate(x - size / 2, y - size / 2)
            chest(ctx, size, size)
            ctx.restore()
    elif icon == "question":
        # a question mark drawn as a hook and a dot (a mystery day)
        ctx.set_line_width(u * 0.42)
        ctx.arc(cx, cy - u * 0.45, u * 0.55, math.radians(200), math.radians(400))
        ctx.line_to(cx, cy + u * 0.35)
        rgba(ctx, outline, 0.7)
        ctx.set_line_width(u * 0.6)
        ctx.stroke_preserve()
        rgba(ctx, rgb)
        ctx.set_line_width(u * 0.42)
        ctx.stroke()
        ctx.arc(cx, cy + u * 0.95, u * 0.26, 0, 2 * math.pi)
        fill_and_outline()
    elif icon == "network":
        # three joined nodes, the sign of a social network
        nodes = [(cx - u * 0.8, cy), (cx + u * 0.7, cy - u * 0.75), (cx + u * 0.7, cy + u * 0.75)]
        ctx.set_line_width(u * 0.28)
        for x, y in nodes[1:]:
            ctx.move_to(*nodes[0])
            ctx.line_to(x, y)
        rgba(ctx, rgb)
        ctx.stroke()
        for x, y in nodes:
            ctx.arc(x, y, u * 0.42, 0, 2 * math.pi)
            fill_and_outline()
    elif icon == "lineblast":
        ctx.set_line_width(u * 0.35)
        rgba(ctx, colour("yellow"))
        for a in range(4):
            ang = a * math.pi / 2
            ctx.move_to(cx + math.cos(ang) * u * 0.3, cy + math.sin(ang) * u * 0.3)
            ctx.line_to(cx + math.cos(ang) * u * 1.1, cy + math.sin(ang) * u * 1.1)
        ctx.stroke()
        for a in range(4):
            ang = a * math.pi / 2
            x, y = cx + math.cos(ang) * u * 1.1, cy + math.sin(ang) * u * 1.1
            polygon(ctx, [(x + math.cos(ang) * u * 0.35, y + math.sin(ang) * u * 0.35),
                          (x + math.cos(ang + 2.2) * u * 0.35, y + math.sin(ang + 2.2) * u * 0.35),
                          (x + math.cos(ang - 2.2) * u * 0.35, y + math.sin(ang - 2.2) * u * 0.35)])
            rgba(ctx, colour("orange"))
            ctx.fill()
        glint(ctx, cx, cy, u * 0.6)
    elif icon == "colorbomb":
        ctx.arc(cx, cy + u * 0.15, u * 0.9, 0, 2 * math.pi)
        g = radial(cx - u * 0.3, cy - u * 0.2, 0, u, [(0, (1, 1, 1)), (0.3, colour("pink")), (0.55, colour("blue")),
                                                      (0.8, colour("green")), (1, colour("red"))])
        ctx.set_source(g)
        ctx.fill_preserve()
        rgba(ctx, (0.15, 0.1, 0.2))
        ctx.set_line_width(max(1.0, s * 0.03))
        ctx.stroke()
        ctx.move_to(cx + u * 0.4, cy - u * 0.6)
        ctx.curve_to(cx + u * 0.6, cy - u, cx + u, cy - u * 0.9, cx + u, cy - u * 1.2)
        rgba(ctx, (0.85, 0.75, 0.5))
        ctx.set_line_width(u * 0.15)
        ctx.stroke()
        glint(ctx, cx + u, cy - u * 1.2, u * 0.4)
    elif icon == "dynamite":
        for i in range(3):
            rounded(ctx, cx - u * 0.9 + i * u * 0.6, cy - u * 0.6, u * 0.55, u * 1.5, u * 0.15)
            ctx.set_source(linear(cx - u, 0, cx + u, 0, [(0, (0.7, 0.1, 0.1)), (0.5, (1, 0.3, 0.25)), (1, (0.6, 0.05, 0.05))]))
            ctx.fill()
        ctx.rectangle(cx - u * 0.95, cy + u * 0.1, u * 1.85, u * 0.22)
        rgba(ctx, (0.3, 0.2, 0.1))
        ctx.fill()
        ctx.move_to(cx - u * 0.05, cy - u * 0.6)
        ctx.curve_to(cx, cy - u, cx + u * 0.5, cy - u, cx + u * 0.6, cy - u * 1.2)
        rgba(ctx, (0.85, 0.75, 0.5))
        ctx.set_line_width(u * 0.14)
        ctx.stroke()
        glint(ctx, cx + u * 0.6, cy - u * 1.2, u * 0.4)
    elif icon == "earthquake":
        ctx.set_line_width(u * 0.25)
        rgba(ctx, colour("brown"))
        ctx.move_to(cx - u * 1.1, cy + u * 0.6)
        for i, (dx, dy) in enumerate([(-0.6, -0.2), (-0.2, 0.5), (0.2, -0.4), (0.6, 0.3), (1.1, -0.3)]):
            ctx.line_to(cx + dx * u, cy + dy * u)
        ctx.stroke()
        for dx in (-0.7, 0.1, 0.8):
            rock_shape_at(ctx, cx + dx * u, cy - u * 0.75, u * 0.35)
    elif icon in ("moves5", "moves2"):
        count = 5 if icon == "moves5" else 2
        for i in range(count):
            a = math.radians(-90 + 360.0 * i / count)
            ctx.arc(cx + math.cos(a) * u * (0.7 if count == 5 else 0.45), cy + math.sin(a) * u * (0.7 if count == 5 else 0.45),
                    u * (0.32 if count == 5 else 0.45), 0, 2 * math.pi)
            rgba(ctx, colour("green"))
            ctx.fill_preserve()
            rgba(ctx, (0.05, 0.3, 0.1))
            ctx.set_line_width(max(1.0, s * 0.025))
            ctx.stroke()
        polygon(ctx, [(cx - u * 0.25, cy - u * 0.3), (cx + u * 0.3, cy), (cx - u * 0.25, cy + u * 0.3)])
        rgba(ctx, (1, 1, 1))
        ctx.fill()
    elif icon == "faster":
        for k in range(3):
            ctx.move_to(cx - u * 1.0 + k * u * 0.5, cy - u * 0.8)
            ctx.line_to(cx - u * 0.2 + k * u * 0.5, cy)
            ctx.line_to(cx - u * 1.0 + k * u * 0.5, cy + u * 0.8)
        ctx.set_line_width(u * 0.3)
        rgba(ctx, colour("yellow"))
        ctx.stroke()
    elif icon == "portrait":
        ctx.arc(cx, cy - u * 0.35, u * 0.55, 0, 2 * math.pi)
        rgba(ctx, rgb)
        ctx.fill()
        ctx.arc(cx, cy + u * 1.2, u * 1.0, math.pi, 2 * math.pi)
        ctx.fill()
    elif icon in ("mode_score", "mode_collect", "mode_rescue", "mode_totem"):
        inner = {"mode_score": "star", "mode_collect": "chest", "mode_rescue": "critter", "mode_totem": "totem"}[icon]
        ctx.restore()
        draw_icon(ctx, w, h, {"icon": inner, "plain": True, "colour": "gold"})
        return
    elif icon == "gift":
        rounded(ctx, cx - u, cy - u * 0.3, u * 2, u * 1.3, u * 0.1)
        rgba(ctx, colour("red"))
        ctx.fill()
        rounded(ctx, cx - u * 1.1, cy - u * 0.65, u * 2.2, u * 0.45, u * 0.1)
        rgba(ctx, shade(colour("red"), 1.2))
        ctx.fill()
        ctx.rectangle(cx - u * 0.18, cy - u * 0.65, u * 0.36, u * 1.65)
        rgba(ctx, colour("yellow"))
        ctx.fill()
        for d in (-1, 1):
            ellipse(ctx, cx + d * u * 0.35, cy - u * 0.85, u * 0.35, u * 0.2)
            rgba(ctx, colour("yellow"))
            ctx.fill()
    elif icon == "hand":
        # a hand pointing up with its index finger, tilted a little, the other fingers folded
        skin = colour(p.get("colour", "#ffd9b0"))
        line = (0.45, 0.25, 0.12)
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(-0.3)
        parts = [(-0.62, -1.4, 0.5, 1.55, 0.25),   # index finger
                 (-0.7, -0.2, 1.6, 1.3, 0.45),     # palm and fist
                 (-0.12, -0.42, 0.42, 0.52, 0.2),  # folded fingers
                 (0.28, -0.34, 0.42, 0.48, 0.2),
                 (0.66, -0.22, 0.36, 0.44, 0.18)]
        for x, y, pw, ph, r in parts:
            rounded(ctx, x * u, y * u, pw * u, ph * u, r * u)
            ctx.set_source(linear(-u, 0, u, 0, [(0, shade(skin, 1.08)), (1, shade(skin, 0.86))]))
            ctx.fill_preserve()
            rgba(ctx, line)
            ctx.set_line_width(max(1.0, s * 0.028))
            ctx.stroke()
        # the thumb across the fist
        rounded(ctx, -0.95 * u, 0.25 * u, 1.0 * u, 0.42 * u, 0.21 * u)
        ctx.set_source(linear(-u, 0, u, 0, [(0, shade(skin, 1.05)), (1, shade(skin, 0.9))]))
        ctx.fill_preserve()
        rgba(ctx, line)
        ctx.stroke()
        rounded(ctx, -0.62 * u, 1.05 * u, 1.4 * u, 0.35 * u, 0.08 * u)
        rgba(ctx, colour("blue"))
        ctx.fill()
        ctx.restore()
    elif icon == "arrow_down":
        polygon(ctx, [(cx - u * 0.45, cy - u), (cx + u * 0.45, cy - u), (cx + u * 0.45, cy), (cx + u, cy),
                      (cx, cy + u), (cx - u, cy), (cx - u * 0.45, cy)])
        ctx.set_source(linear(0, cy - u, 0, cy + u, [(0, (1, 0.95, 0.5)), (1, (1, 0.6, 0.1))]))
        ctx.fill_preserve()
        rgba(ctx, (0.5, 0.25, 0.0))
        ctx.set_line_width(max(1.0, s * 0.035))
        ctx.stroke()
    elif icon == "plus":
        ctx.set_line_width(u * 0.55)
        ctx.move_to(cx - u * 0.9, cy)
        ctx.line_to(cx + u * 0.9, cy)
        ctx.move_to(cx, cy - u * 0.9)
        ctx.line_to(cx, cy + u * 0.9)
        rgba(ctx, outline, 0.7)
        ctx.stroke_preserve()
        ctx.set_line_width(u * 0.38)
        rgba(ctx, rgb)
        ctx.stroke()
    elif icon == "disc":
        pass  # the round base alone, for a number drawn over it
    elif icon == "noose":
        # A rope ring around the tile, knotted at the top.
        ctx.set_line_width(s * 0.07)
        ctx.arc(cx, cy + s * 0.02, s * 0.43, 0, 2 * math.pi)
        rgba(ctx, shade(rgb, 0.55))
        ctx.stroke_preserve()
        ctx.set_line_width(s * 0.045)
        ctx.set_dash([s * 0.05, s * 0.035])
        rgba(ctx, rgb)
        ctx.stroke()
        ctx.set_dash([])
        ellipse(ctx, cx, cy - s * 0.42, s * 0.09, s * 0.07)
        fill_and_outline()
    else:
        raise ValueError("unknown icon " + icon)
    ctx.restore()


def draw_shape(ctx, w, h, p):
    """A plain white shape for masks, curtains and tinted fills: "box" (rounded by "radius"),
    "circle", or "soft" (a circle fading out)."""
    shape = p.get("shape", "box")
    if shape == "circle":
        ctx.arc(w / 2, h / 2, min(w, h) / 2 - 1, 0, 2 * math.pi)
        rgba(ctx, (1, 1, 1))
        ctx.fill()
    elif shape == "soft":
        ctx.set_source(radial(w / 2, h / 2, 0, min(w, h) / 2, [(0, (1, 1, 1), 1), (0.6, (1, 1, 1), 0.8), (1, (1, 1, 1), 0)]))
        ctx.paint()
    else:
        rounded(ctx, 0, 0, w, h, float(p.get("radius", 0)))
        rgba(ctx, (1, 1, 1))
        ctx.fill()


def rock_shape_at(ctx, cx, cy, r):
    points = [(cx + math.cos(2 * math.pi * i / 7) * r * (0.85 + 0.15 * (i % 2)),
               cy + math.sin(2 * math.pi * i / 7) * r * (0.85 + 0.15 * (i % 2))) for i in range(7)]
    polygon(ctx, points)
    ctx.set_source(radial(cx - r * 0.3, cy - r * 0.3, 0, r * 1.2, [(0, (0.8, 0.8, 0.82)), (1, (0.35, 0.35, 0.4))]))
    ctx.fill()


def strike(ctx, cx, cy, u):
    ctx.set_line_width(u * 0.28)
    rgba(ctx, colour("red"))
    ctx.move_to(cx - u, cy + u)
    ctx.line_to(cx + u, cy - u)
    ctx.stroke()


def heart(ctx, cx, cy, r):
    ctx.move_to(cx, cy + r * 0.9)
    ctx.curve_to(cx - r * 1.4, cy - r * 0.1, cx - r * 0.7, cy - r * 1.2, cx, cy - r * 0.45)
    ctx.curve_to(cx + r * 0.7, cy - r * 1.2, cx + r * 1.4, cy - r * 0.1, cx, cy + r * 0.9)
    ctx.close_path()


def draw_booster(ctx, w, h, p):
    """A booster tile: the icon on a round coloured base."""
    back = p.get("back", "violet")
    draw_icon(ctx, w, h, {"icon": p["icon"], "back": back, "colour": p.get("colour", "white"),
                          "count": p.get("count", 2)})


def draw_bar(ctx, w, h, p):
    """A progress bar's trough ("part" "back") or its filling ("fill")."""
    rgb = colour(p.get("colour", "green"))
    r = h * 0.5
    if p.get("part", "back") == "back":
        rounded(ctx, 1, 1, w - 2, h - 2, r)
        ctx.set_source(linear(0, 0, 0, h, [(0, (0.12, 0.08, 0.18)), (1, (0.3, 0.22, 0.4))]))
        ctx.fill_preserve()
        rgba(ctx, colour("gold"))
        ctx.set_line_width(2)
        ctx.stroke()
    else:
        rounded(ctx, 3, 3, w - 6, h - 6, r - 2)
        ctx.set_source(linear(0, 0, 0, h, [(0, shade(rgb, 1.45)), (0.5, rgb), (1, shade(rgb, 0.7))]))
        ctx.fill()


def draw_orb(ctx, w, h, p):
    """The orb: the glass ("glass"), its liquid ("liquid", white so vertex colours tint it), the
    halo of a full orb ("halo") or the fast orb's ring of sparks ("ring")."""
    part = p.get("part", "glass")
    cx, cy, r = w / 2, h / 2, min(w, h) * 0.44
    if part == "ring":
        ctx.arc(cx, cy, r * 1.02, 0, 2 * math.pi)
        rgba(ctx, colour("gold"), 0.8)
        ctx.set_line_width(r * 0.08)
        ctx.stroke()
        for i in range(8):
            a = i * math.pi / 4
            polygon(ctx, star_points(cx + math.cos(a) * r * 1.02, cy + math.sin(a) * r * 1.02, r * 0.16, r * 0.06, 4))
            rgba(ctx, (1, 1, 0.85))
            ctx.fill()
    elif part == "halo":
        ctx.set_source(radial(cx, cy, r * 0.6, r * 1.12, [(0, (1, 1, 0.8), 0.9), (1, (1, 0.8, 0.2), 0)]))
        ctx.paint()
    elif part == "liquid":
        ctx.arc(cx, cy, r * 0.9, 0, 2 * math.pi)
        ctx.set_source(radial(cx - r * 0.2, cy - r * 0.2, 0, r, [(0, (1, 1, 1)), (1, (0.75, 0.75, 0.75))]))
        ctx.fill()
    else:
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
        ctx.set_source(radial(cx, cy, r * 0.6, r, [(0, (0.8, 0.9, 1), 0.08), (1, (0.8, 0.9, 1), 0.45)]))
        ctx.fill_preserve()
        rgba(ctx, colour("gold"))
        ctx.set_line_width(r * 0.1)
        ctx.stroke()
        ellipse(ctx, cx - r * 0.35, cy - r * 0.45, r * 0.35, r * 0.16, -0.6)
        rgba(ctx, (1, 1, 1), 0.7)
        ctx.fill()


def hill_path(ctx, w, h, y, k, wave):
    """The path of a band of hills from the bottom of the image up to about height y (a fraction of
    h): two sine waves over 13 points; wave is (frequency, phase per band k, amplitude and frequency
    of the second wave)."""
    f1, phase, a2, f2 = wave
    ctx.move_to(0, h)
    ctx.line_to(0, h * y)
    for i in range(13):
        x = w * i / 12
        ctx.line_to(x, h * (y - 0.05 * math.sin(i * f1 + k * phase) - a2 * math.sin(i * f2 + k)))
    ctx.line_to(w, h)
    ctx.close_path()


def emblem_glow(ctx, w, h):
    """The warm light behind the emblem, over its whole canvas."""
    ctx.set_source(radial(w / 2, h / 2, 0, w * 0.5, [(0, (1, 1, 0.85), 0.9), (1, (1, 0.85, 0.4), 0)]))
    ctx.paint()


def draw_title(ctx, w, h, p):
    """Title art: the landscape behind the title screen ("background"), the emblem of gems
    ("emblem"; "glow": false leaves out the light behind it) and that light alone ("glow", for a
    sprite of its own behind an emblem drawn without it: a smooth gradient, so a small image
    stretched to the emblem's size shows the same light)."""
    part = p.get("part", "background")
    if part == "glow":
        emblem_glow(ctx, w, h)
    elif part == "background":
        ctx.rectangle(0, 0, w, h)
        ctx.set_source(linear(0, 0, 0, h * 0.7, [(0, (0.32, 0.62, 0.95)), (1, (0.75, 0.9, 1.0))]))
        ctx.fill()
        ctx.arc(w * 0.82, h * 0.18, h * 0.09, 0, 2 * math.pi)
        ctx.set_source(radial(w * 0.82, h * 0.18, 0, h * 0.16, [(0, (1, 1, 0.85)), (0.55, (1, 0.92, 0.5)), (1, (1, 0.9, 0.5), 0)]))
        ctx.fill()
        for k, (y, rgb) in enumerate([(0.55, "#6fa85a"), (0.63, "#4f9a47"), (0.72, "#3b7f3a")]):
            hill_path(ctx, w, h, y, k, (0.9, 1.7, 0.03, 2.3))
            ctx.set_source(linear(0, h * (y - 0.1), 0, h, [(0, shade(colour(rgb), 1.2)), (1, shade(colour(rgb), 0.7))]))
            ctx.fill()
        # a cave mouth in the hill with gems spilling out
        ctx.save()
        ctx.translate(w * 0.5, h * 0.86)
        ctx.scale(w * 0.2, h * 0.12)
        ctx.arc(0, 0, 1, math.pi, 2 * math.pi)
        ctx.restore()
        ctx.set_source(radial(w * 0.5, h * 0.86, 0, w * 0.2, [(0, (0.05, 0.03, 0.05)), (1, (0.3, 0.2, 0.15))]))
        ctx.fill()
        names = ["pink", "blue", "green", "yellow", "red"]
        shapes = ["round", "brilliant", "emerald", "hexagon", "rhombus"]
        for i in range(11):
            c = i % 5
            x = w * (0.33 + 0.034 * i)
            y = h * (0.9 + 0.02 * math.sin(i * 1.7))
            gem_body(ctx, x, y, h * 0.028, colour(names[c]), shapes[c], 0.3 * i)
        # clouds
        for cx, cy, s in ((0.18, 0.16, 1.0), (0.42, 0.1, 0.7), (0.65, 0.25, 0.8)):
            for dx, dy, r in ((-0.05, 0.01, 0.04), (0, -0.01, 0.055), (0.05, 0.01, 0.04)):
                ctx.arc(w * (cx + dx * s), h * (cy + dy * s), w * r * s, 0, 2 * math.pi)
                ctx.close_path()
            rgba(ctx, (1, 1, 1), 0.92)
            ctx.fill()
    else:
        names = ["pink", "blue", "green", "yellow", "red"]
        shapes = ["round", "brilliant", "emerald", "hexagon", "rhombus"]
        if p.get("glow", True):
            emblem_glow(ctx, w, h)
        rounded(ctx, w * 0.08, h * 0.3, w * 0.84, h * 0.4, h * 0.2)
        banner = colour(p.get("banner", "violet"))
        ctx.set_source(linear(0, h * 0.3, 0, h * 0.7, [(0, shade(banner, 1.4)), (1, shade(banner, 0.7))]))
        ctx.fill_preserve()
        rgba(ctx, colour("gold"))
        ctx.set_line_width(h * 0.03)
        ctx.stroke()
        for i in range(5):
            x = w * (0.18 + 0.16 * i)
            gem_body(ctx, x, h * 0.5 - (h * 0.05 if i == 2 else 0), h * (0.22 if i == 2 else 0.16), colour(names[i]),
                     shapes[i], 0.0)
        glint(ctx, w * 0.48, h * 0.3, h * 0.1)
        glint(ctx, w * 0.82, h * 0.42, h * 0.07, 0.8)


def draw_effect(ctx, w, h, p):
    """Board effect art by "look": "lightning" (a white jagged bolt along the width, along the height when "vertical", for the
    material or vertex colour to tint), "flash" (a bright star burst), "rock" (a falling boulder),
    "dragon" (a small green dragon with spread wings, facing left) or "blast" (an orange fireball)."""
    look = p.get("look", "flash")
    if look == "lightning":
        if p.get("vertical"):
            # Along the height instead: the same bolt turned a quarter.
            ctx.translate(w, 0)
            ctx.rotate(math.pi / 2)
            w, h = h, w
        ctx.set_source(linear(0, 0, 0, h, [(0, (1, 1, 1), 0), (0.5, (1, 1, 1), 0.45), (1, (1, 1, 1), 0)]))
        ctx.paint()
        points = [(0, h / 2)]
        steps = 8
        for i in range(1, steps):
            points.append((w * i / steps, h / 2 + (h * 0.32 if i % 2 else -h * 0.32)))
        points.append((w, h / 2))
        ctx.set_line_join(1)
        ctx.set_line_width(h * 0.22)
        rgba(ctx, (1, 1, 1))
        ctx.move_to(*points[0])
        for point in points[1:]:
            ctx.line_to(*point)
        ctx.stroke()
    elif look == "rock":
        rock_shape_at(ctx, w / 2, h / 2, min(w, h) / 2 - 2)
        rgba(ctx, (0.25, 0.22, 0.2))
        ctx.set_line_width(2)
        ctx.move_to(w * 0.35, h * 0.45)
        ctx.line_to(w * 0.5, h * 0.55)
        ctx.line_to(w * 0.62, h * 0.4)
        ctx.stroke()
    elif look == "dragon":
        green = colour("green")
        rgba(ctx, shade(green, 0.7))
        polygon(ctx, [(w * 0.45, h * 0.45), (w * 0.2, h * 0.05), (w * 0.62, h * 0.3)])
        ctx.fill()
        polygon(ctx, [(w * 0.5, h * 0.45), (w * 0.85, h * 0.02), (w * 0.7, h * 0.42)])
        ctx.fill()
        ellipse(ctx, w * 0.52, h * 0.58, w * 0.26, h * 0.18)
        ctx.set_source(radial(w * 0.45, h * 0.5, 0, w * 0.3, [(0, shade(green, 1.3)), (1, green)]))
        ctx.fill()
        ellipse(ctx, w * 0.22, h * 0.48, w * 0.13, h * 0.11)
        rgba(ctx, green)
        ctx.fill()
        polygon(ctx, [(w * 0.74, h * 0.6), (w * 0.98, h * 0.78), (w * 0.72, h * 0.7)])
        ctx.fill()
        ellipse(ctx, w * 0.18, h * 0.45, w * 0.03, w * 0.03)
        rgba(ctx, (1, 1, 1))
        ctx.fill()
    elif look == "blast":
        ctx.set_source(radial(w / 2, h / 2, 0, min(w, h) / 2,
                              [(0, (1, 1, 0.85), 1), (0.35, colour("yellow"), 0.95), (0.7, colour("orange"), 0.8),
                               (1, colour("red"), 0)]))
        ctx.paint()
    else:
        polygon(ctx, star_points(w / 2, h / 2, min(w, h) / 2 - 1, min(w, h) / 7, 8))
        ctx.set_source(radial(w / 2, h / 2, 0, min(w, h) / 2, [(0, (1, 1, 1), 1), (1, (1, 1, 0.7), 0.2)]))
        ctx.fill()


def draw_loading(ctx, w, h, p):
    """Loading-screen art: the twilight cave behind the boot screen ("background": a violet sky
    over dark hills with a glowing cave mouth and sparkles)."""
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(linear(0, 0, 0, h, [(0, shade(colour("navy"), 0.7)), (0.55, colour("violet")),
                                       (1, shade(colour("violet"), 0.45))]))
    ctx.fill()
    for i in range(40):
        x = w * ((i * 0.618034) % 1.0)
        y = h * 0.55 * ((i * 0.381966 + 0.13 * math.sin(i)) % 1.0)
        glint(ctx, x, y, h * (0.006 + 0.006 * (i % 3)), 0.35 + 0.15 * (i % 4))
    for k, (y, rgb) in enumerate([(0.62, shade(colour("navy"), 0.9)), (0.72, shade(colour("navy"), 0.6))]):
        hill_path(ctx, w, h, y, k, (0.8, 2.1, 0.025, 2.1))
        rgba(ctx, rgb)
        ctx.fill()
    ctx.set_source(radial(w * 0.5, h * 0.98, 0, w * 0.36, [(0, colour("gold"), 0.55), (0.5, colour("orange"), 0.2),
                                                           (1, colour("orange"), 0)]))
    ctx.rectangle(0, h * 0.6, w, h * 0.4)
    ctx.fill()



def draw_overlay(ctx, w, h, p):
    """Board overlays by "look": "selector" (white corner brackets and a soft rim around a cell, for
    the appear animations to tint), "dynamite_selector" (an orange-rimmed square over the 3 by 3 cells
    a dynamite hits), "arrow" (a white arrow pointing right), "banner" (a ribbon of "colour" for the
    centred overlays), "star" (a gold star with a glow) or "plus" (a green badge with a plus)."""
    look = p.get("look", "selector")
    if look == "selector":
        rounded(ctx, w * 0.08, h * 0.08, w * 0.84, h * 0.84, w * 0.18)
        rgba(ctx, (1, 1, 1), 0.18)
        ctx.fill_preserve()
        rgba(ctx, (1, 1, 1), 0.55)
        ctx.set_line_width(max(2, w * 0.03))
        ctx.stroke()
        ctx.set_line_width(max(3, w * 0.07))
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        rgba(ctx, (1, 1, 1), 1.0)
        m, l = w * 0.06, w * 0.26
        for cx, cy, dx, dy in ((m, m, 1, 1), (w - m, m, -1, 1), (m, h - m, 1, -1), (w - m, h - m, -1, -1)):
            ctx.move_to(cx, cy + dy * l)
            ctx.line_to(cx, cy)
            ctx.line_to(cx + dx * l, cy)
            ctx.stroke()
    elif look == "dynamite_selector":
        orange = colour("orange")
        rounded(ctx, w * 0.03, h * 0.03, w * 0.94, h * 0.94, w * 0.08)
        ctx.set_source(radial(w / 2, h / 2, 0, max(w, h) * 0.6,
                              [(0, orange, 0.05), (0.7, orange, 0.22), (1, colour("red"), 0.4)]))
        ctx.fill_preserve()
        rgba(ctx, shade(orange, 1.2), 0.95)
        ctx.set_line_width(max(3, w * 0.025))
        ctx.set_dash([w * 0.05, w * 0.03])
        ctx.stroke()
        ctx.set_dash([])
        rgba(ctx, (1, 1, 1), 0.8)
        ctx.set_line_width(max(2, w * 0.012))
        for i in (1, 2):
            ctx.move_to(w * i / 3, h * 0.08)
            ctx.line_to(w * i / 3, h * 0.92)
            ctx.move_to(w * 0.08, h * i / 3)
            ctx.line_to(w * 0.92, h * i / 3)
        ctx.stroke()
    elif look == "arrow":
        polygon(ctx, [(w * 0.08, h * 0.38), (w * 0.55, h * 0.38), (w * 0.55, h * 0.12), (w * 0.95, h * 0.5),
                      (w * 0.55, h * 0.88), (w * 0.55, h * 0.62), (w * 0.08, h * 0.62)])
        rgba(ctx, (1, 1, 1), 0.95)
        ctx.fill()
    elif look == "banner":
        rgb = colour(p.get("colour", "violet"))
        polygon(ctx, [(0, h * 0.2), (w * 0.1, h * 0.5), (0, h * 0.8), (w * 0.16, h * 0.8), (w * 0.16, h * 0.2)])
        rgba(ctx, shade(rgb, 0.6))
        ctx.fill()
        polygon(ctx, [(w, h * 0.2), (w * 0.9, h * 0.5), (w, h * 0.8), (w * 0.84, h * 0.8), (w * 0.84, h * 0.2)])
        ctx.fill()
        rounded(ctx, w * 0.1, h * 0.08, w * 0.8, h * 0.72, h * 0.16)
        ctx.set_source(linear(0, h * 0.08, 0, h * 0.8, [(0, shade(rgb, 1.35)), (1, shade(rgb, 0.8))]))
        ctx.fill_preserve()
        rgba(ctx, shade(rgb, 1.7), 0.9)
        ctx.set_line_width(max(2, h * 0.05))
        ctx.stroke()
    elif look == "star":
        ctx.set_source(radial(w / 2, h / 2, 0, w / 2, [(0, colour("gold"), 0.6), (1, colour("gold"), 0)]))
        ctx.paint()
        polygon(ctx, star_points(w / 2, h / 2, w * 0.42, w * 0.19))
        ctx.set_source(linear(0, h * 0.1, 0, h * 0.9, [(0, shade(colour("gold"), 1.4)), (1, shade(colour("gold"), 0.8))]))
        ctx.fill_preserve()
        rgba(ctx, shade(colour("gold"), 0.55))
        ctx.set_line_width(max(2, w * 0.03))
        ctx.stroke()
    elif look == "plus":
        green = colour("green")
        ctx.arc(w / 2, h / 2, min(w, h) * 0.44, 0, 2 * math.pi)
        ctx.set_source(radial(w * 0.4, h * 0.35, 0, w * 0.5, [(0, shade(green, 1.4)), (1, shade(green, 0.75))]))
        ctx.fill_preserve()
        rgba(ctx, (1, 1, 1), 0.9)
        ctx.set_line_width(max(2, w * 0.05))
        ctx.stroke()
        rgba(ctx, (1, 1, 1))
        ctx.rectangle(w * 0.42, h * 0.24, w * 0.16, h * 0.52)
        ctx.rectangle(w * 0.24, h * 0.42, w * 0.52, h * 0.16)
        ctx.fill()

# Account screens ---------------------------------------------------------------------------------

def draw_account(ctx, w, h, p):
    """Art of the account screens by "look": "ring" (a circle outline of "colour", "width" thick:
    the avatars' selection frame and border), "spinner" (twelve spokes fading round, white so
    vertex colours tint it), "pen" (a pencil, the hint of an editable field), "frame" (a rounded
    rectangle outline of "colour", "width" thick with corners of "radius", clear inside: the frame
    around links, drawn nine-sliced) and "waiting" (a soft disc with three dots)."""
    look = p["look"]
    rgb = colour(p.get("colour", "white"))
    s = min(w, h)
    cx, cy = w / 2, h / 2
    if look == "ring":
        width = float(p.get("width", s * 0.08))
        ctx.arc(cx, cy, s / 2 - width / 2 - 1, 0, 2 * math.pi)
        ctx.set_line_width(width)
        rgba(ctx, rgb)
        ctx.stroke()
    elif look == "spinner":
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_line_width(s * 0.09)
        for i in range(12):
            angle = 2 * math.pi * i / 12
            ctx.move_to(cx + math.cos(angle) * s * 0.22, cy + math.sin(angle) * s * 0.22)
            ctx.line_to(cx + math.cos(angle) * s * 0.42, cy + math.sin(angle) * s * 0.42)
            rgba(ctx, rgb, 0.2 + 0.8 * i / 11)
            ctx.stroke()
    elif look == "pen":
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(math.radians(45))
        u = s * 0.5
        ctx.rectangle(-u * 0.16, -u * 0.8, u * 0.32, u * 1.2)
        rgba(ctx, rgb)
        ctx.fill()
        polygon(ctx, [(-u * 0.16, u * 0.45), (u * 0.16, u * 0.45), (0, u * 0.82)])
        rgba(ctx, shade(rgb, 0.6))
        ctx.fill()
        ctx.rectangle(-u * 0.16, -u * 0.8, u * 0.32, u * 0.22)
        rgba(ctx, colour("red"))
        ctx.fill()
        ctx.restore()
    elif look == "frame":
        width = float(p.get("width", 3))
        r = float(p.get("radius", s * 0.2))
        rounded(ctx, width / 2 + 1, width / 2 + 1, w - width - 2, h - width - 2, r)
        ctx.set_line_width(width)
        rgba(ctx, rgb)
        ctx.stroke()
    elif look == "waiting":
        ctx.set_source(radial(cx, cy, 0, s / 2, [(0, rgb, 0.95), (0.8, rgb, 0.85), (1, rgb, 0)]))
        ctx.paint()
        for i in (-1, 0, 1):
            ctx.arc(cx + i * s * 0.2, cy, s * 0.07, 0, 2 * math.pi)
            rgba(ctx, colour("navy"))
            ctx.fill()
    else:
        raise ValueError("unknown account look " + look)


def draw_popup(ctx, w, h, p):
    """The popups' own art, by "part": "spinner" (a ring of dots growing from faint to full, for the
    clip that turns it), "error" (a red disc with a white exclamation mark drawn as a bar and a dot)
    and "mascot" (the round little shop keeper, "mood" "happy" or "sad")."""
    part = p["part"]
    s = min(w, h)
    cx, cy = w / 2, h / 2
    if part == "spinner":
        count = 12
        for i in range(count):
            a = 2 * math.pi * i / count - math.pi / 2
            r = s * (0.05 + 0.045 * i / (count - 1))
            ctx.arc(cx + math.cos(a) * s * 0.36, cy + math.sin(a) * s * 0.36, r, 0, 2 * math.pi)
            rgba(ctx, colour(p.get("colour", "white")), 0.2 + 0.8 * i / (count - 1))
            ctx.fill()
    elif part == "error":
        ctx.arc(cx, cy, s * 0.46, 0, 2 * math.pi)
        red = colour("red")
        ctx.set_source(linear(0, cy - s / 2, 0, cy + s / 2, [(0, shade(red, 1.3)), (1, shade(red, 0.7))]))
        ctx.fill_preserve()
        rgba(ctx, shade(red, 0.45))
        ctx.set_line_width(s * 0.04)
        ctx.stroke()
        rounded(ctx, cx - s * 0.065, cy - s * 0.30, s * 0.13, s * 0.36, s * 0.06)
        rgba(ctx, (1, 1, 1))
        ctx.fill()
        ctx.arc(cx, cy + s * 0.22, s * 0.075, 0, 2 * math.pi)
        ctx.fill()
    elif part == "mascot":
        happy = p.get("mood", "happy") == "happy"
        body = colour(p.get("colour", "teal"))
        soft_shadow(ctx, cx, cy + s * 0.42, s * 0.3, s * 0.05)
        ellipse(ctx, cx, cy + s * 0.04, s * 0.38, s * 0.36)
        ctx.set_source(radial(cx - s * 0.12, cy - s * 0.14, 0, s * 0.5, [(0, shade(body, 1.4)), (1, shade(body, 0.65))]))
        ctx.fill_preserve()
        rgba(ctx, shade(body, 0.4))
        ctx.set_line_width(s * 0.025)
        ctx.stroke()
        for side in (-1, 1):
            ellipse(ctx, cx + side * s * 0.13, cy - s * 0.04, s * 0.075, s * 0.09)
            rgba(ctx, (1, 1, 1))
            ctx.fill()
            ctx.arc(cx + side * s * 0.12, cy - s * 0.03 + (0 if happy else s * 0.02), s * 0.04, 0, 2 * math.pi)
            rgba(ctx, (0.12, 0.1, 0.18))
            ctx.fill()
            if not happy:
                ctx.move_to(cx + side * s * 0.06, cy - s * 0.16)
                ctx.line_to(cx + side * s * 0.2, cy - s * 0.12)
                ctx.set_line_width(s * 0.025)
                ctx.stroke()
        ctx.set_line_width(s * 0.035)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        rgba(ctx, (0.12, 0.1, 0.18))
        if happy:
            ctx.arc(cx, cy + s * 0.08, s * 0.13, math.radians(20), math.radians(160))
        else:
            ctx.arc_negative(cx, cy + s * 0.24, s * 0.12, math.radians(-30), math.radians(-150))
        ctx.stroke()
        glint(ctx, cx - s * 0.2, cy - s * 0.2, s * 0.06, 0.8)
    elif part == "sun":
        # a ring of soft golden rays around a bright middle, for the clip that turns it
        rays = 16
        for i in range(rays):
            a0 = 2 * math.pi * i / rays
            a1 = a0 + math.pi / rays
            ctx.move_to(cx, cy)
            ctx.arc(cx, cy, s * 0.48, a0, a1)
            ctx.close_path()
            ctx.set_source(radial(cx, cy, s * 0.05, s * 0.48, [(0, (1, 0.95, 0.6), 0.9), (1, (1, 0.8, 0.2), 0.0)]))
            ctx.fill()
        ctx.arc(cx, cy, s * 0.2, 0, 2 * math.pi)
        ctx.set_source(radial(cx, cy, 0, s * 0.2, [(0, (1, 1, 0.85), 1.0), (1, (1, 0.85, 0.3), 0.0)]))
        ctx.fill()
    else:
        raise ValueError("unknown popup part %r" % part)

def draw_shared_ui(ctx, w, h, p):
    """The shared UI's pieces by "part": the avatar's gold "avatar_frame" ring (its middle empty),
    the "avatar_placeholder" shown until a picture arrives (a grey silhouette on a slate square,
    cut round by the avatar material), the friend's "crown", the busy indicator's "spinner" (eight
    dots fading around a ring), its "connectivity" symbol (three arcs over a dot) and its
    "spinner_back" (a dark translucent rounded square)."""
    part = p["part"]
    cx, cy = w / 2, h / 2
    s = min(w, h)
    if part == "avatar_frame":
        outer, inner = s * 0.48, s * 0.39
        ctx.arc(cx, cy, outer, 0, 2 * math.pi)
        ctx.arc_negative(cx, cy, inner, 2 * math.pi, 0)
        gold = colour("gold")
        ctx.set_source(linear(0, cy - outer, 0, cy + outer, [(0, shade(gold, 1.3)), (0.5, gold), (1, shade(gold, 0.6))]))
        ctx.fill()
        ctx.set_line_width(max(1.0, s * 0.02))
        rgba(ctx, shade(gold, 0.45), 0.8)
        ctx.arc(cx, cy, outer - s * 0.01, 0, 2 * math.pi)
        ctx.stroke()
        ctx.arc(cx, cy, inner + s * 0.01, 0, 2 * math.pi)
        ctx.stroke()
    elif part == "avatar_placeholder":
        slate = colour("navy")
        ctx.rectangle(0, 0, w, h)
        ctx.set_source(linear(0, 0, 0, h, [(0, shade(slate, 1.8)), (1, shade(slate, 1.1))]))
        ctx.fill()
        u = s * 0.22
        rgba(ctx, colour("grey"))
        ctx.arc(cx, cy - u * 0.45, u * 0.8, 0, 2 * math.pi)
        ctx.fill()
        ctx.arc(cx, cy + u * 1.75, u * 1.55, math.pi, 2 * math.pi)
        ctx.fill()
    elif part == "crown":
        gold = colour("gold")
        base, top = h * 0.86, h * 0.3
        polygon(ctx, [(w * 0.1, base), (w * 0.06, top), (w * 0.3, h * 0.55), (w * 0.5, h * 0.16),
                      (w * 0.7, h * 0.55), (w * 0.94, top), (w * 0.9, base)])
        ctx.set_source(linear(0, h * 0.16, 0, base, [(0, shade(gold, 1.3)), (1, shade(gold, 0.7))]))
        ctx.fill_preserve()
        rgba(ctx, shade(gold, 0.4), 0.9)
        ctx.set_line_width(max(1.0, s * 0.05))
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke()
        for x, y in ((w * 0.06, top), (w * 0.5, h * 0.16), (w * 0.94, top)):
            ctx.arc(x, y, s * 0.07, 0, 2 * math.pi)
            rgba(ctx, colour("red"))
            ctx.fill()
    elif part == "spinner":
        for i in range(8):
            a = 2 * math.pi * i / 8 - math.pi / 2
            ctx.arc(cx + math.cos(a) * s * 0.36, cy + math.sin(a) * s * 0.36, s * (0.05 + 0.008 * i), 0, 2 * math.pi)
            rgba(ctx, colour("white"), 0.25 + 0.75 * i / 7)
            ctx.fill()
    elif part == "connectivity":
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_line_width(s * 0.09)
        rgba(ctx, colour("white"))
        bottom = h * 0.78
        for r in (0.62, 0.42, 0.22):
            ctx.arc(cx, bottom, s * r, math.radians(225), math.radians(315))
            ctx.stroke()
        ctx.arc(cx, bottom, s * 0.07, 0, 2 * math.pi)
        ctx.fill()
    elif part == "spinner_back":
        rounded(ctx, 0, 0, w, h, s * 0.18)
        rgba(ctx, (0.05, 0.04, 0.12), 0.7)
        ctx.fill()
    else:
        raise ValueError("unknown shared_ui part " + part)

# --- The shop's popups: gold piles of the gold shop's boxes -------------------------------------
def draw_gold_pile(ctx, w, h, p):
    """A pile of gold coins, bigger with "pile" (1 a few coins, 5 a heap); drawn back to front."""
    size = int(p.get("pile", 1))
    r = min(w, h) * {1: 0.17, 2: 0.16, 3: 0.14, 4: 0.12}.get(size, 0.1)
    rows = list(range(1, size + 2))
    coins = []
    base_y = h - r * 1.3
    for row, count in enumerate(reversed(rows)):
        y = base_y - row * r * 0.95
        for i in range(count):
            x = w / 2 + (i - (count - 1) / 2.0) * r * 1.55
            coins.append((x, y))
    for x, y in coins:
        ellipse(ctx, x, y, r, r * 0.78)
        ctx.set_source(radial(x - r * 0.3, y - r * 0.35, 0, r * 1.3, [(0, (1, 0.96, 0.6)), (1, (0.85, 0.5, 0.0))]))
        ctx.fill_preserve()
        rgba(ctx, (0.5, 0.28, 0.0))
        ctx.set_line_width(max(1.0, r * 0.12))
        ctx.stroke()
        ellipse(ctx, x, y, r * 0.62, r * 0.48)
        rgba(ctx, (0.75, 0.45, 0.0), 0.6)
        ctx.set_line_width(max(1.0, r * 0.09))
        ctx.stroke()
    glint(ctx, coins[-1][0] - r * 0.35, coins[-1][1] - r * 0.35, r * 0.35)


KINDS = {
    "overlay": draw_overlay,
    "effect": draw_effect,
    "diamond": draw_diamond,
    "totem": draw_totem,
    "totem_base": draw_totem_base,
    "egg": draw_egg,
    "hero": draw_hero,
    "cell": draw_cell,
    "cell_mark": draw_cell_mark,
    "blocker": draw_blocker,
    "gate": draw_gate,
    "lock": draw_lock,
    "water": draw_water,
    "edge": draw_edge,
    "board_frame": draw_board_frame,
    "board_background": draw_board_background,
    "band": draw_band,
    "tunnel": draw_tunnel,
    "board_top": draw_board_top,
    "panel": draw_panel,
    "button": draw_button,
    "icon": draw_icon,
    "booster": draw_booster,
    "bar": draw_bar,
    "orb": draw_orb,
    "title": draw_title,
    "loading": draw_loading,
    "shape": draw_shape,
    "account": draw_account,
    "popup": draw_popup,
    "shared_ui": draw_shared_ui,
    # the shop's popups
    "gold_pile": draw_gold_pile,
}


# The level map's recipes live in a module of their own.
import paint_voyramap  # noqa: E402

KINDS.update(paint_voyramap.KINDS)
