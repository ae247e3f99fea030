"""A name server on 127.0.0.1 port 53 for a network namespace of a test's own (enter.sh).

    name_server.py silent|no-such-name|ipv4-only READY_FIFO

"silent" takes every question and answers none; "no-such-name" answers every question that the
name does not exist (RCODE 3); "ipv4-only" answers every IPv4 address question (A) with 127.0.0.1
and drops every other question unanswered, IPv6 ones (AAAA) among them, as a home router that lost
its IPv6 does. Writes a line to READY_FIFO once it listens, then serves until it is killed."""

import socket
import sys

NO_SUCH_NAME = 3
TYPE_A = 1
CLASS_IN = 1
LOOPBACK = bytes([127, 0, 0, 1])


def question_type(question):
    """The type of the first question (after its name's labels), or None when it cannot be read."""
    at = 12
    while at < len(question) and question[at] != 0:
        at += 1 + question[at]
    if at + 3 > len(question):
        return None
    return int.from_bytes(question[at + 1:at + 3], 'big')


def reply_head(question, rcode, answers):
    """The question's id and question section back, marked a reply with recursion available, the
    desired-recursion bit kept, with that many answers."""
    flags = 0x8000 | (question[2] & 0x01) << 8 | 0x0080 | rcode
    return (question[:2] + flags.to_bytes(2, 'big') + question[4:6] + answers.to_bytes(2, 'big') +
            bytes(4) + question[12:])


def answer(question, mode):
    """The reply to a question, or None."""
    if mode == 'silent' or len(question) < 12:
        return None
    if mode == 'no-such-name':
        return reply_head(question, NO_SUCH_NAME, 0)
    if question_type(question) != TYPE_A:
        return None
    # One record: the question's name (a pointer to it), A, IN, no time to live, 127.0.0.1.
    record = (bytes([0xC0, 12]) + TYPE_A.to_bytes(2, 'big') + CLASS_IN.to_bytes(2, 'big') + bytes(4) +
              len(LOOPBACK).to_bytes(2, 'big') + LOOPBACK)
    return reply_head(question, 0, 1) + record


def main():
    mode, ready = sys.argv[1], sys.argv[2]
    if mode not in ('silent', 'no-such-name', 'ipv4-only'):
        sys.exit('no name server mode %r' % mode)
    server = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    server.bind(('127.0.0.1', 53))
    with open(ready, 'w') as signal:
        signal.write('ready\n')
    while True:
        question, asker = server.recvfrom(4096)
        reply = answer(question, mode)
        if reply is not None:
            server.sendto(reply, asker)


if __name__ == '__main__':
    main()
