#include "ports/quick/SceneThread.h"

#include <QAbstractEventDispatcher>

namespace kiv::quick {

SceneThread::SceneThread(std::function<void()> run)
    : thread_(QThread::create([run = std::move(run)] {
          try {
              run();
          } catch (...) {  // NOLINT(bugprone-empty-catch): the end, or a failure, of this run
          }
      })) {
    thread_->setObjectName(QStringLiteral("kiv scene"));
    thread_->start();
}

SceneThread::~SceneThread() {
    join();
}

// The dispatcher exists from the thread's start; before that, the run has not begun to wait.
void SceneThread::wakeUp() {
    if (QAbstractEventDispatcher* dispatcher = thread_->eventDispatcher()) dispatcher->wakeUp();
}

void SceneThread::join() {
    thread_->wait();
}

bool SceneThread::finished() const {
    return thread_->isFinished();
}

}  // namespace kiv::quick
