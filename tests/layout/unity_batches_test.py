"""A unity batch compiles its sources as one file, so a file-scope name of one source meets the names
of the others and a file-scope `using namespace` reaches every source after it. Within a target
(whose batches change as files are added) no file-scope name is defined by two sources, and no source
has a `using namespace` outside a function.

A file-scope name is one a source keeps to itself: anything in an anonymous namespace, a static
function or variable, a const or constexpr variable. Two functions of one name would silently become
one overload set; two types or constants would stop the build when a new file moves them into one
batch. Aliases are left out: two different ones of one name in a batch do not compile, and two alike
are allowed.

Usage: unity_batches_test.py <source tree> <build tree>   (the build tree's compile_commands.json
says which sources make each target)
"""
import collections
import json
import os
import re
import shlex
import sys
import unittest

TOKEN = re.compile(r'''//[^\n]*|/\*.*?\*/|R"([^(\s]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*'|'''
                   r'''^[ \t]*\#(?:\\\n|[^\n])*|[A-Za-z_]\w*|::|\d[\w.']*|\S''', re.S | re.M)
IDENTIFIER = re.compile(r'[A-Za-z_]\w*$')
# Function-like macros at file scope (TEST_F(...) { ... }, INSTANTIATE_TEST_SUITE_P(...);) name nothing.
MACRO = re.compile(r'[A-Z][A-Z0-9_]*$')
SOURCE_ROOT = sys.argv[1] if len(sys.argv) > 1 else "."
KEYWORDS = {"static", "const", "constexpr", "inline", "extern", "template", "typename", "unsigned", "signed",
            "long", "short", "int", "char", "bool", "void", "double", "float", "auto", "struct", "class",
            "union", "enum", "static_assert", "thread_local", "volatile", "mutable", "noexcept", "override",
            "final", "decltype", "alignas", "using", "typedef", "constinit", "consteval", "operator"}
TYPE_KEYWORDS = {"struct", "class", "union", "enum"}


def tokens(text):
    for match in TOKEN.finditer(text):
        token = match.group(0)
        if token.startswith(("//", "/*")) or token.lstrip().startswith("#"):
            continue
        yield '""' if token[0] in "\"'" or token.startswith('R"') else token


def top_level(statement):
    """The statement's tokens with their depth in (), [] and <>; angles count only before an '='."""
    depth, angles, seen_equals = 0, 0, False
    for token in statement:
        if token == "=" and depth == 0 and angles == 0:
            seen_equals = True
        closing = token in ")]" or (not seen_equals and token == ">" and angles > 0 and depth == 0)
        if closing:
            if token == ">":
                angles -= 1
            else:
                depth -= 1
        yield token, depth + angles
        if token in "([":
            depth += 1
        elif token == "<" and not seen_equals and depth == 0:
            angles += 1


def declared_name(statement):
    """(name, is a function) declared by a file-scope statement, or None for one that names nothing of
    its own (a member's definition, a macro, static_assert, an explicit instantiation)."""
    if not statement or statement[0] in ("static_assert", "friend") or statement[:2] == ["template", "class"]:
        return None
    if statement[0] == "using" and len(statement) > 2 and statement[2] == "=":
        return statement[1], False
    if statement[0] == "namespace" and len(statement) > 2 and statement[2] == "=":
        return statement[1], False
    if statement[0] == "typedef":
        names = [token for token in statement if IDENTIFIER.match(token)]
        return (names[-1], False) if names else None
    levels = list(top_level(statement))
    for index, (token, depth) in enumerate(levels):
        if depth:
            continue
        if token in TYPE_KEYWORDS:
            rest = [t for t, d in levels[index + 1:] if d == 0]
            for name in rest:
                if name in ("class", "struct") or name.startswith("[") or name == "alignas":
                    continue
                return (name, False) if IDENTIFIER.match(name) else None
            return None
        if token in ("(", "=", "[", "{", ";", ":"):
            if token == ":":
                continue
            if "operator" in [t for t, d in levels[:index] if d == 0]:
                at = [t for t, d in levels[:index] if d == 0].index("operator")
                name = "operator" + "".join(t for t, d in levels[at + 1:index])
                qualified = at > 0 and levels[at - 1][0] == "::"
                return None if qualified else (name, token == "(")
            if index == 0:
                return None
            name = levels[index - 1][0]
            if not IDENTIFIER.match(name) or name in KEYWORDS:
                return None
            if index > 1 and levels[index - 2][0] == "::":
                return None
            if token == "(" and MACRO.match(name) and index == 1:
                return None
            return name, token == "("
    return None


