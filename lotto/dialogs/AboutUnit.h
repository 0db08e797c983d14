#pragma once

#include <QDialog>

class QPushButton;
class UserDialogs;

// The About box: the program picture, name and version, and links to the product web site and the
// support address, which go to the desktop through UserDialogs.
class TAboutForm : public QDialog {
    Q_OBJECT
  public:
    TAboutForm(const QString& webSite, const QString& supportAddress, UserDialogs& dialogs,
               QWidget* parent = nullptr);

  private:
    QPushButton* makeLink(const QString& name, const QString& text);
    void openOrTell(UserDialogs& dialogs, const QUrl& url, const QString& address);
};
