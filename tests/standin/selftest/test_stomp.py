"""The STOMP-over-TLS port: frame splitting (two frames in one segment, heart-beat line feeds, CR LF
lines, bodies by content-length), login against the registered tokens, receipts, and the record
that never holds the passcode."""

import os
import shutil
import socket
import ssl
import subprocess
import tempfile
import unittest

from selftest.standin_process import STANDIN_DIR, StandinProcess
from standin.stomp_server import FrameReader, decode_frame, encode_frame


class FrameCodec(unittest.TestCase):
    def test_encoding_and_decoding_agree_and_skip_leading_line_feeds(self):
        raw = encode_frame('MESSAGE', [('url', 'http://127.0.0.1:80/a'), ('id', '1')], 'a\n\nb')
        self.assertEqual(raw, b'MESSAGE\nurl:http://127.0.0.1:80/a\nid:1\ncontent-length:4\n\na\n\nb\0')
        command, headers, body = decode_frame(b'\n\n' + raw)
        self.assertEqual((command, headers, body),
                         ('MESSAGE', [('url', 'http://127.0.0.1:80/a'), ('id', '1'), ('content-length', '4')],
                          'a\n\nb'))

    def test_frames_arriving_in_pieces_with_crlf_lines_and_zero_bytes_in_bodies(self):
        stream = (b'\r\n\nSEND\r\ndestination:q\r\ncontent-length:3\r\n\r\na\0b\0'
                  b'\nACK\nmessage-id:7\n\n\0')
        reader = FrameReader()
        frames = []
        for byte in stream:
            reader.feed(bytes([byte]))
            frames.extend(reader.frames())
        self.assertEqual(frames, [('SEND', [('destination', 'q'), ('content-length', '3')], b'a\0b'),
                                  ('ACK', [('message-id', '7')], b'')])


class StompPort(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.directory = tempfile.mkdtemp(prefix='standin-stomp-')
        subprocess.run(['sh', os.path.join(STANDIN_DIR, 'make_test_certs.sh'), cls.directory],
                       check=True, capture_output=True)
        cls.standin = StandinProcess(tls_files=(os.path.join(cls.directory, 'server.pem'),
                                                os.path.join(cls.directory, 'server.key')))
        cls.standin.add_secrets(tokens={'token-1': 'secret'})

    @classmethod
    def tearDownClass(cls):
        cls.standin.stop()
        shutil.rmtree(cls.directory)

    def open(self):
        context = ssl.create_default_context(cafile=os.path.join(self.directory, 'ca.pem'))
        raw = socket.create_connection(('127.0.0.1', self.standin.stomp_port), timeout=10)
        return context.wrap_socket(raw, server_hostname='127.0.0.1')

    @staticmethod
    def read_frames(connection, count):
        reader = FrameReader()
        frames = []
        while len(frames) < count:
            chunk = connection.recv(4096)
            if not chunk:
                break
            reader.feed(chunk)
            frames.extend((command, headers, body.decode('utf-8', errors='replace'))
                          for command, headers, body in reader.frames())
        return frames[:count]

    def test_login_with_a_token_then_frames_in_one_segment_are_recorded_without_the_passcode(self):
        with self.open() as connection:
            connection.sendall(encode_frame('CONNECT', [('login', 'u1'), ('passcode', 'token-1')]) +
                               b'\n' + encode_frame('SUBSCRIBE', [('destination', '/q/u1'),
                                                                  ('receipt', 'r-1')]))
            (connected, _, _), (receipt, headers, _) = self.read_frames(connection, 2)
        self.assertEqual((connected, receipt, headers), ('CONNECTED', 'RECEIPT', [('receipt-id', 'r-1')]))
        frames = self.standin.checked_control('GET', '/stomp/frames')['frames'][-2:]
        self.assertEqual([frame['command'] for frame in frames], ['CONNECT', 'SUBSCRIBE'])
        self.assertEqual(frames[0]['headers'], [['login', 'u1']])
        self.assertNotIn('token-1', repr(frames))

    def pipe(self, connection, request_id, url, scripted=None):
        """Logs in, subscribes, pipes one GET and returns the reply MESSAGE."""
        if scripted:
            self.standin.script(**scripted)
        connection.sendall(encode_frame('CONNECT', [('login', 'u1'), ('passcode', 'token-1')]) +
                           encode_frame('SUBSCRIBE', [('destination', '/queue/u1')]) +
                           encode_frame('SEND', [('destination', 'mcp'), ('X-HTTP-REQUEST', request_id),
                                                 ('X-HTTP-METHOD', 'GET'),
                                                 ('X-HTTP-CONTENT-TYPE',
                                                  'application/x-www-form-urlencoded'),
                                                 ('X-HTTP-URL', url)]))
        return self.read_frames(connection, 2)[1]

    def test_a_piped_request_is_answered_with_its_scripted_reply_and_recorded(self):
        with self.open() as connection:
            command, headers, body = self.pipe(
                connection, 'r-42', 'https://127.0.0.1:1/topics/7/discussions.xml?page=2',
                dict(method='GET', path='/topics/7/discussions.xml', status=201, body='<ok/>',
                     require_signature=False))
        values = dict(headers)
        self.assertEqual((command, values['X-HTTP-REQUEST'], values['X-HTTP-STATUS'], body),
                         ('MESSAGE', 'r-42', '201', '<ok/>'))
        self.assertEqual(values['destination'], '/queue/u1')
        record = self.standin.requests()[-1]
        self.assertEqual((record['transport'], record['target'], record['parameters']),
                         ('stomp', '/topics/7/discussions.xml?page=2', [['page', '2']]))

    def test_an_unsigned_piped_request_gets_the_verification_reply(self):
        with self.open() as connection:
            _, headers, body = self.pipe(connection, 'r-43', 'https://127.0.0.1:1/forums.xml')
        self.assertEqual(dict(headers)['X-HTTP-STATUS'], '401')
        self.assertTrue(body.startswith('oauth_problem='))

    def test_an_unknown_passcode_gets_an_error_and_the_connection_ends(self):
        with self.open() as connection:
            connection.sendall(encode_frame('CONNECT', [('login', 'u1'), ('passcode', 'guess')]))
            (command, headers, _), = self.read_frames(connection, 1)
            self.assertEqual((command, dict(headers).get('message')), ('ERROR', 'Access refused'))
            self.assertEqual(connection.recv(4096), b'')


if __name__ == '__main__':
    unittest.main()
