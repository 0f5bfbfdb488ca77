#!/usr/bin/python3
"""Draws the tracker's pictures and sounds into resources/.

The four world maps (flat and shaded relief, centred on 0 deg and on 180 deg), the seven
19 x 19 button pictures of the time bar, the window icon, the two alert sounds and the Qt
resource list that compiles the pictures into the program.

A developer tool, run by hand when a picture or sound is to change; the results are kept
in the repository. Needs Debian's marble-qt-data (Natural Earth vectors, elevation tiles
and colour palettes), python3-numpy and python3-pil:

    /usr/bin/python3 tools/makeresources.py

Map projection (the tracker's own, plate carree stretched vertically): 2.36 pixels a
degree of longitude, 3.3 pixels a degree of latitude, the equator at y 291. On the maps
centred on 0 deg, x = 425 + 2.36 * east longitude (-180..180); on the maps centred on
180 deg, x = 0.4 + 2.36 * east longitude (0..360). Pixel (i, j) is the pixel whose centre
lies at x = i, y = j.
"""

import math
import os
import struct
import sys
import wave

import numpy as np
from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(os.path.dirname(HERE), "resources")

MARBLE = "/usr/share/marble/data"
NATURALEARTH = os.path.join(MARBLE, "naturalearth")
ELEVATION = os.path.join(MARBLE, "maps/earth/srtm")

MAP_W, MAP_H = 850, 582
PX_PER_LON = 2.36           # pixels a degree of longitude
PX_PER_LAT = 3.3            # pixels a degree of latitude
EQUATOR_Y = 291.0
WORLD_W = 360 * PX_PER_LON  # 849.6: the width of one turn of the earth on the map
CENTRES = {0: 425.0, 180: 0.4}   # x of longitude 0 on each map


# ---------------------------------------------------------------------------------------
# Natural Earth vectors in Marble's .pn2 files
#
# Big-endian. Header: version (u8), geometry count (u32), colour flag (u8). Each geometry:
# kind (u8: 0 line string, 1 linear ring, 2 outer boundary, 3 inner boundary, 4 multi),
# id (u32), then for a multi geometry: [colour (u8) when the flag is set], part count (u8)
# and the parts as geometries without a colour; otherwise [colour (u8)], anchor count (u32)
# and the anchors. An anchor is latitude and longitude (s16 each, units of 1/120 degree)
# and a count (u16) of following points, each stored as two s8 offsets (latitude,
# longitude) from the anchor in the same units.
# ---------------------------------------------------------------------------------------

LINE, RING, OUTER, INNER, MULTI = 0, 1, 2, 3, 4


def read_pn2(name):
    """The geometries of a .pn2 file: a list of (kind, id, [(lat, lon) degrees])."""
    data = open(os.path.join(NATURALEARTH, name), "rb").read()
    coloured = data[5] != 0
    shapes = []

    def geometry(p, in_multi):
        kind = data[p]
        gid = struct.unpack_from(">I", data, p + 1)[0]
        p += 5
        if kind == MULTI:
            if coloured:
                p += 1
            parts = data[p]
            p += 1
            for _ in range(parts):
                p = geometry(p, True)
            return p
        if coloured and not in_multi:
            p += 1
        anchors = struct.unpack_from(">I", data, p)[0]
        p += 4
        points = []
        for _ in range(anchors):
            lat, lon, count = struct.unpack_from(">hhH", data, p)
            p += 6
            points.append((lat, lon))
            offsets = struct.unpack_from(">%db" % (2 * count), data, p)
            p += 2 * count
            points.extend((lat + offsets[k], lon + offsets[k + 1]) for k in range(0, 2 * count, 2))
        shapes.append((kind, gid, [(lat / 120.0, lon / 120.0) for lat, lon in points]))
        return p

    p = 6
    while p < len(data):
        p = geometry(p, False)
    return shapes


