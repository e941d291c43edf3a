#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// "About Lumbrook Web Search": the program's version, the search engine in
// use (`engine`), the maker's notice and the licence agreement.
class frmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit frmAbout(const QString &engine = {}, QWidget *parent = nullptr);

    // Set when the agreement shown from here was declined: the program ends
    // through its normal exit.
    bool declined() const { return m_declined; }

    static QString versionLine();

private:
    void cmdEULA_Click();

    QLabel *lblVersion;
    QLabel *lblDisclaimer;
    QPushButton *cmdEULA;
    QPushButton *cmdOK;
    bool m_declined = false;
};
