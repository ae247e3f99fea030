"""The stand-in as a running process: signature checks over real HTTP, the record of requests,
scripted replies, the token exchange and the control port."""

import base64
import contextlib
import http.client
import json
import os
import tempfile
import threading
import time
import unittest

from selftest import reference_signer as reference
from selftest.reference_signer import Blob, Credentials
from selftest.standin_process import StandinProcess

CONSUMER = Credentials('consumer-key', 'consumer secret')
SIGNED = Credentials('consumer-key', 'consumer secret', 'token-1', 'token secret/1')


class Service(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.standin = StandinProcess()
        cls.standin.add_secrets(consumers={'consumer-key': 'consumer secret'},
                                tokens={'token-1': 'token secret/1'})

    @classmethod
    def tearDownClass(cls):
        cls.standin.stop()

    def setUp(self):
        self.standin.checked_control('DELETE', '/requests')

    def send(self, signed, connection=None):
        """(status, headers, body) of a request laid out by the reference signer."""
        if connection is None:
            connection = http.client.HTTPConnection('127.0.0.1', self.standin.port, timeout=10)
            with contextlib.closing(connection):
                return self.send(signed, connection)
        connection.request(signed.method, signed.target, signed.body, signed.headers)
        response = connection.getresponse()
        return response.status, response.getheaders(), response.read()

    def sign(self, method, path, pairs, credentials=SIGNED, signature_method='HMAC-SHA1'):
        return reference.sign(method, self.standin.url(path), pairs, credentials,
                              signature_method)

    def test_signatures_are_verified_in_every_layout(self):
        blob = Blob(bytes(range(256)) * 4, 'png')
        layouts = [('GET', [('q', 'a b')]), ('PUT', [('q', 'é')]), ('DELETE', [('q', '[')]),
                   ('POST', [('q', 'a&b'), ('empty', None)]),
                   ('POST', [('q', 'x'), ('file', blob), ('after', 'y')])]
        wrong = Credentials('consumer-key', 'consumer secret', 'token-1', 'wrong')
        for method, pairs in layouts:
            path = '/api/verify/%s/%d' % (method.lower(), len(pairs))
            self.standin.script(method=method, path=path, body='fine', repeat=True)
            for signature_method in ('HMAC-SHA1', 'PLAINTEXT'):
                for credentials, status, outcome in ((SIGNED, 200, 'ok'),
                                                     (wrong, 401, 'mismatch')):
                    with self.subTest(method=method, pairs=pairs, signature=signature_method,
                                      outcome=outcome):
                        got, _, body = self.send(self.sign(method, path, pairs, credentials,
                                                           signature_method))
                        record = self.standin.requests()[-1]
                        self.assertEqual(got, status, record['signature'])
                        self.assertEqual(record['signature']['outcome'], outcome)
                        self.assertEqual(body, b'fine' if status == 200
                                         else b'oauth_problem=signature_invalid')

    def test_failed_verification_leaves_the_scripted_reply_queued(self):
        self.standin.script(method='GET', path='/api/once', body='for the signed one')
        status, _, body = self.send(reference.SignedRequest('GET', '/api/once?x=1', {}, None, None))
        self.assertEqual((status, body), (401, b'oauth_problem=parameter_absent&'
                                               b'oauth_parameters_absent=oauth_signature'))
        status, _, body = self.send(self.sign('GET', '/api/once', [('x', '1')], CONSUMER))
        self.assertEqual((status, body), (200, b'for the signed one'))
        self.assertEqual([record['reply']['source'] for record in self.standin.requests()],
                         ['verification', 'scripted'])

    def test_unknown_consumer_and_token_are_refused(self):
        cases = [(Credentials('stranger', 'x'), b'oauth_problem=consumer_key_unknown'),
                 (Credentials('consumer-key', 'consumer secret', 'stolen', 'x'),
                  b'oauth_problem=token_rejected')]
        for credentials, problem in cases:
            with self.subTest(problem):
                status, _, body = self.send(self.sign('GET', '/api/who', [], credentials))
                self.assertEqual((status, body), (401, problem))

    def test_record_keeps_the_request_as_sent(self):
        blob = Blob(b'\x89PNG\r\n\x1a\n\x00', 'png')
        signed = self.sign('POST', '/api/upload', [('b', '2'), ('file', blob), ('a', '1')])
        self.standin.script(method='POST', path='/api/upload', status=201, body='stored')
        self.assertEqual(self.send(signed)[0], 201)
        [record] = self.standin.requests()
        self.assertEqual((record['method'], record['path'], record['query']),
                         ('POST', '/api/upload', None))
        self.assertEqual(record['content_type'], 'multipart/form-data,boundary=' +
                         reference.BOUNDARY)
        self.assertEqual(base64.b64decode(record['body_base64']), signed.body)
        names = [name for name, _ in record['parameters']]
        self.assertEqual(names, ['b', 'a', 'oauth_consumer_key', 'oauth_token',
                                 'oauth_signature_method', 'oauth_timestamp', 'oauth_nonce',
                                 'oauth_version', 'file_signature', 'oauth_signature'])
        part = record['parts'][1]
        self.assertEqual((part['name'], part['filename'], part['content_type']),
                         ('file', 'file.png', 'png'))
        self.assertEqual(base64.b64decode(part['data_base64']), blob.data)
        self.assertEqual(record['signature']['base_string'], signed.base_string)
        self.assertEqual(record['signed_url'], self.standin.url('/api/upload'))
        # A success's body is not kept; a failure's is (see the unscripted requests below).
        self.assertEqual(record['reply'], {'status': 201, 'source': 'scripted', 'disconnect': False,
                                           'body_base64': ''})

    def test_records_are_in_arrival_order_and_can_be_cleared(self):
        connection = http.client.HTTPConnection('127.0.0.1', self.standin.port, timeout=10)
        with contextlib.closing(connection):
            for number in range(5):
                self.send(self.sign('GET', '/api/order', [('n', str(number))]), connection)
        records = self.standin.requests()
        self.assertEqual([record['parameters'][0] for record in records],
                         [['n', str(number)] for number in range(5)])
        # Numbered on from the stand-in's earlier requests: a clear does not start them again.
        first = records[0]['index']
        self.assertEqual([record['index'] for record in records], list(range(first, first + 5)))
        self.assertEqual([record['reply']['status'] for record in records], [404] * 5)
        self.assertEqual(base64.b64decode(records[0]['reply']['body_base64']),
                         b'no reply is scripted for GET /api/order')
        self.standin.checked_control('DELETE', '/requests')
        self.assertEqual(self.standin.requests(), [])

    def test_scripted_replies_play_in_order_with_status_headers_and_body(self):
        self.standin.script(method='GET', path='/api/seq', status=503, body='busy',
                            headers=[['Retry-After', '1'], ['X-Twice', 'a'], ['X-Twice', 'b']])
        self.standin.script(method='GET', path='/api/seq', status=200,
                            body_base64=base64.b64encode(b'\x00\x01').decode(),
                            headers=[['Content-Type', 'text/xml; charset=utf-8']])
        self.standin.script(method='POST', path='/api/seq', status=204, repeat=True)
        request = self.sign('GET', '/api/seq', [])
        status, headers, body = self.send(request)
        self.assertEqual((status, body), (503, b'busy'))
        self.assertIn(('Retry-After', '1'), headers)
        self.assertEqual([value for name, value in headers if name == 'X-Twice'], ['a', 'b'])
        status, headers, body = self.send(request)
        self.assertEqual((status, body), (200, b'\x00\x01'))
        self.assertIn(('Content-Type', 'text/xml; charset=utf-8'), headers)
        self.assertEqual(self.send(request)[0], 404)
        for _ in range(3):
            self.assertEqual(self.send(self.sign('POST', '/api/seq', []))[0], 204)

    def test_a_reply_with_a_query_answers_only_requests_carrying_it(self):
        self.standin.script(method='GET', path='/api/scores', body='friends',
                            query=[['friends_leaderboard', 'true'], ['page', '1']])
        self.standin.script(method='GET', path='/api/scores', body='anyone')
        friends = [('page', '1'), ('friends_leaderboard', 'true')]
        # In this order: the first request passes over the friends' reply queued before its own.
        steps = [([('page', '1')], 200, b'anyone'),
                 ([('page', '1'), ('friends_leaderboard', 'false')], 404, None),
                 ([('friends_leaderboard', 'true')], 404, None),
                 (friends, 200, b'friends'),
                 (friends, 404, None)]
        for pairs, status, body in steps:
            with self.subTest(pairs=pairs):
                got, _, got_body = self.send(self.sign('GET', '/api/scores', pairs))
                self.assertEqual(got, status)
                if body is not None:
                    self.assertEqual(got_body, body)

    def test_delay_holds_only_its_own_reply(self):
        self.standin.script(method='GET', path='/api/slow', body='slow', delay=0.4)
        self.standin.script(method='GET', path='/api/fast', body='fast')
        finished = {}

        def fetch(path):
            self.send(self.sign('GET', path, []))
            finished[path] = time.monotonic()

        started = time.monotonic()
        slow = threading.Thread(target=fetch, args=('/api/slow',))
        slow.start()
        time.sleep(0.05)
        fetch('/api/fast')
        slow.join()
        self.assertGreaterEqual(finished['/api/slow'] - started, 0.4)
        self.assertLess(finished['/api/fast'], finished['/api/slow'])

    def test_disconnect_closes_without_reply(self):
        self.standin.script(method='GET', path='/api/drop', disconnect=True)
        with self.assertRaises(http.client.RemoteDisconnected):
            self.send(self.sign('GET', '/api/drop', []))
        [record] = self.standin.requests()
        self.assertTrue(record['reply']['disconnect'])

    def test_unsigned_request_gets_a_reply_that_does_not_require_a_signature(self):
        self.standin.script(method='GET', path='/page', body='<html/>', require_signature=False)
        status, _, body = self.send(reference.SignedRequest('GET', '/page', {}, None, None))
        self.assertEqual((status, body), (200, b'<html/>'))
        self.assertEqual(self.standin.requests()[0]['signature']['outcome'], 'missing_signature')

    def test_malformed_multipart_body_is_a_bad_request(self):
        request = reference.SignedRequest('POST', '/api/broken', {
            'Content-Type': reference.MULTIPART_CONTENT_TYPE, 'Content-Length': '4'}, b'junk', None)
        self.assertEqual(self.send(request)[0], 400)
        self.assertEqual(self.standin.requests()[0]['signature']['outcome'], 'malformed_body')

    def test_token_exchange_issues_registers_and_refreshes_tokens(self):
        self.standin.checked_control('POST', '/issuer', {'expires_in': 3600})
        status, _, body = self.send(self.sign('GET', '/oauth/request_token', [], CONSUMER))
        self.assertEqual(status, 200)
        reply = dict(pair.split('=') for pair in body.decode().split('&'))
        self.assertEqual(sorted(reply), ['oauth_token', 'oauth_token_secret'])
        request_token = Credentials('consumer-key', 'consumer secret', reply['oauth_token'],
                                    reply['oauth_token_secret'])

        status, _, body = self.send(self.sign('GET', '/oauth/access_token', [], request_token))
        self.assertEqual(status, 200)
        reply = dict(pair.split('=') for pair in body.decode().split('&'))
        self.assertEqual(list(reply), ['oauth_token', 'oauth_token_secret',
                                       'oauth_session_handle', 'oauth_expires_in'])
        self.assertEqual(reply['oauth_expires_in'], '3600')
        access = Credentials('consumer-key', 'consumer secret', reply['oauth_token'],
                             reply['oauth_token_secret'])
        status, _, body = self.send(self.sign('GET', '/oauth/access_token', [], request_token))
        self.assertEqual((status, body), (401, b'oauth_problem=token_rejected'))
        self.standin.script(method='GET', path='/api/me', body='me', repeat=True)
        self.assertEqual(self.send(self.sign('GET', '/api/me', [], access))[0], 200)

        refresh = [('oauth_session_handle', reply['oauth_session_handle'])]
        status, _, body = self.send(self.sign('GET', '/oauth/access_token', refresh, access))
        self.assertEqual(status, 200)
        renewed = dict(pair.split('=') for pair in body.decode().split('&'))
        self.assertNotEqual(renewed['oauth_token'], access.token)
        self.assertEqual(renewed['oauth_session_handle'], reply['oauth_session_handle'])
        self.assertEqual(self.send(self.sign('GET', '/api/me', [], access))[0], 401)
        access = Credentials('consumer-key', 'consumer secret', renewed['oauth_token'],
                             renewed['oauth_token_secret'])
        self.assertEqual(self.send(self.sign('GET', '/api/me', [], access))[0], 200)
        self.assertEqual(self.send(self.sign('GET', '/oauth/access_token', [], access))[0], 401)

    def test_control_rejects_malformed_input(self):
        cases = [
            ('POST', '/replies', {'method': 'GET'}, 400),
            ('POST', '/replies', {'method': 'GET', 'path': '/x', 'status': 42}, 400),
            ('POST', '/replies', {'method': 'GET', 'path': '/x', 'colour': 'red'}, 400),
            ('POST', '/replies', {'method': 'GET', 'path': '/x', 'headers': [['A\r\nB', 'c']]}, 400),
            ('POST', '/replies', {'method': 'GET', 'path': '/x', 'body_base64': '!!'}, 400),
            ('POST', '/replies', {'method': 'GET', 'path': '/x', 'query': [['page']]}, 400),
            ('POST', '/secrets', {'consumers': {'k': 1}}, 400),
            ('POST', '/issuer', {'expires_in': -1}, 400),
            ('POST', '/nowhere', {}, 404),
            ('GET', '/nowhere', None, 404),
        ]
        for method, path, payload, status in cases:
            with self.subTest(path=path, payload=payload):
                got, answer = self.standin.control(method, path, payload)
                self.assertEqual(got, status)
                self.assertIn('error', answer)


class ProcessLifetime(unittest.TestCase):
    def test_closing_standard_input_stops_the_stand_in(self):
        standin = StandinProcess()
        try:
            standin.process.stdin.close()
            self.assertEqual(standin.process.wait(timeout=5), 0)
        finally:
            standin.stop()

    def test_port_file_holds_the_announced_ports(self):
        with tempfile.TemporaryDirectory() as directory:
            port_file = os.path.join(directory, 'ports.json')
            standin = StandinProcess(extra_arguments=['--port-file', port_file])
            try:
                with open(port_file, encoding='utf-8') as file:
                    self.assertEqual(json.load(file), {'port': standin.port,
                                                       'control_port': standin.control_port,
                                                       'scheme': 'http'})
            finally:
                standin.stop()

if __name__ == '__main__':
    unittest.main()