class Vectors:
    """The Natural Earth layers that the maps use."""

    def __init__(self):
        self.land = read_pn2("ne_50m_land.pn2")
        self.lakes = read_pn2("ne_50m_lakes.pn2")
        # The Antarctic ice shelves float on the sea: not land, but ice on the map.
        self.shelves = read_pn2("ne_50m_antarctic_ice_shelves_polys.pn2")
        self.ice = read_pn2("ne_50m_glaciated_areas.pn2") + self.shelves
        self.coast = read_pn2("ne_50m_coastline.pn2")
        self.borders = read_pn2("ne_50m_admin_0_boundary_lines_land.pn2")


def map_points(points, centre, shift, scale=1):
    """Pixel coordinates of (lat, lon) points on the map centred on `centre`, moved by
    `shift` turns of the earth, on a canvas `scale` times finer than the map."""
    # Whole pixels, rounded to the nearest as the tracker rounds its own positions (the
    # drawing library would cut fractions off).
    x0 = CENTRES[centre] + shift * WORLD_W
    return [(math.floor((x0 + PX_PER_LON * lon + 0.5) * scale),
             math.floor((EQUATOR_Y - PX_PER_LAT * lat + 0.5) * scale)) for lat, lon in points]


# The vectors run from -180 to 180 deg; the map centred on 180 deg needs their western half
# one turn further right. Drawing every shape at each turn that can touch the map is simplest.
TURNS = (-1, 0, 1)


def fill_areas(draw, shapes, centre, scale, outer_value, inner_value):
    """Fills the outer boundaries with outer_value and their holes with inner_value."""
    for shift in TURNS:
        for kind, _, points in shapes:
            if kind in (OUTER, RING):
                draw.polygon(map_points(points, centre, shift, scale), fill=outer_value)
            elif kind == INNER:
                draw.polygon(map_points(points, centre, shift, scale), fill=inner_value)


def draw_lines(draw, shapes, centre, scale, value, width=1):
    for shift in TURNS:
        for _, _, points in shapes:
            if len(points) > 1:
                draw.line(map_points(points, centre, shift, scale), fill=value, width=width)


def graticule_lines():
    """Lines of the 30 deg grid as lists of (lat, lon) points."""
    lines = []
    for lon in range(-180, 181, 30):
        lines.append((LINE, 0, [(-89.0, lon), (89.0, lon)]))
    for lat in range(-60, 61, 30):
        lines.append((LINE, 0, [(lat, -180.0), (lat, 180.0)]))
    return lines


# ---------------------------------------------------------------------------------------
# Flat maps: 16 colours, drawn pixel for pixel without smoothing
# ---------------------------------------------------------------------------------------

FLAT_COLOURS = [
    ("sea", (24, 62, 122)),
    ("sea grid", (42, 84, 148)),
    ("land", (96, 128, 66)),
    ("land grid", (112, 144, 82)),
    ("coast", (44, 64, 34)),
    ("border", (62, 86, 44)),
    ("ice", (160, 172, 182)),
    ("ice grid", (174, 186, 196)),
    ("lake", (36, 78, 140)),
]
FLAT = {name: index for index, (name, _) in enumerate(FLAT_COLOURS)}


def indexed_picture(pixels, colours):
    """A palette picture from an array of colour indices and a list of (name, rgb)."""
    img = Image.fromarray(pixels.astype(np.uint8), "P")
    img.putpalette([c for _, rgb in colours for c in rgb])
    return img


