"""The server's own table of records over real HTTP: a route that acted keeps what a verified
request carried, under the account of its token and the request's index, whatever became of the
answer; a request refused or answered 500 before acting keeps nothing. A batch's answer names another
user, or the account's better best, where the test says so."""

import contextlib
import http.client
import unittest
import xml.etree.ElementTree as ElementTree

from selftest import reference_signer as reference
from selftest.reference_signer import Credentials
from selftest.standin_process import StandinProcess

OWNER = Credentials('consumer-key', 'consumer secret', 'account-token-7', 'account-secret-7')
STRANGER = Credentials('consumer-key', 'consumer secret', 'token-of-nobody', 'whatever')
SCORES = '/client_applications/@me/high_scores.xml'
UNLOCKS = '/users/@me/unlocked_achievements.xml'


def score(board, value):
    return [('high_scores[][leaderboard_id]', board), ('high_scores[][score]', value)]


def progress(achievement, percent):
    return [('achievement_list[][achievement_definition_id]', achievement),
            ('achievement_list[][percent_complete]', percent)]


class KeptRecords(unittest.TestCase):
    def setUp(self):
        self.standin = StandinProcess()
        self.addCleanup(self.standin.stop)
        self.standin.add_secrets(consumers={'consumer-key': 'consumer secret'})
        self.standin.checked_control('POST', '/accounts', {
            'accounts': [{'user_id': '7', 'token': 'account-token-7', 'secret': 'account-secret-7'}]})

    def post(self, path, pairs, credentials=OWNER):
        signed = reference.sign('POST', self.standin.url(path), pairs, credentials, 'HMAC-SHA1')
        connection = http.client.HTTPConnection('127.0.0.1', self.standin.port, timeout=10)
        with contextlib.closing(connection):
            connection.request(signed.method, signed.target, signed.body, signed.headers)
            response = connection.getresponse()
            return response.status, response.read()

    def kept(self):
        return [(entry['request'], entry['account'], entry['kind'], entry['id'], entry['value'], entry['source'])
                for entry in self.standin.checked_control('GET', '/kept')['kept']]

    def test_what_a_route_acted_on_is_kept_whatever_its_answer_and_nothing_else(self):
        cases = [('up', {}, SCORES, score('340083', '3'), OWNER, 200, [('7', 'score', '340083', '3')]),
                 ('error', {}, SCORES, score('340083', '4'), OWNER, 500, []),
                 ('up', {}, SCORES, score('340083', '5'), STRANGER, 401, []),
                 ('cut', {'keep': 0.3}, SCORES, score('340099', '6'), OWNER, 200, [('7', 'score', '340099', '6')]),
                 ('empty', {'form': 'no-content'}, UNLOCKS, progress('357894', '50'), OWNER, 204,
                  [('7', 'progress', '357894', '50')]),
                 ('error', {}, UNLOCKS, progress('357894', '100'), OWNER, 500, [])]
        for state, options, path, pairs, credentials, status, kept in cases:
            with self.subTest(state=state, path=path, credentials=credentials.token):
                self.standin.checked_control('POST', '/health', {'state': state, **options})
                before = self.kept()
                self.assertEqual(self.post(path, pairs, credentials)[0], status)
                index = self.standin.requests()[-1]['index']
                self.assertEqual(self.kept()[len(before):],
                                 [(index, *entry, 'sent') for entry in kept])

    def test_a_scripted_answer_keeps_nothing_and_a_clear_does_not_renumber_requests(self):
        self.assertEqual(self.post(SCORES, score('340083', '1'))[0], 200)
        self.standin.checked_control('DELETE', '/requests')
        self.standin.script(method='POST', path=SCORES, status=200, body='<resources/>')
        self.assertEqual(self.post(SCORES, score('340083', '2'))[0], 200)
        self.assertEqual(self.post(SCORES, score('340083', '3'))[0], 200)
        self.assertEqual([record['index'] for record in self.standin.requests()], [1, 2])
        self.assertEqual([(request, value) for request, _, _, _, value, _ in self.kept()], [(0, '1'), (2, '3')])

    def test_progress_is_kept_at_the_server_s_decimals_and_written_with_those_set(self):
        cases = [({'percent_decimals': None}, '33.333333', '33.333333'),
                 ({'percent_decimals': 2}, '33.33', '33.33'),
                 ({'percent_decimals': 0, 'written_decimals': 1}, '33', '33.0')]
        for echo, kept, written in cases:
            with self.subTest(echo=echo):
                self.standin.checked_control('POST', '/echo', echo)
                _, body = self.post(UNLOCKS, progress('357894', '33.333333'))
                self.assertEqual(ElementTree.fromstring(body).findtext('unlocked_achievement/percent_complete'),
                                 written)
                self.assertEqual(self.kept()[-1][4], kept)

    def test_an_answer_names_another_user_or_the_better_best_where_set(self):
        self.standin.checked_control('POST', '/kept', {'account': '7', 'kind': 'score', 'id': '340083',
                                                        'value': '40'})
        self.standin.checked_control('POST', '/kept', {'account': '7', 'kind': 'score', 'id': '340099',
                                                        'value': '2'})

        def answered(pairs):
            root = ElementTree.fromstring(self.post(SCORES, pairs)[1])
            return [(entry.findtext('score'), entry.findtext('user/id')) for entry in root.iter('high_score')]

        batch = score('340083', '30') + score('340083', '50') + score('340099', '5') + score('340099', '1')
        cases = [({}, [('30', '7'), ('50', '7'), ('5', '7'), ('1', '7')]),
                 ({'user': '2222'}, [('30', '2222'), ('50', '2222'), ('5', '2222'), ('1', '2222')]),
                 # 340083 ranks higher first; 340099 lower first; the best counts what the server kept.
                 ({'best': True, 'lower_is_better': ['340099']}, [('50', '7'), ('50', '7'), ('1', '7'), ('1', '7')])]
        for answers, expected in cases:
            with self.subTest(answers=answers):
                self.standin.checked_control('POST', '/high_scores/answers', answers)
                self.assertEqual(answered(batch), expected)
        self.assertEqual(self.kept()[:2], [(None, '7', 'score', '340083', '40', 'elsewhere'),
                                           (None, '7', 'score', '340099', '2', 'elsewhere')])
        self.assertEqual([value for _, _, _, _, value, _ in self.kept()[2:]], ['30', '50', '5', '1'] * 3)

    def test_malformed_settings_are_refused(self):
        for path, description in (('/kept', {'account': '7', 'kind': 'goal', 'id': '1', 'value': '3'}),
                                  ('/kept', {'account': '7', 'kind': 'score', 'id': '1', 'value': 'many'}),
                                  ('/kept', {'account': '7', 'kind': 'score', 'id': '1'}),
                                  ('/high_scores/answers', {'user': 2222}),
                                  ('/high_scores/answers', {'best': 'yes'}),
                                  ('/high_scores/answers', {'worst': True}),
                                  ('/echo', {'percent_decimals': 0, 'written_decimals': 'one'}),
                                  ('/echo', {'written_decimals': 1})):
            with self.subTest(path=path, description=description):
                self.assertEqual(self.standin.control('POST', path, description)[0], 400)


if __name__ == '__main__':
    unittest.main()
