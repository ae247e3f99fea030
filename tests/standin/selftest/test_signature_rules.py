"""The stand-in's signature rules, checked without sockets: the published OAuth example, the
client's ordering and URL rules where they differ from the usual ones, and every verdict."""

import unittest

from oauthlib.oauth1.rfc5849 import signature as oauthlib_signature

from standin import incoming, parameters, signature
from selftest import reference_signer as reference
from selftest.reference_signer import Blob, Credentials

# The worked example of the OAuth Core 1.0 specification, Appendix A.5.
EXAMPLE_URL = 'http://photos.example.net/photos'
EXAMPLE_PAIRS = [('file', 'vacation.jpg'), ('size', 'original'),
                 ('oauth_consumer_key', 'dpf43f3p2l4k3l03'), ('oauth_token', 'nnch734d00sl2jdk'),
                 ('oauth_signature_method', 'HMAC-SHA1'), ('oauth_timestamp', '1191242096'),
                 ('oauth_nonce', 'kllo9940pd9333jh'), ('oauth_version', '1.0')]
EXAMPLE_CONSUMER_SECRET = 'kd94hf93k423kf44'
EXAMPLE_TOKEN_SECRET = 'pfkkdhi9sl3r4s00'
EXAMPLE_BASE_STRING = (
    'GET&http%3A%2F%2Fphotos.example.net%2Fphotos&file%3Dvacation.jpg%26oauth_consumer_key%3D'
    'dpf43f3p2l4k3l03%26oauth_nonce%3Dkllo9940pd9333jh%26oauth_signature_method%3DHMAC-SHA1%26'
    'oauth_timestamp%3D1191242096%26oauth_token%3Dnnch734d00sl2jdk%26oauth_version%3D1.0%26'
    'size%3Doriginal')
EXAMPLE_SIGNATURE = 'tR3+Ty81lMeYAr/Fid0kMTYa/WM='

CONSUMERS = {'consumer': 'consumer secret&'}
TOKENS = {'token': 'token/secret'}
CREDENTIALS = Credentials('consumer', 'consumer secret&', 'token', 'token/secret')


def incoming_from(signed, host='127.0.0.1:8080', scheme='http'):
    headers = [('Host', host)] + list(signed.headers.items())
    return incoming.read(signed.method, signed.target, headers, signed.body or b'', scheme, host)


class PublishedExample(unittest.TestCase):
    def test_reference_signer_reproduces_the_published_signature(self):
        text = reference.base_string('GET', EXAMPLE_URL, EXAMPLE_PAIRS)
        self.assertEqual(text, EXAMPLE_BASE_STRING)
        key = Credentials('', EXAMPLE_CONSUMER_SECRET, '', EXAMPLE_TOKEN_SECRET).signing_key()
        self.assertEqual(reference.hmac_sha1(text, key), EXAMPLE_SIGNATURE)

    def test_standin_builds_the_published_base_string_and_signature(self):
        text = signature.base_string('GET', EXAMPLE_URL, EXAMPLE_PAIRS)
        self.assertEqual(text, EXAMPLE_BASE_STRING)
        self.assertEqual(signature.sign(signature.HMAC_SHA1, text, EXAMPLE_CONSUMER_SECRET,
                                        EXAMPLE_TOKEN_SECRET), EXAMPLE_SIGNATURE)

    def test_standin_verifies_the_published_request_as_sent(self):
        query = reference.parameter_text(EXAMPLE_PAIRS + [('oauth_signature', EXAMPLE_SIGNATURE)])
        request = incoming.read('GET', '/photos?' + query, [('Host', 'photos.example.net')], b'',
                                'http', 'unused')
        consumers = {'dpf43f3p2l4k3l03': EXAMPLE_CONSUMER_SECRET}
        verdict = signature.verify(request, consumers, {'nnch734d00sl2jdk': EXAMPLE_TOKEN_SECRET})
        self.assertEqual(verdict.outcome, signature.OK, verdict.detail)
        self.assertEqual(verdict.base_string, EXAMPLE_BASE_STRING)
        verdict = signature.verify(request, consumers, {'nnch734d00sl2jdk': 'other secret'})
        self.assertEqual(verdict.outcome, signature.MISMATCH)

    def test_plaintext_signature_is_the_escaped_signing_key(self):
        cases = [('djr9rjt0jd78jf88', 'jjd999tj88uiths3', 'djr9rjt0jd78jf88&jjd999tj88uiths3'),
                 ('djr9rjt0jd78jf88', '', 'djr9rjt0jd78jf88&'),
                 ('a&b c', 'é/', 'a%26b%20c&%C3%A9%2F')]
        for consumer_secret, token_secret, expected in cases:
            with self.subTest(consumer_secret=consumer_secret, token_secret=token_secret):
                self.assertEqual(signature.sign(signature.PLAINTEXT, 'ignored', consumer_secret,
                                                token_secret), expected)

    def test_blob_signature_signs_the_decimal_length(self):
        key = CREDENTIALS.signing_key()
        self.assertEqual(signature.blob_signature(1000, 'consumer secret&', 'token/secret'),
                         reference.hmac_sha1('1000', key))


