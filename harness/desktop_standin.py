"""Stand-ins for what a desktop serves on its session bus and a nested compositor lacks: GNOME
Shell's shield (org.gnome.ScreenSaver), the freedesktop screen saver that KDE Plasma and others
serve (org.freedesktop.ScreenSaver), and mutter's power saving (org.gnome.Mutter.DisplayConfig's
PowerSaveMode, where mutter itself does not run). Run with the system's Python, which has
PyGObject:

    desktop_standin.py shield|screensaver|power [INITIAL]

It owns the name on the bus of DBUS_SESSION_BUS_ADDRESS and prints "ready"; then each line on
its standard input sets the state (true/false for a screen saver, a number for the power-save
mode), which it announces as the desktop does, and it prints "done"."""

import sys

from gi.repository import Gio, GLib

SCREEN_SAVER = """
<node>
  <interface name="{name}">
    <method name="GetActive"><arg type="b" direction="out"/></method>
    <signal name="ActiveChanged"><arg type="b"/></signal>
  </interface>
</node>
"""

DISPLAY_CONFIG = """
<node>
  <interface name="org.gnome.Mutter.DisplayConfig">
    <property name="PowerSaveMode" type="i" access="readwrite"/>
  </interface>
</node>
"""


class ScreenSaver:
    def __init__(self, name, path, initial):
        self.name, self.path = name, path
        self.active = initial == "true"
        self.xml = SCREEN_SAVER.format(name=name)

    def call(self, connection, sender, path, interface, method, parameters, invocation):
        invocation.return_value(GLib.Variant("(b)", (self.active,)))

    def get(self, *args):
        return None

    def set_state(self, connection, text):
        self.active = text == "true"
        for path in {self.path, "/ScreenSaver"}:
            connection.emit_signal(None, path, self.name, "ActiveChanged",
                                   GLib.Variant("(b)", (self.active,)))


class PowerSave:
    name = "org.gnome.Mutter.DisplayConfig"
    path = "/org/gnome/Mutter/DisplayConfig"
    xml = DISPLAY_CONFIG

    def __init__(self, initial):
        self.mode = int(initial or 0)

    def call(self, *args):
        pass

    def get(self, connection, sender, path, interface, name):
        return GLib.Variant("i", self.mode)

    def set_state(self, connection, text):
        self.mode = int(text)
        changed = GLib.Variant("(sa{sv}as)", (self.name, {"PowerSaveMode": GLib.Variant(
            "i", self.mode)}, []))
        connection.emit_signal(None, self.path, "org.freedesktop.DBus.Properties",
                               "PropertiesChanged", changed)


def main():
    kind = sys.argv[1]
    initial = sys.argv[2] if len(sys.argv) > 2 else None
    service = {
        "shield": lambda: ScreenSaver("org.gnome.ScreenSaver", "/org/gnome/ScreenSaver", initial),
        "screensaver": lambda: ScreenSaver("org.freedesktop.ScreenSaver",
                                           "/org/freedesktop/ScreenSaver", initial),
        "power": lambda: PowerSave(initial),
    }[kind]()
    bus = {}

    def acquired(connection, name):
        node = Gio.DBusNodeInfo.new_for_xml(service.xml)
        paths = {service.path, "/ScreenSaver"} if kind == "screensaver" else {service.path}
        for path in paths:
            connection.register_object(path, node.interfaces[0], service.call, service.get, None)
        bus["connection"] = connection
        GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.PRIORITY_DEFAULT,
                          GLib.IOCondition.IN | GLib.IOCondition.HUP, line_came)
        print("ready", flush=True)

    def line_came(channel, condition):
        line = sys.stdin.readline()
        if not line:
            sys.exit(0)
        service.set_state(bus["connection"], line.strip())
        print("done", flush=True)
        return True

    Gio.bus_own_name(Gio.BusType.SESSION, service.name, Gio.BusNameOwnerFlags.NONE, None,
                     acquired, None)
    GLib.MainLoop().run()


main()
