#pragma once

#include "PageContext.h"
#include "PageHeader.h"
#include "TabSheet.h"

class QToolButton;

// The "Checking ticket" page: a saved ticket set checked against a draw.
class TCheckingPage : public TTabSheet {
    Q_OBJECT
  public:
    explicit TCheckingPage(const PageContext& context, QWidget* parent = nullptr);

    PageHeader header;
    QToolButton *ToolButton8, *ToolButton10, *ToolButton9, *ToolButton11;

  private:
    PageContext m_context;
};