def flat_map(vectors, centre):
    img = indexed_picture(np.full((MAP_H, MAP_W), FLAT["sea"]), FLAT_COLOURS)
    draw = ImageDraw.Draw(img)
    fill_areas(draw, vectors.land, centre, 1, FLAT["land"], FLAT["sea"])
    fill_areas(draw, vectors.ice, centre, 1, FLAT["ice"], FLAT["land"])
    fill_areas(draw, vectors.lakes, centre, 1, FLAT["lake"], FLAT["land"])

    # The grid takes a lighter tone of whatever it crosses.
    grid = Image.new("L", (MAP_W, MAP_H), 0)
    draw_lines(ImageDraw.Draw(grid), graticule_lines(), centre, 1, 255)
    pixels = np.array(img)
    on_grid = np.array(grid) > 0
    for base in ("sea", "land", "ice"):
        pixels[on_grid & (pixels == FLAT[base])] = FLAT[base + " grid"]
    img = indexed_picture(pixels, FLAT_COLOURS)

    draw = ImageDraw.Draw(img)
    draw_lines(draw, vectors.borders, centre, 1, FLAT["border"])
    draw_lines(draw, vectors.coast, centre, 1, FLAT["coast"])
    return img


# ---------------------------------------------------------------------------------------
# Shaded-relief maps: up to 256 colours
#
# Marble's elevation tiles are grey plate carree pictures of the whole earth (level n:
# 2^n rows by 2^(n+1) columns of 675-pixel tiles), land height and sea depth in one grey
# scale, sea level near grey 100. Land takes its colour from landcolors.leg and the sea
# from seacolors.leg, both indexed by grey / 255; the Natural Earth land outline decides
# which is which. A light from the north-west shades the slopes.
# ---------------------------------------------------------------------------------------

SUPER = 3           # the relief maps are computed on a grid 3 times finer, then averaged
TILE_LEVEL = 2      # 15 grey pixels a degree


def elevation_grey():
    rows, cols = 2 ** TILE_LEVEL, 2 ** (TILE_LEVEL + 1)
    folder = os.path.join(ELEVATION, str(TILE_LEVEL))
    return np.vstack([
        np.hstack([np.asarray(Image.open(os.path.join(folder, "%06d" % r, "%06d_%06d.jpg" % (r, c))),
                              dtype=np.float32) for c in range(cols)])
        for r in range(rows)])


def read_palette(name):
    """A Marble .leg palette: lines "#rrggbb=position", position 0..1."""
    stops = []
    for line in open(os.path.join(MARBLE, name)):
        line = line.strip()
        if "=" in line:
            colour, position = line.split("=")
            rgb = tuple(int(colour[k:k + 2], 16) for k in (1, 3, 5))
            stops.append((float(position), rgb))
    stops.sort()
    positions = np.array([p for p, _ in stops])
    colours = np.array([rgb for _, rgb in stops], dtype=np.float32)
    return positions, colours


def apply_palette(palette, t):
    positions, colours = palette
    return np.stack([np.interp(t, positions, colours[:, k]) for k in range(3)], axis=-1)


def lon_lat_grid(centre, scale):
    """Longitude (-180..180) and latitude of each cell centre of a grid `scale` times finer
    than the map."""
    x = (np.arange(MAP_W * scale) + 0.5) / scale - 0.5
    y = (np.arange(MAP_H * scale) + 0.5) / scale - 0.5
    lon = (x - CENTRES[centre]) / PX_PER_LON
    lon = (lon + 180.0) % 360.0 - 180.0
    lat = (EQUATOR_Y - y) / PX_PER_LAT
    return np.meshgrid(lon, lat)


def sample_world(world, lon, lat):
    """Bilinear sample of a whole-earth plate carree array (north up, 180 W at the left)."""
    h, w = world.shape[:2]
    u = (lon + 180.0) * (w / 360.0) - 0.5
    v = (90.0 - lat) * (h / 180.0) - 0.5
    u0 = np.floor(u).astype(int)
    v0 = np.clip(np.floor(v).astype(int), 0, h - 2)
    fu = u - u0
    fv = np.clip(v - v0, 0.0, 1.0)
    u0 %= w
    u1 = (u0 + 1) % w
    top = world[v0, u0] * (1 - fu) + world[v0, u1] * fu
    bottom = world[v0 + 1, u0] * (1 - fu) + world[v0 + 1, u1] * fu
    return top * (1 - fv) + bottom * fv


