"""Stand-ins for what a desktop serves on its session bus and a nested compositor lacks: GNOME
Shell's shield (org.gnome.ScreenSaver), the freedesktop screen saver that KDE Plasma and others
serve (org.freedesktop.ScreenSaver), and mutter's power saving (org.gnome.Mutter.DisplayConfig's
PowerSaveMode, where mutter itself does not run). Run with the system's Python, which has
PyGObject:

    desktop_standin.py shield|screensaver|power|logind [INITIAL]

It owns the name on the bus of DBUS_SESSION_BUS_ADDRESS and prints "ready"; then each line on
its standard input sets the state (true/false for a screen saver, a number for the power-save
mode, "NAME true|false" for a logind session's property, "Lock" for its lock request), which it
announces as the desktop does, and it prints "done"; to "asked" it prints how often its state
has been asked for, "asked N", which tells that a client has begun to listen. logind's INITIAL "no-session-for-pid"
makes it find no session for any process, as for a program the user's service manager started:
only GetSession("auto") then finds the user's display session."""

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

LOGIND = """
<node>
  <interface name="org.freedesktop.login1.Manager">
    <method name="GetSession">
      <arg type="s" direction="in"/><arg type="o" direction="out"/>
    </method>
    <method name="GetSessionByPID">
      <arg type="u" direction="in"/><arg type="o" direction="out"/>
    </method>
  </interface>
  <interface name="org.freedesktop.login1.Session">
    <property name="LockedHint" type="b" access="read"/>
    <property name="Active" type="b" access="read"/>
    <signal name="Lock"/>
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

    def register(self, connection):
        node = Gio.DBusNodeInfo.new_for_xml(self.xml)
        for path in {self.path, "/ScreenSaver"}:
            connection.register_object(path, node.interfaces[0], self.call, None, None)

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

    def get(self, connection, sender, path, interface, name):
        return GLib.Variant("i", self.mode)

    def register(self, connection):
        node = Gio.DBusNodeInfo.new_for_xml(self.xml)
        connection.register_object(self.path, node.interfaces[0], None, self.get, None)

    def set_state(self, connection, text):
        self.mode = int(text)
        properties_changed(connection, self.path, self.name,
                           {"PowerSaveMode": GLib.Variant("i", self.mode)})


def properties_changed(connection, path, interface, changed):
    connection.emit_signal(None, path, "org.freedesktop.DBus.Properties", "PropertiesChanged",
                           GLib.Variant("(sa{sv}as)", (interface, changed, [])))


class Logind:
    name = "org.freedesktop.login1"
    manager = "/org/freedesktop/login1"
    path = "/org/freedesktop/login1/session/c1"
    interface = "org.freedesktop.login1.Session"

    def __init__(self, initial):
        self.state = {"LockedHint": False, "Active": True}
        self.session_for_pid = initial != "no-session-for-pid"
        self.asked = 0
        self.nodes = Gio.DBusNodeInfo.new_for_xml(LOGIND).interfaces

    def register(self, connection):
        connection.register_object(self.manager, self.nodes[0], self.call, None, None)
        connection.register_object(self.path, self.nodes[1], None, self.get, None)

    def call(self, connection, sender, path, interface, method, parameters, invocation):
        if method == "GetSessionByPID" and not self.session_for_pid:
            invocation.return_dbus_error("org.freedesktop.login1.NoSessionForPID",
                                         "PID does not belong to any known session")
        elif method == "GetSession" and parameters.unpack()[0] not in ("auto", "c1"):
            invocation.return_dbus_error("org.freedesktop.login1.NoSuchSession", "No session")
        else:
            invocation.return_value(GLib.Variant("(o)", (self.path,)))

    def get(self, connection, sender, path, interface, name):
        self.asked += 1
        return GLib.Variant("b", self.state[name])

    def set_state(self, connection, text):
        if text == "Lock":
            connection.emit_signal(None, self.path, self.interface, "Lock", None)
            return
        name, value = text.split()
        self.state[name] = value == "true"
        properties_changed(connection, self.path, self.interface,
                           {name: GLib.Variant("b", self.state[name])})


def main():
    kind = sys.argv[1]
    initial = sys.argv[2] if len(sys.argv) > 2 else None
    service = {
        "shield": lambda: ScreenSaver("org.gnome.ScreenSaver", "/org/gnome/ScreenSaver", initial),
        "screensaver": lambda: ScreenSaver("org.freedesktop.ScreenSaver",
                                           "/org/freedesktop/ScreenSaver", initial),
        "power": lambda: PowerSave(initial),
        "logind": lambda: Logind(initial),
    }[kind]()
    bus = {}

    def acquired(connection, name):
        service.register(connection)
        bus["connection"] = connection
        GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.PRIORITY_DEFAULT,
                          GLib.IOCondition.IN | GLib.IOCondition.HUP, line_came)
        print("ready", flush=True)

    def line_came(channel, condition):
        line = sys.stdin.readline()
        if not line:
            sys.exit(0)
        if line.strip() == "asked":
            print(f"asked {getattr(service, 'asked', 0)}", flush=True)
            return True
        service.set_state(bus["connection"], line.strip())
        print("done", flush=True)
        return True

    Gio.bus_own_name(Gio.BusType.SESSION, service.name, Gio.BusNameOwnerFlags.NONE, None,
                     acquired, None)
    GLib.MainLoop().run()


main()
