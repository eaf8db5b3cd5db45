"""A stand-in for GNOME's session manager, which a nested compositor lacks: it owns
org.gnome.SessionManager on the bus of DBUS_SESSION_BUS_ADDRESS and answers IsInhibited(flags)
with true for every flag, as a session would while a video player holds an idle inhibitor.
It prints "ready" once it owns the name. Run with the system's Python, which has PyGObject."""

from gi.repository import Gio, GLib

INTERFACE = """
<node>
  <interface name="org.gnome.SessionManager">
    <method name="IsInhibited">
      <arg type="u" name="flags" direction="in"/>
      <arg type="b" name="is_inhibited" direction="out"/>
    </method>
  </interface>
</node>
"""


def answer(connection, sender, path, interface, method, parameters, invocation):
    invocation.return_value(GLib.Variant("(b)", (True,)))


def serve(connection, name):
    node = Gio.DBusNodeInfo.new_for_xml(INTERFACE)
    connection.register_object("/org/gnome/SessionManager", node.interfaces[0], answer)


def ready(connection, name):
    print("ready", flush=True)


Gio.bus_own_name(Gio.BusType.SESSION, "org.gnome.SessionManager", Gio.BusNameOwnerFlags.NONE,
                 serve, ready, None)
GLib.MainLoop().run()
