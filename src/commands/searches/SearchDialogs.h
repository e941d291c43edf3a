#pragma once

#include "commands/searches/SearchFields.h"

#include <QDialog>

#include <memory>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class Session;
class frmBrowser;

namespace Ui {
class Dialog3;
class Dialog4;
} // namespace Ui

// What the add and modify dialogs share: the phrase switch on the keyword
// box, the choice of engine, the check of both fields, and "Save and Search".
// The engine chosen is kept with the keywords (SearchSite) unless it is the
// default and the search named none before, so that such a search follows the
// default.
class SearchDialog : public QDialog
{
    Q_OBJECT
public:
    // Set when the dialog closed by Save or Save and Search with valid fields.
    bool saved = false;
    QString searchName;
    QString keywords;
    const PhraseSwitch &phrase() const { return m_phrase; }

protected:
    SearchDialog(Session &session, QWidget *parent);
    // `warningTitle` is the title of the warning when a field is empty.
    void bind(QLineEdit *name, QPlainTextEdit *keywordBox, QAbstractButton *phraseButton,
              QAbstractButton *save, QAbstractButton *saveAndSearch, QAbstractButton *cancel,
              const QString &warningTitle);
    // Shows a stored keyword text: its terms in the box, its site in the choice.
    void showKeywords(const QString &stored);

private:
    bool check();
    void saveAndSearch();
    void updateSwitch();

    Session &m_session;
    PhraseSwitch m_phrase;
    QLineEdit *m_name = nullptr;
    QPlainTextEdit *m_keywords = nullptr;
    QAbstractButton *m_switch = nullptr;
    QComboBox *m_engine = nullptr;
    QString m_site;
    QString m_warningTitle;
};

// "Add a New Search".
class Dialog3 : public SearchDialog
{
    Q_OBJECT
public:
    explicit Dialog3(Session &session, QWidget *parent = nullptr);
    ~Dialog3() override;

private:
    std::unique_ptr<Ui::Dialog3> ui;
};

// "Modify a Search": the old name and keywords shown beside the new ones.
class Dialog4 : public SearchDialog
{
    Q_OBJECT
public:
    Dialog4(Session &session, const QString &oldName, const QString &oldKeywords,
            QWidget *parent = nullptr);
    ~Dialog4() override;

private:
    std::unique_ptr<Ui::Dialog4> ui;
};
