"""The built-in answers of the cloud storage paths."""

import unittest
import xml.etree.ElementTree as ElementTree

from standin.cloud_storage_routes import CloudStorageRoutes
from standin.incoming import IncomingRequest
from standin.multipart import Part


def request(method, path, parameters=(), parts=()):
    return IncomingRequest(method=method, target=path, headers=[], body=b'', signed_url='',
                           parameters=list(parameters), parts=list(parts))


class CloudStorageRoutesTest(unittest.TestCase):
    def test_an_uploaded_blob_is_served_and_listed(self):
        routes = CloudStorageRoutes()
        blob = Part(name='blob', filename='blob', content_type='blob', data=b'\x00ZDZLHDR0\xff')
        status, _, body = routes.answer(request('POST', '/cloud_stores', [('key', 'Save_1')], [blob]))
        self.assertEqual(status, 200)
        self.assertEqual(ElementTree.fromstring(body).findtext('cloud_store/key'), 'Save_1')
        self.assertEqual(routes.answer(request('GET', '/cloud_stores/Save_1.blob'))[2], b'\x00ZDZLHDR0\xff')
        tree = ElementTree.fromstring(routes.answer(request('GET', '/cloud_stores.xml'))[2])
        self.assertEqual([entry.findtext('key') for entry in tree.findall('cloud_store')], ['Save_1'])

    def test_unknown_keys_and_incomplete_uploads_fail(self):
        routes = CloudStorageRoutes()
        self.assertEqual(routes.answer(request('GET', '/cloud_stores/none.blob'))[0], 404)
        self.assertEqual(routes.answer(request('POST', '/cloud_stores', [('key', 'a')]))[0], 400)
        self.assertEqual(len(ElementTree.fromstring(routes.answer(request('GET', '/cloud_stores.xml'))[2])), 0)
        self.assertIsNone(routes.answer(request('GET', '/high_scores.xml')))


if __name__ == '__main__':
    unittest.main()
