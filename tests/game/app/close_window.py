"""Runs a program on the X display named by DISPLAY and, once a file appears, closes the program's
windows as a window manager's close button does: every top-level window is sent the WM_DELETE_WINDOW
message. With --destroy, the windows are destroyed instead, with no close request (as when another
client or a failing window manager takes them away). Exits with the program's status, or 124 when
the file never appears or the program outlives the close by the time allowed (it is then killed).

    close_window.py [--destroy] WAIT_FOR_FILE SECONDS -- PROGRAM [ARGUMENT ...]
"""
import ctypes
import os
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


def close_windows(destroy):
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
        if destroy:
            x.XDestroyWindow(display, children[i])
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


def main():
    arguments = sys.argv[1:]
    destroy = arguments[:1] == ["--destroy"]
    if destroy:
        arguments = arguments[1:]
    if len(arguments) < 4 or arguments[2] != "--":
        raise SystemExit(__doc__)
    wait_for, seconds, command = arguments[0], float(arguments[1]), arguments[3:]
    program = subprocess.Popen(command)
    deadline = time.monotonic() + seconds
    while not os.path.exists(wait_for):
        if program.poll() is not None:
            return program.returncode
        if time.monotonic() > deadline:
            program.kill()
            program.wait()
            return TIMED_OUT
        time.sleep(0.1)
    print("close_window: %s %d window(s)" % ("destroying" if destroy else "closing", close_windows(destroy)),
          flush=True)
    try:
        return program.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        program.kill()
        program.wait()
        return TIMED_OUT


if __name__ == "__main__":
    sys.exit(main())
