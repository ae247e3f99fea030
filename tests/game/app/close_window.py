"""Runs a program on the X display named by DISPLAY and, once a file appears, closes the program's
windows as a window manager's close button does: every top-level window is sent the WM_DELETE_WINDOW
message. With --destroy, the windows are destroyed instead, with no close request (as when another
client or a failing window manager takes them away). With --unmap, they are unmapped, as a window
manager's iconify does, and stay so. With --end-server, the display server itself is ended (as when
a desktop session ends or a forwarded display drops). Prints how the program ended and exits with
its status, or 124 when the file never appears or the program outlives the close by the time
allowed (it is then killed). A program ended by a signal exits 128 plus the signal.

    close_window.py [--destroy | --unmap | --end-server] WAIT_FOR_FILE SECONDS -- PROGRAM [ARGUMENT ...]

A runner that started the server (xvfb-run) may then fail to end it and exit 1, the program's status
lost: the printed line still tells it.
"""
import ctypes
import os
import signal
import subprocess
import sys
import time

TIMED_OUT = 124


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class Event(ctypes.Union):
    # Xlib's event union is 24 longs whatever the kind.
    _fields_ = [("client", ClientMessage), ("pad", ctypes.c_long * 24)]


def close_windows(action):
    x = ctypes.cdll.LoadLibrary("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                             ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                             ctypes.POINTER(ctypes.c_uint)]
    x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(Event)]
    x.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x.XUnmapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x.XFree.argtypes = [ctypes.c_void_p]
    x.XFlush.argtypes = [ctypes.c_void_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]

    display = x.XOpenDisplay(None)
    if not display:
        raise SystemExit("close_window: no display")
    protocols = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
    delete = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    root, parent = ctypes.c_ulong(), ctypes.c_ulong()
    children = ctypes.POINTER(ctypes.c_ulong)()
    count = ctypes.c_uint()
    x.XQueryTree(display, x.XDefaultRootWindow(display), ctypes.byref(root), ctypes.byref(parent),
                 ctypes.byref(children), ctypes.byref(count))
    for i in range(count.value):
        if action == "--destroy":
            x.XDestroyWindow(display, children[i])
            continue
        if action == "--unmap":
            x.XUnmapWindow(display, children[i])
            continue
        event = Event()
        event.client.type = 33  # ClientMessage
        event.client.window = children[i]
        event.client.message_type = protocols
        event.client.format = 32
        event.client.data[0] = delete
        # No event mask: the event goes to the client that made the window.
        x.XSendEvent(display, children[i], 0, 0, ctypes.byref(event))
    if children:
        x.XFree(children)
    x.XFlush(display)
    x.XCloseDisplay(display)
    return count.value


def end_server():
    """Ends the X server of DISPLAY (":N"), whose pid its lock file holds, and waits until it is gone."""
    number = os.environ["DISPLAY"].split(":")[1].split(".")[0]
    with open("/tmp/.X%s-lock" % number) as lock:
        server = int(lock.read().strip())
    os.kill(server, signal.SIGTERM)
    while True:
        try:
            os.kill(server, 0)
        except ProcessLookupError:
            return server
        time.sleep(0.01)


def ended(program):
    status = program.returncode
    print("close_window: the program " +
          ("exited with status %d" % status if status >= 0 else "was ended by signal %d" % -status), flush=True)
    return status if status >= 0 else 128 - status


def main():
    arguments = sys.argv[1:]
    mode = arguments[0] if arguments[:1] in (["--destroy"], ["--unmap"], ["--end-server"]) else ""
    if mode:
        arguments = arguments[1:]
    if len(arguments) < 4 or arguments[2] != "--":
        raise SystemExit(__doc__)
    wait_for, seconds, command = arguments[0], float(arguments[1]), arguments[3:]
    program = subprocess.Popen(command)
    deadline = time.monotonic() + seconds
    while not os.path.exists(wait_for):
        if program.poll() is not None:
            return ended(program)
        if time.monotonic() > deadline:
            program.kill()
            program.wait()
            return TIMED_OUT
        time.sleep(0.1)
    if mode == "--end-server":
        print("close_window: ended the display server (pid %d)" % end_server(), flush=True)
    else:
        doing = {"--destroy": "destroying", "--unmap": "unmapping"}.get(mode, "closing")
        print("close_window: %s %d window(s)" % (doing, close_windows(mode)), flush=True)
    try:
        program.wait(timeout=seconds)
        return ended(program)
    except subprocess.TimeoutExpired:
        program.kill()
        program.wait()
        return TIMED_OUT


if __name__ == "__main__":
    sys.exit(main())
