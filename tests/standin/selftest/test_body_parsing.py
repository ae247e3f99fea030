"""Reading request bodies: multipart as the client writes it (comma-joined Content-Type, binary
file parts, a bare boundary line for a parameter without value) and name=value text."""

import unittest

from standin import incoming, multipart, parameters
from selftest import reference_signer as reference
from selftest.reference_signer import BOUNDARY, Blob

CLIENT_CONTENT_TYPE = reference.MULTIPART_CONTENT_TYPE


class BoundaryOfContentType(unittest.TestCase):
    def test_boundary_is_found_after_a_comma_or_a_semicolon(self):
        cases = [(CLIENT_CONTENT_TYPE, BOUNDARY),
                 ('multipart/form-data; boundary=' + BOUNDARY, BOUNDARY),
                 ('Multipart/Form-Data; charset=utf-8; boundary="quoted b"', 'quoted b'),
                 ('multipart/form-data ,BOUNDARY=x', 'x')]
        for content_type, boundary in cases:
            with self.subTest(content_type):
                self.assertTrue(multipart.is_multipart(content_type))
                self.assertEqual(multipart.boundary_of(content_type), boundary)

    def test_missing_boundary_or_other_type_is_an_error(self):
        for content_type in ('multipart/form-data', 'multipart/form-data,boundary=',
                             'multipart/mixed,boundary=x', 'text/plain'):
            with self.subTest(content_type):
                with self.assertRaises(multipart.MultipartError):
                    multipart.boundary_of(content_type)


class MultipartBodies(unittest.TestCase):
    def test_client_body_gives_its_parts_in_order(self):
        blob = b'\x00\xff\r\n--' + BOUNDARY[:10].encode() + b'\r\n\r\nend'
        body = reference.multipart_body([
            ('text', 'héllo'), ('file', Blob(blob, 'png')), ('text', ''), ('after', 'a\r\nb')])
        parts = multipart.parse(CLIENT_CONTENT_TYPE, body)
        self.assertEqual([(part.name, part.filename, part.content_type) for part in parts],
                         [('text', None, None), ('file', 'file.png', 'png'),
                          ('text', None, None), ('after', None, None)])
        self.assertEqual([part.data for part in parts], ['héllo'.encode(), blob, b'', b'a\r\nb'])
        self.assertEqual(parts[1].headers, [
            ('Content-Disposition', 'form-data; name="file"; filename="file.png"'),
            ('Content-Type', 'png'), ('Content-Transfer-Encoding', 'binary')])
        self.assertTrue(parts[1].is_file)
        self.assertFalse(parts[0].is_file)

    def test_parameter_without_value_is_a_bare_boundary_line(self):
        body = reference.multipart_body([('a', '1'), ('nothing', None), ('b', '2')])
        self.assertIn(('--%s\r\n--%s\r\n' % (BOUNDARY, BOUNDARY)).encode(), body)
        parts = multipart.parse(CLIENT_CONTENT_TYPE, body)
        self.assertEqual([part.name for part in parts], ['a', None, 'b'])
        self.assertEqual(parts[1].data, b'')

    def test_close_delimiter_may_be_followed_by_an_epilogue(self):
        body = reference.multipart_body([('a', '1')])
        self.assertTrue(body.endswith(b'--'))
        parts = multipart.parse(CLIENT_CONTENT_TYPE, body + b'\r\nepilogue')
        self.assertEqual([(part.name, part.data) for part in parts], [('a', b'1')])

    def test_body_may_end_at_a_boundary_line_without_its_closing_dashes(self):
        separator = ('\r\n--%s\r\n' % BOUNDARY).encode()
        body = (('--%s\r\n' % BOUNDARY).encode() + b'Content-Disposition: form-data; name="a"\r\n\r\n1'
                + separator + b'Content-Disposition: form-data; filename="data"\r\n'
                + b'Content-Type: content/unknown\r\n\r\n\x00z' + separator)
        parts = multipart.parse(CLIENT_CONTENT_TYPE, body)
        self.assertEqual([(part.name, part.filename, part.data) for part in parts],
                         [('a', None, b'1'), (None, 'data', b'\x00z')])
        with self.assertRaises(multipart.MultipartError):
            multipart.parse(CLIENT_CONTENT_TYPE, body + b'x')

    def test_empty_body_list_is_just_the_close_delimiter(self):
        self.assertEqual(multipart.parse(CLIENT_CONTENT_TYPE, reference.multipart_body([])), [])

    def test_malformed_bodies_are_errors(self):
        good = reference.multipart_body([('a', '1'), ('file', Blob(b'xyz', 'png'))])
        start = ('--%s\r\n' % BOUNDARY).encode()
        cases = {
            'preamble before the first boundary': b'junk\r\n' + good,
            'no close delimiter': good[:-len(BOUNDARY) - 4],
            'boundary line without CRLF': good.replace(start, start[:-2] + b'X', 1),
            'headers without blank line': start + b'Content-Disposition: form-data; name="a"',
            'header without colon': start + b'Garbage\r\n\r\nx\r\n--' + BOUNDARY.encode() + b'--',
            'no disposition': start + b'Content-Type: png\r\n\r\nx\r\n--' + BOUNDARY.encode()
                              + b'--',
            'disposition without name': start + b'Content-Disposition: form-data\r\n\r\nx\r\n--'
                                        + BOUNDARY.encode() + b'--',
            'unterminated quote': start + b'Content-Disposition: form-data; name="a\r\n\r\nx\r\n--'
                                  + BOUNDARY.encode() + b'--',
            'empty body': b'',
        }
        for name, body in cases.items():
            with self.subTest(name):
                with self.assertRaises(multipart.MultipartError):
                    multipart.parse(CLIENT_CONTENT_TYPE, body)

    def test_incoming_multipart_post_lists_text_parts_as_parameters(self):
        body = reference.multipart_body([('a', '1'), ('file', Blob(b'xyz', 'jpg')),
                                         ('nothing', None), ('b', 'two')])
        request = incoming.read('POST', '/up', [('Content-Type', CLIENT_CONTENT_TYPE)], body,
                                'http', '127.0.0.1:1')
        self.assertIsNone(request.body_error)
        self.assertEqual(request.parameters, [('a', '1'), ('b', 'two')])
        self.assertEqual([blob.name for blob in request.blobs], ['file'])
        self.assertEqual(len(request.parts), 4)

    def test_incoming_broken_multipart_keeps_the_reason(self):
        request = incoming.read('POST', '/up', [('Content-Type', CLIENT_CONTENT_TYPE)], b'junk',
                                'http', '127.0.0.1:1')
        self.assertIn('boundary', request.body_error)
        self.assertEqual(request.parameters, [])


