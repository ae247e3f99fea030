"""Built-in answers of the friends, profile, game, discovery, chat, description and abuse-report
paths, given to a verified request that the test queued no reply for:

  GET    .../users.xml  with scope              people-of-interest: the sections "Online Now" (user 12)
                                                and "Friends" (users 11, 12), or the users alone
                                                when not_sectioned is "yes"; one user with per_page;
                                                with with_client_application and sectioned, the
                                                same sections of game players (each user with the
                                                game's gamerscore); followers: the section
                                                "Followers" (user 21); each user has a gamerscore
                                                and played this game last, user 12 is online
  POST/DELETE .../users/<id>/following.xml      an empty reply
  GET    .../invites/new/invitable_friends      one user (31)
  GET    .../profiles/<id>/                     one played game with the stats of user 7
  GET    .../profiles/<id>/gamerscore           the gamerscore 1200 of <id>
  GET    .../profiles/viewed_own                an empty reply
  GET    .../apps.xml, .../profiles/<id>/list_games   one played game
  GET    .../apps/<id>.xml                      the game's profile page; with compared_user_id its
                                                comparison with that user
  GET    .../client_applications/<g>/users/<u>.xml    the review of <g> by <u>
  POST   .../client_applications/<g>/users/review.xml the review as sent
  GET    .../client_application_users/fan_club  an empty reply
  GET    .../game_discovery_categories          the catalogue: three categories of discovery pages,
                                                each with its icon
  GET    .../game_discovery_categories/<name>.xml   the page <name> (its path segment decoded): its
                                                banner, an image link, in the section
                                                "banner_frame_content", and a news item about it;
                                                "now_playing_featured_placement" has nothing
                                                (the pictures are picture_routes.py's)
  GET    .../chat_room_definitions.xml          a global and an application room definition
  GET    .../chat_room_instances.xml            two room instances of the definition, 3 of 25 users in
                                                each
  GET    .../chat_room_instances/join           the joined room
  GET    .../chat_room_instances/show           the last room (41)
  POST   .../chat_messages.xml                  the chat message as sent (chat_message[message])
  GET    .../client_applications/<id>/application_descriptions.xml   the game's description
  POST   .../users/<id>/abuse_flags.xml         the abuse flag as sent

Each answer is a (status, headers, body bytes) triple; other paths answer None."""

import re
from urllib.parse import unquote
from xml.sax.saxutils import escape

XML = [('Content-Type', 'application/xml; charset=utf-8')]

USERS = re.compile(r'/users\.xml$')
FOLLOWING = re.compile(r'/users/[^/]+/following\.xml$')
INVITABLE = re.compile(r'/invites/new/invitable_friends$')
GAMERSCORE = re.compile(r'/profiles/([^/]+)/gamerscore$')
VIEWED_OWN = re.compile(r'/profiles/viewed_own$')
PROFILE = re.compile(r'/profiles/([^/]+)/$')
PLAYED_GAMES = re.compile(r'/(apps\.xml|profiles/[^/]+/list_games)$')
APP = re.compile(r'/apps/([^/]+)\.xml$')
REVIEW_POST = re.compile(r'/client_applications/([^/]+)/users/review\.xml$')
REVIEW = re.compile(r'/client_applications/([^/]+)/users/([^/]+)\.xml$')
FAN_CLUB = re.compile(r'/client_application_users/fan_club$')
DISCOVERY = re.compile(r'/game_discovery_categories(/([^/]+)\.xml)?$')
ROOM_DEFINITIONS = re.compile(r'/chat_room_definitions\.xml$')
ROOM_INSTANCES = re.compile(r'/chat_room_instances\.xml$')
JOIN = re.compile(r'/chat_room_instances/join$')
SHOW = re.compile(r'/chat_room_instances/show$')
CHAT_MESSAGES = re.compile(r'/chat_messages\.xml$')
DESCRIPTION = re.compile(r'/client_applications/([^/]+)/application_descriptions\.xml$')
ABUSE_FLAGS = re.compile(r'/users/([^/]+)/abuse_flags\.xml$')


def _element(name, value):
    return '<%s>%s</%s>' % (name, escape(str(value)), name)


def _resources(inner):
    return 200, XML, ('<?xml version="1.0" encoding="UTF-8"?><resources>%s</resources>' % inner).encode()


def _sections(sections):
    inner = ''.join('<resource_section>%s<resources>%s</resources></resource_section>'
                    % (_element('name', title), users) for title, users in sections)
    return 200, XML, ('<?xml version="1.0" encoding="UTF-8"?><resource_sections>%s</resource_sections>'
                      % inner).encode()


# The game every user played last, and the user who is online.
LAST_PLAYED = 'Bramble Hoofball'
ONLINE_USER = 12


def _user(user_id):
    return '<user>%s%s%s%s%s</user>' % (
        _element('id', user_id), _element('name', 'User %s' % user_id),
        _element('last_played_game_name', LAST_PLAYED), _element('gamer_score', 100 * user_id),
        _element('online', 'true' if user_id == ONLINE_USER else 'false'))


def _game_player(user_id):
    return '<game_player>%s%s</game_player>' % (_element('app_gamerscore', 10 * user_id), _user(user_id))


def _played_game(stats_user):
    stat = ('<user_game_stat>%s%s%s</user_game_stat>'
            % (_element('user_id', stats_user), _element('user_has_game', 'true'), _element('user_gamerscore', 250)))
    return ('<played_game>%s%s%s%s<user_game_stats>%s</user_game_stats></played_game>'
            % (_element('name', 'Free Kick'), _element('client_application_id', '5'),
               _element('total_gamerscore', 1000), _element('icon_url', 'images/icon_free_kick.png'), stat))


