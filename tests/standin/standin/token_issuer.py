"""The service's token exchange, answered when the test queued no reply for a token path.

  .../oauth/request_token  signed with the consumer (and any token the client still holds):
                           a new request token and secret.
  .../oauth/access_token   signed with a request token issued here: that request token is
                           retired and an access token, secret and session handle are issued;
                           signed with an access token issued here and carrying its
                           "oauth_session_handle": the access token is replaced (a refresh).
Issued tokens are registered with the state, so later requests signed with them verify. Tokens
are numbered ("request-token-1", "access-secret-2", ...) so tests can predict them.
"""

import threading

from . import parameters

REQUEST_TOKEN_SUFFIX = '/oauth/request_token'
ACCESS_TOKEN_SUFFIX = '/oauth/access_token'


class TokenIssuer:
    def __init__(self, state):
        self._state = state
        self._lock = threading.Lock()
        self._issued = 0
        self._request_tokens = set()
        self._sessions = {}  # access token -> session handle
        self._expires_in = 0

    @staticmethod
    def handles(path):
        return path.endswith(REQUEST_TOKEN_SUFFIX) or path.endswith(ACCESS_TOKEN_SUFFIX)

    def set_expires_in(self, seconds):
        """Access tokens carry "oauth_expires_in" with this many seconds; 0 leaves it out."""
        with self._lock:
            self._expires_in = seconds

    def answer(self, request, verdict):
        """(status, body text) for a request whose signature verified."""
        with self._lock:
            if request.path.endswith(REQUEST_TOKEN_SUFFIX):
                return 200, self._issue_request_token()
            token = verdict.token
            if token in self._request_tokens:
                self._request_tokens.discard(token)
                self._state.remove_token(token)
                return 200, self._issue_access_token(session=None)
            session = self._sessions.get(token)
            if session is not None and request.first('oauth_session_handle') == session:
                del self._sessions[token]
                self._state.remove_token(token)
                return 200, self._issue_access_token(session=session)
            return 401, 'oauth_problem=token_rejected'

    def _next_number(self):
        self._issued += 1
        return self._issued

    def _issue_request_token(self):
        number = self._next_number()
        token, secret = 'request-token-%d' % number, 'request-secret-%d' % number
        self._state.add_token(token, secret)
        self._request_tokens.add(token)
        return _reply_text([('oauth_token', token), ('oauth_token_secret', secret)])

    def _issue_access_token(self, session):
        number = self._next_number()
        token, secret = 'access-token-%d' % number, 'access-secret-%d' % number
        session = session or 'session-%d' % number
        self._state.add_token(token, secret)
        self._sessions[token] = session
        pairs = [('oauth_token', token), ('oauth_token_secret', secret),
                 ('oauth_session_handle', session)]
        if self._expires_in > 0:
            pairs.append(('oauth_expires_in', '%d' % self._expires_in))
        return _reply_text(pairs)


def _reply_text(pairs):
    return '&'.join(parameters.escape(name) + '=' + parameters.escape(value)
                    for name, value in pairs)
