"""Request parameters as the client writes them: name=value text, percent-escaping, and the
parameter string that goes into the signature base string.

Parameters are (name, value) pairs of str, kept in the order they arrived; a name may repeat.
"""

from oauthlib.oauth1.rfc5849 import utils


def escape(text):
    """Percent-escapes every UTF-8 byte except ASCII letters, digits, "-", ".", "_" and "~",
    with upper-case hexadecimal digits."""
    return utils.escape(text)


def unescape(text):
    """Undoes percent-escaping. Bytes that are not UTF-8 become U+FFFD, so such a value can never
    match what the client signed."""
    return utils.unescape(text)


def parse(text):
    """Splits name=value&name=value text into unescaped pairs, in order. A piece without "="
    is a name with an empty value; empty pieces are skipped."""
    pairs = []
    for piece in text.split('&'):
        if not piece:
            continue
        name, _, value = piece.partition('=')
        pairs.append((unescape(name), unescape(value)))
    return pairs


def parameter_string(pairs):
    """The signed parameter string: the pairs ordered by their unescaped name, then unescaped
    value (code point order, which is UTF-8 byte order), each written as escaped name "="
    escaped value, joined by "&".

    The ordering on unescaped text is deliberate: the client sorts before it escapes, which gives
    a different order from sorting the escaped pairs wherever a character outside the unreserved
    set is compared with one inside it ("[" against "A", "é" against "z")."""
    ordered = sorted(pairs)
    return '&'.join(escape(name) + '=' + escape(value) for name, value in ordered)