def fine_canvas(draw_on):
    """What draw_on(draw) paints (255 = covered) on a grey canvas SUPER times finer than the
    map, as 0..1 values."""
    fine = Image.new("L", (MAP_W * SUPER, MAP_H * SUPER), 0)
    draw_on(ImageDraw.Draw(fine))
    return np.asarray(fine, dtype=np.float32) / 255.0


def box_reduce(a):
    """Averages each SUPER x SUPER block of the fine grid into one map pixel."""
    h, w = a.shape[0] // SUPER, a.shape[1] // SUPER
    return a.reshape(h, SUPER, w, SUPER, *a.shape[2:]).mean(axis=(1, 3))


def hillshade(grey, lat):
    """Lambert shading of the grey height field under a light from the north-west, 45 deg
    up; 1 on flat ground."""
    # Steps between fine cells in kilometres, so that slopes are alike all over the map.
    dx = 111.32 / (PX_PER_LON * SUPER) * np.cos(np.radians(np.clip(lat, -85.0, 85.0)))
    dy = 111.32 / (PX_PER_LAT * SUPER)
    gy, gx = np.gradient(grey)
    sx = gx / dx * RELIEF_EXAGGERATION
    sy = -gy / dy * RELIEF_EXAGGERATION          # rows run southwards
    az, alt = math.radians(315.0), math.radians(45.0)
    lx, ly, lz = math.cos(alt) * math.sin(az), math.cos(alt) * math.cos(az), math.sin(alt)
    shade = (-sx * lx - sy * ly + lz) / np.sqrt(sx * sx + sy * sy + 1.0)
    return shade / lz


# The palettes are Marble's, toned down so that the tracker's yellow, cyan, red and white
# drawing stands out on them.
RELIEF_EXAGGERATION = 0.08
LAND_TONE = 0.72
ICE_TONE = 0.7
SEA_TONE = 0.5
LAND_SHADING = 0.6
SEA_SHADING = 0.3
RELIEF_GRID = ((255, 255, 255), 0.35)       # colour, opacity
RELIEF_BORDER = ((120, 40, 30), 0.9)
RELIEF_COAST = ((30, 50, 70), 0.8)


def relief_map(vectors, grey_world, land_palette, sea_palette, centre):
    lon, lat = lon_lat_grid(centre, SUPER)
    grey = sample_world(grey_world, lon, lat)

    def land_areas(draw):
        fill_areas(draw, vectors.land, centre, SUPER, 255, 0)
        fill_areas(draw, vectors.shelves, centre, SUPER, 255, 0)
        fill_areas(draw, vectors.lakes, centre, SUPER, 0, 255)

    land = fine_canvas(land_areas)[..., None]
    ice = fine_canvas(lambda draw: fill_areas(draw, vectors.ice, centre, SUPER, 255, 0))
    ice = np.maximum(ice, lat < -60.0)[..., None]     # all of Antarctica lies under ice

    shade = hillshade(grey, lat)
    t = np.clip(grey, 0, 255) / 255.0
    land_rgb = apply_palette(land_palette, t) * LAND_TONE
    ice_rgb = apply_palette(sea_palette, t) * ICE_TONE
    sea_rgb = apply_palette(sea_palette, t) * SEA_TONE
    land_rgb = land_rgb * (1.0 - ice) + ice_rgb * ice
    land_rgb *= np.clip(1.0 + LAND_SHADING * (shade - 1.0), 0.3, 1.6)[..., None]
    sea_rgb *= np.clip(1.0 + SEA_SHADING * (shade - 1.0), 0.5, 1.4)[..., None]
    rgb = box_reduce(land_rgb * land + sea_rgb * (1.0 - land))

    # Lines are drawn on the fine grid too, so that they come out smooth and thin.
    for shapes, width, (colour, opacity) in ((graticule_lines(), 1, RELIEF_GRID),
                                             (vectors.borders, 2, RELIEF_BORDER),
                                             (vectors.coast, 2, RELIEF_COAST)):
        alpha = box_reduce(fine_canvas(
            lambda draw: draw_lines(draw, shapes, centre, SUPER, 255, width)))[..., None] * opacity
        rgb = rgb * (1.0 - alpha) + np.array(colour, dtype=np.float32) * alpha

    rgb = Image.fromarray(np.clip(rgb + 0.5, 0, 255).astype(np.uint8), "RGB")
    return rgb.quantize(colors=256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)


