"""The built-in web pages: help and a news item's page, each named by its path."""

import unittest
from types import SimpleNamespace

from standin import web_page_routes


def get(path, method='GET'):
    return web_page_routes.answer(SimpleNamespace(method=method, path=path))


class WebPageRoutesTest(unittest.TestCase):
    def test_help_and_a_news_item_are_html_pages(self):
        status, headers, body = get('/help.iphone')
        self.assertEqual((status, headers[0][1].split(';')[0]), (200, 'text/html'))
        self.assertIn(b'<title>Help</title>', body)
        _, _, news = get('/api/game_discovery_news_items/%3Cb%3E7.iphone')
        self.assertIn(b'News item &lt;b&gt;7:', news)

    def test_other_paths_and_methods_are_not_answered(self):
        for method, path in (('POST', '/help.iphone'), ('GET', '/help.html'),
                             ('GET', '/game_discovery_news_items/a/b.iphone')):
            with self.subTest(path=path, method=method):
                self.assertIsNone(get(path, method))


if __name__ == '__main__':
    unittest.main()
