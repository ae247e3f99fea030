"""Built-in answers of the friends, profile, game, discovery, chat, description and abuse-report
paths, given to a verified request that the test queued no reply for:

  GET    .../users.xml  with scope              people-of-interest: the sections "Online Now" (user 12)
                                                and "Friends" (users 11, 12), or the users alone
                                                when not_sectioned is "yes"; one user with per_page;
                                                followers: the section "Followers" (user 21)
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
  GET    .../game_discovery_categories[/<name>.xml]   a category named after the page (its path
                                                segment decoded), a banner and a news item
  GET    .../chat_room_definitions.xml          a global and an application room definition
  GET    .../chat_room_instances.xml            two room instances of the definition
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


def _user(user_id):
    return '<user>%s%s</user>' % (_element('id', user_id), _element('name', 'User %s' % user_id))


def _played_game(stats_user):
    stat = ('<user_game_stat>%s%s%s</user_game_stat>'
            % (_element('user_id', stats_user), _element('user_has_game', 'true'), _element('user_gamerscore', 250)))
    return ('<played_game>%s%s%s<user_game_stats>%s</user_game_stats></played_game>'
            % (_element('name', 'Free Kick'), _element('client_application_id', '5'),
               _element('total_gamerscore', 1000), stat))


def _users(request):
    scope = request.first('scope')
    if scope == 'followers':
        return _sections([('Followers', _user(21))])
    if request.first('per_page') == '1':
        return _resources(_user(11))
    if request.first('not_sectioned') == 'yes':
        return _resources(_user(11) + _user(12))
    return _sections([('Online Now', _user(12)), ('Friends', _user(11) + _user(12))])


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


def _discovery(name):
    page = unquote(name) if name is not None else 'index'
    return _resources('<game_discovery_category>%s%s</game_discovery_category>'
                      '<game_discovery_image_hyperlink>%s%s</game_discovery_image_hyperlink>'
                      '<game_discovery_news_item>%s</game_discovery_news_item>'
                      % (_element('name', page), _element('target_discovery_action_name', 'sports'),
                         _element('seconds_to_display', '7.5'), _element('target_application_ipurchase_id', ''),
                         _element('title', 'New levels')))


def _room(element, room_id, room_type):
    return '<%s>%s%s%s</%s>' % (element, _element('id', room_id), _element('room_name', 'Room %s' % room_id),
                                _element('room_type', room_type), element)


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
