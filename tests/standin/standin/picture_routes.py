"""Built-in pictures, answered to any GET of .../images/<kind>_<name>.png whether or not it is signed
(pictures come from a plain web server): a PNG drawn here, a ground shaded in a colour of the name's
own and a white ball on it. The kind sets the size: "category" 104x52 (a discovery category's
icon), "banner" 296x40 (a discovery page's banner), "icon" 40x40 (a game's or a news item's icon).
Other paths answer None."""

import re
import struct
import zlib

PICTURE = re.compile(r'/images/(category|banner|icon)_([a-z0-9_]+)\.png$')
SIZES = {'category': (104, 52), 'banner': (296, 40), 'icon': (40, 40)}


def _png(width, height, pixel):
    """PNG bytes of an RGB picture whose pixel(x, y) gives (r, g, b)."""
    rows = b''.join(b'\x00' + bytes(channel for x in range(width) for channel in pixel(x, y))
                    for y in range(height))

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))

    header = struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)
    return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b'')


def _picture(width, height, name):
    seed = zlib.crc32(name.encode())
    base = ((seed >> 16) % 160 + 40, (seed >> 8) % 160 + 40, seed % 160 + 40)
    radius = height * 0.3
    centre = (width - height * 0.55, height * 0.5)

    def pixel(x, y):
        distance = ((x - centre[0]) ** 2 + (y - centre[1]) ** 2) ** 0.5
        if distance < radius - 1.5:
            return (245, 245, 245)
        if distance < radius:
            return (30, 30, 30)
        shade = 1.2 - 0.6 * y / height
        return tuple(min(255, int(c * shade)) for c in base)

    return _png(width, height, pixel)


def answer(request):
    """(status, headers, body) of a picture path, or None."""
    match = PICTURE.search(request.path)
    if request.method != 'GET' or match is None:
        return None
    width, height = SIZES[match.group(1)]
    return 200, [('Content-Type', 'image/png')], _picture(width, height, match.group(2))
