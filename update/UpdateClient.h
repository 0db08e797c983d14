#pragma once

#include <QByteArray>
#include <QNetworkProxy>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// The HTTP client of one update center: GET requests for paths below the update server's root,
// waited for in a local event loop so the window keeps repainting, through the proxy when one is
// set. Failures throw LottoError with the network's own text; an HTTP error status is a failure.
class UpdateClient : public QObject {
    Q_OBJECT
  public:
    explicit UpdateClient(const QUrl& server, QObject* parent = nullptr);
    ~UpdateClient() override;

    QUrl server() const;
    QUrl urlOf(const QString& path) const; // path below the server's root, e.g. "files/Update/Data/new.upd"

    void setProxy(const QNetworkProxy& proxy);
    QNetworkProxy proxy() const;

    // Reaches the server (through the proxy when set): any HTTP answer counts, only a failure to
    // connect throws.
    void openConnection();
    QByteArray get(const QString& path);
    // Drops kept-alive connections, so the next request connects anew.
    void closeConnection();
    // Ends the request under way (the window is closing); it fails with "Operation canceled".
    void abort();

  private:
    QNetworkReply* send(const QString& path, bool headOnly);

    QUrl m_server;
    QNetworkAccessManager* m_manager;
    QPointer<QNetworkReply> m_current;
};
