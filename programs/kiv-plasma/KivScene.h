#pragma once

// The QML type Scene of the module Kiv.Scene: the saver's scene for Plasma's wallpaper.

#include <QtQml/qqmlregistration.h>

#include "platform/common/User32StandIn.h"
#include "ports/qt/DpmsSource.h"
#include "ports/quick/SceneItem.h"
#include "programs/kiv-plasma/SaverRun.h"

class KivScene : public kiv::quick::SceneItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(Scene)

  public:
    explicit KivScene(QQuickItem* parent = nullptr)
        : SceneItem(&RunOnStandIn, kiv::qt::DpmsSource::Open(), parent) {}

  private:
    // The pointer and the system's saver switch the saver window touches are nobody's here.
    static void RunOnStandIn(kiv::Surface& surface) {
        kiv::User32StandIn user32;
        kiv::RunSaverWindow(surface, user32);
    }
};
