/*
 * Lets a second start ask the running instance to come forward. The client connects, writes one
 * fixed line and waits for the server to hang up; the server compares the line and calls
 * onActivate on an exact match.
 */
#include "shell/qt/single_instance.h"

#include <QLocalSocket>

namespace talmiro::qt {
namespace {

constexpr char kActivate[] = "activate\n";

}  // namespace

QString ActivationSocketPath(const QString& lockFolder, const QString& instanceName) {
  return lockFolder + QLatin1Char('/') + instanceName + QLatin1String(".activate");
}

ActivationServer::ActivationServer(QObject* parent) : QObject(parent) {
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, &ActivationServer::Accept);
}

ActivationServer::~ActivationServer() { server_.close(); }

bool ActivationServer::Listen(const QString& socketPath) {
  QLocalServer::removeServer(socketPath);
  return server_.listen(socketPath);
}

void ActivationServer::Accept() {
  // One signal can stand for several waiting connections, hence the loop.
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      // One short request line; anything else is ignored.
      if (!socket->canReadLine() && socket->bytesAvailable() < 64) return;
      // Reached with a complete line or at least 64 bytes; a fragment such as "activ" waits for
      // more.
      const QByteArray line = socket->readLine(64);
      // Hanging up first releases the waiting client before the handler runs.
      socket->disconnectFromServer();
      if (line == kActivate && onActivate) onActivate();
    });
  }
}

// Each of the three waits gets the full timeout, so the default 2000 can add up to about 6
// seconds.
bool ActivateRunningInstance(const QString& socketPath, int timeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(socketPath);
  if (!socket.waitForConnected(timeoutMs)) return false;
  // Leaves out the terminating zero: 9 of the array's 10 bytes are sent.
  socket.write(kActivate, sizeof(kActivate) - 1);
  if (!socket.waitForBytesWritten(timeoutMs)) return false;
  // The server closes after reading the request.
  if (socket.state() == QLocalSocket::ConnectedState) socket.waitForDisconnected(timeoutMs);
  return true;
}

}  // namespace talmiro::qt
