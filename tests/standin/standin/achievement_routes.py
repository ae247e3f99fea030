"""Built-in answers of the achievement, social-post and credential paths, given to a verified
request that the test queued no reply for:

  POST .../users/@me/unlocked_achievements.xml   one "unlocked_achievement" per entry of
        achievement_list[][achievement_definition_id] / [percent_complete] (an entry starts at each
        id): its definition (that id, the title of one of the two definitions below, none for
        any other id, gamerscore 10, unlock date 2010-05-01 12:00:00) and the percentage sent
        (rounded to the decimals the test set, as a server that keeps fewer decimals echoes it, and
        written with as many decimals, or with the decimals the test set for writing: "33.0" for a
        server keeping whole percents)
  GET  .../client_applications/@me/achievement_definitions.xml   one page of two achievements,
        "1" (25 %) and "2" (not started)
  GET  .../users_credentials                     one section of three credentials: e-mail (linked),
        Twitter (linked, global permissions "true"), Facebook (not linked)
  GET  .../users_credentials/import_friends      an empty reply
  GET  .../users_credentials/remove.xml          an empty reply; 400 without credential_type
  GET  .../profile_picture, POST .../profile_picture/refresh and .../profile_picture/select/<type>
                                                 the credentials as a plain list
  POST .../notifications.xml                     an empty reply
  GET  .../client_applications/<id>/notification_images/show.xml   the "image_url" of image_name

Each answer is a (status, headers, body bytes) triple; other paths answer None."""

import re
from xml.sax.saxutils import escape

XML = [('Content-Type', 'application/xml; charset=utf-8')]

UNLOCKED = re.compile(r'/users/@me/unlocked_achievements\.xml$')
DEFINITIONS = re.compile(r'/client_applications/@me/achievement_definitions\.xml$')
CREDENTIALS = re.compile(r'/users_credentials$')
IMPORT_FRIENDS = re.compile(r'/users_credentials/import_friends$')
REMOVE_CREDENTIAL = re.compile(r'/users_credentials/remove\.xml$')
PROFILE_PICTURE = re.compile(r'/profile_picture(/refresh|/select/[^/]+)?$')
NOTIFICATIONS = re.compile(r'/notifications\.xml$')
IMAGE_URL = re.compile(r'/client_applications/[^/]+/notification_images/show\.xml$')
ENTRY_FIELD = re.compile(r'^achievement_list\[\]\[([a-z_]+)\]$')

UNLOCK_DATE = '2010-05-01 12:00:00'
GAMERSCORE = 10
# The definitions the stand-in knows; the game's own ids are not among them, and an answer never
# makes up a title for one.
TITLES = {'1': 'First Goal', '2': 'Top Corner'}


def _element(name, value):
    return '<%s>%s</%s>' % (name, escape(str(value)), name)


def _reply(inner):
    return 200, XML, ('<?xml version="1.0" encoding="UTF-8"?><resources>%s</resources>' % inner).encode()


def entries_of(request):
    """The submitted entries in order, each a dict of its fields."""
    entries = []
    for name, value in request.parameters:
        match = ENTRY_FIELD.match(name)
        if not match:
            continue
        if match.group(1) == 'achievement_definition_id':
            entries.append({})
        if entries:
            entries[-1][match.group(1)] = value
    return entries


def echoed_percent(sent, decimals):
    """The percentage as the server keeps it: as sent, or rounded to that many decimals."""
    if decimals is None:
        return sent
    try:
        return '%.*f' % (decimals, float(sent))
    except ValueError:
        return sent


def written_percent(sent, decimals, written_decimals):
    """The percentage as the server writes it in an answer: kept at decimals, written with
    written_decimals (None: as kept)."""
    kept = echoed_percent(sent, decimals)
    if written_decimals is None:
        return kept
    try:
        return '%.*f' % (written_decimals, float(kept))
    except ValueError:
        return kept


def _unlocked(entries, decimals, written_decimals):
    answers = []
    for number, entry in enumerate(entries, start=1):
        achievement_id = entry.get('achievement_definition_id', '')
        title = _element('title', TITLES[achievement_id]) if achievement_id in TITLES else ''
        definition = ('<achievement_definition>' + _element('id', achievement_id) + title +
                      _element('gamerscore', GAMERSCORE) +
                      _element('unlock_date', UNLOCK_DATE) + '</achievement_definition>')
        answers.append('<unlocked_achievement>' + _element('id', number) + definition +
                       _element('percent_complete', written_percent(entry.get('percent_complete', '0'), decimals,
                                                                    written_decimals)) +
                       '</unlocked_achievement>')
    return ''.join(answers)


def _definitions():
    return ('<achievement><id>1</id>' + _element('title', TITLES['1']) + '<gamerscore>10</gamerscore>'
            '<percent_complete>25</percent_complete><position>1</position></achievement>'
            '<achievement><id>2</id>' + _element('title', TITLES['2']) + '<gamerscore>20</gamerscore>'
            '<position>2</position></achievement><pagination_header><current_page>1</current_page><total_pages>1</total_pages>'
            '<per_page>25</per_page><total_entries>2</total_entries></pagination_header>')


def _credentials():
    return ('<users_credential><credential_type>http_basic</credential_type><is_linked>true</is_linked>'
            '<has_global_permissions>true</has_global_permissions></users_credential>'
            '<users_credential><credential_type>twitter</credential_type><is_linked>true</is_linked>'
            '<has_global_permissions>true</has_global_permissions></users_credential>'
            '<users_credential><credential_type>fbconnect</credential_type><is_linked>false</is_linked>'
            '</users_credential>')


def answer(request, percent_decimals=None, written_decimals=None):
    """The built-in answer to the request, or None when the path is not one of these; an echoed
    percentage keeps percent_decimals decimals (None: as sent) and is written with written_decimals
    (None: as kept)."""
    path, method = request.path, request.method
    if method == 'POST' and UNLOCKED.search(path):
        return _reply(_unlocked(entries_of(request), percent_decimals, written_decimals))
    if method == 'POST' and NOTIFICATIONS.search(path):
        return _reply('')
    if PROFILE_PICTURE.search(path):
        return _reply(_credentials())
    if method != 'GET':
        return None
    if DEFINITIONS.search(path):
        return _reply(_definitions())
    if IMPORT_FRIENDS.search(path):
        return _reply('')
    if REMOVE_CREDENTIAL.search(path):
        if not request.first('credential_type'):
            return 400, XML, b'<errors><error>credential_type missing</error></errors>'
        return _reply('')
    if CREDENTIALS.search(path):
        return (200, XML, ('<?xml version="1.0" encoding="UTF-8"?><resource_sections><resource_section>'
                           '<name>Linked</name><resources>%s</resources></resource_section></resource_sections>'
                           % _credentials()).encode())
    if IMAGE_URL.search(path):
        name = request.first('image_name') or ''
        return _reply('<image_url>' + _element('url', 'http://127.0.0.1/images/%s.png' % name) + '</image_url>')
    return None
