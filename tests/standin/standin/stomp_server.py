"""The presence port: STOMP 1.0 frames over TLS on 127.0.0.1, one thread per connection.

Frames are read as the protocol allows them: line feeds of heart-beats between frames, lines ending
in CR LF or LF, bodies of the length "content-length" gives (zero bytes included) or else up to the
first zero byte. Frames sent with a body carry its "content-length".

CONNECT must carry a passcode that is one of the stand-in's registered tokens (the client's access
token); the answer is CONNECTED with a "session" header, otherwise ERROR and the connection closes.
SUBSCRIBE, UNSUBSCRIBE, SEND and ACK are recorded (command, headers, body, session); a "receipt"
header is answered with RECEIPT. A SEND to "mcp" with "X-HTTP-REQUEST" is an HTTP request piped over
presence ("X-HTTP-METHOD", "X-HTTP-URL", "X-HTTP-CONTENT-TYPE", the body): it is verified, recorded
and answered as the service port would (answering.py), with a MESSAGE carrying "X-HTTP-REQUEST" and
"X-HTTP-STATUS" and the reply's body; a reply scripted to disconnect closes the connection instead. The passcode itself is never recorded or logged. The control port
pushes MESSAGE or ERROR frames to every open session, or drops them all (see StompHub).
"""

import itertools
import socketserver
import sys
import threading
import time
from urllib.parse import urlsplit

from . import answering, incoming

LOOPBACK = '127.0.0.1'
RECORDED = ('SUBSCRIBE', 'UNSUBSCRIBE', 'SEND', 'ACK')


def encode_frame(command, headers, body=b''):
    """One frame: command line, "key:value" lines ("content-length" last when there is a body),
    empty line, body (text is sent as UTF-8), zero byte."""
    if isinstance(body, str):
        body = body.encode('utf-8')
    lines = [command] + ['%s:%s' % (key, value) for key, value in headers]
    if body:
        lines.append('content-length:%d' % len(body))
    return ('\n'.join(lines) + '\n\n').encode('utf-8') + body + b'\0'


def decode_head(head):
    """(command, [(key, value)]) of a frame's head, its lines ending in LF or CR LF."""
    lines = [line[:-1] if line.endswith('\r') else line
             for line in head.decode('utf-8', errors='replace').split('\n')]
    return lines[0], [tuple(line.partition(':')[::2]) for line in lines[1:] if line]


class FrameReader:
    """Cuts frames out of a byte stream fed in pieces."""

    def __init__(self):
        self._buffer = b''

    def feed(self, data):
        self._buffer += data

    def frames(self):
        """Yields (command, [(key, value)], body bytes) for each whole frame buffered."""
        while True:
            self._buffer = self._buffer.lstrip(b'\r\n')
            end = self._buffer.find(b'\n\n')
            crlf_end = self._buffer.find(b'\n\r\n')
            if crlf_end != -1 and (end == -1 or crlf_end < end):
                head, body_start = self._buffer[:crlf_end], crlf_end + 3
            elif end != -1:
                head, body_start = self._buffer[:end], end + 2
            else:
                return
            command, headers = decode_head(head)
            length = dict(headers).get('content-length')
            if length is not None:
                body_end = body_start + int(length)
                if len(self._buffer) <= body_end:
                    return
            else:
                body_end = self._buffer.find(b'\0', body_start)
                if body_end == -1:
                    return
            body = self._buffer[body_start:body_end]
            self._buffer = self._buffer[body_end + 1:]
            yield command, headers, body


def decode_frame(raw):
    """(command, [(key, value)], body text) of one frame and its zero byte."""
    reader = FrameReader()
    reader.feed(raw)
    command, headers, body = next(reader.frames())
    return command, headers, body.decode('utf-8', errors='replace')


