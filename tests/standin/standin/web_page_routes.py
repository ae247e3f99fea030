"""Built-in answers of the service's web pages for the dashboard, given to a verified request that
the test queued no reply for:

  GET  .../help.iphone                              the help page
  GET  .../game_discovery_news_items/<id>.iphone    the news item <id>'s page

Each answer is a (status, headers, body bytes) triple; other paths answer None."""

import re
from html import escape
from urllib.parse import unquote

HTML = [('Content-Type', 'text/html; charset=utf-8')]

HELP = re.compile(r'/help\.iphone$')
NEWS_ITEM = re.compile(r'/game_discovery_news_items/([^/]+)\.iphone$')


def _page(title, paragraphs):
    body = ''.join('<p>%s</p>' % escape(text) for text in paragraphs)
    return 200, HTML, ('<!DOCTYPE html><html><head><meta charset="utf-8"><title>%s</title></head>'
                       '<body class="portrait"><h1>%s</h1>%s</body></html>'
                       % (escape(title), escape(title), body)).encode()


def answer(request):
    """The built-in answer to the request, or None when the path is not one of the web pages."""
    if request.method != 'GET':
        return None
    if HELP.search(request.path):
        return _page('Help', ['Tap a tab at the bottom to move between your game, your own page and '
                              'other games.',
                              'Your scores and achievements are kept on the device until you are '
                              'online, then sent.'])
    match = NEWS_ITEM.search(request.path)
    if match:
        return _page('New levels', ['News item %s: three new levels to kick through.' % unquote(match.group(1))])
    return None
