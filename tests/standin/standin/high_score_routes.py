"""Built-in answers of the high-score paths, used when no reply is scripted for them (and only for
requests whose signature verified):

  POST /client_applications/@me/high_scores.xml  records the batch's entries (the parameters
      high_scores[][leaderboard_id], [score], [display_text], [custom_data], [has_blob],
      [gamecenter_timestamp], an entry starting at each leaderboard_id) and answers one
      "high_score" per entry, with the player as its "user", and one "abridged_score" per entry.
      An entry whose has_blob is true gets "blob_upload_parameters" whose action is the
      stand-in's own unsigned form-upload path, http://<Host>/s3/upload (tests script its reply).
  GET  /client_applications/@me/high_scores.xml  one board's table (leaderboard_id): with
      friends_leaderboard, the friends' scores (users 12 and 11); else the sections "mine" (the
      player's best score posted to the board, when there is one) and "Everyone" (all of them,
      ranked from the top).
  GET  /client_applications/<id>/leaderboards.xml  answers the leaderboards the test set.

The player (id and name) and the leaderboards are set through the control port."""

import re
import threading
from xml.sax.saxutils import escape

HIGH_SCORES_PATH = '/client_applications/@me/high_scores.xml'
LEADERBOARDS_PATH = re.compile(r'^/client_applications/[^/]+/leaderboards\.xml$')
ENTRY_FIELD = re.compile(r'^high_scores\[\]\[([a-z_]+)\]$')
XML_TYPE = [('Content-Type', 'application/xml; charset=utf-8')]


def _element(name, value):
    return '<%s>%s</%s>' % (name, escape(str(value)), name)



def _points(score):
    """A score as its display text: "1 point", "0 points", "1200 points"."""
    return '%d %s' % (score, 'point' if abs(score) == 1 else 'points')

