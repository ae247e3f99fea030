"""Built-in answer of the login call, given to a verified request that the test queued no reply for:

  POST .../bootstrap.xml    user_id (optional)    a bootstrap and the game's offline data

The bootstrap hands out the access token "bootstrap-access-token" with the secret
"bootstrap-access-secret" (the test registers them with addToken before the next signed request),
the user of user_id (else "1001") named "Kicker <id>", the game profile 901, polling 30 s and 3 s in
chat, presence off, location sharing off, and one leaderboard (11, "Free kicks") in its offline data.
With accounts set (accounts.py), the login is answered by account_login instead: the bootstrap of
the account that the signing token belongs to, of one the device signed in as, or of a new one; and
the e-mail sign-in (POST .../session.xml, unsigned) by account_sign_in: the account's user, or 401. The request is recorded by the
caller, so a test reads what was sent from the record. The answer is a (status, headers, body bytes)
triple; other paths answer None."""

import re
from xml.sax.saxutils import escape

XML = [('Content-Type', 'application/xml; charset=utf-8')]

BOOTSTRAP = re.compile(r'/bootstrap\.xml$')
SIGN_IN = re.compile(r'/session\.xml$')

ACCESS_TOKEN = 'bootstrap-access-token'
ACCESS_SECRET = 'bootstrap-access-secret'
DEFAULT_USER_ID = '1001'

OFFLINE = ('<offline><leaderboards><leaderboard><id>11</id><name>Free kicks</name><active>true</active>'
           '<visible>true</visible><descending_sort_order>true</descending_sort_order>'
           '<start_version>0000.00.00</start_version><end_version>9999.99.99</end_version></leaderboard>'
           '</leaderboards></offline>')


def _bootstrap(user_id, token, secret):
    return ('<bootstrap><polling_frequency_default>30</polling_frequency_default>'
            '<polling_frequency_in_chat>3</polling_frequency_in_chat>'
            '<game_profile_page_info><id>901</id><name>Free Kick</name><has_leaderboards>true</has_leaderboards>'
            '</game_profile_page_info>'
            '<user><id>%s</id><name>Kicker %s</name></user>'
            '<logged_in_user_has_set_name>true</logged_in_user_has_set_name>'
            '<logged_in_user_has_chat_enabled>true</logged_in_user_has_chat_enabled>'
            '<access_token>%s</access_token><access_token_secret>%s</access_token_secret>'
            '<client_application_id>901</client_application_id>'
            '<unviewed_challenges_count>0</unviewed_challenges_count>'
            '<initialize_presence_service>false</initialize_presence_service>'
            '<logged_in_user_has_share_location_enabled>false</logged_in_user_has_share_location_enabled>'
            '</bootstrap>' % (escape(user_id), escape(user_id), escape(token), escape(secret)))


def _reply(user_id, token, secret, offline):
    body = ('<?xml version="1.0" encoding="UTF-8"?><resources>%s%s</resources>'
            % (_bootstrap(user_id, token, secret), offline))
    return 200, XML, body.encode()


def answer(request):
    """The built-in answer to the request, or None when the path is not the login path."""
    if request.method != 'POST' or not BOOTSTRAP.search(request.path):
        return None
    return _reply(request.first('user_id') or DEFAULT_USER_ID, ACCESS_TOKEN, ACCESS_SECRET, OFFLINE)


def account_login(request, accounts):
    """The answer of a login whose signature verified, from the accounts table (accounts.py): the
    account of the token it was signed with, a new one when it asks for one, the one its device
    signed in as, else a new one; None for other paths."""
    if request.method != 'POST' or not BOOTSTRAP.search(request.path):
        return None
    account, offline = accounts.login(request.first('oauth_token'), request.first('udid'),
                                      request.first('create_new_account') in ('1', 'true'))
    return _reply(account['user_id'], account['token'], account['secret'], offline or OFFLINE)


def account_sign_in(request, accounts):
    """The answer of an e-mail sign-in (credential[email], credential[password], udid) from the
    accounts table: the account's user, or 401 when they name no account; None for other paths."""
    if request.method != 'POST' or not SIGN_IN.search(request.path):
        return None
    account = accounts.sign_in(request.first('credential[email]'), request.first('credential[password]'),
                               request.first('udid'))
    if account is None:
        return 401, XML, b'<errors><error>The e-mail or password is wrong.</error></errors>'
    body = ('<?xml version="1.0" encoding="UTF-8"?><resources><user><id>%s</id><name>Kicker %s</name></user>'
            '</resources>' % (escape(account['user_id']), escape(account['user_id'])))
    return 200, XML, body.encode()