def file_scope(text):
    """The file-scope names a source keeps to itself, as (namespace::name, is a function), and the count
    of its file-scope `using namespace` lines."""
    names, usings = set(), 0
    # Each entry: (kind, name); kind is "namespace" (name None when anonymous), "body" (a function's,
    # a type's: skipped whole) or "initializer" (braces inside a statement that goes on after them).
    stack, statement = [], []

    def at_file_scope():
        return all(kind == "namespace" for kind, _ in stack)

    def anonymous():
        return any(kind == "namespace" and name is None for kind, name in stack)

    def path():
        return "::".join(name for kind, name in stack if kind == "namespace" and name)

    def record(statement, has_body):
        nonlocal usings
        if statement[:2] == ["using", "namespace"]:
            usings += 1
            return
        declared = declared_name(statement)
        if not declared or "extern" in statement:
            return
        name, is_function = declared
        levels = [token for token, depth in top_level(statement) if depth == 0]
        before = levels[:levels.index(name)] if name in levels else levels
        # Two different aliases of one name in a batch do not compile, and two alike are allowed.
        if statement[0] in ("using", "typedef", "namespace"):
            return
        # A pointer to const is itself no constant: only a const after the last '*' makes one.
        pointee = len(before) - before[::-1].index("*") if "*" in before else 0
        constant = "constexpr" in before or "const" in before[pointee:]
        internal = anonymous() or "static" in before or (
            not is_function and "inline" not in before and constant)
        if is_function and not has_body and not anonymous() and "static" not in before:
            return
        if internal:
            names.add(("%s::%s" % (path(), name) if path() else name, is_function))

    for token in tokens(text):
        if not at_file_scope() and stack[-1][0] != "initializer":
            if token == "{":
                stack.append(("body", None))
            elif token == "}":
                stack.pop()
            continue
        if stack and stack[-1][0] == "initializer":
            if token == "{":
                stack.append(("initializer", None))
            elif token == "}":
                stack.pop()
            statement.append(token)
            continue
        if token == "{":
            inline_namespace = statement[:2] == ["inline", "namespace"]
            if statement[:1] == ["namespace"] or inline_namespace:
                named = statement[2:] if inline_namespace else statement[1:]
                stack.append(("namespace", "".join(named) or None))
                statement = []
            elif statement[:2] == ["extern", '""']:
                stack.append(("namespace", ""))
                statement = []
            else:
                levels = [token for token, depth in top_level(statement) if depth == 0]
                has_parens = "(" in levels
                types = TYPE_KEYWORDS & set(levels) and not has_parens
                unclosed = list(top_level(statement + ["{"]))[-1][1] > 0
                if "=" in levels or (not has_parens and not types and statement) or unclosed:
                    stack.append(("initializer", None))
                    statement.append(token)
                else:
                    record(statement, True)
                    stack.append(("body", None))
                    statement = []
        elif token == "}":
            if stack:
                stack.pop()
            statement = []
        elif token == ";":
            if statement:
                record(statement, False)
            statement = []
        else:
            statement.append(token)
    return names, usings


def targets(build):
    """Each unity target's sources, from the build tree's compile commands."""
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as commands:
        entries = json.load(commands)
    found = collections.defaultdict(list)
    for entry in entries:
        arguments = shlex.split(entry["command"])
        output = arguments[arguments.index("-o") + 1]
        match = re.search(r"CMakeFiles/([^/]+)\.dir/Unity/", output)
        if match:
            with open(entry["file"], encoding="utf-8") as batch:
                listed = re.findall(r'^#include "([^"]+)"', batch.read(), re.M)
            # A batch written before a file moved names it until the next build.
            found[match.group(1)] += [os.path.relpath(source, SOURCE_ROOT) for source in listed
                                      if os.path.exists(source)]
    return found


