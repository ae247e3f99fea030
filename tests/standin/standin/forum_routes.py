"""Built-in answers of the forum paths, given to a verified request that the test queued no reply
for (thread posts share their path with a conversation's, answered by feed_routes.py):

  GET    .../client_applications/<id>/forums.xml      two topics of the game and the chat entry (no id)
  GET    .../topics/<id>/discussions.xml              one page of two threads of <id>: a sticky locked
                                                      one and a subscribed one
  POST   .../topics/<id>/discussions.xml              the thread started with discussion[subject];
                                                      400 without discussion[subject] or [body]
  POST   .../discussions/<id>/subscribe.xml           an empty reply; 400 without topic_id
  POST   .../discussions/<id>/unsubscribe.xml         the same

Each answer is a (status, headers, body bytes) triple; other paths answer None."""

import re
from xml.sax.saxutils import escape

XML = [('Content-Type', 'application/xml; charset=utf-8')]

FORUMS = re.compile(r'/client_applications/([^/]+)/forums\.xml$')
THREADS = re.compile(r'/topics/([^/]+)/discussions\.xml$')
SUBSCRIPTION = re.compile(r'/discussions/([^/]+)/(un)?subscribe\.xml$')


def _reply(inner, status=200):
    return status, XML, ('<?xml version="1.0" encoding="UTF-8"?><resources>%s</resources>' % inner).encode()


def _missing(name):
    return 400, XML, ('<errors><error>%s missing</error></errors>' % escape(name)).encode()


def _pages(page, entries):
    return ('<pagination_header><current_page>%s</current_page><total_pages>1</total_pages>'
            '<per_page>25</per_page><total_entries>%d</total_entries></pagination_header>' % (escape(page), entries))


def _thread(thread_id, subject, extra=''):
    return ('<discussion><id>%s</id><subject>%s</subject><posts_count>3</posts_count>'
            '<user><id>9</id><name>Bo</name></user>%s</discussion>' % (escape(thread_id), escape(subject), extra))


def answer(request):
    """The built-in answer to the request, or None when the path is not one of these paths."""
    path = request.path
    if request.method == 'GET':
        if FORUMS.search(path):
            return _reply('<topic><id>21</id><name>General</name></topic>'
                          '<topic><id>22</id><name>Tactics</name></topic><topic><name>Chat</name></topic>')
        match = THREADS.search(path)
        if match:
            return _reply(_thread('31', 'Welcome', '<sticky>true</sticky><locked>true</locked>')
                          + _thread('32', 'Best curler', '<subscribed>true</subscribed>')
                          + _pages(request.first('page') or '1', 2))
        return None
    if request.method != 'POST':
        return None
    match = THREADS.search(path)
    if match:
        for name in ('discussion[subject]', 'discussion[body]'):
            if not request.first(name):
                return _missing(name)
        return _reply(_thread('33', request.first('discussion[subject]')))
    if SUBSCRIPTION.search(path):
        return _reply('') if request.first('topic_id') else _missing('topic_id')
    return None
