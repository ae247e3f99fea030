"""A reply the test queued for one method and path (and, when it names some, the parameters a
request must carry), read from the control port's JSON."""

import base64
from dataclasses import dataclass, field


@dataclass
class ScriptedReply:
    method: str
    path: str
    status: int = 200
    headers: list = field(default_factory=list)  # (name, value) pairs sent in order
    body: bytes = b''
    delay: float = 0.0  # seconds to wait before answering
    repeat: bool = False  # stays queued and answers every later match
    disconnect: bool = False  # close the connection without answering (a failed load)
    require_signature: bool = True  # a request that fails verification gets 401 instead
    trickle: float = 0.0  # seconds between one byte of the body and the next
    unsized: bool = False  # no Content-Length: the body ends when the connection closes
    query: list = field(default_factory=list)  # (name, value) parameters a request must carry

    def matches(self, parameters):
        """Whether a request with these (name, value) parameters is one this reply answers."""
        return all(pair in parameters for pair in self.query)

    @staticmethod
    def from_json(description):
        """Builds a reply from a JSON object; raises ValueError on a malformed one. "body" is
        UTF-8 text, "body_base64" raw bytes; at most one of them."""
        if not isinstance(description, dict):
            raise ValueError('a reply is a JSON object')
        known = {'method', 'path', 'status', 'headers', 'body', 'body_base64', 'delay', 'repeat',
                 'disconnect', 'require_signature', 'trickle', 'unsized', 'query'}
        unknown = set(description) - known
        if unknown:
            raise ValueError('unknown reply fields: %s' % ', '.join(sorted(unknown)))
        method, path = description.get('method'), description.get('path')
        if not isinstance(method, str) or not method or not isinstance(path, str) \
                or not path.startswith('/'):
            raise ValueError('a reply needs "method" and a "path" starting with "/"')
        if 'body' in description and 'body_base64' in description:
            raise ValueError('give "body" or "body_base64", not both')
        body = description.get('body', '')
        if not isinstance(body, str):
            raise ValueError('"body" is text')
        body = body.encode('utf-8')
        if 'body_base64' in description:
            if not isinstance(description['body_base64'], str):
                raise ValueError('"body_base64" is Base64 text')
            body = base64.b64decode(description['body_base64'], validate=True)
        status = description.get('status', 200)
        if not isinstance(status, int) or isinstance(status, bool) or not 100 <= status <= 599:
            raise ValueError('"status" is an HTTP status code')
        headers = _text_pairs(description, 'headers')
        query = _text_pairs(description, 'query')
        delay = description.get('delay', 0)
        if not isinstance(delay, (int, float)) or isinstance(delay, bool) or not 0 <= delay <= 60:
            raise ValueError('"delay" is seconds from 0 to 60')
        trickle = description.get('trickle', 0)
        if not isinstance(trickle, (int, float)) or isinstance(trickle, bool) or not 0 <= trickle <= 5:
            raise ValueError('"trickle" is seconds from 0 to 5')
        flags = {}
        for name, default in (('repeat', False), ('disconnect', False),
                              ('require_signature', True), ('unsized', False)):
            flags[name] = description.get(name, default)
            if not isinstance(flags[name], bool):
                raise ValueError('"%s" is true or false' % name)
        return ScriptedReply(method=method.upper(), path=path, status=status,
                             headers=headers, query=query, body=body,
                             delay=float(delay), trickle=float(trickle), **flags)


def _text_pairs(description, name):
    """The description's list of [name, value] text pairs under that name, as tuples."""
    pairs = description.get(name, [])
    if not isinstance(pairs, list) or not all(
            isinstance(pair, list) and len(pair) == 2
            and all(isinstance(item, str) and '\n' not in item and '\r' not in item for item in pair)
            for pair in pairs):
        raise ValueError('"%s" is a list of [name, value] text pairs' % name)
    return [tuple(pair) for pair in pairs]
