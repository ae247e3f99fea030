#!/usr/bin/python3
"""Starts the loopback stand-in of the online service; --help lists the options.
Run it with /usr/bin/python3, which has python3-oauthlib."""

import sys

from standin.main import main

sys.exit(main())
