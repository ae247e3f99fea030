"""What the server kept of the players' records: its own table, filled where a route acted on a
verified request, not the requests that reached it (a request answered 500 before anything acted, or
refused for its signature, keeps nothing; one whose answer was then cut short or emptied keeps what
it sent).

Each entry of the table, in the order kept:
  index    its number in the table
  request  the index of the request that sent it (recording.py), or None for one made elsewhere
  account  the user id of the account whose token signed it (None: no account's)
  kind     "score" or "progress"
  id       the board or the achievement
  value    the score as sent, or the percentage as the server keeps it (at its decimals)
  source   "sent" (by a request) or "elsewhere" (the test says the account made it on another
           device: POST /kept)

Scores come from POST .../client_applications/@me/high_scores.xml (high_scores[][leaderboard_id],
[score]), progress from POST .../users/@me/unlocked_achievements.xml
(achievement_list[][achievement_definition_id], [percent_complete])."""

import re
import threading

from .achievement_routes import UNLOCKED, echoed_percent, entries_of
from .high_score_routes import HIGH_SCORES_PATH, HighScoreRoutes

KINDS = ('score', 'progress')


class KeptRecords:
    def __init__(self):
        self._lock = threading.Lock()
        self._kept = []

    def keep_sent(self, request, request_index, account, percent_decimals):
        """Keeps the records the request carried (a verified request a route acted on); percentages
        at percent_decimals (None: as sent)."""
        if request.method != 'POST':
            return
        if request.path == HIGH_SCORES_PATH:
            entries = [('score', entry.get('leaderboard_id', ''), entry.get('score', ''))
                       for entry in HighScoreRoutes.entries_of(request.parameters)]
        elif UNLOCKED.search(request.path):
            entries = [('progress', entry.get('achievement_definition_id', ''),
                        echoed_percent(entry.get('percent_complete', '0'), percent_decimals))
                       for entry in entries_of(request)]
        else:
            return
        with self._lock:
            for kind, record_id, value in entries:
                self._append(request_index, account, kind, record_id, value, 'sent')

    def keep_elsewhere(self, description):
        """{"account", "kind", "id", "value"}: a record the account made on another device."""
        fields = ('account', 'kind', 'id', 'value')
        if not isinstance(description, dict) or set(description) != set(fields) or not all(
                isinstance(description[name], str) and description[name] for name in fields):
            raise ValueError('a record kept is {"account", "kind", "id", "value"}, each text')
        if description['kind'] not in KINDS or not re.fullmatch(r'-?\d+(\.\d+)?', description['value']):
            raise ValueError('a record is a "score" or "progress" with a number for its value')
        with self._lock:
            self._append(None, description['account'], description['kind'], description['id'],
                         description['value'], 'elsewhere')

    def all(self):
        with self._lock:
            return [dict(entry) for entry in self._kept]

    def scores_of(self, account, board):
        """The scores (as integers) kept for the account on the board."""
        with self._lock:
            return [int(entry['value']) for entry in self._kept
                    if entry['kind'] == 'score' and entry['account'] == account and entry['id'] == board
                    and re.fullmatch(r'-?\d+', entry['value'])]

    def _append(self, request_index, account, kind, record_id, value, source):
        self._kept.append({'index': len(self._kept), 'request': request_index, 'account': account,
                           'kind': kind, 'id': record_id, 'value': value, 'source': source})
