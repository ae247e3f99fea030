"""Built-in answers of the feed, conversation, subscription, announcement, ticker, push-token and
settings paths, given to a verified request that the test queued no reply for:

  GET    .../users/@me/activities.xml                 no new resources
  POST   .../discussions.xml                          the conversation started with discussion[other_user_id]
  GET    .../discussions/<id>/posts.xml               one post of <id>
  POST   .../discussions/<id>/posts.xml               the posted post[body]
  POST   .../discussions/<id>/delete.xml              an empty reply; 400 without client_application_id
  GET    .../subscriptions.xml                        one page with one forum subscription
  GET    .../client_applications/<id>/forums/announcements.xml
                                                      two sections: one game, one developer announcement
  GET    .../tickers.xml                              one ticker message naming the page
  POST   .../push_notification_device_tokens.xml      an empty reply; 400 without device_token or udid
  GET    .../users/@me/settings.xml                   the switches of presence, location and the
                                                      newsletter, and rows to the pages that change the
                                                      account's name, e-mail and password; 400 without udid
  GET    .../users/@me/settings/<key>.xml             the setting <key>
  POST   .../users/@me/settings.xml                   the setting named by user_setting[id] or [key]
  GET/POST/DELETE .../client_applications/<id>/news_letter_subscription.xml
                                                      the subscription (empty for DELETE)

The request itself is recorded by the caller, so a test reads what was sent (the last_seen ids,
"since", the token) from the record. Each answer is a (status, headers, body bytes) triple; other
paths answer None."""

import re
from xml.sax.saxutils import escape

XML = [('Content-Type', 'application/xml; charset=utf-8')]

ACTIVITIES = re.compile(r'/users/@me/activities\.xml$')
DISCUSSIONS = re.compile(r'/discussions\.xml$')
POSTS = re.compile(r'/discussions/([^/]+)/posts\.xml$')
DELETE = re.compile(r'/discussions/([^/]+)/delete\.xml$')
SUBSCRIPTIONS = re.compile(r'/subscriptions\.xml$')
ANNOUNCEMENTS = re.compile(r'/client_applications/([^/]+)/forums/announcements\.xml$')
TICKERS = re.compile(r'/tickers\.xml$')
PUSH_TOKENS = re.compile(r'/push_notification_device_tokens\.xml$')
SETTINGS = re.compile(r'/users/@me/settings\.xml$')
SETTING = re.compile(r'/users/@me/settings/([^/]+)\.xml$')
NEWSLETTER = re.compile(r'/client_applications/([^/]+)/news_letter_subscription\.xml$')


def _reply(inner, status=200):
    return status, XML, ('<?xml version="1.0" encoding="UTF-8"?><resources>%s</resources>' % inner).encode()


def _missing(name):
    return 400, XML, ('<errors><error>%s missing</error></errors>' % escape(name)).encode()


def _post(post_id, discussion_id, body):
    return ('<post><id>%s</id><discussion_id>%s</discussion_id><body>%s</body>'
            '<is_discussion_conversation>true</is_discussion_conversation></post>'
            % (escape(post_id), escape(discussion_id), escape(body)))


def _announcement(thread_id, title):
    return ('<discussion><id>%s</id><subject>%s</subject><unread>true</unread>'
            '<created_at>2010-11-02T10:20:30Z</created_at><user><id>8</id><name>Maker</name></user>'
            '<post><body>%s text</body></post></discussion>'
            % (escape(thread_id), escape(title), escape(title)))


def _section(identifier, inner):
    return ('<resource_section><identifier>%s</identifier><resources>%s</resources></resource_section>'
            % (escape(identifier), inner))


# What the player reads for each setting key (a key not listed reads as itself).
SETTING_NAMES = {'presence': "Show when I'm online", 'location': 'Share my location',
                 'newsletter_open_rivez': 'ZuraDuzav newsletter', 'facebookstream': 'Post to Facebook',
                 'twitterstream': 'Post to Twitter'}

