"""The service port: every request is taken apart, its signature checked, recorded, and answered
with the first of: the reply queued for its method and path; 401 (400 for an unreadable body)
when the signature fails; the built-in high-score answers (high_score_routes.py); the token issuer
for token paths; the built-in user routes; 404.

A 401 carries an "oauth_problem" reply, which the client reads as an OAuth error."""

import sys
import time
from http.server import BaseHTTPRequestHandler

from . import incoming, recording, signature, user_routes

PROBLEMS = {
    signature.MISSING_SIGNATURE: 'oauth_problem=parameter_absent&oauth_parameters_absent=oauth_signature',
    signature.UNKNOWN_CONSUMER: 'oauth_problem=consumer_key_unknown',
    signature.UNKNOWN_TOKEN: 'oauth_problem=token_rejected',
    signature.UNSUPPORTED_METHOD: 'oauth_problem=signature_method_rejected',
    signature.MISMATCH: 'oauth_problem=signature_invalid',
    signature.BLOB_SIGNATURE_MISMATCH: 'oauth_problem=signature_invalid',
}

TEXT_PLAIN = [('Content-Type', 'text/plain; charset=utf-8')]


class ServiceHandler(BaseHTTPRequestHandler):
    """Handler of the service port. The server provides: state (ServiceState), issuer
    (TokenIssuer), scheme ("http" or "https"), fallback_host (for a request without Host) and
    verbose (log one line per request on standard error)."""

    protocol_version = 'HTTP/1.1'
    disable_nagle_algorithm = True
    timeout = 30  # seconds an idle keep-alive connection is held

    def setup(self):
        handshake = getattr(self.request, 'do_handshake', None)
        if handshake is not None:
            self.request.settimeout(self.timeout)
            handshake()
        super().setup()

    def do_GET(self):
        self._serve()

    do_POST = do_PUT = do_DELETE = do_GET

    def log_request(self, code='-', size='-'):
        """Requests are logged once, with their verdict, by _serve."""

    def _serve(self):
        body = self._read_body()
        if body is None:
            return
        server = self.server
        request = incoming.read(self.command, self.path, self.headers.items(), body,
                                server.scheme, server.fallback_host)
        consumers, tokens = server.state.secrets()
        verdict = signature.verify(request, consumers, tokens)
        scripted = server.state.take_reply(request.method, request.path, verdict.ok)
        delay, disconnect = 0.0, False
        if scripted is not None:
            status, headers, reply_body = scripted.status, scripted.headers, scripted.body
            delay, disconnect, source = scripted.delay, scripted.disconnect, 'scripted'
        elif not verdict.ok:
            source, headers = 'verification', TEXT_PLAIN
            if verdict.outcome == signature.MALFORMED_BODY:
                status, reply_body = 400, ('malformed body: %s' % verdict.detail).encode()
            else:
                status, reply_body = 401, PROBLEMS[verdict.outcome].encode()
        elif server.state.high_scores.handles(request):
            status, headers, reply_body = server.state.high_scores.answer(request)
            source = 'route'
        elif server.issuer.handles(request.path):
            status, text = server.issuer.answer(request, verdict)
            source, headers, reply_body = 'issuer', TEXT_PLAIN, text.encode()
        elif (routed := user_routes.answer(request)) is not None:
            (status, headers, reply_body), source = routed, 'route'
        elif (routed := server.state.cloud_storage.answer(request)) is not None:
            (status, headers, reply_body), source = routed, 'route'
        else:
            status, source, headers = 404, 'unscripted', TEXT_PLAIN
            reply_body = ('no reply is scripted for %s %s' % (request.method, request.path)).encode()
        server.state.add_record(recording.describe(request, verdict, status, source, disconnect))
        if server.verbose:
            sys.stderr.write('standin: %s %s -> %s (%s, signature %s%s)\n' % (
                request.method, request.path, 'disconnect' if disconnect else status, source,
                verdict.outcome, ': ' + verdict.detail if verdict.detail else ''))
        if delay:
            time.sleep(delay)
        if disconnect:
            self.close_connection = True
            return
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        if not any(name.lower() == 'content-length' for name, _ in headers):
            self.send_header('Content-Length', str(len(reply_body)))
        self.end_headers()
        self.wfile.write(reply_body)

    def _read_body(self):
        """The request body by Content-Length, or None after answering a request whose body
        cannot be read."""
        if self.headers.get('Transfer-Encoding'):
            self.send_error(411, 'the stand-in reads bodies by Content-Length only')
            return None
        length = self.headers.get('Content-Length', '0')
        if not length.isdigit():
            self.send_error(400, 'bad Content-Length')
            return None
        return self.rfile.read(int(length))
