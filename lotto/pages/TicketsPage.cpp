#include "TicketsPage.h"

#include "Icons.h"
#include "FilterLevel.h"
#include "RunCommand.h"

#include <QGridLayout>
#include <QLabel>
#include <QSlider>

#include <QVBoxLayout>

TTicketsPage::TTicketsPage(const PageContext& context, QWidget* parent) : TTabSheet(parent), m_context(context) {
    setObjectName(QStringLiteral("TabSheet3"));
    header = makePageHeader(
        QStringLiteral("Panel29"), QStringLiteral("Building ticket"),
        {
         {QStringLiteral("ToolButton4"), QStringLiteral("Save result"), Icons::save},
         {QStringLiteral("ToolButton6"), QStringLiteral("Print ticket"), Icons::print},
         {QStringLiteral("ToolButton7"), QStringLiteral("Export to file..."), Icons::exportFile}
        });
    ToolButton4 = header.button(QStringLiteral("ToolButton4"));
    ToolButton6 = header.button(QStringLiteral("ToolButton6"));
    ToolButton7 = header.button(QStringLiteral("ToolButton7"));

    Label9 = new QLabel(QStringLiteral("Filter:"));
    Label9->setObjectName(QStringLiteral("Label9"));
    Label10 = new QLabel;
    Label10->setObjectName(QStringLiteral("Label10"));
    QFont bold = Label10->font();
    bold.setBold(true);
    Label10->setFont(bold);
    Label10->setMinimumWidth(90);

    TrackBar1 = new QSlider(Qt::Horizontal);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setAccessibleName(QStringLiteral("Filter"));
    TrackBar1->setRange(minFilterLevel, maxFilterLevel);
    TrackBar1->setPageStep(1);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    TrackBar1->setTickInterval(1);
    TrackBar1->setFixedWidth(120);
    Label9->setBuddy(TrackBar1);

    auto* filter = new QGridLayout;
    filter->addWidget(Label9, 0, 0);
    filter->addWidget(Label10, 0, 1);
    filter->addWidget(TrackBar1, 1, 0, 1, 2);
    filter->setColumnStretch(2, 1);

    auto* layout = addPageLayout(this, header);
    layout->addLayout(filter);
    layout->addStretch();

    connectCommand(TrackBar1, &QSlider::valueChanged, this, m_context.dialogs, [this] { TrackBar1Change(); });
}

int TTicketsPage::filterLevel() const {
    return TrackBar1->value();
}

void TTicketsPage::setFilterLevel(int level) {
    {
        const QSignalBlocker quiet(TrackBar1);
        TrackBar1->setValue(level);
    }
    TrackBar1Change();
}

void TTicketsPage::TrackBar1Change() {
    const auto look = filterLevelLook(TrackBar1->value());
    if (!look)
        return;
    Label10->setText(look->name);
    QPalette palette = Label10->palette();
    palette.setColor(QPalette::WindowText, look->colour);
    Label10->setPalette(palette);
}
