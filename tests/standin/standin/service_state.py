"""What the stand-in knows and remembers: registered secrets, queued replies, the record of
requests, the accounts and what the server kept of their records. Shared by the service and control
ports' handler threads; every method locks."""

import threading
from collections import deque

from .accounts import Accounts
from .cloud_storage_routes import CloudStorageRoutes
from .health import Health
from .high_score_routes import HighScoreRoutes
from .kept_records import KeptRecords
from .score_answers import ScoreAnswers


class ServiceState:
    def __init__(self):
        self._lock = threading.Lock()
        self._consumer_secrets = {}
        self._token_secrets = {}
        self._replies = {}  # (method, path) -> deque of ScriptedReply
        self._records = []
        self._requests_seen = 0  # numbers the records; a clear does not reset it
        self.high_scores = HighScoreRoutes()  # built-in answers of the high-score paths
        self.cloud_storage = CloudStorageRoutes()  # built-in answers of the cloud storage paths
        self.accounts = Accounts(self)  # the logins' accounts, once the test sets them
        self.health = Health()  # how well the service port answers
        self.kept = KeptRecords()  # the server's own table of the players' records
        self.score_answers = ScoreAnswers()  # whose scores a batch's answer names, and which
        self._percent_decimals = None  # decimals an echoed percent keeps; None: as sent
        self._written_decimals = None  # decimals an echoed percent is written with; None: as kept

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
        """{"percent_decimals": N or null, "written_decimals": M or null (optional)}: the decimals a
        percent the server echoes keeps, as a server that stores fewer decimals than the client
        sends, and those it is written with in the answer (null: as kept; "33.0" for a kept 33)."""
        def decimals_or_null(value):
            return value is None or (isinstance(value, int) and not isinstance(value, bool) and 0 <= value <= 12)

        if not isinstance(description, dict) or 'percent_decimals' not in description or \
                set(description) - {'percent_decimals', 'written_decimals'} or \
                not all(decimals_or_null(value) for value in description.values()):
            raise ValueError('the echo is {"percent_decimals": 0..12 or null, "written_decimals": 0..12 or null}')
        with self._lock:
            self._percent_decimals = description['percent_decimals']
            self._written_decimals = description.get('written_decimals')

    @property
    def percent_decimals(self):
        with self._lock:
            return self._percent_decimals

    @property
    def written_decimals(self):
        with self._lock:
            return self._written_decimals

    def add_record(self, record):
        """Records the request; its index, counted from the stand-in's start."""
        with self._lock:
            record['index'] = self._requests_seen
            self._requests_seen += 1
            self._records.append(record)
            return record['index']

    def records(self):
        with self._lock:
            return list(self._records)

    def clear_records(self):
        with self._lock:
            self._records.clear()
