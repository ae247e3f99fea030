"""The service port: every request is taken apart and answered as answering.py says."""

import sys
import time
from http.server import BaseHTTPRequestHandler

from . import answering, incoming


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
        if server.state.health.now()[0] == 'down':
            # A connection the client kept open from before: closed unanswered, as the port is.
            self.close_connection = True
            return
        request = incoming.read(self.command, self.path, self.headers.items(), body,
                                server.scheme, server.fallback_host)
        result = answering.answer(server.state, server.issuer, request, 'http')
        status, headers, reply_body = result.status, result.headers, result.body
        delay, disconnect = result.delay, result.disconnect
        if server.verbose:
            verdict = result.verdict
            sys.stderr.write('standin: %s %s -> %s (%s, signature %s%s)\n' % (
                request.method, request.path, 'disconnect' if disconnect else status, result.source,
                verdict.outcome, ': ' + verdict.detail if verdict.detail else ''))
        if delay:
            time.sleep(delay)
        if disconnect:
            self.close_connection = True
            return
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        if result.unsized:
            self.send_header('Connection', 'close')
            self.close_connection = True
        elif not any(name.lower() == 'content-length' for name, _ in headers):
            self.send_header('Content-Length', str(len(reply_body)))
        self.end_headers()
        if not result.trickle:
            self.wfile.write(reply_body)
            return
        try:
            for index in range(len(reply_body)):
                self.wfile.write(reply_body[index:index + 1])
                self.wfile.flush()
                time.sleep(result.trickle)
        except OSError:
            self.close_connection = True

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
