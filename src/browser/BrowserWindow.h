#pragma once

#include <QWidget>

class AddressHistory;
class BrowserComponent;
class QComboBox;
class QTimer;

// What both kinds of browser window share: the embedded browser, the address
// history, the page loaded once when the window is first shown, the timer
// that shows "loading" while the browser is busy, and the caption and history
// kept up with each finished navigation.
class BrowserWindow : public QWidget
{
    Q_OBJECT
public:
    // The opener sets it before showing the window; empty for a blank window.
    QString StartingAddress;

    BrowserComponent *browser() const { return brwWebBrowser; }
    // The address history, most recent first.
    QStringList history() const;

protected:
    // `loadingCaption`: the caption while the browser is busy.
    BrowserWindow(QString loadingCaption, QWidget *parent);

    // The caption once a page has loaded.
    virtual QString loadedCaption() const;
    virtual void showCaption(const QString &caption);
    // Places the controls for the window's size.
    virtual void layOut() = 0;
    // Runs once, when the window is first shown, before its page loads.
    virtual void prepareLoad() {}

    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    // Shows the loading caption until the browser is no longer busy.
    void watchLoading();

    QWidget *picAddress;
    QComboBox *cboAddress;
    BrowserComponent *brwWebBrowser;
    QTimer *timTimer;
    AddressHistory *m_history;

private:
    void Form_Load();
    void timTimer_Timer();
    void navigationFinished();

    QString m_loadingCaption;
    bool m_loaded = false;
};
