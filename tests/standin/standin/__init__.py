"""Loopback stand-in of the online service for the client's tests.

It listens on 127.0.0.1 only, checks the OAuth signature of every request it is sent, records each
request for the test to read, and answers with replies the test scripted through the control port.
It never opens a connection of its own. See README.md beside this package for the control interface.
"""
