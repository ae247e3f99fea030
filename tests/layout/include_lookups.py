"""The lookups of files a C or C++ text may make: every #include, #include_next, #import, #embed
and __has_include in it, read from every line, in comments and branches a preprocessor skips too, so
that what it finds is a superset of what any preprocessor looks up. compile_inputs.py follows them.

A lookup that a macro spells (#include FT_FREETYPE_H) cannot be followed without the preprocessor:
the text says so unless the directive lies within a comment. Telling a comment needs the tokens that
hold comment marks without opening one, as the compilers lex them: header names, string and character
literals (raw ones too; one left open ends with its line) and numbers with digit separators.
"""
import bisect
import os
import re

_GAP = rb"(?:[ \t]|/\*.*?\*/)*"
_NAME = rb'(<[^>\n]*>|"[^"\n]*")'
# A directive that reads a file, and the header name it spells, if it spells one.
_DIRECTIVE = re.compile(rb"(?:#|%:)" + _GAP + rb"(?:include_next|include|import|embed)\b" + _GAP + _NAME + b"?",
                        re.S)
# A test for a file, and the header name it spells, if it spells one within its parentheses.
_HAS = re.compile(rb"__has_(?:include_next|include|embed)(?:__)?\b" + _GAP + rb"(\(" + _GAP + _NAME + b"?)?",
                  re.S)
# What may stand before the test's bare name: asking whether there is one looks nothing up.
_ASKS_FOR_OPERATOR = re.compile(rb"(?:\bdefined" + _GAP + rb"\(?|(?:#|%:)" + _GAP + rb"(?:el)?ifn?def)" + _GAP + rb"$",
                                re.S)
_TOKENS = re.compile(rb"(?P<name>(?:#|%:)[ \t]*(?:include_next|include|import|embed)[ \t]*<[^>\n]*>)"
                     rb'|(?P<raw>\b(?:u8|u|U|L)?R"(?P<delimiter>[^()\\ \t\n]{0,16})\(.*?\)(?P=delimiter)")'
                     rb'|(?P<string>"(?:\\.|[^"\\\n])*(?:"|$))'
                     rb"|(?P<character>'(?:\\.|[^'\\\n])*(?:'|$))"
                     rb"|(?P<number>(?<![\w.])\.?\d(?:[\w.]|[eEpP][+-])*'\w(?:[\w.]|'\w|[eEpP][+-])*)"
                     rb"|(?P<comment>//[^\n]*|/\*.*?(?:\*/|\Z))", re.S | re.M)


def lookups(text):
    """(the lookups the text (bytes) may make, each (True for "...", the name it spells), whether it
    may make one that a macro spells)."""
    text = text.replace(b"\\\r\n", b"").replace(b"\\\n", b"")
    found, unnamed = [], []
    for match in _DIRECTIVE.finditer(text):
        if match.group(1) is not None:
            found.append(match.group(1))
        else:
            unnamed.append(match.start())
    for match in _HAS.finditer(text):
        if match.group(2) is not None:
            found.append(match.group(2))
        elif match.group(1) is not None or not _ASKS_FOR_OPERATOR.search(text, max(0, match.start() - 64),
                                                                         match.start()):
            unnamed.append(match.start())
    return [(name[:1] == b'"', os.fsdecode(name[1:-1])) for name in found], any_outside_comments(text, unnamed)


def any_outside_comments(text, places):
    """Whether any of the places (offsets into text) lies outside every comment."""
    if not places:
        return False
    comments = [match.span() for match in _TOKENS.finditer(text) if match.lastgroup == "comment"]
    starts = [start for start, _ in comments]
    for at in places:
        within = bisect.bisect_right(starts, at) - 1
        if within < 0 or at >= comments[within][1]:
            return True
    return False
