"""The built-in answers of the user service's paths."""

import unittest
import xml.etree.ElementTree as ElementTree

from standin import user_routes
from standin.incoming import IncomingRequest


def request(method, path, parameters=()):
    return IncomingRequest(method=method, target=path, headers=[], body=b'', signed_url='',
                           parameters=list(parameters))


def resources(answer):
    status, _, body = answer
    return status, ElementTree.fromstring(body)


class UserRoutes(unittest.TestCase):
    def test_each_user_path_has_its_answer(self):
        status, tree = resources(user_routes.answer(request('GET', '/api/users/7/')))
        self.assertEqual((status, tree.findtext('user/id'), tree.findtext('user/name')), (200, '7', 'User 7'))
        status, tree = resources(user_routes.answer(
            request('GET', '/api/users.xml', [('name', 'A & B'), ('page', '3')])))
        self.assertEqual((tree.findtext('user/name'), tree.findtext('pagination_header/current_page')),
                         ('A & B', '3'))
        status, tree = resources(user_routes.answer(request('GET', '/api/http_basic_credentials/@me.xml')))
        self.assertEqual(tree.findtext('http_basic_credential/id'), '@me')
        status, tree = resources(user_routes.answer(request('POST', '/api/users/@me/set_location.xml')))
        self.assertEqual((status, len(tree)), (200, 0))
        status, tree = resources(user_routes.answer(
            request('GET', '/api/users/for_device.xml', [('udid', 'U-1')])))
        self.assertEqual(tree.findtext('user/name'), 'Device Player')

    def test_for_device_without_udid_is_a_bad_request(self):
        self.assertEqual(user_routes.answer(request('GET', '/api/users/for_device.xml'))[0], 400)

    def test_other_paths_and_methods_have_no_answer(self):
        for method, path in (('GET', '/api/users/7'), ('POST', '/api/users/7/'), ('GET', '/api/friends.xml'),
                             ('GET', '/api/users/7/set_location.xml')):
            with self.subTest(path=path, method=method):
                self.assertIsNone(user_routes.answer(request(method, path)))


if __name__ == '__main__':
    unittest.main()