class NameValueText(unittest.TestCase):
    def test_pairs_keep_order_and_are_unescaped(self):
        cases = [
            ('b=2&a=1&b=1', [('b', '2'), ('a', '1'), ('b', '1')]),
            ('n%20ame=v%26al%3D&x=%C3%A9', [('n ame', 'v&al='), ('x', 'é')]),
            ('empty=&bare&&last=1', [('empty', ''), ('bare', ''), ('last', '1')]),
            ('plus=a+b', [('plus', 'a+b')]),
            ('bad=%FF', [('bad', '\ufffd')]),
            ('', []),
        ]
        for text, pairs in cases:
            with self.subTest(text):
                self.assertEqual(parameters.parse(text), pairs)

    def test_escape_keeps_only_unreserved_characters(self):
        self.assertEqual(parameters.escape('AZaz09-._~ :/?=,!$&\'()*+;[]@#%é'),
                         'AZaz09-._~%20%3A%2F%3F%3D%2C%21%24%26%27%28%29%2A%2B%3B%5B%5D%40%23%25'
                         '%C3%A9')

    def test_form_post_reads_the_body_and_other_bodies_carry_no_parameters(self):
        form = incoming.read('POST', '/f', [('Content-Type', 'application/x-www-form-urlencoded')],
                             b'b=2&a=%20', 'http', 'h')
        self.assertEqual(form.parameters, [('b', '2'), ('a', ' ')])
        other = incoming.read('POST', '/f?q=1', [('Content-Type', 'text/xml')], b'b=2', 'http', 'h')
        self.assertEqual(other.parameters, [])
        self.assertEqual(other.query, 'q=1')


if __name__ == '__main__':
    unittest.main()
