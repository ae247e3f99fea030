"""Accounts kept to their tokens, over real HTTP: a login gets the account of the token that signed
it, whatever user id it names, unless it asks for a new one or its device signed in by e-mail;
requests are recorded as their token's account."""

import contextlib
import http.client
import unittest
import urllib.parse
import xml.etree.ElementTree as ElementTree

from selftest import reference_signer as reference
from selftest.reference_signer import Credentials
from selftest.standin_process import StandinProcess

CONSUMER = Credentials('consumer-key', 'consumer secret')
KNOWN = Credentials('consumer-key', 'consumer secret', 'token-of-7', 'secret of 7')
OFFLINE = '<offline><leaderboards><leaderboard><id>340083</id><name>Classic</name></leaderboard></leaderboards></offline>'


class Accounts(unittest.TestCase):
    def setUp(self):
        self.standin = StandinProcess()
        self.addCleanup(self.standin.stop)
        self.standin.add_secrets(consumers={'consumer-key': 'consumer secret'})

    def send(self, method, path, pairs, credentials):
        signed = reference.sign(method, self.standin.url(path), pairs, credentials, 'HMAC-SHA1')
        connection = http.client.HTTPConnection('127.0.0.1', self.standin.port, timeout=10)
        with contextlib.closing(connection):
            connection.request(signed.method, signed.target, signed.body, signed.headers)
            response = connection.getresponse()
            return response.status, response.read()

    def login(self, credentials, pairs=(), udid='device'):
        """(user id, access token, secret, offline leaderboard ids) the login answered."""
        status, body = self.send('POST', '/api/bootstrap.xml', [('udid', udid), *pairs], credentials)
        self.assertEqual(status, 200, body)
        tree = ElementTree.fromstring(body)
        return (tree.findtext('bootstrap/user/id'), tree.findtext('bootstrap/access_token'),
                tree.findtext('bootstrap/access_token_secret'),
                [board.text for board in tree.iterfind('offline/leaderboards/leaderboard/id')])

    def test_a_login_gets_the_account_of_its_token_and_a_stranger_a_new_one(self):
        self.standin.checked_control('POST', '/accounts', {
            'accounts': [{'user_id': '7', 'token': 'token-of-7', 'secret': 'secret of 7'}], 'offline': OFFLINE})
        self.assertEqual(self.login(KNOWN), ('7', 'token-of-7', 'secret of 7', ['340083']))
        # Naming the user is not enough: unsigned by its token, the login is a stranger's.
        cases = [('no token, the user named', CONSUMER, [('user_id', '7')], '1001'),
                 ('no token', CONSUMER, [], '1002')]
        for name, credentials, pairs, user in cases:
            with self.subTest(name):
                self.assertEqual(self.login(credentials, pairs),
                                 (user, 'account-token-' + user, 'account-secret-' + user, ['340083']))
        # The new accounts' tokens sign as theirs.
        made = Credentials('consumer-key', 'consumer secret', 'account-token-1001', 'account-secret-1001')
        self.assertEqual(self.login(made)[0], '1001')
        self.assertEqual([account['user_id'] for account in
                          self.standin.checked_control('GET', '/accounts')['accounts']], ['7', '1001', '1002'])
        self.assertEqual([(record['signature']['token'], record['account']) for record in self.standin.requests()],
                         [('token-of-7', '7'), (None, None), (None, None), ('account-token-1001', '1001')])

    def sign_in(self, email, password, udid):
        """(status, user id or None) of an unsigned e-mail sign-in, as the sign-in page sends it."""
        body = urllib.parse.urlencode([('credential[email]', email), ('credential[password]', password),
                                       ('udid', udid), ('credential_type', 'http_basic')])
        connection = http.client.HTTPConnection('127.0.0.1', self.standin.port, timeout=10)
        with contextlib.closing(connection):
            connection.request('POST', '/api/session.xml', body,
                               {'Content-Type': 'application/x-www-form-urlencoded'})
            response = connection.getresponse()
            answer = response.read()
        return response.status, ElementTree.fromstring(answer).findtext('user/id')

    def test_a_device_that_signed_in_gets_that_account_at_its_next_login_once(self):
        self.standin.checked_control('POST', '/accounts', {
            'accounts': [{'user_id': '7', 'token': 'token-of-7', 'secret': 'secret of 7'}]})
        self.assertEqual(self.sign_in('kicker-7@accounts.invalid', 'wrong', 'phone'), (401, None))
        self.assertEqual(self.sign_in('kicker-7@accounts.invalid', 'password-7', 'phone'), (200, '7'))
        cases = [('another device', CONSUMER, [], 'tablet', '1001'),
                 ('a new account asked for', CONSUMER, [('create_new_account', '1')], 'phone', '1002'),
                 ('the device that signed in', CONSUMER, [], 'phone', '7'),
                 ('once only', CONSUMER, [], 'phone', '1003'),
                 ('a new account asked for with a token', KNOWN, [('create_new_account', '1')], 'phone', '1004')]
        for name, credentials, pairs, udid, user in cases:
            with self.subTest(name):
                self.assertEqual(self.login(credentials, pairs, udid)[0], user)

    def test_a_token_of_no_account_is_refused_and_scores_name_the_tokens_account(self):
        self.standin.checked_control('POST', '/accounts', {'accounts': []})
        stranger = Credentials('consumer-key', 'consumer secret', 'token-of-7', 'secret of 7')
        status, body = self.send('POST', '/api/bootstrap.xml', [('user_id', '7')], stranger)
        self.assertEqual((status, body), (401, b'oauth_problem=token_rejected'))
        user, token, secret, _ = self.login(CONSUMER)
        self.assertEqual(user, '1001')
        status, body = self.send('POST', '/client_applications/@me/high_scores.xml',
                                 [('high_scores[][leaderboard_id]', '340083'), ('high_scores[][score]', '4')],
                                 Credentials('consumer-key', 'consumer secret', token, secret))
        self.assertEqual(status, 200, body)
        self.assertEqual(ElementTree.fromstring(body).findtext('high_score/user/id'), '1001')
        self.assertEqual(self.standin.requests()[-1]['account'], '1001')

    def test_a_revoked_token_is_refused_and_a_forgotten_account_is_gone_for_good(self):
        self.standin.checked_control('POST', '/accounts', {
            'accounts': [{'user_id': '7', 'token': 'token-of-7', 'secret': 'secret of 7'}]})
        self.assertEqual(self.login(CONSUMER)[0], '1001')
        self.standin.checked_control('POST', '/accounts/revoke', {'user_id': '7'})
        status, body = self.send('POST', '/api/bootstrap.xml', [('udid', 'phone')], KNOWN)
        self.assertEqual((status, body), (401, b'oauth_problem=token_rejected'))
        # The e-mail sign-in hands out the account's new token.
        self.assertEqual(self.sign_in('kicker-7@accounts.invalid', 'password-7', 'phone'), (200, '7'))
        self.assertEqual(self.login(CONSUMER, udid='phone'), ('7', 'account-token-7-1', 'account-secret-7-1', ['11']))
        renewed = Credentials('consumer-key', 'consumer secret', 'account-token-7-1', 'account-secret-7-1')
        self.assertEqual(self.login(renewed)[0], '7')
        self.standin.checked_control('POST', '/accounts/forget', {'user_id': '1001'})
        self.assertEqual(self.sign_in('kicker-1001@accounts.invalid', 'password-1001', 'phone'), (401, None))
        forgotten = Credentials('consumer-key', 'consumer secret', 'account-token-1001', 'account-secret-1001')
        self.assertEqual(self.send('POST', '/api/bootstrap.xml', [], forgotten)[0], 401)
        # Numbered past the forgotten one, never giving its number again.
        self.assertEqual(self.login(CONSUMER)[0], '1002')
        for path, description in (('/accounts/revoke', {'user_id': '1001'}), ('/accounts/forget', {}),
                                  ('/accounts/revoke', {'user_id': '7', 'token': 'x'})):
            with self.subTest(path=path, description=description):
                self.assertEqual(self.standin.control('POST', path, description)[0], 400)

    def test_a_server_issues_its_tokens_after_its_prefix(self):
        self.standin.checked_control('POST', '/accounts', {'accounts': [], 'token_prefix': 'x-'})
        self.assertEqual(self.login(CONSUMER)[:3], ('1001', 'x-account-token-1001', 'x-account-secret-1001'))
        self.standin.checked_control('POST', '/accounts/revoke', {'user_id': '1001'})
        self.assertEqual(self.standin.checked_control('GET', '/accounts')['accounts'][0]['token'],
                         'x-account-token-1001-1')
        self.assertEqual(self.standin.control('POST', '/accounts', {'accounts': [], 'token_prefix': 3})[0], 400)

    def test_without_accounts_the_login_names_the_user_it_is_asked_for(self):
        self.assertEqual(self.login(CONSUMER, [('user_id', '7')])[:2], ('7', 'bootstrap-access-token'))
        self.assertIsNone(self.standin.requests()[-1]['account'])

    def test_malformed_accounts_are_refused(self):
        for description in ({'accounts': [{'user_id': '7', 'token': 't'}]}, {'accounts': 'x'},
                            {'accounts': [{'user_id': 'seven', 'token': 't', 'secret': 's'}]},
                            {'accounts': [], 'offline': 3}):
            with self.subTest(description=description):
                status, _ = self.standin.control('POST', '/accounts', description)
                self.assertEqual(status, 400)
        self.assertEqual(self.standin.checked_control('GET', '/accounts'), {'accounts': []})


if __name__ == '__main__':
    unittest.main()
