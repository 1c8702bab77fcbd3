"""What the picture scripts share: an RGBA picture written as PNG, and a point's distance to
a segment for their soft-edged strokes."""

import math
import struct
import zlib


def png(largeur, hauteur, pixels):
    """pixels: hauteur rows of largeur (r, g, b, a) tuples."""
    lignes = b"".join(b"\0" + bytes(c for p in ligne for c in p) for ligne in pixels)

    def bloc(genre, donnees):
        corps = genre + donnees
        return struct.pack(">I", len(donnees)) + corps + struct.pack(">I", zlib.crc32(corps))

    entete = struct.pack(">IIBBBBB", largeur, hauteur, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + bloc(b"IHDR", entete) +
            bloc(b"IDAT", zlib.compress(lignes, 9)) + bloc(b"IEND", b""))


def distance_segment(px, py, x1, y1, x2, y2):
    dx, dy = x2 - x1, y2 - y1
    if dx == 0 and dy == 0:
        return math.hypot(px - x1, py - y1)
    t = max(0.0, min(1.0, ((px - x1) * dx + (py - y1) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (x1 + t * dx), py - (y1 + t * dy))