def make_maps():
    vectors = Vectors()
    for name, centre in (("map1.png", 0), ("map2.png", 180)):
        save_png(flat_map(vectors, centre), name)
    grey_world = elevation_grey()
    land_palette = read_palette("landcolors.leg")
    sea_palette = read_palette("seacolors.leg")
    for name, centre in (("map3.png", 0), ("map4.png", 180)):
        save_png(relief_map(vectors, grey_world, land_palette, sea_palette, centre), name)


# ---------------------------------------------------------------------------------------
# Button pictures: 19 x 19, 16 colours, transparent background, drawn pixel for pixel
# ---------------------------------------------------------------------------------------

BUTTON = 19
BUTTON_COLOURS = [
    ("clear", (192, 192, 192)),      # transparent
    ("black", (0, 0, 0)),
    ("navy", (0, 0, 128)),
    ("blue", (40, 80, 200)),
    ("white", (255, 255, 255)),
    ("grey", (128, 128, 128)),
    ("red", (208, 24, 24)),
    ("green", (0, 128, 0)),
]
BC = {name: index for index, (name, _) in enumerate(BUTTON_COLOURS)}


def new_button():
    img = indexed_picture(np.full((BUTTON, BUTTON), BC["clear"]), BUTTON_COLOURS)
    img.info["transparency"] = BC["clear"]
    return img, ImageDraw.Draw(img)


def left_triangle(draw, tip_x, base_x, half_height, fill, outline):
    draw.polygon([(tip_x, 9), (base_x, 9 - half_height), (base_x, 9 + half_height)],
                 fill=fill, outline=outline)


def run_back(count):
    """One or two triangles pointing left: backward and fast backward."""
    img, draw = new_button()
    if count == 1:
        left_triangle(draw, 4, 14, 7, BC["blue"], BC["navy"])
    else:
        left_triangle(draw, 1, 9, 6, BC["blue"], BC["navy"])
        left_triangle(draw, 9, 17, 6, BC["blue"], BC["navy"])
    return img


def run_realtime():
    """A clock face: the map follows the computer's clock."""
    img, draw = new_button()
    draw.ellipse([1, 1, 17, 17], fill=BC["white"], outline=BC["navy"])
    draw.ellipse([2, 2, 16, 16], outline=BC["blue"])
    for x, y in ((9, 3), (15, 9), (9, 15), (3, 9)):     # the 12, 3, 6 and 9 o'clock marks
        draw.point((x, y), fill=BC["grey"])
    draw.line([(9, 9), (9, 5)], fill=BC["black"])        # minute hand
    draw.line([(9, 9), (12, 9)], fill=BC["black"])       # hour hand
    draw.point((9, 9), fill=BC["red"])
    return img


def search_previous():
    """An arrow pointing left at a bar: back to the previous rise."""
    img, draw = new_button()
    draw.rectangle([1, 3, 3, 15], fill=BC["black"])
    left_triangle(draw, 5, 11, 6, BC["green"], BC["black"])
    draw.rectangle([11, 7, 17, 11], fill=BC["green"], outline=BC["black"])
    draw.line([(11, 8), (11, 10)], fill=BC["green"])
    return img


def mirrored(img):
    out = img.transpose(Image.Transpose.FLIP_LEFT_RIGHT)
    out.info["transparency"] = img.info["transparency"]
    return out


