"""Runs the stand-in as a child process for a test, the way the C++ fixture does, and talks to
its control port."""

import http.client
import json
import os
import select
import subprocess
import sys

STANDIN_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
START_TIMEOUT = 10  # seconds


class StandinProcess:
    def __init__(self, tls_files=None, extra_arguments=()):
        """tls_files: (certificate, key) to serve HTTPS, or None for HTTP."""
        command = [sys.executable, os.path.join(STANDIN_DIR, 'run_standin.py'),
                   '--stop-on-stdin-eof', *extra_arguments]
        if tls_files:
            command += ['--tls-cert', tls_files[0], '--tls-key', tls_files[1]]
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=None)
        readable, _, _ = select.select([self.process.stdout], [], [], START_TIMEOUT)
        line = self.process.stdout.readline() if readable else b''
        if not line:
            self.stop()
            raise RuntimeError('the stand-in did not announce its ports')
        ready = json.loads(line)
        self.port, self.control_port, self.scheme = (ready['port'], ready['control_port'],
                                                     ready['scheme'])
        self.stomp_port = ready.get('stomp_port', 0)

    def url(self, path):
        return '%s://127.0.0.1:%d%s' % (self.scheme, self.port, path)

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        for pipe in (self.process.stdin, self.process.stdout):
            pipe.close()

    def control(self, method, path, payload=None):
        """(status, decoded JSON answer) of one control request."""
        connection = http.client.HTTPConnection('127.0.0.1', self.control_port, timeout=10)
        try:
            body = None if payload is None else json.dumps(payload).encode('utf-8')
            connection.request(method, path, body, {'Content-Type': 'application/json'})
            response = connection.getresponse()
            return response.status, json.loads(response.read())
        finally:
            connection.close()

    def checked_control(self, method, path, payload=None):
        status, answer = self.control(method, path, payload)
        if status != 200:
            raise AssertionError('control %s %s failed: %d %r' % (method, path, status, answer))
        return answer

    def add_secrets(self, consumers=None, tokens=None):
        self.checked_control('POST', '/secrets',
                             {'consumers': consumers or {}, 'tokens': tokens or {}})

    def script(self, **reply):
        self.checked_control('POST', '/replies', reply)

    def requests(self):
        return self.checked_control('GET', '/requests')['requests']