class ClientRules(unittest.TestCase):
    def test_pairs_sort_by_unescaped_text_unlike_the_usual_rule(self):
        cases = [
            [('k', 'A'), ('k', '[')],  # "[" sorts after "A", but "%5B" before it
            [('zeta', '1'), ('émile', '2')],  # "é" after "z", "%C3%A9" before
            [('k', 'a b'), ('k', 'a-b'), ('k', 'a')],
            [('same', '2'), ('same', '10'), ('Same', '1')],
        ]
        for pairs in cases:
            with self.subTest(pairs=pairs):
                expected = reference.parameter_text(sorted(pairs))
                self.assertEqual(parameters.parameter_string(pairs), expected)
                self.assertEqual(parameters.parameter_string(list(reversed(pairs))), expected)
        usual = oauthlib_signature.normalize_parameters(cases[0])
        self.assertNotEqual(parameters.parameter_string(cases[0]), usual)

    def test_signed_url_is_the_url_as_the_client_wrote_it(self):
        cases = [
            # method, target, Host, scheme, signed URL
            ('GET', '/a/b?x=1', '127.0.0.1:8080', 'http', 'http://127.0.0.1:8080/a/b'),
            ('GET', '/?x=1', 'Service.Example:80', 'http', 'http://Service.Example:80/'),
            ('GET', '/a?own=1?x=1', '127.0.0.1:8080', 'http', 'http://127.0.0.1:8080/a?own=1'),
            ('DELETE', '/a%2Fb?x=1', 'localhost:443', 'https', 'https://localhost:443/a%2Fb'),
            ('POST', '/a?own=1', '127.0.0.1:8080', 'http', 'http://127.0.0.1:8080/a?own=1'),
        ]
        for method, target, host, scheme, expected in cases:
            with self.subTest(method=method, target=target):
                request = incoming.read(method, target, [('Host', host)], b'', scheme, 'unused')
                self.assertEqual(request.signed_url, expected)

    def test_host_falls_back_when_the_request_has_none(self):
        request = incoming.read('GET', '/a?x=1', [], b'', 'http', '127.0.0.1:9')
        self.assertEqual(request.signed_url, 'http://127.0.0.1:9/a')

    def test_value_without_text_is_signed_as_name_equals(self):
        signed = reference.sign('GET', 'http://127.0.0.1:8080/a', [('empty', None), ('x', '1')],
                                CREDENTIALS)
        self.assertIn('empty=&', signed.target)
        request = incoming_from(signed)
        self.assertIn(('empty', ''), request.parameters)
        self.assertEqual(signature.verify(request, CONSUMERS, TOKENS).outcome, signature.OK)


