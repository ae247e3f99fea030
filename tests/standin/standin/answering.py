"""How the stand-in answers one service request, whichever way it arrived (the HTTP service port
or an HTTP request piped over the presence port): the first of the replies queued for its method
and path whose query parameters it carries; a built-in picture (picture_routes.py, signed or
not); 401 (400 for an unreadable body) when the signature fails (Facebook REST calls, checked by
facebook_rest.py, get its "error_response" instead); the built-in high-score answers
(high_score_routes.py, naming the signing token's account as the player once accounts are set);
the token issuer for token paths; the login from the accounts table once the test set one
(accounts.py); the built-in routes: friends, profiles,
games, discovery, chat and abuse reports (player_routes.py), user (user_routes.py), achievement,
social-post and credential (achievement_routes.py), cloud storage, then feed, conversation,
announcement, ticker, push-token and settings (feed_routes.py), forums (forum_routes.py), then the
login (bootstrap_routes.py), challenges and invites (challenge_routes.py) and the dashboard's web
pages (web_page_routes.py); 404. The request is recorded with its verdict, its answer and the
account of the token it was signed with.

A 401 carries an "oauth_problem" reply, which the client reads as an OAuth error. The port's health
(health.py) comes before all of it ("error": 500) or shapes the answer after it ("cut", "empty"); an
unsigned e-mail sign-in is answered from the accounts table once the test set one. The records a
verified request carried are kept in the server's own table (kept_records.py) once a route acted on
it, whatever became of its answer; the score answers follow score_answers.py."""

from dataclasses import dataclass

from . import (achievement_routes, bootstrap_routes, challenge_routes, facebook_rest, feed_routes, forum_routes,
               picture_routes, player_routes, recording, signature, user_routes, web_page_routes)
from .health import shape

PROBLEMS = {
    signature.MISSING_SIGNATURE: 'oauth_problem=parameter_absent&oauth_parameters_absent=oauth_signature',
    signature.UNKNOWN_CONSUMER: 'oauth_problem=consumer_key_unknown',
    signature.UNKNOWN_TOKEN: 'oauth_problem=token_rejected',
    signature.UNSUPPORTED_METHOD: 'oauth_problem=signature_method_rejected',
    signature.MISMATCH: 'oauth_problem=signature_invalid',
    signature.BLOB_SIGNATURE_MISMATCH: 'oauth_problem=signature_invalid',
}

TEXT_PLAIN = [('Content-Type', 'text/plain; charset=utf-8')]


@dataclass
class Answer:
    status: int
    headers: list  # (name, value) pairs
    body: bytes
    source: str  # "scripted", "route", "issuer", "verification" or "unscripted"
    verdict: object  # signature.Verdict
    delay: float = 0.0
    disconnect: bool = False
    trickle: float = 0.0
    unsized: bool = False


def _player(account):
    """The player the built-in high-score answers name: the account's user, or None (the one set)."""
    return None if account is None else {'id': account['user_id'], 'name': 'Kicker %s' % account['user_id']}


def built_in_route(state, request):
    """(status, headers, body) of the first built-in route that answers the request, or None."""
    def achievements(routed):
        return achievement_routes.answer(routed, state.percent_decimals, state.written_decimals)

    for route in (player_routes.answer, user_routes.answer, achievements, state.cloud_storage.answer,
                  feed_routes.answer, forum_routes.answer, bootstrap_routes.answer, challenge_routes.answer,
                  web_page_routes.answer):
        routed = route(request)
        if routed is not None:
            return routed
    return None


def answer(state, issuer, request, transport):
    """The answer to an incoming.IncomingRequest, recorded in state with its transport ("http" or
    "stomp")."""
    consumers, tokens = state.secrets()
    facebook = facebook_rest.handles(request)
    verifier = facebook_rest.verify if facebook else signature.verify
    verdict = verifier(request, consumers, tokens)
    account = state.accounts.owner(verdict.token) if verdict.ok else None
    health = state.health.now(request.path)
    failing = health[0] == 'error'
    scripted = None if failing else state.take_reply(request.method, request.path, request.parameters, verdict.ok)
    if failing:
        result = Answer(500, TEXT_PLAIN, b'the server failed', 'health', verdict)
    elif scripted is not None:
        result = Answer(scripted.status, scripted.headers, scripted.body, 'scripted', verdict,
                        scripted.delay, scripted.disconnect, scripted.trickle, scripted.unsized)
    elif (picture := picture_routes.answer(request)) is not None:
        status, headers, body = picture
        result = Answer(status, headers, body, 'route', verdict)
    elif state.accounts.enabled and (sign_in := bootstrap_routes.account_sign_in(request, state.accounts)):
        status, headers, body = sign_in
        result = Answer(status, headers, body, 'route', verdict)
    elif facebook and not verdict.ok:
        result = Answer(200, [('Content-Type', 'text/xml; charset=utf-8')], facebook_rest.ERROR_XML.encode(),
                        'verification', verdict)
    elif not verdict.ok:
        if verdict.outcome == signature.MALFORMED_BODY:
            status, body = 400, ('malformed body: %s' % verdict.detail).encode()
        else:
            status, body = 401, PROBLEMS[verdict.outcome].encode()
        result = Answer(status, TEXT_PLAIN, body, 'verification', verdict)
    elif state.high_scores.handles(request):
        owner = account['user_id'] if account is not None else None
        status, headers, body = state.high_scores.answer(
            request, state.score_answers.player(_player(account)),
            lambda entry: state.score_answers.shown(entry, state.kept.scores_of(owner, entry.get('leaderboard_id'))))
        result = Answer(status, headers, body, 'route', verdict)
    elif issuer.handles(request.path):
        status, text = issuer.answer(request, verdict)
        result = Answer(status, TEXT_PLAIN, text.encode(), 'issuer', verdict)
    elif state.accounts.enabled and (login := bootstrap_routes.account_login(request, state.accounts)) is not None:
        status, headers, body = login
        result = Answer(status, headers, body, 'route', verdict)
    elif (routed := built_in_route(state, request)) is not None:
        status, headers, body = routed
        result = Answer(status, headers, body, 'route', verdict)
    else:
        body = ('no reply is scripted for %s %s' % (request.method, request.path)).encode()
        result = Answer(404, TEXT_PLAIN, body, 'unscripted', verdict)
    result.status, result.body, unsized = shape(health, result.status, result.body)
    result.unsized = result.unsized or unsized
    # Only a failure's body is kept: tests read the record every frame, and pictures would weigh on it.
    record = recording.describe(request, verdict, result.status, result.source, result.disconnect,
                                result.body if result.status >= 400 else b'')
    record['transport'] = transport
    record['account'] = account['user_id'] if account is not None else None
    record['health'] = health[0]
    index = state.add_record(record)
    if result.source == 'route' and verdict.ok:
        state.kept.keep_sent(request, index, record['account'], state.percent_decimals)
    return result
