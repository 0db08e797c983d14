#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The result of a check: for every hit count h from 0 to K the ticket texts with h hits, in the
// order they stand in the saved ticket set. Empty (no groups at all) until the first check.
class HitGroups {
  public:
    HitGroups() = default;
    explicit HitGroups(int k) : m_groups(size_t(k < 0 ? 0 : k) + 1) {}

    bool isEmpty() const { return m_groups.empty(); }
    int k() const { return int(m_groups.size()) - 1; } // -1 before the first check
    // The tickets with h hits; an empty list for h outside 0 to K.
    const QStringList& group(int h) const;
    // h is clamped to 0..K, so no ticket is ever lost.
    void add(int h, const QString& ticketText);

  private:
    std::vector<QStringList> m_groups;
};
