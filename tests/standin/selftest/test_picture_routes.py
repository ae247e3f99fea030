"""The built-in pictures: a PNG of the kind's size for any GET of an images path, none for others."""

import struct
import unittest
import zlib

from standin import picture_routes
from standin.incoming import IncomingRequest


def request(method, path):
    return IncomingRequest(method=method, target=path, headers=[], body=b'', signed_url='', parameters=[])


class PictureRoutes(unittest.TestCase):
    def test_each_kind_answers_a_whole_png_of_its_size(self):
        for path, size in (('/api/images/category_sports.png', (104, 52)), ('/images/banner_discovery.png', (296, 40)),
                           ('/images/icon_news.png', (40, 40))):
            with self.subTest(path):
                status, headers, body = picture_routes.answer(request('GET', path))
                self.assertEqual((status, headers), (200, [('Content-Type', 'image/png')]))
                self.assertEqual(body[:8], b'\x89PNG\r\n\x1a\n')
                self.assertEqual(struct.unpack('>II', body[16:24]), size)
                length, = struct.unpack('>I', body[33:37])
                rows = zlib.decompress(body[41:41 + length])
                self.assertEqual(len(rows), size[1] * (1 + 3 * size[0]))

    def test_other_paths_methods_and_kinds_have_no_answer(self):
        for method, path in (('POST', '/images/icon_news.png'), ('GET', '/images/poster_news.png'),
                             ('GET', '/images/icon_news.jpg'), ('GET', '/icon_news.png')):
            self.assertIsNone(picture_routes.answer(request(method, path)), path)


if __name__ == '__main__':
    unittest.main()
