#include "StatusBar.h"

#include <QLabel>
#include <QPainter>

namespace {

// A panel of the given width that grows to show its whole text, and that a narrow window may
// squeeze: the widths are what the panels want, not what they demand.
class StatusPanel : public QLabel {
  public:
    StatusPanel(int width, QWidget* parent) : QLabel(parent), m_width(width) {}

    QSize sizeHint() const override {
        const QSize text = QLabel::sizeHint();
        return {qMax(m_width, text.width()), text.height()};
    }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

  private:
    int m_width;
};

} // namespace

TStatusBar::TStatusBar(QWidget* parent) : QStatusBar(parent) {
    setSizeGripEnabled(true);
    const int widths[2] = {panel0Width, panel1Width};
    for (int i = 0; i < 2; ++i) {
        m_panels[i] = new StatusPanel(widths[i], this);
        m_panels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        m_panels[i]->setContentsMargins(4, 0, 4, 0);
        // The strip of panel 1 is painted on the bar itself, under the panels: they must stay clear.
        m_panels[i]->setAutoFillBackground(false);
        addWidget(m_panels[i]);
    }
    m_panels[0]->setAccessibleName(QStringLiteral("Summary"));
    m_panels[1]->setAccessibleName(QStringLiteral("Progress"));
}

QString TStatusBar::panelText(int panel) const {
    return panel >= 0 && panel < 2 ? m_panels[panel]->text() : QString();
}

void TStatusBar::setPanelText(int panel, const QString& text) {
    if (panel >= 0 && panel < 2)
        m_panels[panel]->setText(text);
}

void TStatusBar::setTag(int progress) {
    m_tag = progress;
    repaint();
}

void TStatusBar::paintEvent(QPaintEvent* event) {
    QStatusBar::paintEvent(event);
    QPainter painter(this);
    emit drawPanel(&painter, 1, m_panels[1]->geometry());
}
