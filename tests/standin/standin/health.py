"""How well the service port answers, as the test sets it (POST /health on the control port):

  up     every request is answered as answering.py says
  down   the port refuses connections, and a connection still open is closed unanswered; nothing
         is recorded (servers.py closes and reopens the listener)
  error  every service request is answered 500 before any route acts on it
  cut    the route acts, then its answer breaks off after the fraction "keep" of its body: sent
         without a length, the connection closing where the body stops
  empty  the route acts, then a 2xx answer carries nothing: "form" "no-content" (204),
         "no-body" (200 with an empty body), "declaration" (200 with the XML declaration alone) or
         "resources" (200 with an empty list, "<resources/>")

A request whose path ends with one of "except" (say "/bootstrap.xml") is answered as when up: a
server whose logins work while the rest fails. The record of a request names the health it was
answered under ("health" in recording.py)."""

import threading

STATES = ('up', 'down', 'error', 'cut', 'empty')
EMPTY_FORMS = {'no-content': (204, b''), 'no-body': (200, b''),
               'declaration': (200, b'<?xml version="1.0" encoding="UTF-8"?>'), 'resources': (200, b'<resources/>')}


class Health:
    def __init__(self):
        self._lock = threading.Lock()
        self._state = 'up'
        self._keep = 0.5
        self._form = 'no-body'
        self._except = ()

    def set(self, description):
        """{"state": one of STATES, "keep": 0..1 (cut), "form": one of EMPTY_FORMS (empty),
        "except": [path ending, ...]}."""
        if not isinstance(description, dict):
            description = {}
        state, keep = description.get('state'), description.get('keep', 0.5)
        form = description.get('form', 'no-body')
        spared = description.get('except', [])
        if state not in STATES or set(description) - {'state', 'keep', 'form', 'except'}:
            raise ValueError('health is {"state": %s, "keep": 0..1, "form": %s}'
                             % ('|'.join(STATES), '|'.join(EMPTY_FORMS)))
        if not isinstance(keep, (int, float)) or isinstance(keep, bool) or not 0 <= keep <= 1:
            raise ValueError('"keep" is a fraction from 0 to 1')
        if form not in EMPTY_FORMS:
            raise ValueError('"form" is one of %s' % ', '.join(EMPTY_FORMS))
        if not isinstance(spared, list) or not all(isinstance(ending, str) and ending for ending in spared):
            raise ValueError('"except" is a list of path endings')
        with self._lock:
            self._state, self._keep, self._form, self._except = state, float(keep), form, tuple(spared)

    def now(self, path=''):
        """The health for one answer to the path: (state, keep, form)."""
        with self._lock:
            if self._state != 'down' and path.endswith(self._except):
                return 'up', self._keep, self._form
            return self._state, self._keep, self._form


def shape(health, status, body):
    """(status, body, unsized) of an answer as the health (Health.now()) sends it."""
    state, keep, form = health
    if state == 'cut':
        return status, body[:int(len(body) * keep)], True
    if state == 'empty' and 200 <= status < 300:
        status, body = EMPTY_FORMS[form]
        return status, body, False
    return status, body, False
