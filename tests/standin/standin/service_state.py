"""What the stand-in knows and remembers: registered secrets, queued replies, the record of
requests and the accounts. Shared by the service and control ports' handler threads; every method locks."""

import threading
from collections import deque

from .accounts import Accounts
from .cloud_storage_routes import CloudStorageRoutes
from .health import Health
from .high_score_routes import HighScoreRoutes


class ServiceState:
    def __init__(self):
        self._lock = threading.Lock()
        self._consumer_secrets = {}
        self._token_secrets = {}
        self._replies = {}  # (method, path) -> deque of ScriptedReply
        self._records = []
        self.high_scores = HighScoreRoutes()  # built-in answers of the high-score paths
        self.cloud_storage = CloudStorageRoutes()  # built-in answers of the cloud storage paths
        self.accounts = Accounts(self)  # the logins' accounts, once the test sets them
        self.health = Health()  # how well the service port answers
        self._percent_decimals = None  # decimals an echoed percent keeps; None: as sent

    def add_consumer(self, key, secret):
        with self._lock:
            self._consumer_secrets[key] = secret

    def add_token(self, token, secret):
        with self._lock:
            self._token_secrets[token] = secret

    def remove_token(self, token):
        with self._lock:
            self._token_secrets.pop(token, None)

    def secrets(self):
        """Copies of the consumer and token secret maps."""
        with self._lock:
            return dict(self._consumer_secrets), dict(self._token_secrets)

    def queue_reply(self, reply):
        with self._lock:
            self._replies.setdefault((reply.method, reply.path), deque()).append(reply)

    def take_reply(self, method, path, parameters, signature_ok):
        """The first reply queued for method and path whose query the request's (name, value)
        parameters carry, or None. A reply that requires a valid signature is neither returned nor
        used up when the signature failed. A repeating reply stays queued."""
        with self._lock:
            queue = self._replies.get((method, path), ())
            reply = next((queued for queued in queue if queued.matches(parameters)), None)
            if reply is None or (reply.require_signature and not signature_ok):
                return None
            if not reply.repeat:
                queue.remove(reply)
            return reply

    def set_echo(self, description):
        """{"percent_decimals": N or null}: the decimals a percent the server echoes keeps, as a
        server that stores fewer decimals than the client sends."""
        decimals = description.get('percent_decimals') if isinstance(description, dict) else None
        if not isinstance(description, dict) or set(description) != {'percent_decimals'} or not (
                decimals is None or (isinstance(decimals, int) and not isinstance(decimals, bool)
                                     and 0 <= decimals <= 12)):
            raise ValueError('the echo is {"percent_decimals": 0..12 or null}')
        with self._lock:
            self._percent_decimals = decimals

    @property
    def percent_decimals(self):
        with self._lock:
            return self._percent_decimals

    def add_record(self, record):
        with self._lock:
            record['index'] = len(self._records)
            self._records.append(record)

    def records(self):
        with self._lock:
            return list(self._records)

    def clear_records(self):
        with self._lock:
            self._records.clear()
