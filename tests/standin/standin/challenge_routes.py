"""Built-in answers of the challenge and invite paths, given to a verified request that the test
queued no reply for:

  POST .../challenges.xml                  the sent challenge (id 77, the description and definition
        sent, data URL /challenges/77/data.blob); 400 without a definition id, the "challenge_user_data"
        file part or at least one "challenge_user_ids[]"
  GET  .../challenges.xml                  the sent challenges: one page of one challenge
  GET  .../challenges_users.xml            one "challenges_user" whose result_text names the query
        form: "pending" (incomplete), "completed" (complete), "history" or "history of <definition>"
        (history), "received <challenge>" (challenge_id); 400 for any other form
  GET  .../challenges_users/<id>.xml       the challenge-to-user <id>: challenge 77 ("Beat the wall",
        one-shot definition 6 "Wall", challenger 8 "Sender") for user 42 ("Player")
  POST .../challenges_users/<id>/update.xml   the same with the result word and text sent, or
        completed when challenges_user[ignored] is set
  GET  .../challenge_definitions.xml       definitions 5 "Curler" (multi-attempt) and 6 "Wall"; with
        challenge_definition_stats one "challenge_definition_stats" per definition (3 wins, 1 loss,
        2 ties), with compared_user_id also the compared wins and losses ("0" and "4")
  GET  .../challenge_definitions/<id>.xml  the definition <id>
  GET  .../invite_definitions/<id>.xml and .../invite_definitions/primary   the invite definition
        <id> ("primary" for the second), suggested message "Come and play"
  GET  .../invites.xml                     one page of one invite from user 8
  POST .../invites.xml                     the invite sent; 400 without "key"
  PUT  .../invites/<id>/ignore             an empty reply

Each answer is a (status, headers, body bytes) triple; other paths answer None. Challenge data
itself is served by the tests' own scripted replies (unsigned)."""

import re
from xml.sax.saxutils import escape

XML = [('Content-Type', 'application/xml; charset=utf-8')]

CHALLENGES = re.compile(r'/challenges\.xml$')
CHALLENGES_USERS = re.compile(r'/challenges_users\.xml$')
CHALLENGE_TO_USER = re.compile(r'/challenges_users/([^/]+)\.xml$')
UPDATE = re.compile(r'/challenges_users/([^/]+)/update\.xml$')
DEFINITIONS = re.compile(r'/challenge_definitions\.xml$')
DEFINITION = re.compile(r'/challenge_definitions/([^/]+)\.xml$')
INVITE_DEFINITION = re.compile(r'/invite_definitions/([^/]+?)(\.xml)?$')
INVITES = re.compile(r'/invites\.xml$')
IGNORE = re.compile(r'/invites/([^/]+)/ignore$')

SENT_CHALLENGE_ID = '77'
DATA_URL = '/challenges/77/data.blob'


def _element(name, value):
    return '<%s>%s</%s>' % (name, escape(str(value)), name)


def _reply(inner, status=200):
    return status, XML, ('<?xml version="1.0" encoding="UTF-8"?><resources>%s</resources>' % inner).encode()


def _missing(name):
    return 400, XML, ('<errors><error>%s is required</error></errors>' % escape(name)).encode()


def _page(request, entries):
    page = request.first('page') or '1'
    return ('<pagination_header>' + _element('current_page', page) + _element('total_pages', 1) +
            _element('per_page', 25) + _element('total_entries', entries) + '</pagination_header>')


def _user(user_id, name):
    return '<user>' + _element('id', user_id) + _element('name', name) + '</user>'


def _definition(definition_id):
    names = {'5': ('Curler', 1), '6': ('Wall', 0)}
    name, multi_attempt = names.get(definition_id, ('Definition ' + definition_id, 0))
    return ('<challenge_definition>' + _element('id', definition_id) + _element('name', name) +
            _element('client_application_id', '3') + _element('image_url', '/images/%s.png' % definition_id) +
            _element('multi_attempt', multi_attempt) + '</challenge_definition>')


def _challenge(description='Beat my curler', definition_id='5'):
    return ('<challenge>' + _element('id', SENT_CHALLENGE_ID) + _element('description', description) +
            _element('user_data_url', DATA_URL) + _definition(definition_id) + _user('8', 'Sender') +
            '</challenge>')