class StompHub:
    """Open sessions and the record of frames; shared by connection threads and the control port."""

    def __init__(self):
        self._lock = threading.Lock()
        self._sessions = {}  # session id -> StompHandler
        self._frames = []
        self._numbers = itertools.count(1)

    def open_session(self, handler):
        with self._lock:
            session = 'session-%d' % next(self._numbers)
            self._sessions[session] = handler
            return session

    def close_session(self, session):
        with self._lock:
            self._sessions.pop(session, None)

    def record(self, session, command, headers, body):
        with self._lock:
            self._frames.append({'session': session, 'command': command,
                                 'headers': [list(pair) for pair in headers], 'body': body})

    def frames(self):
        with self._lock:
            return list(self._frames)

    def broadcast(self, frame):
        """Sends the bytes to every open session; returns how many got them."""
        with self._lock:
            handlers = list(self._sessions.values())
        return sum(1 for handler in handlers if handler.send(frame))

    def drop_all(self):
        with self._lock:
            handlers = list(self._sessions.values())
        for handler in handlers:
            handler.drop()
        return len(handlers)


class StompHandler(socketserver.BaseRequestHandler):
    def setup(self):
        self._send_lock = threading.Lock()
        self.session = None
        self.destination = ''

    def send(self, frame):
        try:
            with self._send_lock:
                self.request.sendall(frame)
            return True
        except OSError:
            return False

    def drop(self):
        try:
            self.request.shutdown(2)
        except OSError:
            pass

    def handle(self):
        try:
            self.request.do_handshake()
        except OSError as error:
            sys.stderr.write('standin stomp: handshake refused: %r\n' % error)
            return
        reader = FrameReader()
        try:
            while True:
                chunk = self.request.recv(65536)
                if not chunk:
                    return
                reader.feed(chunk)
                for frame in reader.frames():
                    if not self._on_frame(*frame):
                        return
        except OSError:
            return
        finally:
            if self.session is not None:
                self.server.hub.close_session(self.session)

    def _on_frame(self, command, headers, body):
        """Handles one frame; False ends the connection."""
        values = dict(headers)
        if command in ('CONNECT', 'STOMP'):
            tokens = self.server.state.secrets()[1]
            if values.get('passcode') not in tokens or not values.get('login'):
                self.send(encode_frame('ERROR', [('message', 'Access refused')],
                                       'login or passcode not accepted\n'))
                return False
            self.session = self.server.hub.open_session(self)
            self.server.hub.record(self.session, command, [('login', values['login'])], '')
            return self.send(encode_frame('CONNECTED', [('session', self.session)]))
        if self.session is None:
            self.send(encode_frame('ERROR', [('message', 'Not connected')], ''))
            return False
        if command in RECORDED:
            self.server.hub.record(self.session, command, headers, body.decode('utf-8', errors='replace'))
        if command == 'SUBSCRIBE':
            self.destination = values.get('destination', '')
        if command == 'SEND' and values.get('destination') == 'mcp' and 'X-HTTP-REQUEST' in values:
            if not self._answer_piped_request(values, body):
                return False
        if 'receipt' in values:
            self.send(encode_frame('RECEIPT', [('receipt-id', values['receipt'])]))
        return command != 'DISCONNECT'


    def _answer_piped_request(self, values, body):
        """Answers a piped HTTP request; False when its reply closes the connection."""
        url = urlsplit(values.get('X-HTTP-URL', ''))
        target = (url.path or '/') + ('?' + url.query if url.query else '')
        headers = [('Host', url.netloc), ('Content-Type', values.get('X-HTTP-CONTENT-TYPE', ''))]
        request = incoming.read(values.get('X-HTTP-METHOD', 'GET'), target, headers,
                                body, url.scheme or 'https', url.netloc)
        result = answering.answer(self.server.state, self.server.issuer, request, 'stomp')
        if result.delay:
            time.sleep(result.delay)
        if result.disconnect:
            self.drop()
            return False
        reply = [('destination', self.destination), ('message-id', 'pipe-%d' % next(self.server.replies)),
                 ('X-HTTP-REQUEST', values['X-HTTP-REQUEST']), ('X-HTTP-STATUS', str(result.status))]
        return self.send(encode_frame('MESSAGE', reply, result.body))


class StompServer(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, port, state, hub, tls_context, issuer):
        super().__init__((LOOPBACK, port), StompHandler)
        self.state = state
        self.hub = hub
        self.tls_context = tls_context
        self.issuer = issuer
        self.replies = itertools.count(1)

    def get_request(self):
        connection, address = super().get_request()
        return (self.tls_context.wrap_socket(connection, server_side=True,
                                             do_handshake_on_connect=False), address)

    def handle_error(self, request, client_address):
        sys.stderr.write('standin stomp: connection ended: %r\n' % (sys.exc_info()[1],))
