"""The control port: JSON requests from the test, never seen by the client.

  POST   /secrets   {"consumers": {key: secret}, "tokens": {token: secret}}  registers secrets
  POST   /replies   a reply (see ScriptedReply.from_json), queued for its method and path
  POST   /issuer    {"expires_in": seconds}  lifetime the token issuer gives access tokens
  GET    /requests  {"requests": [record, ...]} in arrival order (see recording.py)
  DELETE /requests  forgets the recorded requests
  GET    /stomp/frames   {"frames": [{"session", "command", "headers": [[k, v]], "body"}, ...]}
  POST   /stomp/message  {"headers": [[k, v], ...], "body": text}  MESSAGE to every open session
  POST   /stomp/error    {"message": text or null, "body": text}  ERROR to every open session
  POST   /stomp/drop     closes every STOMP connection
  POST   /high_scores/player  {"id": text, "name": text}  the user of built-in high-score answers
  POST   /high_scores/leaderboards  {"leaderboards": [{element: text}, ...]}  the built-in list
  GET    /high_scores/batches  {"batches": [[{field: text}, ...], ...]} entries of each batch posted
  POST   /accounts  {"accounts": [{"user_id", "token", "secret"}, ...], "offline": text (optional)}
                    logins are answered from these accounts, each kept to its token (accounts.py)
  GET    /accounts  {"accounts": [{"user_id", "token", "secret"}, ...]} set and made, in order
  POST   /accounts/revoke  {"user_id"}  the account's token is refused; it gets a new one
  POST   /accounts/forget  {"user_id"}  the account and its token are gone (accounts.py)
  POST   /health    {"state": "up"|"down"|"error"|"cut"|"empty", "keep": 0..1, "form": text}
                    how well the service port answers from now on (health.py)
  POST   /echo      {"percent_decimals": N or null, "written_decimals": M or null}  decimals an
                    echoed percentage keeps, and is written with
  GET    /kept      {"kept": [entry, ...]}  the server's own table of records (kept_records.py)
  POST   /kept      {"account", "kind", "id", "value"}  a record the account made elsewhere
  POST   /high_scores/answers  {"user": id or null, "best": bool, "lower_is_better": [board]}  what
                    a batch's answer names (score_answers.py)
Answers are JSON: {"ok": true}, the requested data, or {"error": text} with status 400 or 404.
"""

import json
from http.server import BaseHTTPRequestHandler

from .scripted_reply import ScriptedReply
from .stomp_server import encode_frame


class ControlHandler(BaseHTTPRequestHandler):
    """The server provides state (ServiceState) and issuer (TokenIssuer)."""

    protocol_version = 'HTTP/1.1'
    disable_nagle_algorithm = True
    timeout = 30

    def log_request(self, code='-', size='-'):
        """Control traffic is not logged."""

    def do_GET(self):
        if self.path == '/requests':
            self._answer(200, {'requests': self.server.state.records()})
        elif self.path == '/stomp/frames':
            self._answer(200, {'frames': self.server.hub.frames()})
        elif self.path == '/high_scores/batches':
            self._answer(200, {'batches': self.server.state.high_scores.batches()})
        elif self.path == '/accounts':
            self._answer(200, {'accounts': self.server.state.accounts.all()})
        elif self.path == '/kept':
            self._answer(200, {'kept': self.server.state.kept.all()})
        else:
            self._answer(404, {'error': 'no such control path: GET %s' % self.path})

    def do_DELETE(self):
        if self.path == '/requests':
            self.server.state.clear_records()
            self._answer(200, {'ok': True})
        else:
            self._answer(404, {'error': 'no such control path: DELETE %s' % self.path})

    def do_POST(self):
        length = self.headers.get('Content-Length', '0')
        if not length.isdigit():
            self.send_error(400, 'bad Content-Length')
            return
        body = self.rfile.read(int(length))
        actions = {'/secrets': self._set_secrets, '/replies': self._queue_reply,
                   '/issuer': self._set_issuer, '/stomp/message': self._push_message,
                   '/stomp/error': self._push_error,
                   '/stomp/drop': lambda _: self.server.hub.drop_all(),
                   '/high_scores/player': self.server.state.high_scores.set_player,
                   '/high_scores/leaderboards': self.server.state.high_scores.set_leaderboards,
                   '/high_scores/answers': self.server.state.score_answers.set,
                   '/accounts': self.server.state.accounts.set,
                   '/accounts/revoke': self.server.state.accounts.revoke,
                   '/accounts/forget': self.server.state.accounts.forget,
                   '/kept': self.server.state.kept.keep_elsewhere,
                   '/health': self._set_health,
                   '/echo': self.server.state.set_echo}
        action = actions.get(self.path)
        if action is None:
            self._answer(404, {'error': 'no such control path: POST %s' % self.path})
            return
        try:
            action(json.loads(body or b'null'))
        except ValueError as error:
            self._answer(400, {'error': str(error)})
            return
        self._answer(200, {'ok': True})

    def _set_secrets(self, description):
        if not isinstance(description, dict) or set(description) - {'consumers', 'tokens'}:
            raise ValueError('secrets are {"consumers": {...}, "tokens": {...}}')
        entries = []
        for kind in ('consumers', 'tokens'):
            table = description.get(kind, {})
            if not isinstance(table, dict) or not all(
                    isinstance(key, str) and isinstance(secret, str)
                    for key, secret in table.items()):
                raise ValueError('"%s" maps text to text' % kind)
            entries += [(kind, key, secret) for key, secret in table.items()]
        for kind, key, secret in entries:
            if kind == 'consumers':
                self.server.state.add_consumer(key, secret)
            else:
                self.server.state.add_token(key, secret)

    def _set_health(self, description):
        self.server.state.health.set(description)
        self.server.service.follow(self.server.state.health.now()[0])

    def _queue_reply(self, description):
        self.server.state.queue_reply(ScriptedReply.from_json(description))

    def _push_message(self, description):
        if not isinstance(description, dict) or not isinstance(description.get('body', ''), str):
            raise ValueError('a message is {"headers": [[name, value], ...], "body": text}')
        headers = [tuple(pair) for pair in description.get('headers', [])]
        if not all(len(pair) == 2 and all(isinstance(part, str) for part in pair) for pair in headers):
            raise ValueError('headers are [[name, value], ...] of text')
        self.server.hub.broadcast(encode_frame('MESSAGE', headers, description.get('body', '')))

    def _push_error(self, description):
        if not isinstance(description, dict):
            raise ValueError('an error is {"message": text or null, "body": text}')
        message = description.get('message')
        headers = [] if message is None else [('message', str(message))]
        self.server.hub.broadcast(encode_frame('ERROR', headers, str(description.get('body', ''))))

    def _set_issuer(self, description):
        seconds = description.get('expires_in') if isinstance(description, dict) else None
        if not isinstance(seconds, int) or isinstance(seconds, bool) or seconds < 0:
            raise ValueError('issuer settings are {"expires_in": whole seconds >= 0}')
        self.server.issuer.set_expires_in(seconds)

    def _answer(self, status, payload):
        body = json.dumps(payload).encode('utf-8')
        self.send_response(status)
        self.send_header('Content-Type', 'application/json')
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        self.wfile.write(body)