class HighScoreRoutes:
    def __init__(self):
        self._lock = threading.Lock()
        self._batches = []
        self._player = {'id': '1', 'name': 'Player'}
        self._leaderboards = []
        self._next_id = 1

    def handles(self, request):
        return (request.method in ('GET', 'POST') and request.path == HIGH_SCORES_PATH) or \
            (request.method == 'GET' and LEADERBOARDS_PATH.match(request.path) is not None)

    def answer(self, request, player=None, shown=None):
        """(status, headers, body) for a request that handles() accepted; player ({"id", "name"})
        stands for the one set, for a request signed with an account's token; shown (entry -> score
        text), where given, says the score each entry of a batch is answered with (else as sent)."""
        if request.method == 'GET' and request.path == HIGH_SCORES_PATH:
            return 200, XML_TYPE, self._table_reply(request, player).encode('utf-8')
        if request.method == 'GET':
            return 200, XML_TYPE, self._leaderboards_reply().encode('utf-8')
        entries = self.entries_of(request.parameters)
        answered = [dict(entry, score=shown(entry)) for entry in entries] if shown else entries
        with self._lock:
            self._batches.append(entries)
            first_id = self._next_id
            self._next_id += len(entries)
            player = dict(player or self._player)
        host = next((value for name, value in getattr(request, 'headers', []) if name.lower() == 'host'),
                    '127.0.0.1')
        upload_url = 'http://%s/s3/upload' % host
        return 200, XML_TYPE, self._scores_reply(answered, first_id, player, upload_url).encode('utf-8')

    @staticmethod
    def entries_of(parameters):
        """The batch's entries, in order, as dicts of their fields."""
        entries = []
        for name, value in parameters:
            match = ENTRY_FIELD.match(name)
            if match is None:
                continue
            if match.group(1) == 'leaderboard_id' or not entries:
                entries.append({})
            entries[-1][match.group(1)] = value
        return entries

    def set_player(self, description):
        if not isinstance(description, dict) or not all(
                isinstance(description.get(key), str) for key in ('id', 'name')):
            raise ValueError('the player is {"id": text, "name": text}')
        with self._lock:
            self._player = {'id': description['id'], 'name': description['name']}

    def set_leaderboards(self, description):
        boards = description.get('leaderboards') if isinstance(description, dict) else None
        if not isinstance(boards, list) or not all(
                isinstance(board, dict) and all(isinstance(key, str) and isinstance(value, str)
                                                for key, value in board.items())
                for board in boards):
            raise ValueError('leaderboards are {"leaderboards": [{element: text, ...}, ...]}')
        with self._lock:
            self._leaderboards = [dict(board) for board in boards]

    def batches(self):
        with self._lock:
            return [list(batch) for batch in self._batches]

    def _scores_reply(self, entries, first_id, player, upload_url):
        parts = ['<?xml version="1.0" encoding="UTF-8"?><resources>']
        for offset, entry in enumerate(entries):
            fields = [_element('id', first_id + offset), _element('score', entry.get('score', '0')),
                      _element('leaderboard_id', entry.get('leaderboard_id', ''))]
            for optional in ('display_text', 'custom_data'):
                if optional in entry:
                    fields.append(_element(optional, entry[optional]))
            if entry.get('has_blob') in ('1', 'true'):
                fields.append('<blob_upload_parameters>%s</blob_upload_parameters>' % ''.join(
                    _element(name, value) for name, value in (
                        ('action', upload_url), ('key', 'blobs/%d.blob' % (first_id + offset)),
                        ('AWSAccessKeyId', 'STANDINKEY'), ('acl', 'public-read'),
                        ('policy', 'cG9saWN5'), ('signature', 'c2lnbmF0dXJl'))))
            fields.append('<user>%s%s</user>' % (_element('id', player['id']),
                                                 _element('name', player['name'])))
            parts.append('<high_score>%s</high_score>' % ''.join(fields))
        for entry in entries:
            parts.append('<abridged_score>%s%s%s%s</abridged_score>' % (
                _element('score', entry.get('score', '0')),
                _element('leaderboard_id', entry.get('leaderboard_id', '')),
                _element('user_id', player['id']), _element('user_name', player['name'])))
        parts.append('</resources>')
        return ''.join(parts)

    def _table_reply(self, request, player):
        board = request.first('leaderboard_id') or ''
        with self._lock:
            player = dict(player or self._player)
            posted = [int(entry['score']) for batch in self._batches for entry in batch
                      if entry.get('leaderboard_id') == board and entry.get('score', '').lstrip('-').isdigit()]
        friends = [('12', 'User 12', 1200), ('11', 'User 11', 1100)]
        if request.first('friends_leaderboard'):
            return self._document(self._scores(board, friends))
        mine = [(player['id'], player['name'], max(posted))] if posted else []
        everyone = sorted(friends + mine, key=lambda row: -row[2])
        ranked = {row: rank for rank, row in enumerate(everyone, start=1)}
        return ('<?xml version="1.0" encoding="UTF-8"?><resource_sections>'
                '<resource_section><name></name><identifier>mine</identifier><resources>%s</resources>'
                '</resource_section><resource_section><name>Everyone</name><identifier>everyone</identifier>'
                '<resources>%s</resources></resource_section></resource_sections>'
                % (self._scores(board, mine, ranked), self._scores(board, everyone)))

    @staticmethod
    def _scores(board, rows, ranks=None):
        """The rows (user id, name, score) as high scores, ranked in order unless ranks are given."""
        return ''.join('<high_score>%s%s%s%s%s<user>%s%s</user></high_score>' % (
            _element('id', 100 + index), _element('score', score),
            _element('rank', ranks[(user_id, name, score)] if ranks else index + 1),
            _element('leaderboard_id', board), _element('display_text', _points(score)),
            _element('id', user_id), _element('name', name))
            for index, (user_id, name, score) in enumerate(rows))

    @staticmethod
    def _document(inner):
        return '<?xml version="1.0" encoding="UTF-8"?><resources>%s</resources>' % inner

    def _leaderboards_reply(self):
        with self._lock:
            boards = [dict(board) for board in self._leaderboards]
        parts = ['<?xml version="1.0" encoding="UTF-8"?><resources>']
        for board in boards:
            parts.append('<leaderboard>%s</leaderboard>' % ''.join(
                _element(name, value) for name, value in board.items()))
        parts.append('</resources>')
        return ''.join(parts)
