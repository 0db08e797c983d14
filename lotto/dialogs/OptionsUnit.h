#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

class IniFile;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class UserDialogs;

// What the "Options" dialog changes while it is open: the fonts of every window and the language
// of their texts. The main window supplies both.
struct DisplayOptionsTarget {
    // Font name, size and character set number as texts; an empty text leaves that one alone.
    std::function<void(const QString& name, const QString& size, const QString& charset)> applyFonts;
    // Puts the texts in effect back to English, then applies the language of that name.
    std::function<void(const QString& language)> switchLanguage;
};

// "Options": one font name, size and character set for all windows, and the language. Every change
// applies at once; OK stores the choice in section Options of lotto.ini, Cancel stores nothing and
// leaves what was applied on screen. Made when opened and gone when closed.
class TOptionsForm : public QDialog {
    Q_OBJECT
  public:
    // charsetList: the "number=name" lines the "Charset:" list offers, in order.
    TOptionsForm(QStringList charsetList, DisplayOptionsTarget target, UserDialogs& dialogs,
                 QWidget* parent = nullptr);

    // Fills the three lists: "English" and the languages, the fonts (sorted by name), the charsets.
    void fill(const QStringList& languages, const QStringList& fonts);
    // Selects the stored choices (without applying them, except the size); then shows the dialog
    // modally and, on OK, stores the choices. True on OK.
    bool editOptions(IniFile& ini);

    // The halves of editOptions around the modal showing.
    void load(const IniFile& ini);
    void store(IniFile& ini) const;

    // The fonts of this system, sorted by name.
    static QStringList installedFonts();

    // Handlers.
    void ComboBox1Change();
    void SpinEdit1Change();
    void ComboBox2Change();
    void ComboBox3Change();

    QGroupBox* GroupBox1; // "Display"
    QLabel *Label1, *Label2, *Label3, *Label4;
    QComboBox* ComboBox1; // "Font name:"
    QSpinBox* SpinEdit1;  // "Size:"
    QComboBox* ComboBox2; // "Charset:"
    QComboBox* ComboBox3; // "Language:"
    QPushButton* Button1; // OK
    QPushButton* Button2; // Cancel

  private:
    QString selectedCharsetNumber() const; // empty when no charset is selected
    void applyFonts(const QString& name, const QString& size, const QString& charset);
    void run(const std::function<void()>& command);

    QStringList m_charsets;
    DisplayOptionsTarget m_target;
    UserDialogs& m_dialogs;
};
