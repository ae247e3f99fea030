"""Command line of the stand-in: starts both servers and announces their ports.

Once the ports listen, one JSON line goes to standard output (and, atomically, to --port-file):
  {"port": N, "control_port": M, "scheme": "http" or "https"}, with "stomp_port" added under TLS
  (the STOMP-over-TLS presence port).
The process then serves until it is killed, or, with --stop-on-stdin-eof, until its standard input
closes, so that it dies with the test process that holds the other end of the pipe.
"""

import argparse
import json
import os
import sys
import threading

from .servers import ControlServer, ServiceServer, ServiceSwitch, tls_context
from .service_state import ServiceState
from .stomp_server import StompHub, StompServer
from .token_issuer import TokenIssuer


def parse_arguments(argv):
    parser = argparse.ArgumentParser(prog='standin',
                                     description='Loopback stand-in of the online service.')
    parser.add_argument('--port', type=int, default=0, help='service port (0: any free port)')
    parser.add_argument('--control-port', type=int, default=0,
                        help='control port (0: any free port)')
    parser.add_argument('--tls-cert', help='serve HTTPS with this PEM certificate (chain)')
    parser.add_argument('--tls-key', help='PEM private key of --tls-cert')
    parser.add_argument('--stomp-port', type=int, default=0,
                        help='STOMP-over-TLS port, served with --tls-cert (0: any free port)')
    parser.add_argument('--port-file', help='also write the ready line to this file')
    parser.add_argument('--verbose', action='store_true',
                        help='log every service request and its verdict on standard error')
    parser.add_argument('--stop-on-stdin-eof', action='store_true',
                        help='exit when standard input reaches end of file')
    arguments = parser.parse_args(argv)
    if bool(arguments.tls_cert) != bool(arguments.tls_key):
        parser.error('--tls-cert and --tls-key go together')
    return arguments


def main(argv=None):
    arguments = parse_arguments(sys.argv[1:] if argv is None else argv)
    context = tls_context(arguments.tls_cert, arguments.tls_key) if arguments.tls_cert else None
    state = ServiceState()
    issuer = TokenIssuer(state)
    service = ServiceSwitch(lambda port: ServiceServer(port, state, issuer, context, arguments.verbose),
                            arguments.port)
    hub = StompHub()
    control = ControlServer(arguments.control_port, state, issuer, hub, service)
    servers = [control]
    ready = {'port': service.port, 'control_port': control.server_port, 'scheme': service.scheme}
    if context is not None:
        stomp = StompServer(arguments.stomp_port, state, hub, context, issuer)
        servers.append(stomp)
        ready['stomp_port'] = stomp.server_address[1]
    for server in servers:
        threading.Thread(target=server.serve_forever, daemon=True).start()
    ready = json.dumps(ready)
    if arguments.port_file:
        temporary = arguments.port_file + '.tmp'
        with open(temporary, 'w', encoding='utf-8') as file:
            file.write(ready + '\n')
        os.replace(temporary, arguments.port_file)
    sys.stdout.write(ready + '\n')
    sys.stdout.flush()
    if arguments.stop_on_stdin_eof:
        while sys.stdin.buffer.read(4096):
            pass
    else:
        threading.Event().wait()
    return 0
