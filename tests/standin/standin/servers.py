"""The two listening servers, both bound to 127.0.0.1 only: the service port the client talks to
(plain HTTP, or HTTPS with a certificate and key) and the plain-HTTP control port of the test.

TLS handshakes run in the connection's own thread, so a client that stalls or rejects the
certificate never blocks the accept loop."""

import ssl
import sys
from http.server import ThreadingHTTPServer

from .control_handler import ControlHandler
from .service_handler import ServiceHandler

LOOPBACK = '127.0.0.1'


class _QuietErrors:
    def handle_error(self, request, client_address):
        error = sys.exc_info()[1]
        sys.stderr.write('standin: connection from %s:%d ended: %r\n'
                         % (client_address[0], client_address[1], error))


class ServiceServer(_QuietErrors, ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, port, state, issuer, tls_context=None, verbose=False):
        super().__init__((LOOPBACK, port), ServiceHandler)
        self.verbose = verbose
        self.state = state
        self.issuer = issuer
        self.tls_context = tls_context
        self.scheme = 'https' if tls_context else 'http'
        self.fallback_host = '%s:%d' % (LOOPBACK, self.server_port)

    def get_request(self):
        connection, address = super().get_request()
        if self.tls_context is not None:
            connection = self.tls_context.wrap_socket(connection, server_side=True,
                                                      do_handshake_on_connect=False)
        return connection, address


class ControlServer(_QuietErrors, ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, port, state, issuer, hub):
        super().__init__((LOOPBACK, port), ControlHandler)
        self.state = state
        self.issuer = issuer
        self.hub = hub


def tls_context(certificate_file, key_file):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(certificate_file, key_file)
    return context
