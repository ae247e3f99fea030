"""The built-in answers of the forum paths."""

import unittest
import xml.etree.ElementTree as ElementTree

from standin import forum_routes
from standin.incoming import IncomingRequest


def request(method, path, parameters=()):
    return IncomingRequest(method=method, target=path, headers=[], body=b'', signed_url='',
                           parameters=list(parameters))


def resources(answer):
    status, _, body = answer
    return status, ElementTree.fromstring(body)


class ForumRoutes(unittest.TestCase):
    def test_topics_end_with_the_chat_entry_without_an_id(self):
        status, tree = resources(forum_routes.answer(request('GET', '/api/client_applications/3/forums.xml')))
        topics = tree.findall('topic')
        self.assertEqual((status, [topic.findtext('name') for topic in topics]), (200, ['General', 'Tactics', 'Chat']))
        self.assertIsNone(topics[-1].find('id'))

    def test_threads_of_a_topic_come_with_their_page(self):
        status, tree = resources(forum_routes.answer(
            request('GET', '/api/topics/21/discussions.xml', [('page', '2')])))
        self.assertEqual([thread.findtext('id') for thread in tree.findall('discussion')], ['31', '32'])
        self.assertEqual(tree.findtext('pagination_header/current_page'), '2')
        self.assertEqual(tree.findtext('discussion/sticky'), 'true')

    def test_a_new_thread_needs_subject_and_body(self):
        path = '/api/topics/21/discussions.xml'
        status, tree = resources(forum_routes.answer(
            request('POST', path, [('discussion[subject]', 'A & B'), ('discussion[body]', 'Hi')])))
        self.assertEqual((status, tree.findtext('discussion/subject')), (200, 'A & B'))
        for missing in ('discussion[subject]', 'discussion[body]'):
            with self.subTest(missing=missing):
                given = [(name, 'x') for name in ('discussion[subject]', 'discussion[body]') if name != missing]
                self.assertEqual(forum_routes.answer(request('POST', path, given))[0], 400)

    def test_subscribing_needs_the_topic(self):
        for path in ('/api/discussions/32/subscribe.xml', '/api/discussions/32/unsubscribe.xml'):
            with self.subTest(path=path):
                self.assertEqual(forum_routes.answer(request('POST', path, [('topic_id', '21')]))[0], 200)
                self.assertEqual(forum_routes.answer(request('POST', path))[0], 400)

    def test_other_paths_and_methods_have_no_answer(self):
        for method, path in (('GET', '/api/discussions/32/posts.xml'), ('DELETE', '/api/topics/21/discussions.xml'),
                             ('GET', '/api/discussions/32/subscribe.xml')):
            with self.subTest(path=path, method=method):
                self.assertIsNone(forum_routes.answer(request(method, path)))


if __name__ == '__main__':
    unittest.main()
