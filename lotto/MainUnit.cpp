#include "MainUnit.h"

#include "AboutUnit.h"
#include "ApplyLanguage.h"
#include "CheckingPage.h"
#include "DataPage.h"
#include "DisplayFonts.h"
#include "DrawGridColumns.h"
#include "DrawTable.h"
#include "FilterLevel.h"
#include "HelpUnit.h"
#include "IniFile.h"
#include "InstallationSettings.h"
#include "LanguageTable.h"
#include "LottoConnection.h"
#include "LottoError.h"
#include "MainMenu.h"
#include "PageBrowser.h"
#include "Panel.h"
#include "ProgramFolder.h"
#include "RunCommand.h"
#include "StatisticsPage.h"
#include "StatusBar.h"
#include "TabSheet.h"
#include "Tag.h"
#include "TicketsPage.h"
#include "UserDialogs.h"
#include "WinningsPage.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QSlider>
#include <QTabWidget>
#include <QTableView>
#include <QTextBrowser>

namespace {

constexpr int helpTopic = 10;

} // namespace

TMainForm::TMainForm(const AppContext& context, QWidget* parent)
    : QMainWindow(parent), ADODataSet1(new DrawTable(this)), m_context(context) {
    Q_ASSERT(m_context.dialogs);
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("ZELK Lotto 2.0"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/lotto-balls.svg")));
    resize(1000, 700);

    buildPages();
    buildMenu();
    StatusBar1 = new TStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(StatusBar1);
    connectCommands();

    // The connection object exists from the start (it opens on first use), so a failure anywhere
    // in FormCreate still leaves every later command a connection to try.
    const InstallationSettings installation = InstallationSettings::read(IniFile(settingsPath()));
    ADOConnection1 = std::make_unique<LottoConnection>(m_context.folder.databaseFile(), installation.databaseUser,
                                                       installation.databasePassword);
    DBGrid1Columns = new DrawGridColumns(DBGrid1);
    bindDrawGrid(DBGrid1, ADODataSet1, DBGrid1Columns);
    connect(ADODataSet1, &DrawTable::afterScroll, this,
            [this] { run([this] { ADODataSet1AfterScroll(); }); });

    run([this] { FormCreate(); });
}

TMainForm::~TMainForm() {
    // The draw table's model must let go of the connection's handles before the connection goes.
    ADODataSet1->close();
}

void TMainForm::buildPages() {
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setTabPosition(QTabWidget::South);
    PageControl1->setDocumentMode(true);
    PageControl1->setUsesScrollButtons(false); // tabs wrap to more rows rather than scroll away
    setCentralWidget(PageControl1);

    const QString captions[] = {QStringLiteral("Data"), QStringLiteral("Statistics"),
                                QStringLiteral("Tickets"), QStringLiteral("Checking ticket"),
                                QStringLiteral("Winnings")};
    TTabSheet** sheets[] = {&TabSheet1, &TabSheet2, &TabSheet3, &TabSheet4, &TabSheet5};
    for (int i = 0; i < 5; ++i) {
        *sheets[i] = new TTabSheet;
        (*sheets[i])->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
        PageControl1->addTab(*sheets[i], captions[i]);
    }

    const DataPage data(TabSheet1);
    Panel1 = data.header.panel;
    ToolButton1 = data.header.button(QStringLiteral("ToolButton1"));
    ToolButton3 = data.header.button(QStringLiteral("ToolButton3"));
    ToolButton2 = data.header.button(QStringLiteral("ToolButton2"));
    ToolButton13 = data.header.button(QStringLiteral("ToolButton13"));
    NameEdit = data.NameEdit;
    SpeedButton9 = data.SpeedButton9;
    DateEdit = data.DateEdit;
    Number = data.Number;
    dop_num = data.dop_num;
    Label7 = data.Label7;
    Bevel7 = data.Bevel7;
    Button2 = data.Button2;
    Button3 = data.Button3;
    Button4 = data.Button4;
    DBGrid1 = data.DBGrid1;
    WebBrowser3 = data.WebBrowser3;

    const StatisticsPage statistics(TabSheet2);
    Panel30 = statistics.header.panel;
    ToolButton19 = statistics.header.button(QStringLiteral("ToolButton19"));
    ToolButton5 = statistics.header.button(QStringLiteral("ToolButton5"));

    const TicketsPage tickets(TabSheet3);
    Panel29 = tickets.header.panel;
    ToolButton4 = tickets.header.button(QStringLiteral("ToolButton4"));
    ToolButton6 = tickets.header.button(QStringLiteral("ToolButton6"));
    ToolButton7 = tickets.header.button(QStringLiteral("ToolButton7"));
    TrackBar1 = tickets.TrackBar1;
    Label9 = tickets.Label9;
    Label10 = tickets.Label10;

    const CheckingPage checking(TabSheet4);
    Panel32 = checking.header.panel;
    ToolButton8 = checking.header.button(QStringLiteral("ToolButton8"));
    ToolButton10 = checking.header.button(QStringLiteral("ToolButton10"));
    ToolButton9 = checking.header.button(QStringLiteral("ToolButton9"));
    ToolButton11 = checking.header.button(QStringLiteral("ToolButton11"));

    const WinningsPage winnings(TabSheet5);
    Panel33 = winnings.header.panel;
    ToolButton14 = winnings.header.button(QStringLiteral("ToolButton14"));
    ToolButton16 = winnings.header.button(QStringLiteral("ToolButton16"));
    ToolButton17 = winnings.header.button(QStringLiteral("ToolButton17"));
}

void TMainForm::buildMenu() {
    const MainMenu menu(menuBar());
    Newlotto1 = menu.Newlotto1;
    Changeoflotto1 = menu.Changeoflotto1;
    Optionlotto1 = menu.Optionlotto1;
    Exit1 = menu.Exit1;
    ImportfromExcel1 = menu.ImportfromExcel1;
    UpdateOnline1 = menu.UpdateOnline1;
    Updateprogram1 = menu.Updateprogram1;
    Options1 = menu.Options1;
    N4 = menu.N4;
    Data1 = menu.Data1;
    Statistics1 = menu.Statistics1;
    ickets1 = menu.ickets1;
    Winnings1 = menu.Winnings1;
    Statisticsoftheplays1 = menu.Statisticsoftheplays1;
    Help2 = menu.Help2;
    About1 = menu.About1;
}

void TMainForm::connectCommands() {
    UserDialogs& dialogs = *m_context.dialogs;
    for (QAction* item : {Data1, Statistics1, ickets1, Winnings1, Statisticsoftheplays1})
        connectCommand(item, &QAction::triggered, this, dialogs, [this, item] { Data1Click(item); });
    connectCommand(Exit1, &QAction::triggered, this, dialogs, [this] { Exit1Click(); });
    connectCommand(Help2, &QAction::triggered, this, dialogs, [this] { Help2Click(); });
    connectCommand(About1, &QAction::triggered, this, dialogs, [this] { About1Click(); });
    connectCommand(TrackBar1, &QSlider::valueChanged, this, dialogs, [this] { TrackBar1Change(); });
    connect(StatusBar1, &TStatusBar::drawPanel, this, &TMainForm::StatusBar1DrawPanel);
}

bool TMainForm::run(const std::function<void()>& command) {
    return runCommand(this, *m_context.dialogs, command);
}

QString TMainForm::settingsPath() const {
    return m_context.folder.settingsFile();
}

void TMainForm::FormCreate() {
    m_helpFile = m_context.folder.helpFile();
    CharsetList = buildCharsetList();
    PageControl1->setCurrentIndex(0);
    TicketList.clear();
    AdditionalList.clear();

    const IniFile ini(settingsPath());
    CurrentId = ini.readInteger(QStringLiteral("main"), QStringLiteral("id_lotto"), 1);
    const int filter = ini.readInteger(QStringLiteral("main"), QStringLiteral("filter"), 2);
    const QString fontName =
        ini.readString(QStringLiteral("Options"), QStringLiteral("Font"), QStringLiteral("MS Sans Serif"));
    const QString fontSize =
        ini.readString(QStringLiteral("Options"), QStringLiteral("Size"), QStringLiteral("8"));
    const QString charset =
        ini.readString(QStringLiteral("Options"), QStringLiteral("Charset"), QStringLiteral("1"));

    ApplyFonts(fontName, fontSize, charset);

    {
        // The slider's own signal would run the handler a second time.
        const QSignalBlocker quiet(TrackBar1);
        TrackBar1->setValue(filter);
    }
    TrackBar1Change();

    LoadCurrentLotto(CurrentId);
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    run([this] { FormShow(); });
}

void TMainForm::FormShow() {
    ApplyLanguage(CurrentLanguage, true);
    const IniFile ini(settingsPath());
    ApplyLanguage(ini.readString(QStringLiteral("Options"), QStringLiteral("Language"), QString()), false);
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // A settings file that cannot be written is reported, but never keeps the user from leaving.
    run([this] { FormClose(); });
    event->accept();
}

void TMainForm::FormClose() {
    ADODataSet1->close();
    TicketList.clear();
    AdditionalList.clear();
    IniFile ini(settingsPath());
    ini.writeInteger(QStringLiteral("main"), QStringLiteral("id_lotto"), CurrentId);
    ini.writeInteger(QStringLiteral("main"), QStringLiteral("filter"), TrackBar1->value());
}

void TMainForm::showPrintableDrawList(const QString& path) {
    WebBrowser3->setPendingSource(QUrl::fromLocalFile(path));
}

void TMainForm::Data1Click(QAction* item) {
    PageControl1->setCurrentIndex(tagOf(item));
}

void TMainForm::Exit1Click() {
    close();
}

void TMainForm::Help2Click() {
    if (!m_help)
        m_help = new THelpForm(this);
    m_help->showTopic(m_helpFile, helpTopic);
}

void TMainForm::About1Click() {
    const InstallationSettings installation = InstallationSettings::read(IniFile(settingsPath()));
    TAboutForm about(installation.webSite, installation.supportAddress, *m_context.dialogs, this);
    about.exec();
}

void TMainForm::TrackBar1Change() {
    const auto look = filterLevelLook(TrackBar1->value());
    if (!look)
        return;
    Label10->setText(look->name);
    QPalette palette = Label10->palette();
    palette.setColor(QPalette::WindowText, look->colour);
    Label10->setPalette(palette);
}

void TMainForm::StatusBar1DrawPanel(QPainter* painter, int panel, const QRect&) {
    if (panel != 1 || StatusBar1->tag() == 0)
        return;
    const QColor moneyGreen(192, 220, 192);
    painter->setPen(moneyGreen);
    painter->setBrush(moneyGreen);
    painter->drawRect(QRect(QPoint(1, 1), QPoint(StatusBar1->tag(), StatusBar1->height())));
}

void TMainForm::ApplyFonts(const QString& name, const QString& size, const QString& charset) {
    applyFontsToWindows(name, size, charset);
    if (!charset.isEmpty()) {
        bool ok = false;
        const int number = charset.trimmed().toInt(&ok);
        m_charset = ok ? number : defaultCharset;
    }
}

void TMainForm::ApplyLanguage(const QString& name, bool revert) {
    if (name.isEmpty())
        return;
    if (!revert && name.toLower() == QLatin1String("english")) {
        CurrentLanguage.clear();
        return;
    }
    QString path = m_context.folder.languageFolder() + QLatin1Char('/') + name + QStringLiteral(".lng");
    if (!QFileInfo(path).isFile()) {
        // Names are stored as the user chose them; the file may differ in letter case.
        const QFileInfoList files = QDir(m_context.folder.languageFolder())
                                        .entryInfoList({name + QStringLiteral(".lng")}, QDir::Files);
        if (files.isEmpty()) {
            m_context.dialogs->showMessage(this, QStringLiteral("File ") + name + QStringLiteral(".lng") +
                                                     QStringLiteral(" does not exist"));
            return;
        }
        path = files.first().filePath();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw LottoError(QStringLiteral("Cannot open file %1: %2")
                             .arg(QDir::toNativeSeparators(path), file.errorString()));
    const QStringList lines = splitLanguageLines(decodeLanguageFile(file.readAll(), m_charset));
    translateWindows(LanguageTable::fromLines(lines, revert));
    CurrentLanguage = revert ? QString() : name;
}

QStringList TMainForm::ListLanguages() const {
    QStringList names;
    const QFileInfoList files = QDir(m_context.folder.languageFolder())
                                    .entryInfoList({QStringLiteral("*.lng")}, QDir::Files, QDir::Unsorted);
    for (const QFileInfo& file : files)
        names.append(file.completeBaseName());
    return names;
}
