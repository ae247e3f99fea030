"""A name server on 127.0.0.1 port 53 for a network namespace of a test's own (enter.sh).

    name_server.py silent|no-such-name READY_FIFO

"silent" takes every question and answers none; "no-such-name" answers every question that the
name does not exist (RCODE 3). Writes a line to READY_FIFO once it listens, then serves until it is
killed."""

import socket
import sys

NO_SUCH_NAME = 3


def answer(question, mode):
    """The reply to a question, or None: its id and question back, marked a reply with recursion
    available, the desired-recursion bit kept, no records."""
    if mode == 'silent' or len(question) < 12:
        return None
    flags = 0x8000 | (question[2] & 0x01) << 8 | 0x0080 | NO_SUCH_NAME
    return question[:2] + flags.to_bytes(2, 'big') + question[4:6] + bytes(6) + question[12:]


def main():
    mode, ready = sys.argv[1], sys.argv[2]
    if mode not in ('silent', 'no-such-name'):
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
