"""The built-in answer of the login path."""

import unittest
import xml.etree.ElementTree as ElementTree

from standin import bootstrap_routes
from standin.incoming import IncomingRequest


def request(method, path, parameters=()):
    return IncomingRequest(method=method, target=path, headers=[], body=b'', signed_url='',
                           parameters=list(parameters))


class BootstrapRoutes(unittest.TestCase):
    def test_the_login_hands_out_the_token_the_user_and_the_offline_data(self):
        status, _, body = bootstrap_routes.answer(request('POST', '/api/bootstrap.xml', [('user_id', 'A&B')]))
        tree = ElementTree.fromstring(body)
        self.assertEqual(status, 200)
        self.assertEqual(tree.findtext('bootstrap/access_token'), bootstrap_routes.ACCESS_TOKEN)
        self.assertEqual(tree.findtext('bootstrap/user/id'), 'A&B')
        self.assertEqual(tree.findtext('offline/leaderboards/leaderboard/id'), '11')

    def test_without_a_user_id_the_default_player_logs_in(self):
        _, _, body = bootstrap_routes.answer(request('POST', '/api/bootstrap.xml'))
        self.assertEqual(ElementTree.fromstring(body).findtext('bootstrap/user/id'), bootstrap_routes.DEFAULT_USER_ID)

    def test_other_paths_and_methods_have_no_answer(self):
        for method, path in (('GET', '/api/bootstrap.xml'), ('POST', '/api/bootstrap'), ('POST', '/api/users.xml')):
            with self.subTest(path=path, method=method):
                self.assertIsNone(bootstrap_routes.answer(request(method, path)))


if __name__ == '__main__':
    unittest.main()
