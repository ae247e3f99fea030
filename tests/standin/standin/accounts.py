"""Accounts that belong to their tokens, as a real service keeps them (off until the test sets them).

Once the control port's POST /accounts has been called, the login (POST .../bootstrap.xml) is
answered by this table instead of the built-in login: a login signed with an account's access token
gets that account (its user and the same token and secret); a login that asks for a new account
("create_new_account" true) gets a new one; a login from a device ("udid") that signed in with an
account's e-mail and password (POST .../session.xml, unsigned, as the e-mail sign-in page sends it)
gets that account, once; any other login, unsigned by a token or signed with a token of no account,
is a stranger's and gets a new account, whatever "user_id" it names. New accounts are numbered on
from the highest user id known (1001 for the first on an empty table), with the token
"account-token-<id>" and the secret "account-secret-<id>", each after the "token_prefix" the test
gave (none by default): two servers that number their accounts alike still issue tokens apart. An account's e-mail is
"kicker-<id>@accounts.invalid" and its password "password-<id>". Every request signed with an
account's token is recorded as that account's, and the built-in high-score answers name that
account as the player.

The server may revoke an account's token (POST /accounts/revoke): the old token no longer verifies
(401), and the account gets a new one, "account-token-<id>-<n>" with "account-secret-<id>-<n>" (the
n-th revocation), which its next e-mail sign-in hands out. It may forget an account (POST
/accounts/forget), as a server restored from before the account was made: the account and its token
are gone, its e-mail signs in no more, and new accounts are still numbered past it.

The login's answer is the built-in bootstrap (bootstrap_routes.py) for the account, with the
"offline" data the test gave (the game's leaderboards and achievements), else the built-in one."""

import threading


class Accounts:
    def __init__(self, state):
        self._state = state
        self._lock = threading.Lock()
        self._enabled = False
        self._accounts = []  # {"user_id", "token", "secret"} in the order they were made
        self._offline = None
        self._signed_in = {}  # udid -> the account its last e-mail sign-in named, until its login
        self._highest = 1000  # the highest user id known, forgotten ones among them
        self._revocations = {}  # user id -> how often its token was revoked
        self._prefix = ''  # of the tokens and secrets issued

    @property
    def enabled(self):
        with self._lock:
            return self._enabled

    def set(self, description):
        """{"accounts": [{"user_id", "token", "secret"}, ...], "offline": text (optional),
        "token_prefix": text (optional)}: these accounts are known (their tokens verify) and logins
        are answered from the table."""
        accounts = description.get('accounts') if isinstance(description, dict) else None
        offline = description.get('offline') if isinstance(description, dict) else None
        prefix = description.get('token_prefix', '') if isinstance(description, dict) else None
        if not isinstance(accounts, list) or not all(
                isinstance(account, dict) and set(account) == {'user_id', 'token', 'secret'}
                and all(isinstance(value, str) and value for value in account.values())
                for account in accounts) or not (offline is None or isinstance(offline, str)) or \
                not isinstance(prefix, str):
            raise ValueError('accounts are {"accounts": [{"user_id", "token", "secret"}, ...], '
                             '"offline": text or absent, "token_prefix": text or absent}')
        if not all(account['user_id'].isdigit() for account in accounts):
            raise ValueError('a user id is a number')
        with self._lock:
            self._enabled = True
            self._offline = offline
            self._prefix = prefix
            for account in accounts:
                self._accounts.append(dict(account))
                self._state.add_token(account['token'], account['secret'])
                self._highest = max(self._highest, int(account['user_id']))

    def revoke(self, description):
        """{"user_id"}: the account's token no longer verifies; the account gets a new one."""
        with self._lock:
            account = self._named(description)
            self._state.remove_token(account['token'])
            count = self._revocations.get(account['user_id'], 0) + 1
            self._revocations[account['user_id']] = count
            account['token'] = '%saccount-token-%s-%d' % (self._prefix, account['user_id'], count)
            account['secret'] = '%saccount-secret-%s-%d' % (self._prefix, account['user_id'], count)
            self._state.add_token(account['token'], account['secret'])

    def forget(self, description):
        """{"user_id"}: the account and its token are gone."""
        with self._lock:
            account = self._named(description)
            self._state.remove_token(account['token'])
            self._accounts.remove(account)
            self._signed_in = {udid: signed for udid, signed in self._signed_in.items()
                               if signed['user_id'] != account['user_id']}

    def _named(self, description):
        """The account {"user_id"} names (the lock held); ValueError when there is none."""
        user_id = description.get('user_id') if isinstance(description, dict) else None
        account = next((known for known in self._accounts if known['user_id'] == user_id), None)
        if account is None or set(description) != {'user_id'}:
            raise ValueError('{"user_id": id} names no account')
        return account

    def all(self):
        with self._lock:
            return [dict(account) for account in self._accounts]

    def owner(self, token):
        """The account whose access token this is, or None."""
        with self._lock:
            return next((dict(account) for account in self._accounts if token is not None
                         and account['token'] == token), None)

    def sign_in(self, email, password, udid):
        """The account an e-mail sign-in names, or None when the e-mail and password are not an
        account's; the device's next login without an account's token gets it."""
        with self._lock:
            account = next((account for account in self._accounts
                            if email == 'kicker-%s@accounts.invalid' % account['user_id']
                            and password == 'password-%s' % account['user_id']), None)
            if account is None:
                return None
            if udid:
                self._signed_in[udid] = account
            return dict(account)

    def login(self, token, udid=None, create_new=False):
        """(account, offline data or None) for a login signed with the token (None: no token),
        from the device udid, asking for a new account or not."""
        with self._lock:
            account = None
            if not create_new:
                account = next((account for account in self._accounts if token is not None
                                and account['token'] == token), None)
            if account is None and not create_new and udid:
                account = self._signed_in.pop(udid, None)
            if account is None:
                self._highest += 1
                user_id = self._highest
                account = {'user_id': str(user_id), 'token': '%saccount-token-%d' % (self._prefix, user_id),
                           'secret': '%saccount-secret-%d' % (self._prefix, user_id)}
                self._accounts.append(account)
                self._state.add_token(account['token'], account['secret'])
            return dict(account), self._offline
