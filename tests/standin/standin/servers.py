"""The two listening servers, both bound to 127.0.0.1 only: the service port the client talks to
(plain HTTP, or HTTPS with a certificate and key) and the plain-HTTP control port of the test.

TLS handshakes run in the connection's own thread, so a client that stalls or rejects the
certificate never blocks the accept loop."""

import ssl
import sys
import threading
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


class ServiceSwitch:
    """The service port, closed while the health is "down" (health.py) and opened again on the same
    port once it is not: a client then meets a refused connection, as at a server that is down."""

    def __init__(self, make_server, port):
        """make_server(port) makes a ServiceServer bound to the port (0: any free one)."""
        self._make_server = make_server
        self._lock = threading.Lock()
        self._server = None
        self._open(port)
        self.port = self._server.server_port
        self.scheme = self._server.scheme

    def follow(self, state):
        """Closes the port for "down", opens it again for any other state."""
        with self._lock:
            if state == 'down' and self._server is not None:
                self._server.shutdown()
                self._server.server_close()
                self._server = None
            elif state != 'down' and self._server is None:
                self._open(self.port)

    def _open(self, port):
        self._server = self._make_server(port)
        threading.Thread(target=self._server.serve_forever, daemon=True).start()


class ControlServer(_QuietErrors, ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, port, state, issuer, hub, service):
        super().__init__((LOOPBACK, port), ControlHandler)
        self.state = state
        self.issuer = issuer
        self.hub = hub
        self.service = service  # ServiceSwitch


def tls_context(certificate_file, key_file):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(certificate_file, key_file)
    return context
