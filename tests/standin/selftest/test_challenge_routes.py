"""The built-in answers of the challenge and invite paths."""

import unittest
import xml.etree.ElementTree as ElementTree

from standin import challenge_routes
from standin.incoming import IncomingRequest
from standin.multipart import Part


def request(method, path, parameters=(), parts=()):
    return IncomingRequest(method=method, target=path, headers=[], body=b'', signed_url='',
                           parameters=list(parameters), parts=list(parts))


def resources(answer):
    status, _, body = answer
    return status, ElementTree.fromstring(body)


class ChallengeRoutes(unittest.TestCase):
    def test_each_query_form_of_challenges_users_is_named_in_its_answer(self):
        cases = (
            ([('incomplete', '1'), ('page', '2'), ('mark_as_viewed', '1')], 'pending'),
            ([('complete', '1'), ('page', '1')], 'completed'),
            ([('history', '1'), ('page', '1')], 'history'),
            ([('history', '1'), ('page', '1'), ('challenge_definition_id', '5')], 'history of 5'),
            ([('challenge_id', '77'), ('client_application_id', '3'), ('page', '1')], 'received 77'),
        )
        for parameters, form in cases:
            status, tree = resources(challenge_routes.answer(request('GET', '/api/challenges_users.xml', parameters)))
            self.assertEqual((status, tree.findtext('challenges_user/result_text')), (200, form))
        status, _ = resources(challenge_routes.answer(request('GET', '/api/challenges_users.xml', [('page', '1')])))
        self.assertEqual(status, 400)

    def test_a_sent_challenge_needs_definition_data_and_receivers(self):
        data = Part(name='challenge_user_data', filename='challenge_user_data', content_type='application/octet-stream',
                    data=b'x')
        complete = [('challenge_definition_id', '5'), ('challenge_description', 'Curl it'),
                    ('challenge_user_ids[]', '8')]
        status, tree = resources(challenge_routes.answer(request('POST', '/api/challenges.xml', complete, [data])))
        self.assertEqual((status, tree.findtext('challenge/description')), (200, 'Curl it'))
        for parameters, parts in ((complete[1:], [data]), (complete, []), (complete[:2], [data])):
            self.assertEqual(challenge_routes.answer(request('POST', '/api/challenges.xml', parameters, parts))[0], 400)

    def test_results_statistics_and_invites(self):
        status, tree = resources(challenge_routes.answer(request(
            'POST', '/api/challenges_users/55/update.xml',
            [('challenges_user[result_text]', 'Won'), ('challenges_user[result]', 'win')])))
        self.assertEqual((tree.findtext('challenges_user/id'), tree.findtext('challenges_user/result')), ('55', 'win'))
        status, tree = resources(challenge_routes.answer(request(
            'GET', '/api/challenge_definitions.xml', [('challenge_definition_stats', '1'), ('compared_user_id', '8')])))
        self.assertEqual(tree.findtext('challenge_definition_stats/compared_users_wins'), '0')
        status, tree = resources(challenge_routes.answer(request('GET', '/api/challenge_definitions.xml')))
        self.assertEqual(len(tree.findall('challenge_definition')), 2)
        status, tree = resources(challenge_routes.answer(request('GET', '/api/invite_definitions/primary')))
        self.assertEqual(tree.findtext('invite_definition/suggested_sender_message'), 'Come and play')
        self.assertEqual(challenge_routes.answer(request('POST', '/api/invites.xml'))[0], 400)
        self.assertEqual(challenge_routes.answer(request('PUT', '/api/invites/9/ignore'))[0], 200)
        self.assertIsNone(challenge_routes.answer(request('DELETE', '/api/invites/9/ignore')))


if __name__ == '__main__':
    unittest.main()
