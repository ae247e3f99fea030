"""The JSON record of one service request, as the control port hands it to tests.

  index (the request's number since the stand-in started; a clear does not reset it), method,
  target, path, query (text after the first "?", or null), signed_url,
  headers [[name, value], ...], content_type, body_base64,
  parameters [[name, value], ...]  text parameters in arrival order (query or body),
  parts [{name, filename, content_type, headers, data_base64}, ...]  multipart parts in order,
  signature {outcome, detail, signature_method, consumer_key, token, base_string, expected,
             received},
  reply {status, source ("scripted", "route", "issuer", "verification" or "unscripted"), disconnect,
         body_base64 (a failure's body; empty below status 400)},
  transport ("http" or "stomp", added by answering.py),
  account (the user id of the account whose token signed it, or null; added by answering.py),
  health (the service port's health it was answered under, health.py; added by answering.py)
"""

import base64


def describe(request, verdict, status, source, disconnect, reply_body):
    return {
        'method': request.method,
        'target': request.target,
        'path': request.path,
        'query': request.query,
        'signed_url': request.signed_url,
        'headers': [[name, value] for name, value in request.headers],
        'content_type': request.content_type,
        'body_base64': _base64(request.body),
        'parameters': [[name, value] for name, value in request.parameters],
        'parts': [{
            'name': part.name,
            'filename': part.filename,
            'content_type': part.content_type,
            'headers': [[name, value] for name, value in part.headers],
            'data_base64': _base64(part.data),
        } for part in request.parts],
        'signature': verdict.to_json(),
        'reply': {'status': status, 'source': source, 'disconnect': disconnect,
                  'body_base64': _base64(reply_body)},
    }


def _base64(data):
    return base64.b64encode(data).decode('ascii')
