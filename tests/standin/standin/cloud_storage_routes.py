"""Built-in answers of the cloud storage paths, given to a verified request that the test queued
no reply for:

  POST /cloud_stores                  keeps the file part "blob" under the text parameter "key" and
                                      answers the entry; 400 without both
  GET  /cloud_stores/<key>.blob       the stored bytes as they were uploaded; 404 for an unknown key
  GET  /cloud_stores.xml              one "cloud_store" (user_id, key) per stored key, in upload order

Blobs live as long as the stand-in."""

import re
import threading
from xml.sax.saxutils import escape

XML = [('Content-Type', 'application/xml; charset=utf-8')]
OCTETS = [('Content-Type', 'application/octet-stream')]
BLOB = re.compile(r'^/cloud_stores/([^/]+)\.blob$')
USER_ID = '1'


def _entry(key):
    return '<cloud_store><user_id>%s</user_id><key>%s</key></cloud_store>' % (USER_ID, escape(key))


def _resources(inner):
    return ('<?xml version="1.0" encoding="UTF-8"?><resources>%s</resources>' % inner).encode()


class CloudStorageRoutes:
    def __init__(self):
        self._lock = threading.Lock()
        self._blobs = {}

    def answer(self, request):
        """The built-in answer, or None when the request is not one of the cloud storage paths."""
        if request.method == 'POST' and request.path == '/cloud_stores':
            key = request.first('key')
            files = [part for part in request.blobs if part.name == 'blob']
            if not key or not files:
                return 400, XML, b'<errors><error>key and blob are required</error></errors>'
            with self._lock:
                self._blobs[key] = files[0].data
            return 200, XML, _resources(_entry(key))
        if request.method != 'GET':
            return None
        if request.path == '/cloud_stores.xml':
            with self._lock:
                keys = list(self._blobs)
            return 200, XML, _resources(''.join(_entry(key) for key in keys))
        match = BLOB.match(request.path)
        if match is None:
            return None
        with self._lock:
            data = self._blobs.get(match.group(1))
        if data is None:
            return 404, XML, b'<errors><error>no such blob</error></errors>'
        return 200, OCTETS, data
