"""One request as it reached the service port, taken apart the way the client laid it out.

GET, PUT and DELETE carry every parameter in the query, written after the request URL and a "?",
so the signed URL is the target up to its last "?" (the URL may have had a query of its own).
POST carries them in the body, form-encoded or multipart, and the whole target is the signed URL.
"""

from dataclasses import dataclass, field

from . import multipart, parameters


@dataclass
class IncomingRequest:
    method: str
    target: str
    headers: list  # (name, value) pairs in arrival order
    body: bytes
    signed_url: str  # the URL the client put into the signature base string
    parameters: list = field(default_factory=list)  # text parameters, (name, value) in order
    parts: list = field(default_factory=list)  # multipart.Part in order; empty for other bodies
    body_error: str | None = None  # why a multipart body could not be read

    @property
    def path(self):
        return self.target.partition('?')[0]

    @property
    def query(self):
        _, separator, query = self.target.partition('?')
        return query if separator else None

    @property
    def content_type(self):
        return self.header('Content-Type')

    @property
    def blobs(self):
        return [part for part in self.parts if part.is_file]

    def header(self, wanted):
        for name, value in self.headers:
            if name.lower() == wanted.lower():
                return value
        return None

    def first(self, name):
        """The value of the first parameter of that name, or None."""
        for parameter_name, value in self.parameters:
            if parameter_name == name:
                return value
        return None

    def count(self, name):
        return sum(1 for parameter_name, _ in self.parameters if parameter_name == name)


def read(method, target, headers, body, scheme, fallback_host):
    """Builds an IncomingRequest; the signed URL uses the Host header the client sent."""
    host = next((value for name, value in headers if name.lower() == 'host'), fallback_host)
    request = IncomingRequest(method=method, target=target, headers=list(headers), body=body,
                              signed_url='')
    if method == 'POST':
        url_part = target
        _read_body(request)
    else:
        url_part, separator, query = target.rpartition('?')
        if not separator:
            url_part, query = target, ''
        request.parameters = parameters.parse(query)
    request.signed_url = '%s://%s%s' % (scheme, host, url_part or '/')
    return request


def _read_body(request):
    content_type = request.content_type or ''
    if multipart.is_multipart(content_type):
        try:
            request.parts = multipart.parse(content_type, request.body)
        except multipart.MultipartError as error:
            request.body_error = str(error)
            return
        request.parameters = [(part.name, part.data.decode('utf-8', errors='replace'))
                              for part in request.parts
                              if part.name is not None and not part.is_file]
    elif content_type.strip().lower().startswith('application/x-www-form-urlencoded'):
        request.parameters = parameters.parse(request.body.decode('utf-8', errors='replace'))
