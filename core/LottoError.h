#pragma once

#include <QString>
#include <stdexcept>

// The one error type of the program's own logic. Whatever raised it (database, file, conversion)
// puts its own text in; the window's error handler shows that text as it stands.
class LottoError : public std::runtime_error {
  public:
    explicit LottoError(const QString& text);
    QString text() const;

  private:
    QString m_text;
};
