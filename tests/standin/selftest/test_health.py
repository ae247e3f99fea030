"""The service port's health over real HTTP: down refuses connections and comes back on the same
port; error answers 500 before a route acts; cut breaks the answer off after the route acted; empty
gives a 2xx answer nothing in it; an echoed percentage keeps the decimals set. Each record names the
health it was answered under."""

import contextlib
import http.client
import socket
import unittest
import xml.etree.ElementTree as ElementTree

from selftest import reference_signer as reference
from selftest.reference_signer import Credentials
from selftest.standin_process import StandinProcess

SIGNED = Credentials('consumer-key', 'consumer secret', 'token-1', 'token secret/1')
SCORES = '/client_applications/@me/high_scores.xml'
UNLOCKS = '/users/@me/unlocked_achievements.xml'


class Health(unittest.TestCase):
    def setUp(self):
        self.standin = StandinProcess()
        self.addCleanup(self.standin.stop)
        self.standin.add_secrets(consumers={'consumer-key': 'consumer secret'},
                                 tokens={'token-1': 'token secret/1'})

    def post(self, path, pairs):
        """(status, body, whether the answer named its length) of a signed POST."""
        signed = reference.sign('POST', self.standin.url(path), pairs, SIGNED, 'HMAC-SHA1')
        connection = http.client.HTTPConnection('127.0.0.1', self.standin.port, timeout=10)
        with contextlib.closing(connection):
            connection.request(signed.method, signed.target, signed.body, signed.headers)
            response = connection.getresponse()
            return response.status, response.read(), response.getheader('Content-Length') is not None

    def score(self, value):
        return self.post(SCORES, [('high_scores[][leaderboard_id]', '340083'), ('high_scores[][score]', value)])

    def health(self, **description):
        self.standin.checked_control('POST', '/health', description)

    def batches(self):
        return [[entry['score'] for entry in batch]
                for batch in self.standin.checked_control('GET', '/high_scores/batches')['batches']]

    def test_each_health_answers_as_it_says_and_the_route_acts_only_where_it_should(self):
        self.assertEqual(self.score('1')[0], 200)
        cases = [('error', {}, '2', (500, b'the server failed', True), []),
                 ('cut', {'keep': 0.25}, '3', (200, None, False), ['3']),
                 ('empty', {'form': 'no-content'}, '4', (204, b'', True), ['4']),
                 ('empty', {'form': 'no-body'}, '5', (200, b'', True), ['5']),
                 ('empty', {'form': 'declaration'}, '6', (200, b'<?xml version="1.0" encoding="UTF-8"?>', True),
                  ['6']),
                 ('empty', {'form': 'resources'}, '8', (200, b'<resources/>', True), ['8']),
                 ('up', {}, '7', (200, None, True), ['7'])]
        for state, options, value, (status, body, sized), acted in cases:
            with self.subTest(state=state, options=options):
                self.health(state=state, **options)
                before = self.batches()
                answer = self.score(value)
                self.assertEqual(answer[0], status)
                self.assertEqual(answer[2], sized)
                if body is not None:
                    self.assertEqual(answer[1], body)
                elif sized:
                    self.assertEqual(ElementTree.fromstring(answer[1]).findtext('high_score/score'), value)
                self.assertEqual(self.batches()[len(before):], [acted] if acted else [])
                self.assertEqual(self.standin.requests()[-1]['health'], state)
        cut = [record for record in self.standin.requests() if record['health'] == 'cut']
        self.assertEqual(len(cut), 1)

    def test_paths_excepted_are_answered_as_when_up(self):
        self.health(state='error', **{'except': ['/bootstrap.xml', '/users/for_device.xml']})
        self.assertEqual(self.score('3')[0], 500)
        status, body, _ = self.post('/api/bootstrap.xml', [('udid', 'device')])
        self.assertEqual(status, 200, body)
        self.assertEqual([record['health'] for record in self.standin.requests()], ['error', 'up'])

    def test_a_cut_answer_keeps_the_fraction_asked_for(self):
        whole = self.score('12')[1]
        self.health(state='cut', keep=0.5)
        status, body, sized = self.score('12')
        self.assertEqual((status, sized), (200, False))
        self.assertEqual(len(body), len(whole) // 2)
        self.assertTrue(whole.replace(b'<id>1</id>', b'<id>2</id>', 1).startswith(body))

    def test_down_refuses_connections_and_up_serves_the_same_port_again(self):
        kept = http.client.HTTPConnection('127.0.0.1', self.standin.port, timeout=10)
        self.addCleanup(kept.close)
        kept.request('GET', '/nothing')
        kept.getresponse().read()
        self.health(state='down')
        with self.assertRaises(ConnectionRefusedError):
            socket.create_connection(('127.0.0.1', self.standin.port), timeout=5).close()
        kept.request('GET', '/nothing')
        with self.assertRaises((http.client.RemoteDisconnected, ConnectionError)):
            kept.getresponse()
        self.assertEqual(len(self.standin.requests()), 1)
        self.health(state='up')
        self.assertEqual(self.score('9')[0], 200)

    def test_an_echoed_percentage_keeps_the_decimals_set(self):
        unlock = [('achievement_list[][achievement_definition_id]', '5'),
                  ('achievement_list[][percent_complete]', '33.333333')]
        for decimals, echoed in ((None, b'33.333333'), (2, b'33.33'), (0, b'33')):
            with self.subTest(decimals=decimals):
                self.standin.checked_control('POST', '/echo', {'percent_decimals': decimals})
                self.assertIn(b'<percent_complete>%s</percent_complete>' % echoed, self.post(UNLOCKS, unlock)[1])

    def test_malformed_health_and_echo_are_refused(self):
        for path, description in (('/health', {'state': 'sleepy'}), ('/health', {'state': 'cut', 'keep': 2}),
                                  ('/health', {'state': 'empty', 'form': 'nothing'}), ('/health', []),
                                  ('/health', {'state': 'error', 'except': '/bootstrap.xml'}),
                                  ('/echo', {'percent_decimals': 'two'}), ('/echo', {})):
            with self.subTest(path=path, description=description):
                self.assertEqual(self.standin.control('POST', path, description)[0], 400)


if __name__ == '__main__':
    unittest.main()
