#!/usr/bin/python3
"""What a screen reader hears of a program, over AT-SPI on the session bus.

  atspi_tree.py enable        turn the accessibility bus on, as a screen reader
                              does; programs started after this register on it
  atspi_tree.py dump PROGRAM  one line per node of the program's windows:
                              role|name|x|y, x and y relative to the window's
                              client area (nodes that are not shown: -1|-1)
  atspi_tree.py boxes PROGRAM as dump, with 
                              "x y": the centre of the shown node of that name
                              in the window of that title, relative to the
                              window's client area, as a click finds it
  atspi_tree.py press PROGRAM WINDOW NAME
                              presses the shown button of that name, as a
                              screen reader's user does (its first action)
  atspi_tree.py settext PROGRAM WINDOW NAME TEXT
                              replaces the text of the shown input of that
                              name, as a screen reader's user types it

Exits 2 while the program has not registered yet, or the node is not shown.
"""
import sys

import dbus

ACCESSIBLE = 'org.a11y.atspi.Accessible'
COMPONENT = 'org.a11y.atspi.Component'
WINDOW_COORDINATES = dbus.UInt32(1)
STATE_SHOWING = 25  # ATSPI_STATE_SHOWING


def a11y_bus():
    session = dbus.SessionBus()
    launcher = session.get_object('org.a11y.Bus', '/org/a11y/bus')
    return session, dbus.bus.BusConnection(launcher.GetAddress(dbus_interface='org.a11y.Bus'))


def enable():
    session, _ = a11y_bus()
    status = dbus.Interface(session.get_object('org.a11y.Bus', '/org/a11y/bus'),
                            'org.freedesktop.DBus.Properties')
    status.Set('org.a11y.Status', 'ScreenReaderEnabled', dbus.Boolean(True))
    status.Set('org.a11y.Status', 'IsEnabled', dbus.Boolean(True))


def node(bus, ref):
    obj = bus.get_object(ref[0], ref[1])
    name = dbus.Interface(obj, 'org.freedesktop.DBus.Properties').Get(ACCESSIBLE, 'Name')
    return obj, str(name)


def showing(obj):
    states = obj.GetState(dbus_interface=ACCESSIBLE)
    return bool(states[STATE_SHOWING // 32] & (1 << (STATE_SHOWING % 32)))


def walk(bus, obj, origin, out, sizes=False):
    for ref in obj.GetChildren(dbus_interface=ACCESSIBLE):
        child, name = node(bus, ref)
        role = str(child.GetRoleName(dbus_interface=ACCESSIBLE))
        x = y = w = h = -1
        if showing(child):
            x, y, w, h = child.GetExtents(WINDOW_COORDINATES, dbus_interface=COMPONENT)
            x, y = int(x) - origin[0], int(y) - origin[1]
        out.append(f'{role}|{name}|{x}|{y}' + (f'|{int(w)}|{int(h)}' if sizes else ''))
        walk(bus, child, origin, out, sizes)


def windows(bus, program):
    root = bus.get_object('org.a11y.atspi.Registry', '/org/a11y/atspi/accessible/root')
    for ref in root.GetChildren(dbus_interface=ACCESSIBLE):
        application, name = node(bus, ref)
        if name == program:
            return [node(bus, window_ref)
                    for window_ref in application.GetChildren(dbus_interface=ACCESSIBLE)]
    return None


def dump(program, sizes=False):
    _, bus = a11y_bus()
    found = windows(bus, program)
    if found is None:
        return 2
    out = []
    for window, title in found:
        x, y, w, h = window.GetExtents(WINDOW_COORDINATES, dbus_interface=COMPONENT)
        out.append(f'window|{title}|0|0' + (f'|{int(w)}|{int(h)}' if sizes else ''))
        walk(bus, window, (int(x), int(y)), out, sizes)
    print('\n'.join(out))
    return 0


def find_shown(bus, obj, wanted, role=None):
    for ref in obj.GetChildren(dbus_interface=ACCESSIBLE):
        child, name = node(bus, ref)
        if name == wanted and showing(child) and (
                role is None or str(child.GetRoleName(dbus_interface=ACCESSIBLE)) == role):
            return child
        found = find_shown(bus, child, wanted, role)
        if found is not None:
            return found
    return None


def settext(program, window_title, wanted, text):
    _, bus = a11y_bus()
    for window, title in windows(bus, program) or []:
        if title == window_title:
            child = find_shown(bus, window, wanted, 'text')
            if child is None:
                return 2
            child.SetTextContents(text, dbus_interface='org.a11y.atspi.EditableText')
            return 0
    return 2


def shown_in(bus, program, window_title, wanted):
    for window, title in windows(bus, program) or []:
        if title == window_title:
            return window, find_shown(bus, window, wanted)
    return None, None


def press(program, window_title, wanted):
    _, bus = a11y_bus()
    _, child = shown_in(bus, program, window_title, wanted)
    if child is None:
        return 2
    child.DoAction(0, dbus_interface='org.a11y.atspi.Action')
    return 0


def centre(program, window_title, wanted):
    _, bus = a11y_bus()
    for window, title in windows(bus, program) or []:
        if title != window_title:
            continue
        wx, wy, _, _ = window.GetExtents(WINDOW_COORDINATES, dbus_interface=COMPONENT)
        child = find_shown(bus, window, wanted)
        if child is None:
            return 2
        x, y, w, h = child.GetExtents(WINDOW_COORDINATES, dbus_interface=COMPONENT)
        if w <= 0 or h <= 0:
            return 2
        print(int(x) - int(wx) + int(w) // 2, int(y) - int(wy) + int(h) // 2)
        return 0
    return 2


if __name__ == '__main__':
    if sys.argv[1:] == ['enable']:
        enable()
        sys.exit(0)
    if len(sys.argv) == 3 and sys.argv[1] == 'dump':
        sys.exit(dump(sys.argv[2]))
    if len(sys.argv) == 3 and sys.argv[1] == 'boxes':
        sys.exit(dump(sys.argv[2], sizes=True))
    if len(sys.argv) == 5 and sys.argv[1] == 'centre':
        sys.exit(centre(sys.argv[2], sys.argv[3], sys.argv[4]))
    if len(sys.argv) == 5 and sys.argv[1] == 'press':
        sys.exit(press(sys.argv[2], sys.argv[3], sys.argv[4]))
    if len(sys.argv) == 6 and sys.argv[1] == 'settext':
        sys.exit(settext(sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5]))
    print(__doc__, file=sys.stderr)
    sys.exit(64)
