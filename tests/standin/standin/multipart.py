"""Reads multipart/form-data bodies as the client writes them.

The client's Content-Type joins the media type and the boundary with a comma
("multipart/form-data,boundary=..."); the usual semicolon form is read too. A part that carries no
headers at all (a bare boundary line, which the layout allows for a parameter with neither value nor
blob; the client writes such a parameter as an empty value) is kept as a part without a name. Parts
keep their order. A body may end at its last boundary line without the closing "--" (the Facebook
client's REST calls end so). Malformed bodies raise MultipartError.
"""

from dataclasses import dataclass, field


class MultipartError(ValueError):
    """The body or its Content-Type is not a multipart body this reader understands."""


@dataclass
class Part:
    name: str | None
    filename: str | None
    content_type: str | None
    headers: list = field(default_factory=list)  # (name, value) pairs in order
    data: bytes = b''

    @property
    def is_file(self):
        return self.filename is not None


def is_multipart(content_type):
    return content_type.strip().lower().startswith('multipart/form-data')


def boundary_of(content_type):
    """The boundary parameter of a multipart Content-Type, with "," or ";" before it."""
    pieces = content_type.replace(';', ',').split(',')
    if pieces[0].strip().lower() != 'multipart/form-data':
        raise MultipartError('not multipart/form-data: %r' % content_type)
    for piece in pieces[1:]:
        key, _, value = piece.strip().partition('=')
        if key.lower() == 'boundary':
            value = value.strip()
            if len(value) >= 2 and value[0] == value[-1] == '"':
                value = value[1:-1]
            if value:
                return value
    raise MultipartError('no boundary in %r' % content_type)


def parse(content_type, body):
    """The parts of a body, in order."""
    delimiter = b'--' + boundary_of(content_type).encode('utf-8')
    if not body.startswith(delimiter):
        raise MultipartError('body does not start with the boundary')
    parts = []
    position = 0
    while True:
        position += len(delimiter)
        if body.startswith(b'--', position):
            return parts
        if body[position:] == b'\r\n':
            return parts  # the last boundary line without its closing "--", as the Facebook client ends
        if not body.startswith(b'\r\n', position):
            raise MultipartError('boundary line not followed by CRLF at byte %d' % position)
        position += 2
        if body.startswith(delimiter, position):
            end = position
            content = b''
        else:
            end = body.find(b'\r\n' + delimiter, position)
            if end < 0:
                raise MultipartError('part at byte %d has no closing boundary' % position)
            content = body[position:end]
            end += 2
        parts.append(_read_part(content))
        position = end


def _read_part(content):
    if not content:
        return Part(name=None, filename=None, content_type=None)
    head, separator, data = content.partition(b'\r\n\r\n')
    if not separator:
        raise MultipartError('part headers are not ended by an empty line')
    headers = []
    for line in head.decode('utf-8', errors='replace').split('\r\n'):
        name, colon, value = line.partition(':')
        if not colon:
            raise MultipartError('malformed part header %r' % line)
        headers.append((name.strip(), value.strip()))
    disposition = _header(headers, 'Content-Disposition')
    if disposition is None:
        raise MultipartError('part without Content-Disposition')
    kind, attributes = _disposition(disposition)
    # The Facebook client's file part carries a filename and no name.
    if kind.lower() != 'form-data' or not ('name' in attributes or 'filename' in attributes):
        raise MultipartError('part disposition %r is not form-data with a name' % disposition)
    return Part(name=attributes.get('name'), filename=attributes.get('filename'),
                content_type=_header(headers, 'Content-Type'), headers=headers, data=data)


def _header(headers, wanted):
    for name, value in headers:
        if name.lower() == wanted.lower():
            return value
    return None


def _disposition(text):
    """Splits 'form-data; name="a"; filename="a.png"' into the kind and its attributes."""
    kind, _, rest = text.partition(';')
    attributes = {}
    while rest:
        rest = rest.lstrip(' ;')
        key, equals, rest = rest.partition('=')
        if not equals:
            break
        if rest.startswith('"'):
            closing = rest.find('"', 1)
            if closing < 0:
                raise MultipartError('unterminated quoted value in %r' % text)
            value, rest = rest[1:closing], rest[closing + 1:]
        else:
            value, _, rest = rest.partition(';')
            value = value.strip()
        attributes[key.strip().lower()] = value
    return kind.strip(), attributes
