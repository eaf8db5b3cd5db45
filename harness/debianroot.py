"""A Debian system in a root of its own (scripts/make-debian-root makes one): packages installed
there with apt, and its programs run as an unprivileged user made there, each in a mount
namespace of its own with /proc mounted. They reach the test's X server through its abstract
socket, which a root of its own shares with the host."""

import os
import shutil
import subprocess
import tempfile

NAME, UID = "kivtest", 4242
RUNTIME = f"/run/user/{UID}"


class DebianRoot:
    user, uid = NAME, UID

    def __init__(self, path):
        self.path = path
        self.as_root("useradd", "--uid", str(UID), "--user-group", "--create-home", NAME,
                     check=False)
        runtime = self.host_path(RUNTIME)
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        os.chown(runtime, UID, UID)

    def host_path(self, path):
        """Where a path of the root is on the host."""
        return os.path.join(self.path, path.lstrip("/"))

    def command(self, argv, devices=False):
        """argv run in the root as its user. (The host's programs by their full names: the
        environment given is the root's.) With devices, the host's /dev with a shared memory
        of the root's own, which a compositor's buffers need."""
        dev = ('mount --rbind /dev "$0/dev" && mount -t tmpfs tmpfs "$0/dev/shm" && '
               if devices else "")
        enter = (f'mount -t proc proc "$0/proc" && {dev}'
                 f'exec /usr/sbin/chroot --userspec={UID}:{UID} "$0" "$@"')
        return ["/usr/bin/unshare", "--mount", "--propagation", "private", "/bin/sh", "-c", enter,
                self.path, *argv]

    def env(self, session):
        """The user's environment on the session's X server."""
        return dict(self.user_env(), DISPLAY=session.display, QT_QPA_PLATFORM="xcb")

    def user_env(self):
        """The user's environment with no display."""
        return {"PATH": "/usr/bin:/bin", "HOME": f"/home/{NAME}", "USER": NAME, "LOGNAME": NAME,
                "LANG": "C.UTF-8", "XDG_RUNTIME_DIR": RUNTIME}

    def user_folder(self):
        """A new folder of the user's only, by its path in the root; it goes with the root's
        /tmp."""
        path = tempfile.mkdtemp(prefix="kivtest-", dir=self.host_path("/tmp"))
        os.chown(path, UID, UID)
        return os.path.join("/tmp", os.path.basename(path))

    def apt(self, *args, check=True):
        """apt-get in the root, waiting as scripts/install-deps does for a held lock."""
        return self.as_root("apt-get", "-o", "DPkg::Lock::Timeout=300", *args, check=check)

    def as_root(self, *argv, check=True):
        """argv run in the root as its superuser, to its end."""
        result = subprocess.run(["chroot", self.path, *argv], capture_output=True, text=True,
                                timeout=600, env={"PATH": "/usr/sbin:/usr/bin:/sbin:/bin",
                                                  "DEBIAN_FRONTEND": "noninteractive"})
        if check and result.returncode != 0:
            raise AssertionError(f"{argv} in {self.path}: {result.stdout}{result.stderr}")
        return result

    def install(self, deb):
        """Installs a package file with apt, as a user would; a root made before the package
        changed what it needs fetches that first."""
        shutil.copy(deb, self.host_path("/tmp"))
        local = os.path.join("/tmp", os.path.basename(deb))
        if self.apt("install", "--reinstall", "-y", local, check=False).returncode != 0:
            self.apt("update")
            self.apt("install", "--reinstall", "-y", local)

    def purge(self, package):
        self.apt("purge", "-y", package)


def root_from_environment():
    """The Debian 13 root that KIV_DEBIAN_ROOT names (scripts/test makes it), for tests run as
    root, who alone may enter it; None without one."""
    path = os.environ.get("KIV_DEBIAN_ROOT", "")
    if os.geteuid() != 0 or not os.path.isdir(os.path.join(path, "etc")):
        return None
    return DebianRoot(path)


def package_file(name):
    """The file of the package `name` that scripts/package made (KIV_PACKAGES, KIV_VERSION)."""
    return os.path.join(os.environ.get("KIV_PACKAGES", ""),
                        f"{name}_{os.environ.get('KIV_VERSION', '')}_amd64.deb")
