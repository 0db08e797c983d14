#include "DataPage.h"

#include "Icons.h"
#include "PageBrowser.h"
#include "Panel.h"
#include "ShortDate.h"
#include "SpeedButton.h"
#include "TabSheet.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

constexpr int numberBoxWidth = 30;

QLineEdit* makeNumberBox(const QString& name, const QString& accessibleName) {
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    box->setFixedWidth(numberBoxWidth);
    box->setMaxLength(3);
    box->setAlignment(Qt::AlignCenter);
    QFont bold = box->font();
    bold.setBold(true);
    box->setFont(bold);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, QColor(0, 128, 0));
    box->setPalette(palette);
    box->hide();
    return box;
}

QLabel* makeLabel(const QString& name, const QString& text) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    return label;
}

QPushButton* makeButton(const QString& name, const QString& text) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setEnabled(false); // enabled by draw entry, which gives them their commands
    return button;
}

} // namespace

DataPage::DataPage(TTabSheet* sheet) {
    header = makePageHeader(
        QStringLiteral("Panel1"), QStringLiteral("Add, Modify or Delete Data of lotto"),
        {{QStringLiteral("ToolButton1"), QStringLiteral("New lotto"), Icons::newLotto},
         {QStringLiteral("ToolButton3"), QStringLiteral("Update Online"), Icons::updateOnline},
         {},
         {QStringLiteral("ToolButton2"), QStringLiteral("Print draw"), Icons::print},
         {QStringLiteral("ToolButton13"), QStringLiteral("Export to file..."), Icons::exportFile}});

    namePanel = new TPanel(QStringLiteral("Name of lotto"));
    namePanel->setObjectName(QStringLiteral("Panel2"));

    NameEdit = new QLineEdit(QStringLiteral("None"));
    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    NameEdit->setAccessibleName(QStringLiteral("Name of lotto"));
    NameEdit->setReadOnly(true);
    QFont bold = NameEdit->font();
    bold.setBold(true);
    NameEdit->setFont(bold);
    QPalette namePalette = NameEdit->palette();
    namePalette.setColor(QPalette::Base, namePalette.color(QPalette::ToolTipBase));
    namePalette.setColor(QPalette::Text, QColor(0, 128, 0));
    NameEdit->setPalette(namePalette);

    SpeedButton9 = new TSpeedButton;
    SpeedButton9->setObjectName(QStringLiteral("SpeedButton9"));
    SpeedButton9->setToolTip(QStringLiteral("Change of lotto"));
    SpeedButton9->setAccessibleName(QStringLiteral("Change of lotto"));
    SpeedButton9->setIcon(QIcon(Icons::changeLotto));
    SpeedButton9->setIconSize(QSize(22, 22));
    SpeedButton9->setEnabled(false); // the lottery choice gives it its command

    ticketPanel = new TPanel(QStringLiteral("Ticket"));
    ticketPanel->setObjectName(QStringLiteral("Panel3"));

    dateLabel = makeLabel(QStringLiteral("Label1"), QStringLiteral("Date:"));
    DateEdit = new QDateEdit;
    DateEdit->setObjectName(QStringLiteral("DateEdit"));
    DateEdit->setCalendarPopup(true);
    DateEdit->setDisplayFormat(shortDateFormat());
    DateEdit->setDate(QDate::currentDate());
    DateEdit->setAccessibleName(QStringLiteral("Date"));
    dateLabel->setBuddy(DateEdit);

    picksLabel = makeLabel(QStringLiteral("Label2"), QStringLiteral("Picks:"));
    for (int k = 0; k < 24; ++k)
        Number[k] =
            makeNumberBox(QStringLiteral("Number%1").arg(k + 1), QStringLiteral("Picks: %1").arg(k + 1));
    picksLabel->setBuddy(Number[0]);

    Label7 = makeLabel(QStringLiteral("Label7"), QString());
    Label7->hide();
    Bevel7 = new QFrame;
    Bevel7->setObjectName(QStringLiteral("Bevel7"));
    Bevel7->setFrameShape(QFrame::HLine);
    Bevel7->setFrameShadow(QFrame::Sunken);
    Bevel7->hide();
    for (int j = 0; j < 3; ++j)
        dop_num[j] = makeNumberBox(QStringLiteral("dop_num%1").arg(j + 1),
                                   QStringLiteral("Additional number %1").arg(j + 1));

    Button2 = makeButton(QStringLiteral("Button2"), QStringLiteral("Add"));
    Button4 = makeButton(QStringLiteral("Button4"), QStringLiteral("Modify"));
    Button3 = makeButton(QStringLiteral("Button3"), QStringLiteral("Delete"));

    DBGrid1 = new QTableView;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(QStringLiteral("Draws"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setAlternatingRowColors(true);
    DBGrid1->verticalHeader()->setDefaultSectionSize(22);
    DBGrid1->verticalHeader()->hide();

    WebBrowser3 = new TPageBrowser;
    WebBrowser3->setObjectName(QStringLiteral("WebBrowser3"));
    WebBrowser3->setAccessibleName(QStringLiteral("Printable draw list"));
    WebBrowser3->hide();

    // Left half: the lottery and the current draw.
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(NameEdit, 1);
    nameRow->addWidget(SpeedButton9);

    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(dateLabel);
    dateRow->addWidget(DateEdit);
    dateRow->addStretch();

    auto* numbers = new QGridLayout;
    numbers->setHorizontalSpacing(3);
    for (int k = 0; k < 24; ++k)
        numbers->addWidget(Number[k], k / 12, k % 12);
    numbers->setColumnStretch(12, 1);

    auto* additionalRow = new QHBoxLayout;
    additionalRow->addWidget(Label7);
    for (QLineEdit* box : dop_num)
        additionalRow->addWidget(box);
    additionalRow->addStretch();

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(Button2);
    buttonRow->addWidget(Button4);
    buttonRow->addWidget(Button3);
    buttonRow->addStretch();

    auto* left = new QVBoxLayout;
    left->addWidget(namePanel);
    left->addLayout(nameRow);
    left->addSpacing(8);
    left->addWidget(ticketPanel);
    left->addLayout(dateRow);
    left->addWidget(picksLabel);
    left->addLayout(numbers);
    left->addWidget(Bevel7);
    left->addLayout(additionalRow);
    left->addSpacing(8);
    left->addLayout(buttonRow);
    left->addStretch();

    auto* right = new QVBoxLayout;
    right->addWidget(DBGrid1);
    right->addWidget(WebBrowser3);

    auto* body = new QHBoxLayout;
    body->addLayout(left, 0);
    body->addLayout(right, 1);

    auto* page = new QVBoxLayout(sheet);
    page->setContentsMargins(4, 4, 4, 4);
    page->addWidget(header.panel);
    page->addLayout(body, 1);

    // Keyboard order follows the reading order of the page, the grid last.
    QWidget* order[] = {NameEdit, SpeedButton9, DateEdit};
    QWidget* previous = nullptr;
    for (QWidget* w : order) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
    for (QLineEdit* box : Number) {
        QWidget::setTabOrder(previous, box);
        previous = box;
    }
    for (QLineEdit* box : dop_num) {
        QWidget::setTabOrder(previous, box);
        previous = box;
    }
    for (QWidget* w : {static_cast<QWidget*>(Button2), static_cast<QWidget*>(Button4),
                       static_cast<QWidget*>(Button3), static_cast<QWidget*>(DBGrid1)}) {
        QWidget::setTabOrder(previous, w);
        previous = w;
    }
}
