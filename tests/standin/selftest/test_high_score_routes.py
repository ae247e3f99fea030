"""The built-in high-score answers: a batch's entries read from the request's parameters, and the
replies built from them."""

import unittest
import xml.etree.ElementTree as ElementTree
from types import SimpleNamespace

from standin.high_score_routes import HighScoreRoutes


def batch_request(parameters):
    return SimpleNamespace(method='POST', path='/client_applications/@me/high_scores.xml',
                           parameters=parameters)


class HighScoreRoutesTest(unittest.TestCase):
    def test_entries_start_at_each_leaderboard_id_and_keep_their_fields(self):
        parameters = [('high_scores[][leaderboard_id]', '7'), ('high_scores[][score]', '50'),
                      ('high_scores[][has_blob]', '0'), ('lat', '1.5'),
                      ('high_scores[][leaderboard_id]', '8'), ('high_scores[][score]', '-3'),
                      ('high_scores[][display_text]', 'a <b>'), ('high_scores[][has_blob]', '1')]
        self.assertEqual(HighScoreRoutes.entries_of(parameters), [
            {'leaderboard_id': '7', 'score': '50', 'has_blob': '0'},
            {'leaderboard_id': '8', 'score': '-3', 'display_text': 'a <b>', 'has_blob': '1'}])

    def test_a_batch_is_recorded_and_answered_with_scores_of_the_player(self):
        routes = HighScoreRoutes()
        routes.set_player({'id': '42', 'name': 'Kicker'})
        request = batch_request([('high_scores[][leaderboard_id]', '7'), ('high_scores[][score]', '50'),
                                 ('high_scores[][display_text]', 'a <b>')])
        self.assertTrue(routes.handles(request))
        status, _, body = routes.answer(request)
        self.assertEqual(status, 200)
        root = ElementTree.fromstring(body)
        score = root.find('high_score')
        self.assertEqual(score.findtext('score'), '50')
        self.assertEqual(score.findtext('display_text'), 'a <b>')
        self.assertEqual(score.findtext('user/id'), '42')
        self.assertEqual(root.find('abridged_score').findtext('user_name'), 'Kicker')
        self.assertEqual(routes.batches(), [[{'leaderboard_id': '7', 'score': '50', 'display_text': 'a <b>'}]])

    def test_leaderboards_are_listed_for_any_application(self):
        routes = HighScoreRoutes()
        routes.set_leaderboards({'leaderboards': [{'id': '3', 'name': 'Free kicks'}]})
        request = SimpleNamespace(method='GET', path='/client_applications/@me/leaderboards.xml', parameters=[])
        self.assertTrue(routes.handles(request))
        _, _, body = routes.answer(request)
        self.assertEqual(ElementTree.fromstring(body).findtext('leaderboard/name'), 'Free kicks')
        self.assertFalse(routes.handles(SimpleNamespace(method='GET', path='/client_applications/@me/x.xml')))

    def test_a_board_s_table_ranks_the_player_s_best_posted_score_among_everyone(self):
        routes = HighScoreRoutes()
        routes.set_player({'id': '42', 'name': 'Kicker'})
        routes.answer(batch_request([('high_scores[][leaderboard_id]', '7'), ('high_scores[][score]', '1150'),
                                     ('high_scores[][leaderboard_id]', '8'), ('high_scores[][score]', '9000')]))

        def table(**query):
            query.setdefault('leaderboard_id', '7')
            request = SimpleNamespace(method='GET', path='/client_applications/@me/high_scores.xml',
                                      first=query.get)
            self.assertTrue(routes.handles(request))
            return ElementTree.fromstring(routes.answer(request)[2])

        friends = table(friends_leaderboard='1')
        self.assertEqual([score.findtext('user/name') for score in friends.iter('high_score')], ['User 12', 'User 11'])
        mine, everyone = table().iter('resource_section')
        self.assertEqual([(score.findtext('user/id'), score.findtext('rank')) for score in mine.iter('high_score')],
                         [('42', '2')])
        self.assertEqual([(score.findtext('score'), score.findtext('rank')) for score in everyone.iter('high_score')],
                         [('1200', '1'), ('1150', '2'), ('1100', '3')])
        self.assertEqual(list(table(leaderboard_id='9').iter('resource_section'))[0].find('resources/high_score'),
                         None)

    def test_a_score_s_display_text_counts_its_points(self):
        routes = HighScoreRoutes()
        routes.set_player({'id': '42', 'name': 'Kicker'})
        routes.answer(batch_request([('high_scores[][leaderboard_id]', '7'), ('high_scores[][score]', '1')]))
        request = SimpleNamespace(method='GET', path='/client_applications/@me/high_scores.xml',
                                  first={'leaderboard_id': '7'}.get)
        texts = {score.findtext('score'): score.findtext('display_text')
                 for score in ElementTree.fromstring(routes.answer(request)[2]).iter('high_score')}
        self.assertEqual(texts, {'1200': '1200 points', '1100': '1100 points', '1': '1 point'})

    def test_malformed_settings_are_refused(self):
        routes = HighScoreRoutes()
        with self.assertRaises(ValueError):
            routes.set_player({'id': 4})
        with self.assertRaises(ValueError):
            routes.set_leaderboards({'leaderboards': [{'id': 3}]})


if __name__ == '__main__':
    unittest.main()
