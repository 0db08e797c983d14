#pragma once

#include <QAbstractListModel>
#include <QDate>
#include <QString>

class DrawTable;

// The entries of a list that picks a draw of the draw table by its place: entry i is the draw's
// 1-based position, " (", its date in the short date format and ")" (the twelfth draw of 3 May
// 2005 reads "12 (03.05.2005)" under a day.month.year format). Texts are made when a view asks for
// them, so a list over a million draws costs nothing until it is opened, and then only the lines
// it shows. The count of entries is the table's row count at the last refresh(): a list shows the
// draws as they were when its page was last laid out.
class DrawRangeEntries : public QAbstractListModel {
    Q_OBJECT
  public:
    explicit DrawRangeEntries(const DrawTable& table, QObject* parent = nullptr);

    static QString entryText(int position, const QDate& date);

    void refresh(); // takes the table's rows as they are now; views reset
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

  private:
    const DrawTable& m_table;
    int m_rows = 0;
};
