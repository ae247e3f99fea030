"""The built-in answers of the friends, profile, game, discovery, chat and abuse-report paths."""

import unittest
import xml.etree.ElementTree as ElementTree

from standin import player_routes
from standin.incoming import IncomingRequest


def request(method, path, parameters=()):
    return IncomingRequest(method=method, target=path, headers=[], body=b'', signed_url='',
                           parameters=list(parameters))


def tree(answer):
    status, _, body = answer
    return status, ElementTree.fromstring(body)


class PlayerRoutes(unittest.TestCase):
    def test_friend_lists_are_sectioned_unless_asked_not_to_be(self):
        _, sections = tree(player_routes.answer(request('GET', '/api/users.xml', [('scope', 'people-of-interest')])))
        self.assertEqual([s.findtext('name') for s in sections], ['Online Now', 'Friends'])
        _, plain = tree(player_routes.answer(request('GET', '/api/users.xml', [
            ('scope', 'people-of-interest'), ('not_sectioned', 'yes')])))
        self.assertEqual([u.findtext('id') for u in plain], ['11', '12'])
        _, followers = tree(player_routes.answer(request('GET', '/api/users.xml', [('scope', 'followers')])))
        self.assertEqual(followers.findtext('resource_section/name'), 'Followers')

    def test_the_players_of_a_game_come_as_game_players_in_the_same_sections(self):
        _, sections = tree(player_routes.answer(request('GET', '/api/users.xml', [
            ('scope', 'people-of-interest'), ('with_client_application', '901')])))
        self.assertEqual([s.findtext('name') for s in sections], ['Online Now', 'Friends'])
        players = sections.findall('resource_section/resources/game_player')
        self.assertEqual([p.findtext('user/id') for p in players], ['12', '11', '12'])
        self.assertEqual(players[0].findtext('app_gamerscore'), '120')
        self.assertEqual(players[0].findtext('user/last_played_game_name'), 'Bramble Hoofball')
        _, plain = tree(player_routes.answer(request('GET', '/api/users.xml', [
            ('scope', 'people-of-interest'), ('with_client_application', '901'), ('not_sectioned', 'yes')])))
        self.assertEqual([u.tag for u in plain], ['user', 'user'])

    def test_a_user_search_is_left_to_the_user_routes(self):
        self.assertIsNone(player_routes.answer(request('GET', '/api/users.xml', [('name', 'Kim')])))

    def test_a_discovery_page_name_is_one_decoded_segment(self):
        _, page = tree(player_routes.answer(request('GET', '/api/game_discovery_categories/a%2F..%2Fb%3Fc.xml')))
        self.assertEqual(page.findtext('resource_section/resources/game_discovery_news_item/subtitle'),
                         'News of a/../b?c')
        self.assertEqual(page.findtext('resource_section/identifier'), 'banner_frame_content')

    def test_the_catalogue_lists_categories_and_the_featured_placement_nothing(self):
        _, index = tree(player_routes.answer(request('GET', '/api/game_discovery_categories')))
        self.assertEqual([c.findtext('name') for c in index], ['New & Notable', 'Sports', 'Staff Picks'])
        self.assertEqual(index.findtext('game_discovery_category/target_discovery_action_name'), 'new_and_notable')
        _, featured = tree(player_routes.answer(request(
            'GET', '/api/game_discovery_categories/now_playing_featured_placement.xml')))
        self.assertEqual(len(featured), 0)

    def test_a_comparison_is_answered_only_when_asked_for(self):
        _, page = tree(player_routes.answer(request('GET', '/api/apps/5.xml')))
        self.assertEqual(page[0].tag, 'game_profile_page_info')
        _, compared = tree(player_routes.answer(request('GET', '/api/apps/5.xml', [('compared_user_id', '9')])))
        self.assertEqual(compared[0].tag, 'game_profile_page_comparison_info')

    def test_writes_echo_what_was_sent(self):
        _, review = tree(player_routes.answer(request('POST', '/api/client_applications/5/users/review.xml', [
            ('client_application_user[favorite]', '0')])))
        self.assertEqual((review.findtext('client_application_user/favorite'),
                          review.findtext('client_application_user/review')), ('0', ''))
        _, flag = tree(player_routes.answer(request('POST', '/api/users/7/abuse_flags.xml', [
            ('abuse_flag[abuse_type]', 'chat')])))
        self.assertEqual((flag.findtext('abuse_flag/user_id'), flag.findtext('abuse_flag/abuse_type')), ('7', 'chat'))
        _, said = tree(player_routes.answer(request('POST', '/api/chat_messages.xml', [
            ('chat_message[message]', 'Goal & more <b>')])))
        self.assertEqual(said.findtext('chat_message/message'), 'Goal & more <b>')

    def test_other_paths_and_methods_have_no_answer(self):
        for method, path in (('PUT', '/api/users/7/following.xml'), ('DELETE', '/api/users/7/abuse_flags.xml'),
                             ('GET', '/api/friends.xml')):
            self.assertIsNone(player_routes.answer(request(method, path)), path)


if __name__ == '__main__':
    unittest.main()
