"""An independent writer of signed requests, laid out exactly as the client lays them out; the
tests use it in place of the client. It shares no code with the stand-in and does not use
oauthlib: hashlib, hmac and base64 only, checked against a published signature in
test_signature_rules.

Parameters are (name, value) pairs; value None is a parameter without value ("name="), and a
Blob value is a file part (POST only)."""

import base64
import hashlib
import hmac
import urllib.parse
from dataclasses import dataclass

BOUNDARY = 'loqu6fz3wtf6icqaa3bv'
MULTIPART_CONTENT_TYPE = 'multipart/form-data,boundary=' + BOUNDARY


@dataclass
class Blob:
    data: bytes
    data_type: str


@dataclass
class Credentials:
    consumer_key: str
    consumer_secret: str
    token: str | None = None
    token_secret: str | None = None

    def signing_key(self):
        return escape(self.consumer_secret) + '&' + escape(self.token_secret or '')


@dataclass
class SignedRequest:
    method: str
    target: str  # path and query, as sent on the request line
    headers: dict
    body: bytes | None
    base_string: str | None


def escape(text):
    return ''.join(chr(byte) if chr(byte).isascii() and (chr(byte).isalnum() or chr(byte) in '-._~')
                   else '%%%02X' % byte for byte in (text or '').encode('utf-8'))


def hmac_sha1(text, key):
    digest = hmac.new(key.encode('utf-8'), text.encode('utf-8'), hashlib.sha1).digest()
    return base64.b64encode(digest).decode('ascii')


def parameter_text(pairs):
    return '&'.join(escape(name) + '=' + escape(value) for name, value in pairs)


def base_string(method, url, pairs):
    ordered = sorted(pairs, key=lambda pair: (pair[0], pair[1] or ''))
    return method + '&' + escape(url) + '&' + escape(parameter_text(ordered))


def oauth_parameters(credentials, signature_method, timestamp='1300000000',
                     nonce='5E8F1A2B-0C3D-4E5F-8091-A2B3C4D5E6F7'):
    pairs = [('oauth_consumer_key', credentials.consumer_key)]
    if credentials.token is not None:
        pairs.append(('oauth_token', credentials.token))
    pairs += [('oauth_signature_method', signature_method), ('oauth_timestamp', timestamp),
              ('oauth_nonce', nonce), ('oauth_version', '1.0')]
    return pairs


def sign(method, url, pairs, credentials, signature_method='HMAC-SHA1'):
    """Signs a request to url (scheme://host:port/path[?query]) with the caller's pairs followed
    by the OAuth parameters, and lays it out for sending."""
    everything = list(pairs) + oauth_parameters(credentials, signature_method)
    key = credentials.signing_key()
    signing, blob_signatures = [], []
    for name, value in everything:
        if isinstance(value, Blob):
            blob_signatures.append((name + '_signature', hmac_sha1('%d' % len(value.data), key)))
        else:
            signing.append((name, value))
    signing += blob_signatures
    everything += blob_signatures
    text = base_string(method, url, signing)
    signature = hmac_sha1(text, key) if signature_method == 'HMAC-SHA1' else key
    everything.append(('oauth_signature', signature))
    split = urllib.parse.urlsplit(url)
    path_and_query = split.path + ('?' + split.query if split.query else '')
    if method != 'POST':
        return SignedRequest(method, path_and_query + '?' + parameter_text(everything), {}, None,
                             text)
    if blob_signatures:
        body = multipart_body(everything)
        content_type = MULTIPART_CONTENT_TYPE
    else:
        body = parameter_text(everything).encode('utf-8')
        content_type = 'application/x-www-form-urlencoded'
    headers = {'Content-Type': content_type, 'Content-Length': '%d' % len(body)}
    return SignedRequest(method, path_and_query, headers, body, text)


def multipart_body(pairs):
    body = b''
    for name, value in pairs:
        body += ('--%s\r\n' % BOUNDARY).encode()
        if isinstance(value, Blob):
            body += ('Content-Disposition: form-data; name="%s"; filename="%s.%s"\r\n'
                     'Content-Type: %s\r\nContent-Transfer-Encoding: binary\r\n\r\n'
                     % (name, name, value.data_type, value.data_type)).encode('utf-8')
            body += value.data + b'\r\n'
        elif value is not None:
            body += ('Content-Disposition: form-data; name="%s"\r\n\r\n%s\r\n'
                     % (name, value)).encode('utf-8')
    return body + ('--%s--' % BOUNDARY).encode()
