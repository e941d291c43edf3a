#pragma once

#include "browser/BrowserWindow.h"

class QAction;
class QLineEdit;
class QToolBar;

// One built-in browser window, shown inside the browser frame. The opener sets
// StartingAddress and SearchTitle before showing it; showing it loads the page.
class frmBrowser : public BrowserWindow
{
    Q_OBJECT
public:
    explicit frmBrowser(QWidget *parent = nullptr);

    QString SearchTitle;
    // A window a page asked for shows that page's title once it has loaded.
    bool CaptionFromPage = false;

    static inline const QString DesignCaption = QStringLiteral("Browser Window");
    static inline const QString LoadingCaption = QStringLiteral("Loading search results ...");

    // Sets the caption, an empty one included, on the window and on the
    // frame's window around it.
    void setCaption(const QString &caption);
    // Two thirds of the frame's area, once in a frame.
    QSize sizeHint() const override;

    static inline const QString OpenOutsideCaption = QStringLiteral("Open in your browser");

signals:
    // "Open in your browser" was chosen for the page at `address`.
    void openOutsideWanted(const QString &address);

protected:
    QString loadedCaption() const override;
    void showCaption(const QString &caption) override { setCaption(caption); }
    void layOut() override;
    void prepareLoad() override;

private:
    void buildNavigation();
    void showState();

    QToolBar *m_navigation;
    QAction *m_back;
    QAction *m_forward;
    QAction *m_reload;
    QLineEdit *m_address;
    QAction *m_openOutside;
};
