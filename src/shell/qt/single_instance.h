// The activation of the running program by a second start: the first instance listens on a
// local socket in the user's own 0700 lock folder, named after the installation's canonical
// path (the same identity as the lock file inside the installation); a second start that finds
// the lock taken connects, asks for activation and ends.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <functional>

namespace talmiro::qt {

// "<lock folder>/<instance name>.activate", the instance name being the installation's
// identity (platform::InstallationIdentity).
QString ActivationSocketPath(const QString& lockFolder, const QString& instanceName);

class ActivationServer : public QObject {
  Q_OBJECT

 public:
  explicit ActivationServer(QObject* parent = nullptr);
  ~ActivationServer() override;

  // Only the instance that owns the lock listens, so a socket left by a crashed one is removed
  // first. False when the socket cannot be made (the program runs on without it).
  bool Listen(const QString& socketPath);
  // Called for every activation request.
  std::function<void()> onActivate;

 private:
  void Accept();
  QLocalServer server_;
};

// Asks the running instance to come to the front; false when it could not be reached.
bool ActivateRunningInstance(const QString& socketPath, int timeoutMs = 2000);

}  // namespace talmiro::qt
