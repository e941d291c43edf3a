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
    // A window a page asked for shows that page's title once it has loaded.
    bool CaptionFromPage = false;

    // The address history, most recent first.
    QStringList history() const;
    BrowserComponent *browser() const { return brwWebBrowser; }

    static inline const QString DesignCaption = QStringLiteral("Browser Window");
    static inline const QString LoadingCaption = QStringLiteral("Loading search results ...");

    // Sets the caption, an empty one included, on the window and on the
    // frame's window around it.
    void setCaption(const QString &caption);
    // Two thirds of the frame's area, once in a frame.
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Form_Load();
    void layOut();
    void timTimer_Timer();
    void navigationFinished();
    QString loadedCaption() const;

    bool m_loaded = false;
    QWidget *picAddress;
    QComboBox *cboAddress;
    BrowserComponent *brwWebBrowser;
    QTimer *timTimer;
    AddressHistory *m_history;
};