def findings(sources_of_target, read):
    found = []
    for target, sources in sorted(sources_of_target.items()):
        where = collections.defaultdict(list)
        for source in sources:
            names, usings = file_scope(read(source))
            if usings:
                found.append("%s: %s has %d file-scope `using namespace`" % (target, source, usings))
            for name, _ in names:
                where[name].append(source)
        found += ["%s: %s is defined at file scope in %s" % (target, name, ", ".join(files))
                  for name, files in sorted(where.items()) if len(files) > 1]
    return found


class UnityBatches(unittest.TestCase):
    def test_no_file_scope_name_twice_in_a_target_and_no_file_scope_using_namespace(self):
        def read(path):
            with open(os.path.join(SOURCE_ROOT, path), encoding="utf-8") as text:
                return text.read()
        found = findings(targets(sys.argv[2]), read)
        self.assertEqual(found, [], "\n".join(found))

    def test_what_a_source_keeps_to_itself(self):
        cases = [
            ("namespace {\nbool IsWhiteSpace(int c) { return c == ' '; }\n}", {"IsWhiteSpace"}),
            ("static bool IsWhiteSpace(char c);\nstatic bool IsWhiteSpace(char c) { return c; }", {"IsWhiteSpace"}),
            ("namespace ui { namespace {\nconstexpr double kMiddle = 160;\n} }", {"ui::kMiddle"}),
            ("namespace a::b { static const std::map<int, int> kTable = {{1, 2}, {3, 4}}; }", {"a::b::kTable"}),
            ("namespace {\nstruct Rgba { int r; };\nusing Point = std::pair<int, int>;\ntypedef int Size;\n}", {"Rgba"}),
            ("namespace {\nstd::function<void(int)> make(int (*f)(int)) { return {}; }\n}", {"make"}),
            ("namespace {\nconst Label kLabel{Frame(1, 2), \"a;b\"};\nint after() { return 0; }\n}",
             {"kLabel", "after"}),
            ("namespace {\nclass Fixture : public ::testing::Test {\n void SetUp() override { int kInside = 0; }\n};\n}\n"
             "TEST_F(Fixture, Case) { static const int kInBody = 1; }\nINSTANTIATE_TEST_SUITE_P(A, B, C);", {"Fixture"}),
            # What other files may define too: members, functions and variables with external linkage.
            ("bool Label::IsWhiteSpace(int c) { return c; }\nint count = 0;\nvoid run();\nvoid run() {}\n"
             "extern const int kShared;\ninline constexpr int kInline = 1;\ntemplate class std::vector<int>;", set()),
            ("Frame::Frame(int a) : a_(a), b_{a} { if (a) { return; } }\n// static int kComment = 1;\n"
             "const char* text = \"static int kString = 1;\";", set()),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual({name for name, _ in file_scope(text)[0]}, expected)

    def test_a_using_namespace_counts_only_outside_functions(self):
        cases = [("using namespace std::chrono_literals;", 1), ("namespace { using namespace saxparser; }", 1),
                 ("void f() { using namespace std::chrono_literals; }", 0),
                 ("struct S { void f() { using namespace x; } };", 0)]
        for text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual(file_scope(text)[1], expected)

    def test_a_name_in_two_sources_of_one_target_is_a_finding(self):
        texts = {"a.cpp": "namespace { bool IsWhiteSpace(char c) { return c; } }",
                 "b.cpp": "static bool IsWhiteSpace(int c) { return c; }",
                 "c.cpp": "namespace { bool IsWhiteSpace(long c) { return c; } }\nusing namespace saxparser;"}
        found = findings({"engine": ["a.cpp", "b.cpp"], "other": ["c.cpp"]}, texts.get)
        self.assertEqual(found, ["engine: IsWhiteSpace is defined at file scope in a.cpp, b.cpp",
                                 "other: c.cpp has 1 file-scope `using namespace`"])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
