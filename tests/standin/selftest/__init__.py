"""Unit tests of the service stand-in; run from tests/standin with
/usr/bin/python3 -m unittest discover -s selftest -t ."""
