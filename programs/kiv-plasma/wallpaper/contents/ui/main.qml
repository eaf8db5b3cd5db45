import QtQuick
import org.kde.plasma.plasmoid
import Kiv.Scene

WallpaperItem {
    Scene {
        anchors.fill: parent
        // The lock screen plays scene after scene; behind a desktop's windows, where nobody
        // watches for long, one scene is drawn to its end and then stays.
        oneScene: Qt.application.name !== "kscreenlocker_greet"
    }
}
