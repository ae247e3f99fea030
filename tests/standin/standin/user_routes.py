"""Built-in answers of the user service's paths, given to a verified request that the test queued
no reply for:

  GET  .../users/<id>/                        the user <id>, named "User <id>"
  GET  .../users.xml        name, page        one page holding one user named after the search
  GET  .../http_basic_credentials/<id>.xml    the e-mail credential of <id> ("@me" for the player)
  POST .../users/<id>/set_location.xml        an empty reply
  GET  .../users/for_device.xml  udid         the player's account on that device; 400 without udid
  GET  .../users/remove_from_device.xml  user_id, udid   an empty reply; 400 without both

Each answer is a (status, headers, body bytes) triple; other paths answer None."""

import re
from xml.sax.saxutils import escape

XML = [('Content-Type', 'application/xml; charset=utf-8')]

USER = re.compile(r'/users/([^/]+)/$')
SEARCH = re.compile(r'/users\.xml$')
CREDENTIAL = re.compile(r'/http_basic_credentials/([^/]+)\.xml$')
LOCATION = re.compile(r'/users/([^/]+)/set_location\.xml$')
FOR_DEVICE = re.compile(r'/users/for_device\.xml$')
REMOVE_FROM_DEVICE = re.compile(r'/users/remove_from_device\.xml$')


def _user(user_id, name):
    return '<user><id>%s</id><name>%s</name></user>' % (escape(user_id), escape(name))


def _reply(status, inner):
    return status, XML, ('<?xml version="1.0" encoding="UTF-8"?><resources>%s</resources>' % inner).encode()


def answer(request):
    """The built-in answer to the request, or None when the path is not one of the user paths."""
    path = request.path
    if request.method == 'GET':
        if FOR_DEVICE.search(path):
            udid = request.first('udid')
            if not udid:
                return 400, XML, b'<errors><error>udid missing</error></errors>'
            return _reply(200, _user('7', 'Device Player'))
        if REMOVE_FROM_DEVICE.search(path):
            if not request.first('udid') or not request.first('user_id'):
                return 400, XML, b'<errors><error>user_id and udid missing</error></errors>'
            return _reply(200, '')
        match = USER.search(path)
        if match:
            return _reply(200, _user(match.group(1), 'User ' + match.group(1)))
        if SEARCH.search(path):
            name = request.first('name') or ''
            page = request.first('page') or '1'
            header = ('<pagination_header><current_page>%s</current_page><total_pages>1</total_pages>'
                      '<per_page>25</per_page><total_entries>1</total_entries></pagination_header>' % escape(page))
            return _reply(200, _user('100', name) + header)
        match = CREDENTIAL.search(path)
        if match:
            return _reply(200, '<http_basic_credential><id>%s</id><email>player@example.invalid</email>'
                               '</http_basic_credential>' % escape(match.group(1)))
    if request.method == 'POST' and LOCATION.search(path):
        return _reply(200, '')
    return None
