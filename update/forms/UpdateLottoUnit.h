#pragma once

#include <QDialog>
#include <QSqlDatabase>
#include <functional>

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QToolButton;
class UpdateClient;
class UpdateDialogs;

// The lotteries dialog "Lotto's for update": country by country, the lotteries an update of chosen
// lotteries fetches (left: not chosen, right: chosen). A move is stored at once, so Cancel keeps it.
// "List Update" fetches the server's lottery list first. It works on its update center's
// connection and HTTP client.
class TFormLotto : public QDialog {
    Q_OBJECT
  public:
    struct Context {
        std::function<QSqlDatabase()> database; // the update center's connection, opened on first use
        UpdateClient* client = nullptr;
        QString codePage;
        std::function<void(const QString&)> log; // the update center's log, for refused list lines
        UpdateDialogs* dialogs = nullptr;
    };

    // Fills the countries and the lists for the first country; throws LottoError when the database
    // cannot be read.
    explicit TFormLotto(Context context, QWidget* parent = nullptr);

    void FillCountries();
    void ComboBox1Change();
    void SpeedButton1Click(); // move right
    void SpeedButton2Click(); // move left
    void Button1Click();      // List Update

    QLabel* Label1;
    QComboBox* ComboBox1;
    QListWidget *ListBox1, *ListBox2;
    QToolButton *SpeedButton1, *SpeedButton2;
    QProgressBar* ProgressBar1;
    QPushButton *Button1, *Button2, *Button3; // List Update, OK, Cancel

  private:
    void move(QListWidget* from, QListWidget* to, bool chosen);
    void advance(int by);
    void run(const std::function<void()>& command);

    Context m_context;
};