def make_buttons():
    save_png(run_back(2), "fastback.png")
    save_png(run_back(1), "back.png")
    save_png(run_realtime(), "realtime.png")
    save_png(mirrored(run_back(1)), "forward.png")
    save_png(mirrored(run_back(2)), "fastfwd.png")
    save_png(search_previous(), "prevaos.png")
    save_png(mirrored(search_previous()), "nextaos.png")


# ---------------------------------------------------------------------------------------
# Window icon: the earth seen from space with a satellite on a tilted orbit, 64 x 64
# ---------------------------------------------------------------------------------------

ICON = 64
ICON_FINE = 8      # drawn 8 times finer, then reduced


def land_world(vectors, width=1440):
    """The land as a whole-earth plate carree mask, 0..1."""
    img = Image.new("L", (width, width // 2), 0)
    draw = ImageDraw.Draw(img)
    s = width / 360.0

    def points(shape):
        return [((lon + 180.0) * s - 0.5, (90.0 - lat) * s - 0.5) for lat, lon in shape]

    for kind, _, shape in vectors.land:
        draw.polygon(points(shape), fill=255 if kind != INNER else 0)
    for kind, _, shape in vectors.lakes:
        draw.polygon(points(shape), fill=0 if kind != INNER else 255)
    return np.asarray(img, dtype=np.float32) / 255.0


def make_icon(vectors):
    n = ICON * ICON_FINE
    cx, cy, r = 32.0 * ICON_FINE, 31.0 * ICON_FINE, 20.0 * ICON_FINE
    y, x = np.mgrid[0:n, 0:n] + 0.5
    u, v = (x - cx) / r, (cy - y) / r
    inside = u * u + v * v <= 1.0
    w = np.sqrt(np.clip(1.0 - u * u - v * v, 0.0, 1.0))

    # Orthographic view from above 20 N, 15 E: Europe, Africa and the Atlantic.
    lat0, lon0 = math.radians(20.0), math.radians(15.0)
    lat = np.arcsin(np.clip(v * math.cos(lat0) + w * math.sin(lat0), -1.0, 1.0))
    lon = lon0 + np.arctan2(u, w * math.cos(lat0) - v * math.sin(lat0))
    land = sample_world(land_world(vectors), np.degrees((lon + math.pi) % (2 * math.pi) - math.pi),
                        np.degrees(lat))[..., None]
    light = np.clip(0.35 + 0.75 * (-0.5 * u + 0.5 * v + 0.7 * w), 0.25, 1.15)[..., None]
    globe = (land * np.array([70, 150, 60]) + (1 - land) * np.array([30, 90, 200])) * light
    rgba = np.zeros((n, n, 4), dtype=np.float32)
    rgba[..., :3] = globe
    rgba[..., 3] = inside * 255.0

    # The orbit: an ellipse tilted across the globe; its far half passes behind the earth.
    layer = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    draw = ImageDraw.Draw(layer)
    tilt = math.radians(-25.0)
    a, b = 29.0 * ICON_FINE, 9.0 * ICON_FINE

    def orbit_point(t):
        ox, oy = a * math.cos(t), b * math.sin(t)
        return (cx + ox * math.cos(tilt) - oy * math.sin(tilt),
                cy + ox * math.sin(tilt) + oy * math.cos(tilt))

    base = Image.fromarray(np.clip(rgba, 0, 255).astype(np.uint8), "RGBA")
    back = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    bdraw = ImageDraw.Draw(back)
    steps = 240
    for k in range(steps):
        t0, t1 = 2 * math.pi * k / steps, 2 * math.pi * (k + 1) / steps
        target = bdraw if math.sin(t0) < 0 else draw      # upper half runs behind the globe
        target.line([orbit_point(t0), orbit_point(t1)], fill=(255, 220, 60, 255),
                    width=int(1.6 * ICON_FINE))
    picture = Image.alpha_composite(back, base)
    picture = Image.alpha_composite(picture, layer)

    # The satellite on the near side of the orbit: a gold body between two blue panels.
    draw = ImageDraw.Draw(picture)
    sx, sy = orbit_point(math.radians(140.0))
    f = ICON_FINE
    for side in (-1, 1):
        px = sx + side * 7.0 * f
        draw.rectangle([px - 3.5 * f, sy - 2.0 * f, px + 3.5 * f, sy + 2.0 * f],
                       fill=(60, 110, 230, 255), outline=(10, 30, 90, 255), width=f)
    draw.rectangle([sx - 2.5 * f, sy - 2.5 * f, sx + 2.5 * f, sy + 2.5 * f], fill=(230, 190, 60, 255),
                   outline=(60, 40, 0, 255), width=f)
    return picture.resize((ICON, ICON), Image.Resampling.LANCZOS)


# ---------------------------------------------------------------------------------------
# Alert sounds: two chime notes, 16-bit PCM mono at 22050 Hz, about 0.6 s
# ---------------------------------------------------------------------------------------

RATE = 22050
SOUND_SECONDS = 0.6


def chime(notes):
    """Struck notes (frequency Hz, start s), each a fundamental with two soft overtones and
    a quick attack that dies away."""
    t = np.arange(int(RATE * SOUND_SECONDS)) / RATE
    out = np.zeros_like(t)
    for freq, start in notes:
        s = np.clip(t - start, 0.0, None)
        on = t >= start
        envelope = np.minimum(s / 0.004, 1.0) * np.exp(-s / 0.16) * on
        tone = (np.sin(2 * np.pi * freq * s) + 0.3 * np.sin(4 * np.pi * freq * s)
                + 0.1 * np.sin(6 * np.pi * freq * s))
        out += envelope * tone
    fade = np.minimum((t[-1] - t) / 0.03, 1.0)        # ends at silence, without a click
    out *= fade
    return out / np.max(np.abs(out)) * 0.7


def save_wav(samples, name):
    path = os.path.join(OUT, name)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(np.round(samples * 32767).astype("<i2").tobytes())
    print("%-14s %7d bytes" % (name, os.path.getsize(path)))


def make_sounds():
    save_wav(chime([(659.3, 0.0), (880.0, 0.2)]), "alert.wav")    # rise: E5 then A5
    save_wav(chime([(880.0, 0.0), (659.3, 0.2)]), "fin.wav")      # set: A5 then E5


# ---------------------------------------------------------------------------------------

PICTURES = ["map1.png", "map2.png", "map3.png", "map4.png",
            "fastback.png", "back.png", "realtime.png", "forward.png", "fastfwd.png",
            "prevaos.png", "nextaos.png", "viewring.png"]


# Compiled in as well: the built-in copies of the two alert sounds and of the help file
# (the help file is written by hand, not by this script).
BUILTIN = ["alert.wav", "fin.wav", "viewring.html"]


def make_qrc():
    path = os.path.join(OUT, "resources.qrc")
    with open(path, "w") as f:
        f.write("<RCC>\n    <qresource prefix=\"/\">\n")
        for name in PICTURES + BUILTIN:
            f.write("        <file>%s</file>\n" % name)
        f.write("    </qresource>\n</RCC>\n")
    print("resources.qrc")


def save_png(img, name):
    path = os.path.join(OUT, name)
    img.save(path, optimize=True)
    print("%-14s %7d bytes" % (name, os.path.getsize(path)))


def main():
    parts = sys.argv[1:] or ["maps", "buttons", "icon", "sounds", "qrc"]
    os.makedirs(OUT, exist_ok=True)
    if "maps" in parts:
        make_maps()
    if "buttons" in parts:
        make_buttons()
    if "icon" in parts:
        save_png(make_icon(Vectors()), "viewring.png")
    if "sounds" in parts:
        make_sounds()
    if "qrc" in parts:
        make_qrc()


if __name__ == "__main__":
    main()