def _challenge_to_user(to_user_id, result_text='', result='', completed=''):
    return ('<challenges_user>' + _element('id', to_user_id) + _element('result_text', result_text) +
            _element('result', result) + _element('completed_at', completed) + _element('viewed', 'true') +
            _element('attempts', 1) + _challenge('Beat the wall', '6') + _user('42', 'Player') + '</challenges_user>')


def _query_form(request):
    """The name of the challenges_users.xml query form, or None for an unknown one."""
    if request.first('incomplete') == '1':
        return 'pending'
    if request.first('complete') == '1':
        return 'completed'
    if request.first('history') == '1':
        definition = request.first('challenge_definition_id')
        return 'history of ' + definition if definition else 'history'
    if request.first('challenge_id'):
        return 'received ' + request.first('challenge_id')
    return None


def _stats(definition_id, compared):
    counts = _element('local_users_wins', 3) + _element('local_users_losses', 1) + _element('local_users_ties', 2)
    if compared:
        counts += _element('compared_users_wins', 0) + _element('compared_users_losses', 4)
    return '<challenge_definition_stats>' + _definition(definition_id) + counts + '</challenge_definition_stats>'


def _invite_definition(identifier):
    return ('<invite_definition>' + _element('id', identifier) + _element('invite_identifier', identifier) +
            _element('client_application_name', 'Free Kick') + _element('sender_incentive_text', 'A golden ball') +
            _element('suggested_sender_message', 'Come and play') + '</invite_definition>')


def _invite(message):
    return ('<invite>' + _element('id', '9') + '<sender>' + _element('id', '8') + _element('name', 'Sender') +
            '</sender>' + _element('invite_identifier', 'primary') + _element('user_message', message) +
            _element('state', 'sent') + '</invite>')


def _send_challenge(request):
    if not request.first('challenge_definition_id'):
        return _missing('challenge_definition_id')
    if not any(part.name == 'challenge_user_data' for part in request.blobs):
        return _missing('challenge_user_data')
    if not request.count('challenge_user_ids[]'):
        return _missing('challenge_user_ids[]')
    return _reply(_challenge(request.first('challenge_description') or '', request.first('challenge_definition_id')))


def _update(request, to_user_id):
    if request.first('challenges_user[ignored]'):
        return _reply(_challenge_to_user(to_user_id, completed='2010-05-01 12:00:00'))
    return _reply(_challenge_to_user(to_user_id, request.first('challenges_user[result_text]') or '',
                                     request.first('challenges_user[result]') or ''))


def _get(request, path):
    if CHALLENGES.search(path):
        return _reply(_challenge() + _page(request, 1))
    if CHALLENGES_USERS.search(path):
        form = _query_form(request)
        if form is None:
            return _missing('a query form')
        return _reply(_challenge_to_user('55', form) + _page(request, 1))
    match = CHALLENGE_TO_USER.search(path)
    if match:
        return _reply(_challenge_to_user(match.group(1)))
    if DEFINITIONS.search(path):
        if request.first('challenge_definition_stats') == '1':
            compared = bool(request.first('compared_user_id'))
            return _reply(_stats('5', compared) + _stats('6', compared) + _page(request, 2))
        return _reply(_definition('5') + _definition('6'))
    match = DEFINITION.search(path)
    if match:
        return _reply(_definition(match.group(1)))
    match = INVITE_DEFINITION.search(path)
    if match:
        return _reply(_invite_definition(match.group(1)))
    if INVITES.search(path):
        return _reply(_invite('Come and play') + _page(request, 1))
    return None


def answer(request):
    """The built-in answer to the request, or None when the path is not one of these paths."""
    path = request.path
    if request.method == 'GET':
        return _get(request, path)
    if request.method == 'POST':
        if CHALLENGES.search(path):
            return _send_challenge(request)
        match = UPDATE.search(path)
        if match:
            return _update(request, match.group(1))
        if INVITES.search(path):
            if not request.first('key'):
                return _missing('key')
            return _reply(_invite(request.first('invite[sender_message]') or ''))
    if request.method == 'PUT' and IGNORE.search(path):
        return _reply('')
    return None
