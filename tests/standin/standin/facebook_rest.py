"""Checks the "sig" of a Facebook REST call (a multipart POST to ".../restserver.php") the way the
client makes it, with hashlib's MD5.

The signed text is every text parameter but "sig", names sorted ignoring case, written as name=value
with no separator, then the secret: the API secret (registered as the consumer secret of the
"api_key") for the auth methods and for calls without "ss", else the session secret (registered as
the token secret of the "session_key"). An unknown key signs with no secret (a client without the
API secret, which uses the session proxy, signs that way). A failed check is answered, as the REST
server does, with an "error_response" of code 104.
"""

import hashlib

from . import signature

AUTH_METHODS = ('facebook.auth.getSession', 'facebook.auth.createToken')
PATH_SUFFIX = '/restserver.php'
ERROR_XML = ('<?xml version="1.0" encoding="UTF-8"?>\n<error_response><error_code>104</error_code>'
             '<error_msg>Incorrect signature</error_msg></error_response>')


def handles(request):
    return request.method == 'POST' and request.path.endswith(PATH_SUFFIX)


def signed_text(pairs):
    """The text the signature is the MD5 of, before the secret."""
    signed = sorted(((name, value) for name, value in pairs if name != 'sig'), key=lambda pair: pair[0].lower())
    return ''.join('%s=%s' % pair for pair in signed)


def sig(pairs, secret):
    return hashlib.md5((signed_text(pairs) + (secret or '')).encode('utf-8')).hexdigest()


def verify(request, consumer_secrets, token_secrets):
    """A signature.Verdict for the call, over its multipart text parts."""
    if request.body_error is not None:
        return signature.Verdict(signature.MALFORMED_BODY, request.body_error)
    received = request.first('sig')
    if received is None:
        return signature.Verdict(signature.MISSING_SIGNATURE, 'no sig')
    api_key, session_key = request.first('api_key'), request.first('session_key')
    if request.first('method') in AUTH_METHODS or request.first('ss') != '1':
        secret = consumer_secrets.get(api_key)
    else:
        secret = token_secrets.get(session_key)
    expected = sig(request.parameters, secret)
    verdict = signature.Verdict(signature.OK if received == expected else signature.MISMATCH,
                                consumer_key=api_key, token=session_key,
                                base_string=signed_text(request.parameters), expected=expected, received=received)
    if not verdict.ok:
        verdict.detail = 'sig does not match'
    return verdict
