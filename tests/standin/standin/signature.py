"""Checks the OAuth signature of an incoming request the way the client makes it.

The base string is METHOD "&" escaped URL "&" escaped parameter string, where:
- the URL is the request URL with its scheme and host in lower case and the scheme's default port
  left out, as the usual rules (and oauthlib's base_string_uri) write them, so that every spelling
  of the server signs alike; then its path, and any query of its own, as written;
- the parameter string sorts the pairs by their unescaped text (see parameters.parameter_string);
- every text parameter counts, multipart text parts included, except "oauth_signature";
- file parts are not signed; instead each carries a text parameter "<name>_signature", the Base64
  HMAC-SHA1 of its length in decimal under the signing key, whatever the signature method.
The pieces come from oauthlib's signature primitives.
"""

import hmac
from dataclasses import dataclass
from types import SimpleNamespace

from oauthlib.oauth1.rfc5849 import signature as oauth_signature

from . import parameters

HMAC_SHA1 = 'HMAC-SHA1'
PLAINTEXT = 'PLAINTEXT'

OK = 'ok'
MALFORMED_BODY = 'malformed_body'
MISSING_SIGNATURE = 'missing_signature'
UNKNOWN_CONSUMER = 'unknown_consumer'
UNKNOWN_TOKEN = 'unknown_token'
UNSUPPORTED_METHOD = 'unsupported_method'
MISMATCH = 'mismatch'
BLOB_SIGNATURE_MISMATCH = 'blob_signature_mismatch'


@dataclass
class Verdict:
    outcome: str
    detail: str = ''
    signature_method: str | None = None
    consumer_key: str | None = None
    token: str | None = None
    base_string: str | None = None
    expected: str | None = None
    received: str | None = None

    @property
    def ok(self):
        return self.outcome == OK

    def to_json(self):
        return dict(self.__dict__)


def base_string(http_method, url, pairs):
    """The signature base string over the given (name, value) pairs, "oauth_signature" excluded
    by the caller."""
    resource, separator, query = url.partition('?')
    uri = oauth_signature.base_string_uri(resource) + separator + query
    return oauth_signature.signature_base_string(http_method, uri,
                                                 parameters.parameter_string(pairs))


def sign(signature_method, text, consumer_secret, token_secret):
    """The signature value for a base string; PLAINTEXT ignores the text."""
    secrets = SimpleNamespace(client_secret=consumer_secret, resource_owner_secret=token_secret)
    if signature_method == HMAC_SHA1:
        return oauth_signature.sign_hmac_sha1_with_client(text, secrets)
    if signature_method == PLAINTEXT:
        return oauth_signature.sign_plaintext_with_client(text, secrets)
    raise ValueError('unsupported signature method %r' % signature_method)


def blob_signature(length, consumer_secret, token_secret):
    return sign(HMAC_SHA1, '%d' % length, consumer_secret, token_secret)


def verify(request, consumer_secrets, token_secrets):
    """Checks an incoming.IncomingRequest against the registered secrets (mappings from consumer
    key and from token to secret) and returns a Verdict."""
    if request.body_error is not None:
        return Verdict(MALFORMED_BODY, request.body_error)
    verdict = Verdict(OK)
    verdict.received = request.first('oauth_signature')
    verdict.signature_method = request.first('oauth_signature_method')
    verdict.consumer_key = request.first('oauth_consumer_key')
    verdict.token = request.first('oauth_token')
    if request.count('oauth_signature') != 1:
        verdict.outcome = MISSING_SIGNATURE
        verdict.detail = 'expected one oauth_signature, found %d' % request.count('oauth_signature')
        return verdict
    if verdict.consumer_key not in consumer_secrets:
        verdict.outcome = UNKNOWN_CONSUMER
        verdict.detail = 'consumer key %r is not registered' % verdict.consumer_key
        return verdict
    consumer_secret = consumer_secrets[verdict.consumer_key]
    token_secret = ''
    if verdict.token is not None:
        if verdict.token not in token_secrets:
            verdict.outcome = UNKNOWN_TOKEN
            verdict.detail = 'token %r is not registered' % verdict.token
            return verdict
        token_secret = token_secrets[verdict.token]
    if verdict.signature_method not in (HMAC_SHA1, PLAINTEXT):
        verdict.outcome = UNSUPPORTED_METHOD
        verdict.detail = 'signature method %r' % verdict.signature_method
        return verdict
    signed_pairs = [pair for pair in request.parameters if pair[0] != 'oauth_signature']
    verdict.base_string = base_string(request.method, request.signed_url, signed_pairs)
    verdict.expected = sign(verdict.signature_method, verdict.base_string, consumer_secret,
                            token_secret)
    if not hmac.compare_digest(verdict.expected.encode(), verdict.received.encode()):
        verdict.outcome = MISMATCH
        verdict.detail = 'signature differs'
        return verdict
    for blob in request.blobs:
        expected = blob_signature(len(blob.data), consumer_secret, token_secret)
        received = request.first(blob.name + '_signature')
        if received is None or not hmac.compare_digest(expected.encode(), received.encode()):
            verdict.outcome = BLOB_SIGNATURE_MISMATCH
            verdict.detail = 'file part %r: %s_signature is %r, its length %d signs as %r' % (
                blob.name, blob.name, received, len(blob.data), expected)
            return verdict
    return verdict