# The pages of the account's changes, by the controller name and the row's title.
ACCOUNT_PAGES = (('ChangeName', 'Change Name'), ('ChangeEmail', 'Change E-mail'),
                 ('ChangePassword', 'Change Password'))


def _setting(key, value='true'):
    return ('<user_setting><id>%s-id</id><name>%s</name><key>%s</key><value>%s</value>'
            '<value_type>bool</value_type></user_setting>'
            % (escape(key), escape(SETTING_NAMES.get(key, key)), escape(key), value))


def _page_row(number, controller, title):
    return ('<user_setting_push_controller><id>%d</id><controller_name>%s</controller_name>'
            '<setting_title>%s</setting_title></user_setting_push_controller>'
            % (number, escape(controller), escape(title)))


def _newsletter():
    return ('<news_letter_subscription><id>1</id><user><id>7</id><name>Player</name></user>'
            '<developer><id>8</id><name>Maker</name></developer></news_letter_subscription>')


def _get(request, path):
    if ACTIVITIES.search(path):
        return _reply('')
    match = POSTS.search(path)
    if match:
        return _reply(_post('1', match.group(1), 'Hello'))
    if SUBSCRIPTIONS.search(path):
        page = request.first('page') or '1'
        return _reply('<subscription><id>3</id><discussion_id>4</discussion_id><title>Walls</title>'
                      '<discussion_type>Forum</discussion_type><unread_count>2</unread_count></subscription>'
                      '<pagination_header><current_page>%s</current_page><total_pages>1</total_pages>'
                      '<per_page>25</per_page><total_entries>1</total_entries></pagination_header>'
                      % escape(page))
    if ANNOUNCEMENTS.search(path):
        return 200, XML, ('<?xml version="1.0" encoding="UTF-8"?><resource_sections>%s%s</resource_sections>'
                          % (_section('game', _announcement('11', 'Game news')),
                             _section('developer', _announcement('12', 'Maker news')))).encode()
    if TICKERS.search(path):
        return _reply('<ticker><id>1</id><message>Page %s</message></ticker>' % escape(request.first('page') or ''))
    if SETTINGS.search(path):
        if not request.first('udid'):
            return _missing('udid')
        switches = _setting('presence') + _setting('location', 'false') + _setting('newsletter_open_rivez', 'false')
        rows = ''.join(_page_row(number, *page) for number, page in enumerate(ACCOUNT_PAGES, start=1))
        return _reply(switches + rows)
    match = SETTING.search(path)
    if match:
        return _reply(_setting(match.group(1)))
    if NEWSLETTER.search(path):
        return _reply(_newsletter())
    return None


def _post_request(request, path):
    if DISCUSSIONS.search(path):
        other = request.first('discussion[other_user_id]') or ''
        return _reply('<conversation><id>5</id><other_user><id>%s</id></other_user></conversation>' % escape(other))
    match = POSTS.search(path)
    if match:
        return _reply(_post('2', match.group(1), request.first('post[body]') or ''))
    if DELETE.search(path):
        return _reply('') if request.first('client_application_id') else _missing('client_application_id')
    if PUSH_TOKENS.search(path):
        for name in ('device_token', 'udid'):
            if not request.first(name):
                return _missing(name)
        return _reply('')
    if SETTINGS.search(path):
        name = request.first('user_setting[id]') or request.first('user_setting[key]') or ''
        return _reply(_setting(name))
    if NEWSLETTER.search(path):
        return _reply(_newsletter())
    return None


def answer(request):
    """The built-in answer to the request, or None when the path is not one of these paths."""
    path = request.path
    if request.method == 'GET':
        return _get(request, path)
    if request.method == 'POST':
        return _post_request(request, path)
    if request.method == 'DELETE' and NEWSLETTER.search(path):
        return _reply('')
    return None
