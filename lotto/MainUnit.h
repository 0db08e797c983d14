#pragma once

#include "AppContext.h"
#include "LottoDefinition.h"
#include "StatusBar.h"

#include <QMainWindow>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class DrawGridColumns;
class DrawTable;
class LottoConnection;
class QAction;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QSlider;
class QTabWidget;
class QTableView;
class QTextBrowser;
class QToolButton;
class TPageBrowser;
class TPanel;
class TTabSheet;
class THelpForm;

// The main window. It owns the current lottery (CurrentId, CurrentLotto, the draw table
// ADODataSet1 and the shared connection) that all five pages work on. The pages are laid out by
// their own builders (DataPage, TicketsPage, ...); this class keeps the named controls and wires
// them to logic. Every command runs through runCommand, which shows an error's own text.
class TMainForm : public QMainWindow {
    Q_OBJECT
  public:
    explicit TMainForm(const AppContext& context, QWidget* parent = nullptr);
    ~TMainForm() override;

    const AppContext& context() const { return m_context; }

    // The current lottery.
    int CurrentId = 0;
    LottoDefinition CurrentLotto;
    std::unique_ptr<LottoConnection> ADOConnection1;
    DrawTable* ADODataSet1;

    // Loads the lottery with that identifier into the pages.
    void LoadCurrentLotto(int id);
    // Shows the draw table's current row in the Data page's boxes.
    void ADODataSet1AfterScroll();

    // Display options and language.
    void ApplyFonts(const QString& name, const QString& size, const QString& charset);
    void ApplyLanguage(const QString& name, bool revert);
    QStringList ListLanguages() const;
    QStringList CharsetList;
    QString CurrentLanguage;

    // Handlers.
    void Data1Click(QAction* item);
    void Exit1Click();
    void Help2Click();
    void About1Click();
    void TrackBar1Change();
    void StatusBar1DrawPanel(QPainter* painter, int panel, const QRect& rect);

    // Page control.
    QTabWidget* PageControl1;
    TTabSheet *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet4, *TabSheet5;

    // Data page.
    TPanel* Panel1;
    QLineEdit* NameEdit;
    QToolButton* SpeedButton9;
    QDateEdit* DateEdit;
    std::array<QLineEdit*, 24> Number{};
    std::array<QLineEdit*, 3> dop_num{};
    QLabel* Label7;
    QFrame* Bevel7;
    QPushButton *Button2, *Button3, *Button4;
    QTableView* DBGrid1;
    DrawGridColumns* DBGrid1Columns; // the grid's columns over ADODataSet1
    TPageBrowser* WebBrowser3;
    QToolButton *ToolButton1, *ToolButton3, *ToolButton2, *ToolButton13;

    // Statistics page.
    TPanel* Panel30;
    QToolButton *ToolButton19, *ToolButton5;

    // Tickets page.
    TPanel* Panel29;
    QToolButton *ToolButton4, *ToolButton6, *ToolButton7;
    QSlider* TrackBar1;
    QLabel *Label9, *Label10;
    QStringList TicketList, AdditionalList;

    // Checking ticket page.
    TPanel* Panel32;
    QToolButton *ToolButton8, *ToolButton10, *ToolButton9, *ToolButton11;

    // Winnings page.
    TPanel* Panel33;
    QToolButton *ToolButton14, *ToolButton16, *ToolButton17;

    // Main menu.
    QAction *Newlotto1, *Changeoflotto1, *Optionlotto1, *Exit1;
    QAction *ImportfromExcel1, *UpdateOnline1, *Updateprogram1, *Options1, *N4;
    QAction *Data1, *Statistics1, *ickets1, *Winnings1, *Statisticsoftheplays1;
    QAction *Help2, *About1;

    TStatusBar* StatusBar1;

    QString settingsPath() const; // lotto.ini in the program folder
    QString helpFile() const { return m_helpFile; }

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildPages();
    void buildMenu();
    void connectCommands();
    void FormCreate();
    void FormShow();
    void FormClose();

    // Steps of loading the current lottery.
    void layOutGridColumns();
    void layOutNumberBoxes();
    void writePrintableDrawList();
    void showPrintableDrawList(const QString& path);
    // Runs a command through the program's one error handler.
    bool run(const std::function<void()>& command);

    AppContext m_context;
    QString m_helpFile;
    THelpForm* m_help = nullptr;
    bool m_shown = false;
    int m_charset = 1; // the character set last applied, which language files are written in
};
