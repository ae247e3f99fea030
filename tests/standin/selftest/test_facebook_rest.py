"""The stand-in's check of Facebook REST signatures, without sockets: which secret signs which call,
the ordering ignoring case, and the verdicts."""

import hashlib
import unittest

from standin import facebook_rest, incoming, signature

BOUNDARY = 'fb-boundary'
CONTENT_TYPE = 'multipart/form-data; boundary=' + BOUNDARY
CONSUMERS = {'api-key': 'api secret'}
TOKENS = {'session-key': 'session secret'}


def rest_call(pairs):
    """A REST call laid out as the client lays it out: no closing "--"."""
    separator = '\r\n--%s\r\n' % BOUNDARY
    body = '--%s\r\n' % BOUNDARY + ''.join(
        'Content-Disposition: form-data; name="%s"\r\n\r\n%s%s' % (name, value, separator) for name, value in pairs)
    return incoming.read('POST', '/restserver.php', [('Content-Type', CONTENT_TYPE)], body.encode(), 'http',
                         '127.0.0.1:1')


def signed(pairs, secret):
    text = ''.join('%s=%s' % pair for pair in sorted(pairs, key=lambda pair: pair[0].lower()))
    return pairs + [('sig', hashlib.md5((text + secret).encode()).hexdigest())]


class Signatures(unittest.TestCase):
    def test_the_secret_follows_the_method_and_ss(self):
        cases = [
            ('auth method with the API secret', [('method', 'facebook.auth.getSession'), ('api_key', 'api-key'),
                                                 ('ss', '1'), ('session_key', 'session-key')], 'api secret'),
            ('session secret with ss', [('method', 'facebook.users.getInfo'), ('api_key', 'api-key'), ('ss', '1'),
                                        ('session_key', 'session-key')], 'session secret'),
            ('API secret without ss', [('method', 'facebook.users.getInfo'), ('api_key', 'api-key'),
                                       ('session_key', 'session-key')], 'api secret'),
            ('no secret for an unknown key', [('method', 'facebook.auth.getSession'), ('api_key', 'other')], ''),
        ]
        for name, pairs, secret in cases:
            with self.subTest(name):
                verdict = facebook_rest.verify(rest_call(signed(pairs, secret)), CONSUMERS, TOKENS)
                self.assertEqual(verdict.outcome, signature.OK, verdict)

    def test_names_sort_ignoring_case(self):
        self.assertEqual(facebook_rest.signed_text([('b', '2'), ('A', '1'), ('sig', 'x'), ('C', '3')]), 'A=1b=2C=3')

    def test_wrong_or_missing_sig_and_broken_body_are_refused(self):
        pairs = [('method', 'facebook.users.getInfo'), ('api_key', 'api-key')]
        good = signed(pairs, 'api secret')
        cases = [('wrong secret', rest_call(signed(pairs, 'other')), signature.MISMATCH),
                 ('changed value', rest_call(good[:1] + [('api_key', 'api-key2')] + good[2:]), signature.MISMATCH),
                 ('no sig', rest_call(pairs), signature.MISSING_SIGNATURE),
                 ('broken body', incoming.read('POST', '/restserver.php', [('Content-Type', CONTENT_TYPE)], b'junk',
                                               'http', '127.0.0.1:1'), signature.MALFORMED_BODY)]
        for name, request, outcome in cases:
            with self.subTest(name):
                self.assertEqual(facebook_rest.verify(request, CONSUMERS, TOKENS).outcome, outcome)


if __name__ == '__main__':
    unittest.main()
