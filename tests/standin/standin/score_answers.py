"""How the server answers a batch of scores (POST .../client_applications/@me/high_scores.xml), as
the test sets it (POST /high_scores/answers):

  {}                      each entry as sent, its user the account whose token signed the batch (the
                          default)
  {"user": id}            each entry's user is that user instead: a server, or a proxy, that answers
                          with another player's rows
  {"best": true}          each entry answers with the account's best score the server keeps on the
                          board (those made elsewhere among them, kept_records.py) where that is
                          better than the one sent: a server that answers with its own better best
  "lower_is_better": [board, ...]   the boards that rank a lower score first (the others: higher)

The keys go together; the batch's entries are kept as sent whatever the answer says."""

import threading


class ScoreAnswers:
    def __init__(self):
        self._lock = threading.Lock()
        self._user = None
        self._best = False
        self._lower_is_better = frozenset()

    def set(self, description):
        if not isinstance(description, dict) or set(description) - {'user', 'best', 'lower_is_better'}:
            raise ValueError('score answers are {"user": id or null, "best": bool, "lower_is_better": [board]}')
        user = description.get('user')
        best = description.get('best', False)
        boards = description.get('lower_is_better', [])
        if not (user is None or (isinstance(user, str) and user.isdigit())) or not isinstance(best, bool) or \
                not isinstance(boards, list) or not all(isinstance(board, str) for board in boards):
            raise ValueError('"user" is a user id or null, "best" true or false, "lower_is_better" a list of boards')
        with self._lock:
            self._user, self._best, self._lower_is_better = user, best, frozenset(boards)

    def player(self, account_player):
        """The user the answer names ({"id", "name"}): the one set, else account_player."""
        with self._lock:
            user = self._user
        return account_player if user is None else {'id': user, 'name': 'Kicker %s' % user}

    def shown(self, entry, kept_scores):
        """The score an entry ({field: text}) is answered with, given the scores (integers) the
        server keeps for the account on its board."""
        sent = entry.get('score', '0')
        with self._lock:
            best, lower_first = self._best, entry.get('leaderboard_id') in self._lower_is_better
        if not best or not kept_scores:
            return sent
        try:
            sent_value = int(sent)
        except ValueError:
            return sent
        kept_best = min(kept_scores) if lower_first else max(kept_scores)
        better = kept_best < sent_value if lower_first else kept_best > sent_value
        return str(kept_best) if better else sent
