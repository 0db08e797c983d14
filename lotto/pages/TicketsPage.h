#pragma once

#include "PageContext.h"
#include "PageHeader.h"
#include "TabSheet.h"

#include <QStringList>

class QToolButton;
class QLabel;
class QSlider;

// The "Tickets" page: the number lists, the filter level and the tickets of the last calculation.
class TTicketsPage : public TTabSheet {
    Q_OBJECT
  public:
    explicit TTicketsPage(const PageContext& context, QWidget* parent = nullptr);

    int filterLevel() const;
    // Sets the slider without running its handler twice, then shows the level's name.
    void setFilterLevel(int level);
    // Shows the name and colour of the slider's level in Label10.
    void TrackBar1Change();

    QLabel *Label9, *Label10;
    QSlider* TrackBar1;
    QStringList TicketList, AdditionalList; // the tickets and additional numbers of the last calculation

    PageHeader header;
    QToolButton *ToolButton4, *ToolButton6, *ToolButton7;

  private:
    PageContext m_context;
};
