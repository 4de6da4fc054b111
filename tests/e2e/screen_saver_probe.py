# Asks the X server of $DISPLAY to start its screen saver after 3 s without input, watches it for
# the given seconds and prints "on" when it came on at any time, else "off".
# usage: python3 screen_saver_probe.py SECONDS
import ctypes
import sys
import time


class Info(ctypes.Structure):
    _fields_ = [("window", ctypes.c_ulong), ("state", ctypes.c_int), ("kind", ctypes.c_int),
                ("til_or_since", ctypes.c_ulong), ("idle", ctypes.c_ulong), ("eventMask", ctypes.c_ulong)]


SCREEN_SAVER_ON = 1
TIMEOUT_SECONDS = 3

x11 = ctypes.CDLL("libX11.so.6")
xss = ctypes.CDLL("libXss.so.1")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XSetScreenSaver.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_int]
x11.XFlush.argtypes = [ctypes.c_void_p]
xss.XScreenSaverAllocInfo.restype = ctypes.POINTER(Info)
xss.XScreenSaverQueryInfo.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(Info)]

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("no display")
x11.XSetScreenSaver(display, TIMEOUT_SECONDS, 0, 1, 1)
x11.XFlush(display)
info = xss.XScreenSaverAllocInfo()
came_on = False
for _ in range(int(sys.argv[1]) * 4):
    xss.XScreenSaverQueryInfo(display, x11.XDefaultRootWindow(display), info)
    came_on = came_on or info.contents.state == SCREEN_SAVER_ON
    time.sleep(0.25)
print("on" if came_on else "off")