class Verdicts(unittest.TestCase):
    def signed(self, method='POST', pairs=(('x', '1'),), credentials=CREDENTIALS,
               signature_method='HMAC-SHA1'):
        return reference.sign(method, 'http://127.0.0.1:8080/api/x', list(pairs), credentials,
                              signature_method)

    def test_valid_requests_pass_in_every_layout(self):
        blob = Blob(b'\x00\x01binary\r\n--', 'png')
        cases = [('GET', [('x', '1')]), ('PUT', [('x', '1')]), ('DELETE', [('x', '1')]),
                 ('POST', [('x', '1')]), ('POST', [('x', '1'), ('file', blob), ('y', 'é')])]
        for method, pairs in cases:
            for signature_method in ('HMAC-SHA1', 'PLAINTEXT'):
                with self.subTest(method=method, pairs=len(pairs), signature=signature_method):
                    request = incoming_from(self.signed(method, pairs, CREDENTIALS,
                                                        signature_method))
                    verdict = signature.verify(request, CONSUMERS, TOKENS)
                    self.assertEqual(verdict.outcome, signature.OK, verdict.detail)
                    self.assertEqual(verdict.signature_method, signature_method)

    def test_consumer_without_token_signs_with_an_empty_token_secret(self):
        request = incoming_from(self.signed(credentials=Credentials('consumer', 'consumer secret&')))
        verdict = signature.verify(request, CONSUMERS, {})
        self.assertEqual(verdict.outcome, signature.OK, verdict.detail)
        self.assertIsNone(verdict.token)

    def test_faults_give_their_verdicts(self):
        def replace(signed, old, new):
            signed.body = signed.body.replace(old, new)
            return signed

        def drop_signature(signed):
            signed.body = signed.body[:signed.body.index(b'&oauth_signature=')]
            return signed

        def twice_signed(signed):
            signed.body += b'&oauth_signature=x'
            return signed

        blob = Blob(b'12345', 'png')
        cases = [
            ('tampered value', replace(self.signed(), b'x=1', b'x=2'), signature.MISMATCH),
            ('wrong consumer secret',
             self.signed(credentials=Credentials('consumer', 'wrong', 'token', 'token/secret')),
             signature.MISMATCH),
            ('wrong token secret',
             self.signed(credentials=Credentials('consumer', 'consumer secret&', 'token', 'x')),
             signature.MISMATCH),
            ('wrong PLAINTEXT key',
             self.signed(credentials=Credentials('consumer', 'x', 'token', 'token/secret'),
                         signature_method='PLAINTEXT'), signature.MISMATCH),
            ('no signature', drop_signature(self.signed()), signature.MISSING_SIGNATURE),
            ('two signatures', twice_signed(self.signed()), signature.MISSING_SIGNATURE),
            ('unknown consumer', self.signed(credentials=Credentials('other', 'consumer secret&')),
             signature.UNKNOWN_CONSUMER),
            ('unknown token',
             self.signed(credentials=Credentials('consumer', 'consumer secret&', 'other', 's')),
             signature.UNKNOWN_TOKEN),
            ('RSA-SHA1', self.signed(signature_method='RSA-SHA1'), signature.UNSUPPORTED_METHOD),
            ('blob longer than signed', replace(self.signed(pairs=[('file', blob)]), b'12345',
                                                b'123456'), signature.BLOB_SIGNATURE_MISMATCH),
            ('blob signature missing',
             replace(self.signed(pairs=[('file', blob)]), b'name="file_signature"',
                     b'name="other_signature"'), signature.MISMATCH),
            ('cut multipart body', replace(self.signed(pairs=[('file', blob)]),
                                           b'--loqu6fz3wtf6icqaa3bv--', b''),
             signature.MALFORMED_BODY),
        ]
        for name, signed, outcome in cases:
            with self.subTest(name):
                verdict = signature.verify(incoming_from(signed), CONSUMERS, TOKENS)
                self.assertEqual(verdict.outcome, outcome, verdict.detail)

    def test_file_bytes_are_not_signed_only_their_length(self):
        signed = self.signed(pairs=[('file', Blob(b'12345', 'png'))])
        signed.body = signed.body.replace(b'12345', b'54321')
        self.assertEqual(signature.verify(incoming_from(signed), CONSUMERS, TOKENS).outcome,
                         signature.OK)

if __name__ == '__main__':
    unittest.main()
