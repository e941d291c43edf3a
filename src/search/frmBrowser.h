#pragma once

#include <QWidget>

class AddressHistory;
class BrowserComponent;
class QComboBox;
class QTimer;

// One built-in browser window, shown inside the browser frame. The opener sets
// StartingAddress and SearchTitle before showing it; showing it loads the page.
class frmBrowser : public QWidget
{
    Q_OBJECT
public:
    explicit frmBrowser(QWidget *parent = nullptr);

    QString StartingAddress;
    QString SearchTitle;

    // The address history, most recent first.
    QStringList history() const;
    BrowserComponent *browser() const { return brwWebBrowser; }

    static inline const QString DesignCaption = QStringLiteral("Browser Window");
    static inline const QString LoadingCaption = QStringLiteral("Loading search results ...");

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Form_Load();
    void layOut();
    void timTimer_Timer();
    void navigationFinished();

    bool m_loaded = false;
    QWidget *picAddress;
    QComboBox *cboAddress;
    BrowserComponent *brwWebBrowser;
    QTimer *timTimer;
    AddressHistory *m_history;
};