def _users(request):
    scope = request.first('scope')
    if scope == 'followers':
        return _sections([('Followers', _user(21))])
    if request.first('per_page') == '1':
        return _resources(_user(11))
    if request.first('not_sectioned') == 'yes':
        return _resources(_user(11) + _user(12))
    member = _game_player if request.first('with_client_application') else _user
    return _sections([('Online Now', member(12)), ('Friends', member(11) + member(12))])


def _profile_page(game_id):
    return '<game_profile_page_info>%s%s</game_profile_page_info>' % (_element('id', game_id),
                                                                     _element('name', 'Game %s' % game_id))


def _app(request, game_id):
    compared = request.first('compared_user_id')
    if compared is None:
        return _resources(_profile_page(game_id))
    return _resources('<game_profile_page_comparison_info>%s%s</game_profile_page_comparison_info>'
                      % (_profile_page(game_id), _element('compared_users_challenges_score', 3)))


def _review(user_id, favorite, review):
    return _resources('<client_application_user>%s%s%s</client_application_user>'
                      % (_element('favorite', favorite), _element('review', review), _user(user_id)))


CATEGORIES = (('New & Notable', 'The newest games', 'Updated every week', 'new_and_notable'),
              ('Sports', 'Kick, bowl and putt', 'Twelve games', 'sports'),
              ('Staff Picks', 'What we play at lunch', 'Five games', 'staff_picks'))


def _category(name, subtext, secondary, action):
    return ('<game_discovery_category>%s%s%s%s%s%s</game_discovery_category>'
            % (_element('name', name), _element('subtext', subtext), _element('secondary_text', secondary),
               _element('target_discovery_action_name', action), _element('target_discovery_page_title', name),
               _element('icon_url', 'images/category_%s.png' % action)))


def _discovery(name):
    if name is None:
        return _resources(''.join(_category(*category) for category in CATEGORIES))
    page = unquote(name)
    if page == 'now_playing_featured_placement':
        return _resources('')
    banner = ('<game_discovery_image_hyperlink>%s%s%s</game_discovery_image_hyperlink>'
              % (_element('image_url', 'images/banner_discovery.png'), _element('seconds_to_display', '7.5'),
                 _element('target_application_ipurchase_id', '')))
    news = ('<game_discovery_news_item>%s%s%s%s</game_discovery_news_item>'
            % (_element('id', '3'), _element('title', 'New levels'), _element('subtitle', 'News of %s' % page),
               _element('icon_url', 'images/icon_news.png')))
    return 200, XML, ('<?xml version="1.0" encoding="UTF-8"?><resource_sections>'
                      '<resource_section>%s<resources>%s</resources></resource_section>'
                      '<resource_section><resources>%s</resources></resource_section></resource_sections>'
                      % (_element('identifier', 'banner_frame_content'), banner, news)).encode()


def _room(element, room_id, room_type):
    occupancy = ''
    if element == 'chat_room_instance':
        occupancy = _element('num_users_in_room', 3) + _element('max_num_users_in_room', 25)
    return '<%s>%s%s%s%s</%s>' % (element, _element('id', room_id), _element('room_name', 'Room %s' % room_id),
                                  _element('room_type', room_type), occupancy, element)


def _get(request):
    path = request.path
    if USERS.search(path) and request.first('scope') is not None:
        return _users(request)
    if INVITABLE.search(path):
        return _resources(_user(31))
    if (match := GAMERSCORE.search(path)):
        return _resources('<gamerscore>%s%s</gamerscore>' % (_element('user_id', match.group(1)),
                                                             _element('gamerscore', 1200)))
    if VIEWED_OWN.search(path) or FAN_CLUB.search(path):
        return _resources('')
    if PROFILE.search(path) or PLAYED_GAMES.search(path):
        return _resources(_played_game(7))
    if (match := APP.search(path)):
        return _app(request, match.group(1))
    if (match := REVIEW.search(path)):
        return _review(match.group(2), 'true', 'Great game')
    if (match := DISCOVERY.search(path)):
        return _discovery(match.group(2))
    if ROOM_DEFINITIONS.search(path):
        return _resources(_room('chat_room_definition', 1, 'global_room') +
                          _room('chat_room_definition', 2, 'application_room'))
    if ROOM_INSTANCES.search(path):
        return _resources(_room('chat_room_instance', 41, 'global_room') +
                          _room('chat_room_instance', 42, 'global_room'))
    if JOIN.search(path):
        return _resources(_room('chat_room_instance', request.first('chat_room_instance_id') or '0', 'global_room'))
    if SHOW.search(path):
        return _resources(_room('chat_room_instance', 41, 'global_room'))
    if (match := DESCRIPTION.search(path)):
        return _resources('<application_description>%s%s%s</application_description>'
                          % (_element('name', 'Game %s' % match.group(1)), _element('icon_url', ''),
                             _element('client_application_id', match.group(1))))
    return None


def answer(request):
    """The built-in answer to the request, or None when the path is not one of these."""
    path, method = request.path, request.method
    if method == 'GET':
        return _get(request)
    if method in ('POST', 'DELETE') and FOLLOWING.search(path):
        return _resources('')
    if method == 'POST' and CHAT_MESSAGES.search(path):
        return _resources('<chat_message>%s</chat_message>' % _element('message', request.first('chat_message[message]') or ''))
    if method == 'POST' and REVIEW_POST.search(path):
        return _review('7', request.first('client_application_user[favorite]') or '',
                       request.first('client_application_user[review]') or '')
    if method == 'POST' and (match := ABUSE_FLAGS.search(path)):
        return _resources('<abuse_flag>%s%s</abuse_flag>' % (_element('user_id', match.group(1)),
                                                             _element('abuse_type',
                                                                      request.first('abuse_flag[abuse_type]') or '')))
    return None
