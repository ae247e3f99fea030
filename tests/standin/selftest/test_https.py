"""The stand-in over HTTPS with a certificate from make_test_certs.sh: trusted through the test
CA, refused by a client trusting another CA, and still serving after a refused handshake."""

import http.client
import os
import shutil
import ssl
import subprocess
import tempfile
import unittest

from selftest import reference_signer as reference
from selftest.reference_signer import Credentials
from selftest.standin_process import STANDIN_DIR, StandinProcess

CREDENTIALS = Credentials('consumer-key', 'consumer secret')


class Https(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.directory = tempfile.mkdtemp(prefix='standin-tls-')
        for name in ('trusted', 'other'):
            subprocess.run(['sh', os.path.join(STANDIN_DIR, 'make_test_certs.sh'),
                            os.path.join(cls.directory, name)], check=True, capture_output=True)
        cls.ca_file = os.path.join(cls.directory, 'trusted', 'ca.pem')
        cls.other_ca_file = os.path.join(cls.directory, 'other', 'ca.pem')
        cls.standin = StandinProcess(tls_files=(
            os.path.join(cls.directory, 'trusted', 'server.pem'),
            os.path.join(cls.directory, 'trusted', 'server.key')))
        cls.standin.add_secrets(consumers={'consumer-key': 'consumer secret'})
        cls.standin.script(method='GET', path='/api/secure', body='secure', repeat=True)

    @classmethod
    def tearDownClass(cls):
        cls.standin.stop()
        shutil.rmtree(cls.directory)

    def get(self, context, host='127.0.0.1'):
        signed = reference.sign('GET', 'https://%s:%d/api/secure' % (host, self.standin.port),
                                [('x', '1')], CREDENTIALS)
        connection = http.client.HTTPSConnection(host, self.standin.port, timeout=10,
                                                 context=context)
        try:
            connection.request('GET', signed.target)
            response = connection.getresponse()
            return response.status, response.read()
        finally:
            connection.close()

    def test_certificate_is_trusted_through_the_test_ca_for_both_names(self):
        self.assertEqual(self.standin.scheme, 'https')
        for host in ('127.0.0.1', 'localhost'):
            with self.subTest(host):
                context = ssl.create_default_context(cafile=self.ca_file)
                self.assertEqual(self.get(context, host), (200, b'secure'))
                record = self.standin.requests()[-1]
                self.assertEqual(record['signed_url'],
                                 'https://%s:%d/api/secure' % (host, self.standin.port))
                self.assertEqual(record['signature']['outcome'], 'ok')

    def test_untrusted_certificate_is_refused_and_the_server_keeps_serving(self):
        self.standin.checked_control('DELETE', '/requests')
        with self.assertRaises(ssl.SSLCertVerificationError):
            self.get(ssl.create_default_context(cafile=self.other_ca_file))
        self.assertEqual(self.standin.requests(), [])
        self.assertEqual(self.get(ssl.create_default_context(cafile=self.ca_file)),
                         (200, b'secure'))


if __name__ == '__main__':
    unittest.main()
